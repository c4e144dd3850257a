#pragma once
// A CPU particle system: emission by rate and bursts, start lifetime, speed, size and colour,
// size and colour over life, gravity and drag, emitter shapes, and collisions with the world
// through a query the physics module supplies. Simulated on scaled game time in Update, so a
// headless run and a window run see the same particles.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/random.hpp"

namespace engine {
class World;
}

namespace engine::render {

struct ParticleBurst {
  float time = 0.f;        // s into the cycle
  int count = 10;          // particles per burst
  int cycles = 1;          // bursts in a row
  float interval = 0.01f;  // s between the bursts of a row
  static void Describe(Fields<ParticleBurst>& f) {
    f("time", &ParticleBurst::time)("count", &ParticleBurst::count)("cycles", &ParticleBurst::cycles)(
        "interval", &ParticleBurst::interval);
  }
};

enum class ParticleShape { Cone, Sphere, Hemisphere, Box, Point };
enum class SimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleBlend { Alpha, Additive };

struct Particle {
  glm::vec3 position{0.f};  // in the simulation space
  glm::vec3 velocity{0.f};  // m/s in the simulation space
  float age = 0.f;          // s
  float lifetime = 1.f;     // s
  float startSize = 1.f;    // m
  glm::vec4 startColor{1.f};
};

struct ParticleCollisionEvent {
  glm::vec3 intersection{0.f};  // world
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec3 velocity{0.f};  // m/s of the particle when it hit
  ObjectId other;           // the object hit
};

// The world particles collide with; the physics module implements it over its own world and
// hands it to SetParticleCollisionWorld.
class ParticleCollisionWorld {
 public:
  struct Hit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    GameObject* object = nullptr;  // the object the hit shape belongs to
  };
  virtual ~ParticleCollisionWorld() = default;
  // First hit of a sphere of `radius` moving from `from` to `to` against the solid shapes on
  // `layerMask` and the trigger volumes on `triggerMask`.
  virtual bool Cast(glm::vec3 from, glm::vec3 to, float radius, uint32_t layerMask, uint32_t triggerMask, Hit& hit) = 0;
};
void SetParticleCollisionWorld(World& world, ParticleCollisionWorld* collisions);
ParticleCollisionWorld* GetParticleCollisionWorld(const World& world);

// A component that wants to hear particle collisions derives from this too. On the particle
// system's own object it hears `other` = the object hit; on the object hit it hears `other` =
// the particle system's object. One call per touched object per frame.
class ParticleCollisionReceiver {
 public:
  virtual ~ParticleCollisionReceiver() = default;
  virtual void OnParticleCollision(GameObject& other) = 0;
};

class ParticleSystem : public Component {
  LW_COMPONENT(ParticleSystem, Component)

 public:
  // Main.
  float duration = 5.f;  // s of one cycle
  bool looping = true;
  bool playOnAwake = true;            // plays whenever the object is activated
  float startDelay = 0.f;             // s before the first cycle
  glm::vec2 startLifetime{5.f, 5.f};  // s, random between the two
  glm::vec2 startSpeed{5.f, 5.f};     // m/s
  glm::vec2 startSize{1.f, 1.f};      // m
  glm::vec4 startColor{1.f};
  glm::vec4 startColorAlt{1.f};  // each particle takes a random mix of the two
  float gravityModifier = 0.f;   // times 9.81 m/s² downwards
  float drag = 0.f;              // 1/s, slows particles down
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  int randomSeed = 0;  // 0: taken from the object's identity
  bool useUnscaledTime = false;
  // Emission.
  float rateOverTime = 10.f;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape, in the object's space (cones open along +Z).
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.f;      // degrees, cone half-angle
  float shapeRadius = 1.f;      // m
  glm::vec3 shapeBoxSize{1.f};  // m
  // Over life: multipliers at birth and at death, linear in between.
  glm::vec2 sizeOverLifetime{1.f, 1.f};
  glm::vec4 colorOverLifetimeStart{1.f};
  glm::vec4 colorOverLifetimeEnd{1.f};
  // Collision with the world.
  bool collisionEnabled = false;
  int collidesWith = -1;     // layer mask
  int triggerLayers = 0;     // layer mask of the trigger volumes particles hit too (none by default)
  float bounce = 0.5f;       // 0..1 of the speed into the surface kept
  float dampen = 0.f;        // 0..1 of the speed lost on a hit
  float lifetimeLoss = 0.f;  // 0..1 of the lifetime lost on a hit (1 kills)
  float radiusScale = 0.5f;  // collision radius as a part of the size
  bool sendCollisionMessages = true;
  // Look.
  ParticleBlend blend = ParticleBlend::Alpha;
  std::string texture = "soft_circle";

  static void Describe(Fields<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration)("looping", &ParticleSystem::looping)(
        "playOnAwake", &ParticleSystem::playOnAwake)("startDelay", &ParticleSystem::startDelay)(
        "startLifetime", &ParticleSystem::startLifetime)("startSpeed", &ParticleSystem::startSpeed)(
        "startSize", &ParticleSystem::startSize)("startColor", &ParticleSystem::startColor)(
        "startColorAlt", &ParticleSystem::startColorAlt)("gravityModifier", &ParticleSystem::gravityModifier)(
        "drag", &ParticleSystem::drag)("simulationSpace", &ParticleSystem::simulationSpace)(
        "maxParticles", &ParticleSystem::maxParticles)("randomSeed", &ParticleSystem::randomSeed)(
        "useUnscaledTime", &ParticleSystem::useUnscaledTime)("rateOverTime", &ParticleSystem::rateOverTime)(
        "bursts", &ParticleSystem::bursts)("shape", &ParticleSystem::shape)("shapeAngle", &ParticleSystem::shapeAngle)(
        "shapeRadius", &ParticleSystem::shapeRadius)("shapeBoxSize", &ParticleSystem::shapeBoxSize)(
        "sizeOverLifetime", &ParticleSystem::sizeOverLifetime)(
        "colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)("colorOverLifetimeEnd",
                                                                           &ParticleSystem::colorOverLifetimeEnd)(
        "collisionEnabled", &ParticleSystem::collisionEnabled)("collidesWith", &ParticleSystem::collidesWith)(
        "triggerLayers", &ParticleSystem::triggerLayers)("bounce", &ParticleSystem::bounce)(
        "dampen", &ParticleSystem::dampen)("lifetimeLoss", &ParticleSystem::lifetimeLoss)(
        "radiusScale", &ParticleSystem::radiusScale)("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)(
        "blend", &ParticleSystem::blend)("texture", &ParticleSystem::texture);
  }

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);  // a copy starts stopped with no particles

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts (or resumes) emitting from the start of a cycle; with children, every particle
  // system below does the same.
  void Play(bool withChildren = true);
  // Stops emitting; the particles alive finish their lives (isPlaying stays true until the last
  // one dies) unless the behaviour clears them.
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Advances by `dt` seconds (what Update does with the frame's time).
  void Simulate(float dt);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isPaused() const { return state_ == State::Paused; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // s into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }
  // Particle size and colour at its age, with the over-life multipliers.
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;
  // World position of a particle.
  glm::vec3 WorldPosition(const Particle& p) const;

  // This frame's collisions with `other` (by the object hit); returns how many.
  int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;
  int collisionEventCount() const { return static_cast<int>(collisions_.size()); }
  // Called once per touched object per frame, beside the receivers.
  std::function<void(GameObject& other)> onParticleCollision;

 private:
  enum class State { Stopped, Playing, Paused };
  void EmitOne();
  void RunBursts(float from, float to);
  void Collide(Particle& p, glm::vec3 previousWorld, ParticleCollisionWorld& world, const glm::mat4& toWorld,
               const glm::mat4& toLocal);
  void DispatchCollisions();
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn fn);

  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> collisions_;
  Random random_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.f;       // s into the cycle
  float delayLeft_ = 0.f;  // s
  float emitCarry_ = 0.f;  // fraction of a particle owed by the rate
  bool seeded_ = false;
};

}  // namespace engine::render
