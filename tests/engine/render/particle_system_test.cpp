/*
 * Steps a small World through fixed frames and compares particle counts and play state with values
 * worked out by hand. The tests build their emitter with Make, adjust its fields before the first
 * Step, and then let Step move game time on, so a count follows from the number of frames taken.
 * The last test also plugs a fake floor and recording components into the world to see who is told
 * about a collision.
 */
#include "engine/render/particle_system.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.hpp"

namespace {

using namespace engine;
using render::ParticleBurst;
using render::ParticleStopBehavior;
using render::ParticleSystem;

// Frames of 0.125 s and rates that make whole particles per frame keep the counts exact.
constexpr double kParticleFrame = 0.125;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
  }
  // Equal low and high ends in the lifetime and speed ranges leave no spread, so a particle's age
  // at death can be predicted. Play() comes after the fields are set, so the cycle starts with
  // these values.
  ParticleSystem* Make(float rate, float lifetime, bool playOnAwake = true) {
    GameObject* go = world.CreateGameObject("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = {lifetime, lifetime};
    ps->startSpeed = {1.f, 1.f};
    ps->playOnAwake = playOnAwake;
    if (playOnAwake) ps->Play();
    return ps;
  }
  void Step(int frames = 1) { world.StepFrames(frames, kParticleFrame); }
  World world;
};

TEST_F(ParticleSystemTest, RateFillsUpToWhatTheLifetimeKeepsAlive) {
  ParticleSystem* ps = Make(8.f, 0.9f);  // one per frame, each living 7 frames and a bit
  std::vector<int> counts;
  for (int i = 0; i < 12; ++i) {
    Step();
    counts.push_back(ps->particleCount());
  }
  // A particle counts in its birth frame at age 0 and in seven more, up to 0.875 s; at 1.0 s it is
  // past 0.9 s. Eight are thus alive at once, and from the ninth frame a death offsets each birth.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8}));
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, BurstsFireOnTheirTimeAndAgainEachLoop) {
  ParticleSystem* ps = Make(0.f, 10.f);
  ps->duration = 0.5f;
  // The 10 s lifetime outlasts the test, so counts only add up: 5 at 0 s, 2 at 0.25 s, 2 more
  // 0.125 s later, then 5 again when the 0.5 s cycle restarts.
  ps->bursts = {ParticleBurst{0.f, 5, 1, 0.f}, ParticleBurst{0.25f, 2, 2, 0.125f}};
  Step();
  EXPECT_EQ(ps->particleCount(), 5);
  Step();
  EXPECT_EQ(ps->particleCount(), 5);
  Step();
  EXPECT_EQ(ps->particleCount(), 7) << "0.25 s";
  Step();
  EXPECT_EQ(ps->particleCount(), 9) << "0.375 s, the second of the pair";
  Step();
  EXPECT_EQ(ps->particleCount(), 14) << "the loop starts again";
}

TEST_F(ParticleSystemTest, StopEmittingLetsTheLivingFinishWhileClearEndsAtOnce) {
  ParticleSystem* ps = Make(8.f, 0.6f);
  Step(4);
  ASSERT_EQ(ps->particleCount(), 4);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still alive particles";
  // The four ages were 0.375, 0.25, 0.125 and 0 s; two frames make the oldest 0.625 s. Three more
  // bring the youngest from 0.25 to 0.625 s, which empties the system.
  Step(2);
  EXPECT_EQ(ps->particleCount(), 3) << "the oldest reached its 0.6 s";
  Step(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Step(2);
  EXPECT_EQ(ps->particleCount(), 2);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, AOneShotEndsByItselfAndPlaysAgainOnActivation) {
  ParticleSystem* ps = Make(0.f, 0.3f);
  ps->looping = false;
  ps->duration = 0.25f;
  ps->bursts = {ParticleBurst{0.f, 20, 1, 0.f}};
  Step();
  EXPECT_EQ(ps->particleCount(), 20);
  // Three frames after birth the particles are 0.375 s old, past their 0.3 s, and the 0.25 s cycle
  // is over too.
  Step(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(false);
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "playOnAwake plays on every activation";
  Step();
  EXPECT_EQ(ps->particleCount(), 20);
  world.time().timeScale = 0;
  // Ten frames at normal speed would be 1.25 s, far beyond the 0.3 s lifetime.
  Step(10);
  EXPECT_EQ(ps->particleCount(), 20) << "paused game time holds the particles";
}

// The floor at y = 0 as the physics layer would report it.
class Floor final : public render::ParticleCollisionWorld {
 public:
  explicit Floor(GameObject* ground) : ground_(ground) {}
  bool Cast(glm::vec3 from, glm::vec3 to, float, uint32_t layerMask, uint32_t, Hit& hit) override {
    // Counted before the mask test, so a cast that the mask rejects still shows up in the count.
    ++casts;
    if (!(layerMask & 1u) || from.y < 0.f || to.y >= 0.f) return false;
    // The checks above leave from.y >= 0 and to.y < 0, so the divisor is positive. Going from 0.1
    // to -0.4 gives t = 0.2.
    const float t = from.y / (from.y - to.y);
    hit.point = from + (to - from) * t;
    hit.normal = {0, 1, 0};
    hit.object = ground_;
    return true;
  }
  int casts = 0;

 private:
  GameObject* ground_;
};

class Listener final : public Component, public render::ParticleCollisionReceiver {
  LW_COMPONENT(Listener, Component)

 public:
  void OnParticleCollision(GameObject& other) override { heard.push_back(other.name()); }
  std::vector<std::string> heard;
};

TEST_F(ParticleSystemTest, CollisionsCallBackOncePerTouchedObjectPerFrameOnBothSides) {
  GameObject* ground = world.CreateGameObject("Sàn nhà");
  auto* groundEar = ground->AddComponent<Listener>();
  Floor floor(ground);
  render::SetParticleCollisionWorld(world, &floor);
  ParticleSystem* ps = Make(0.f, 5.f);
  ps->simulationSpace = render::SimulationSpace::World;
  ps->transform().SetPosition({0.f, 0.1f, 0.f});
  ps->transform().SetEulerAngles({90.f, 0.f, 0.f});  // the cone points down
  // At 4 units per second a particle covers 0.5 per frame, enough to cross the 0.1 gap in the
  // frame after its birth.
  ps->startSpeed = {4.f, 4.f};
  ps->bursts = {ParticleBurst{0.f, 12, 1, 0.f}};
  ps->collisionEnabled = true;
  ps->lifetimeLoss = 1.f;
  auto* mine = ps->gameObject().AddComponent<Listener>();
  int calls = 0;
  ps->onParticleCollision = [&](GameObject& other) {
    ++calls;
    EXPECT_EQ(other.name(), "Sàn nhà");
  };
  Step();  // born
  EXPECT_EQ(ps->particleCount(), 12);
  Step();  // all twelve reach the floor in this frame
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mine->heard, std::vector<std::string>{"Sàn nhà"});
  EXPECT_EQ(groundEar->heard, std::vector<std::string>{"Sparks"});
  std::vector<render::ParticleCollisionEvent> events;
  // Events are kept per particle, twelve here, while the callbacks above came once for the whole
  // object.
  EXPECT_EQ(ps->GetCollisionEvents(ground, events), 12);
  EXPECT_NEAR(events[0].intersection.y, 0.f, 1e-5f);
  EXPECT_LT(events[0].velocity.y, 0.f);
  Step();
  EXPECT_EQ(ps->particleCount(), 0) << "a full lifetime loss kills on impact";
  EXPECT_EQ(ps->GetCollisionEvents(ground, events), 0) << "events last one frame";
  ps->collidesWith = 0;
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  ps->Play();  // from the start of the cycle: the burst again
  const int before = floor.casts;
  Step(3);
  EXPECT_EQ(calls, 1) << "a layer mask that leaves the floor out";
  EXPECT_GT(floor.casts, before);
  // The floor is a local and the fixture's world outlives it, so the world must let go of the
  // pointer first.
  render::SetParticleCollisionWorld(world, nullptr);
}

}  // namespace
