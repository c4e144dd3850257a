#include <gtest/gtest.h>
TEST(Placeholder_routine, Builds) {}
