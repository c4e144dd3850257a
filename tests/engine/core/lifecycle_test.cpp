#include <gtest/gtest.h>
TEST(Placeholder_lifecycle, Builds) {}
