#include <gtest/gtest.h>
TEST(PlaceholderObs, Builds) {}
