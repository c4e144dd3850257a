// Particles meeting the physics world: the query that physics::Install gives the particle systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particle_system.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

namespace render = engine::render;

// Sits on the floor and keeps the name passed with each call, so the test can tell whether the
// object that was struck is told, and not only the particle system.
class Touched final : public engine::Component, public render::ParticleCollisionReceiver {
  LW_COMPONENT(Touched, engine::Component)

 public:
  void OnParticleCollision(GameObject& other) override { heard.push_back(other.name()); }
  std::vector<std::string> heard;
};

TEST(ParticleCollisionsTest, ParticlesHitTheCollidersOfThePhysicsWorldAtTheirSurface) {
  struct Case {
    const char* what;
    bool triggerCrate;  // the crate in the stream is a trigger volume
    uint32_t mask;      // layers the particles collide with
    int triggerLayers;  // layers whose trigger volumes they hit too
    const char* hit;    // the object hit, "" for none
    float hitY;         // m, the surface the particles meet
  };
  // The crate's top is at 0.25 + 0.5 / 2 = 0.5 m and the floor's at -0.5 + 1 / 2 = 0 m, hence the
  // two hitY values. The floor is on layer 9, so ~(1u << 9) takes it out; the crate stays on layer
  // 0, so a triggerLayers of 1 (bit 0) covers it.
  const Case cases[] = {
      {"a solid crate above the floor", false, ~0u, 0, "Thùng", 0.5f},
      {"a trigger crate is passed through", true, ~0u, 0, "Sàn nhà", 0.f},
      {"a trigger crate on a layer whose triggers count", true, ~0u, 1, "Thùng", 0.5f},
      {"a trigger layer does not bring back a solid layer the mask leaves out", true, ~0u & ~(1u << 9), 1 << 9, "",
       0.f},
      {"a mask without the floor's layer", true, ~0u & ~(1u << 9), 0, "", 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene s;
    GameObject* floor = s.Box("Sàn nhà", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f}, 9);
    GameObject* crate = s.Box("Thùng", {0.f, 0.25f, 0.f}, {1.f, 0.5f, 1.f});
    crate->GetComponent<ph::BoxCollider>()->isTrigger = c.triggerCrate;
    auto* floorEar = floor->AddComponent<Touched>();
    GameObject* stream = s.world.CreateGameObject("Dòng");
    stream->transform().SetPosition({0.f, 1.5f, 0.f});
    stream->transform().SetEulerAngles({90.f, 0.f, 0.f});  // the cone points down
    auto* ps = stream->AddComponent<render::ParticleSystem>();
    ps->simulationSpace = render::SimulationSpace::World;
    ps->shape = render::ParticleShape::Cone;  // a straight stream
    ps->shapeAngle = 0.f;
    ps->shapeRadius = 0.f;
    ps->rateOverTime = 0.f;
    ps->startSpeed = {6.f, 6.f};
    ps->startSize = {0.1f, 0.1f};
    ps->bursts = {render::ParticleBurst{0.f, 5, 1, 0.f}};
    ps->collisionEnabled = true;
    // As an int ~0u becomes -1 with the same 32 bits set, so no layer is lost in the cast.
    ps->collidesWith = static_cast<int>(c.mask);
    ps->triggerLayers = c.triggerLayers;
    // A particle that met the crate must not go on to the floor: the last check expects the floor
    // to hear nothing then.
    ps->lifetimeLoss = 1.f;
    std::vector<std::string> heard;
    // Far from both surfaces, so a hit that brings no events fails the height check.
    float y = 99.f;
    ps->onParticleCollision = [&](GameObject& other) {
      heard.push_back(other.name());
      std::vector<render::ParticleCollisionEvent> events;
      if (ps->GetCollisionEvents(&other, events) > 0) y = events.front().intersection.y;
    };
    // 0.6 s at 6 m/s is 3.6 m, more than twice the 1.5 m from the stream down to the floor.
    for (int f = 0; f < 30; ++f) s.world.Step(0.02);
    if (std::string(c.hit).empty()) {
      EXPECT_TRUE(heard.empty());
      continue;
    }
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), c.hit);
    EXPECT_NEAR(y, c.hitY, 0.06f) << "the point where the stream met the surface";
    EXPECT_EQ(floorEar->heard.empty(), std::string(c.hit) != "Sàn nhà") << "the object hit hears the stream too";
  }
}

}  // namespace
}  // namespace physics_test
