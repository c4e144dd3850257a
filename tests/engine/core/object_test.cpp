#include <gtest/gtest.h>
TEST(Placeholder_object, Builds) {}
