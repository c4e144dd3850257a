// A bake voxelises and builds its tiles on several threads and gets the mesh that one thread and
// the tile cache's own build make, byte for byte.
#include <gtest/gtest.h>

#include "tests/engine/navigation/mesh_bytes.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace nav_test {
namespace {

TEST_F(YardTest, BakeOnSeveralThreadsMakesTheBytesOfTheOneThreadBake) {
  navigation->impl().bakeThreads = 1;
  const nav::BakeStats one = navigation->Bake();
  ASSERT_TRUE(one.ok);
  ASSERT_GT(one.tiles, 9) << "the yard spans several tile columns, some with two floors";
  const std::vector<std::string> oneThread = MeshBytes(*navigation);
  for (int threads : {2, 3, 8}) {
    SCOPED_TRACE(threads);
    navigation->impl().bakeThreads = threads;
    const nav::BakeStats many = navigation->Bake();
    EXPECT_EQ(many.tiles, one.tiles);
    EXPECT_EQ(many.polygons, one.polygons);
    EXPECT_EQ(many.offMeshLinks, one.offMeshLinks);
    EXPECT_TRUE(MeshBytes(*navigation) == oneThread) << "the tiles' bytes differ";
  }
}

}  // namespace
}  // namespace nav_test
