// A bake voxelises and builds its tiles on several threads and gets the mesh that one thread and
// the tile cache's own build make, byte for byte; a held scene's bake made ahead is that of a
// fresh bake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/platform/paths.hpp"
#include "tests/engine/navigation/mesh_bytes.hpp"
#include "tests/engine/navigation/nav_fixture.hpp"

namespace nav_test {
namespace {

// Checks that neither the thread count nor voxelising ahead changes a bake's result, by comparing
// raw tile bytes from MeshBytes. The first test bakes the fixture's yard with one thread as the
// reference, then again with 2, 3 and 8. The second writes a small scene to a temporary asset
// directory and loads it with activation held. It changes one thing, lets the scene wake, then
// bakes once more in the same world, so the woken mesh is compared with one made from the same
// objects and settings.
TEST_F(YardTest, BakeOnSeveralThreadsMakesTheBytesOfTheOneThreadBake) {
  // The fixture has already baked in its constructor, so the count set here takes effect in the
  // bake below.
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
    // MeshBytes lists tiles in slot order, so equal tiles placed in different slots fail too.
    // Comparing inside EXPECT_TRUE keeps binary data out of the failure message.
    EXPECT_TRUE(MeshBytes(*navigation) == oneThread) << "the tiles' bytes differ";
  }
}

// A scene loaded with its activation held has its surface's voxels made while it waits; it wakes
// to the mesh a fresh bake of what it holds then makes, whatever changed in between.
struct HeldYardCase {
  const char* name;
  // Null leaves the scene as loaded; the loop tests it before calling.
  std::function<void(engine::Scene& held, nav::Navigation& navigation)> change;
  bool ahead;  // the bake as the scene wakes takes the voxels made while it waited
};

// Searches root objects only and gives null for an unknown name. The cases dereference the result
// unchecked, so their names must match roots in the JSON below.
GameObject* HeldObject(engine::Scene& held, std::string_view name) {
  for (GameObject* go : held.roots())
    if (go->name() == name) return go;
  return nullptr;
}

TEST(BakeAheadTest, AHeldSceneWakesToTheMeshOfAFreshBakeAndTakesTheVoxelsMadeAheadOnlyWhenNothingChanged) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "larkwood_bake_ahead_test";
  std::filesystem::create_directories(dir / "scenes");
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any load reads it.
    std::ofstream(dir / "scenes/HeldYard.json") << R"({"objects": [
      {"name": "Floor", "layer": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
      {"name": "Wall", "transform": {"position": [-2, 1, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [16, 2, 0.4]}}]},
      {"name": "Platform", "layer": "Ground", "transform": {"position": [-6, 1, -6]},
       "components": [{"type": "BoxCollider", "fields": {"size": [3, 2, 3]}}]},
      {"name": "NavMesh", "components": [{"type": "NavMeshSurface",
       "fields": {"collectObjects": 1, "center": [0, 2, 0], "size": [30, 12, 30]}}]}]})";
  }
  const engine::platform::Paths saved = engine::platform::GetPaths();
  engine::platform::SetAssetDirs(dir, dir);
  const HeldYardCase cases[] = {
      {"nothing changed", nullptr, true},
      {"a wall moved",
       [](engine::Scene& held, nav::Navigation&) {
         HeldObject(held, "Wall")->transform().SetLocalPosition({-2.f, 1.f, 1.f});
       },
       false},
      {"a wall's collider switched off",
       [](engine::Scene& held, nav::Navigation&) {
         HeldObject(held, "Wall")->GetComponent<engine::physics::Collider>()->SetEnabled(false);
       },
       false},
      {"the platform switched off",
       [](engine::Scene& held, nav::Navigation&) { HeldObject(held, "Platform")->SetActive(false); }, false},
      {"the surface's box moved",
       [](engine::Scene& held, nav::Navigation&) {
         // The 30 m box shifts to x -14.5 to 15.5 and still covers the 20 m floor, yet the voxels
         // made ahead must be dropped.
         HeldObject(held, "NavMesh")->transform().SetLocalPosition({0.5f, 0.f, 0.f});
       },
       false},
      {"the settings changed",
       [](engine::Scene&, nav::Navigation& navigation) { navigation.impl().settings.cellHeight = 0.05f; }, false},
  };
  for (const HeldYardCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    World::SetCurrent(&world);
    world.CreateScene("Main");
    nav::Navigation& navigation = nav::Install(world, YardSettings());
    auto op = engine::data::LoadSceneAsync("HeldYard");
    // Set before the first step, so that the scene can load without waking.
    op->allowSceneActivation = false;
    world.Step(kDt);
    ASSERT_NE(op->scene(), nullptr) << op->status().message;
    // The change lands after loading and before the waiting frames.
    if (c.change) c.change(*op->scene(), navigation);
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_FALSE(navigation.hasMesh()) << "nothing is baked before the scene wakes";
    op->allowSceneActivation = true;
    world.Step(kDt);
    ASSERT_TRUE(op->isDone() && op->status().ok) << op->status().message;
    const nav::BakeStats woken = navigation.lastBake();
    ASSERT_TRUE(woken.ok);
    EXPECT_EQ(woken.voxelisedAhead, c.ahead);
    // Copied out now, because the bake below replaces the mesh.
    const std::vector<std::string> wokenBytes = MeshBytes(navigation);
    world.Find("NavMesh")->GetComponent<nav::NavMeshSurface>()->BuildNavMesh();
    EXPECT_FALSE(navigation.lastBake().voxelisedAhead) << "the voxels made ahead serve one bake";
    EXPECT_TRUE(MeshBytes(navigation) == wokenBytes) << "the woken scene's mesh differs from a fresh bake's";
  }
  engine::platform::SetAssetDirs(saved.assets, saved.builtAssets);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nav_test
