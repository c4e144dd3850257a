/*
 * Builds a world with one scene, installs physics in it and steps it at a fixed 0.02 s, so tests
 * measure time in whole steps. The builders place objects by position and full size, and return
 * pointers to objects that the world creates. Bodies and logs are added to such an object
 * afterwards; a collider without a body stays static.
 */
#pragma once
// A headless world with physics and helpers to build small scenes from boxes and spheres.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace physics_test {

using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::World;
namespace ph = engine::physics;

// Writes every contact and trigger step it receives, as "enter Floor", "trigger+ Volume", ...
class EventLog : public engine::Component {
  LW_COMPONENT(EventLog, engine::Component)

 public:
  std::vector<std::string> events;
  // Grows with the "enter" lines alone, so its indices part from those of events once a trigger
  // step is logged.
  std::vector<Collision> collisions;
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("enter " + c.collider->gameObject().name());
    collisions.push_back(c);
  }
  void OnTriggerEnter(Collider& other) override { events.push_back("trigger+ " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("trigger- " + other.gameObject().name()); }
};

// An empty list gives "", and {"Crate", "Floor"} gives "Crate, Floor".
inline std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += (s.empty() ? "" : ", ") + e;
  return s;
}

// Usable on its own (a table case can build a fresh one) or as a test fixture.
struct PhysicsScene {
  World world;
  ph::PhysicsWorld* physics = nullptr;

  PhysicsScene() {
    // The scene built last becomes the current world, also when a test makes one inside a fixture
    // that already has its own.
    World::SetCurrent(&world);
    world.CreateScene("Main");
    physics = &ph::Install(world, ph::Settings{});
  }

  GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
    GameObject* go = world.CreateGameObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    go->AddComponent<ph::BoxCollider>()->size = size;
    return go;
  }
  GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  ph::Rigidbody* Body(GameObject* go, float mass = 1.f) {
    auto* rb = go->AddComponent<ph::Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  GameObject* Ball(const std::string& name, glm::vec3 position, float radius) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<ph::SphereCollider>()->radius = radius;
    return go;
  }
  EventLog* Log(GameObject* go) { return go->AddComponent<EventLog>(); }
  void Steps(int n) { world.StepFrames(n, 0.02); }
  // Adding 0.5 rounds to the nearest step where the cast alone would cut off: a quotient of 24.999
  // still gives 25 steps.
  void Seconds(double s) { Steps(static_cast<int>(s / 0.02 + 0.5)); }
};

// GoogleTest constructs a fixture for each test, so no objects carry over between tests.
struct PhysicsFixture : ::testing::Test, PhysicsScene {};

}  // namespace physics_test
