#pragma once
// A headless world with a small walled yard for the navigation tests, 20 m square:
//   - the floor (layer Ground, top at y = 0);
//   - a wall along z = 0 (layer Default, blocking) with a 2 m gap at x 6 to 8;
//   - a platform 2 m high at (-6, -6) with a climb link from the floor up onto it;
//   - an island of the same height at (6, -6) that nothing reaches.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_obstacle.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/navigation/off_mesh_link.hpp"
#include "engine/physics/collider.hpp"

namespace nav_test {

using engine::GameObject;
using engine::World;
namespace nav = engine::nav;

inline constexpr double kDt = 0.02;  // s per frame
inline const glm::vec3 kLinkStart{-6.f, 0.f, -8.3f};
inline const glm::vec3 kLinkEnd{-6.f, 2.f, -6.8f};
inline const glm::vec3 kPlatformTop{-6.f, 2.f, -6.f};
inline const glm::vec3 kIslandTop{6.f, 2.f, -6.f};
inline const glm::vec3 kSouth{0.f, 0.f, -3.f};
inline const glm::vec3 kNorth{0.f, 0.f, 3.f};

inline nav::Settings YardSettings() {
  nav::Settings s;
  s.walkableLayers = {"Ground"};
  s.blockingLayers = {"Default"};
  s.areaCosts[nav::kClimbArea] = 2.f;
  return s;
}

// Usable on its own (a table case builds a fresh one) or as a test fixture.
struct Yard {
  World world;
  nav::Navigation* navigation = nullptr;
  nav::OffMeshLink* climb = nullptr;

  explicit Yard(bool bake = true, const nav::Settings& settings = YardSettings()) {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    navigation = &nav::Install(world, settings);
    const int ground = engine::Layers::NameToLayer("Ground");
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, ground);
    Box("Wall west", {-2, 1, 0}, {16, 2, 0.4f}, 0);
    Box("Wall east", {9, 1, 0}, {2, 2, 0.4f}, 0);
    Box("Platform", {-6, 1, -6}, {3, 2, 3}, ground);
    Box("Island", {6, 1, -6}, {3, 2, 3}, ground);
    GameObject* link = world.CreateGameObject("Climb");
    GameObject* a = world.CreateGameObject("Climb start", &link->transform());
    GameObject* b = world.CreateGameObject("Climb end", &link->transform());
    a->transform().SetPosition(kLinkStart);
    b->transform().SetPosition(kLinkEnd);
    climb = link->AddComponent<nav::OffMeshLink>();
    climb->startTransform = &a->transform();
    climb->endTransform = &b->transform();
    climb->area = nav::kClimbArea;
    if (bake) {
      EXPECT_TRUE(navigation->Bake().ok);
    }
  }
  ~Yard() {
    world.Shutdown();
    World::SetCurrent(nullptr);
  }

  GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
    GameObject* go = world.CreateGameObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    go->AddComponent<engine::physics::BoxCollider>()->size = size;
    return go;
  }
  nav::NavMeshAgent* Agent(glm::vec3 position) {
    GameObject* go = world.CreateGameObject("Agent");
    go->transform().SetPosition(position);
    return go->AddComponent<nav::NavMeshAgent>();
  }
  nav::NavMeshPath Path(glm::vec3 from, glm::vec3 to, int mask = nav::kAllAreas) const {
    nav::NavMeshPath p;
    navigation->CalculatePath(from, to, mask, p);
    return p;
  }
  void Steps(int n) { world.StepFrames(n, kDt); }
};

struct YardTest : ::testing::Test, Yard {};

}  // namespace nav_test
