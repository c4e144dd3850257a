#include "engine/navigation/settings.hpp"

#include <gtest/gtest.h>

#include "tests/engine/navigation/nav_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace nav_test {
namespace {

// A cell size that passes the file's checks but would voxelise the 20 m yard into 174,000 tiles
// is refused from the bounds, before any voxel is made, with the numbers that make it so.
TEST(NavigationSettingsTest, BakeOfTooManyTilesIsRefusedBeforeVoxelising) {
  nav::Settings tiny = YardSettings();
  tiny.cellSize = 0.001f;
  Yard yard(/*bake=*/false, tiny);
  test_support::LogCapture log;
  const nav::BakeStats stats = yard.navigation->Bake();
  EXPECT_FALSE(stats.ok);
  EXPECT_EQ(stats.tiles, 0);
  EXPECT_TRUE(log.Has("navigation bake refused: 20.0 x 20.0 m at cellSize 0.001 m and tileSize 48")) << log.out.str();
  EXPECT_TRUE(log.Has("more than 4096")) << log.out.str();
}

}  // namespace
}  // namespace nav_test
