/*
 * Checks how a box collider gets its size: from the object's mesh parts when none was set,
 * otherwise as given, or as a 1 m cube without a mesh. Chairs are built inactive, given their
 * colliders and then activated, after which the sizes, rays into the physics world and a copy are
 * compared.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::render::MeshFilter;
using engine::render::MeshPart;

bool NearFit(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

struct BoxFitScene : PhysicsScene, ::testing::Test {
  // A seat and a back: 0.4 wide, from 0 to 1 high, from -0.2 to 0.25 deep.
  GameObject* Chair(const std::string& name, glm::vec3 position) {
    GameObject* go = world.CreateGameObject(name);
    // Stays inactive until the test activates it, so the mesh parts and any size set by hand are
    // in place by then.
    go->SetActive(false);
    go->transform().SetPosition(position);
    auto* mesh = go->AddComponent<MeshFilter>();
    MeshPart seat, back;
    // The seat spans y 0 to 0.1 and z -0.15 to 0.25, the back y 0.4 to 1 and z -0.2 to -0.15.
    // Together they give a size of 0.4 x 1 x 0.45 around (0, 0.5, 0.025).
    seat.position = {0.f, 0.05f, 0.05f};
    seat.scale = {0.4f, 0.1f, 0.4f};
    back.position = {0.f, 0.7f, -0.175f};
    back.scale = {0.4f, 0.6f, 0.05f};
    mesh->parts = {seat, back};
    return go;
  }
};

TEST_F(BoxFitScene, ABoxWithoutASizeFitsItsMeshAndOneWithASizeKeepsIt) {
  GameObject* fitted = Chair("Fitted", {0, 0, 0});
  auto* fit = fitted->AddComponent<ph::BoxCollider>();
  GameObject* sized = Chair("Sized", {3, 0, 0});
  auto* kept = sized->AddComponent<ph::BoxCollider>();
  kept->size = {0.2f, 0.2f, 0.2f};
  kept->center = {0.f, 0.1f, 0.f};
  GameObject* bare = world.CreateGameObject("Bare");
  auto* cube = bare->AddComponent<ph::BoxCollider>();
  fitted->SetActive(true);
  sized->SetActive(true);

  EXPECT_TRUE(NearFit(fit->size, {0.4f, 1.f, 0.45f})) << fit->size.x << " " << fit->size.y << " " << fit->size.z;
  EXPECT_TRUE(NearFit(fit->center, {0.f, 0.5f, 0.025f}));
  EXPECT_TRUE(NearFit(kept->size, {0.2f, 0.2f, 0.2f}));
  EXPECT_TRUE(NearFit(kept->center, {0.f, 0.1f, 0.f}));
  EXPECT_TRUE(NearFit(cube->size, glm::vec3(1.f))) << "no mesh: the 1 m cube";

  // The physics world sees the fitted box: a ray from above stops at the top of the back.
  const auto hit = physics->Raycast({0.f, 5.f, -0.1f}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, fit);
  // At z = -0.1 the mesh itself is just the low seat; a hit at 1 m shows one box around both
  // parts.
  EXPECT_NEAR(hit->point.y, 1.f, 0.01f);
  const auto high = physics->Raycast({3.f, 5.f, 0.f}, {0, -1, 0});
  ASSERT_TRUE(high.has_value());
  // The box set by hand ends at 0.1 + 0.1 = 0.2 m, where a fitted one would reach 1 m.
  EXPECT_NEAR(high->point.y, 0.2f, 0.01f);

  // A copy takes the fitted size with it.
  GameObject* copy = world.Instantiate(*fitted);
  EXPECT_TRUE(NearFit(copy->GetComponent<ph::BoxCollider>()->size, fit->size));
}

}  // namespace
}  // namespace physics_test
