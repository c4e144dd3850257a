/*
 * Simulates particles on the CPU and reports what they hit. Each frame Update picks a time step
 * and Simulate moves, ages and collides the living particles, removes the dead, emits new ones and
 * last of all tells the listeners about collisions. Two things steer it: the state says whether
 * time runs at all, and the emitting flag whether the cycle still produces particles, so a stopped
 * system can play on until its last particle dies. Random draws come from one stream per system,
 * so their order is part of the result.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;  // m/s²

// Takes the bounds in either order. Equal bounds draw no random number, so making them differ
// shifts the later values of the stream.
float RangeOf(Random& r, glm::vec2 range) {
  return range.x == range.y ? range.x : r.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// A point too close to the centre gives no reliable direction and would divide by almost zero, so
// it is drawn again, up to eight times, before falling back to +Z.
glm::vec3 RandomDirection(Random& r) {
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 v = r.InsideUnitSphere();
    const float len = glm::length(v);
    if (len > 1e-3f) return v / len;
  }
  return {0, 0, 1};
}
}  // namespace

// Replaces the present collision world; null only removes it.
void SetParticleCollisionWorld(World& world, ParticleCollisionWorld* collisions) {
  world.RemoveModule<ParticleCollisionWorld>();
  if (collisions) world.AttachModule(*collisions);
}

ParticleCollisionWorld* GetParticleCollisionWorld(const World& world) {
  return world.FindModule<ParticleCollisionWorld>();
}

// Live state keeps its defaults, the seeded flag included, so the copy seeds a stream of its own
// instead of continuing the source's.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      startColorAlt(o.startColorAlt),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles),
      randomSeed(o.randomSeed),
      useUnscaledTime(o.useUnscaledTime),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      shapeBoxSize(o.shapeBoxSize),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetimeStart(o.colorOverLifetimeStart),
      colorOverLifetimeEnd(o.colorOverLifetimeEnd),
      collisionEnabled(o.collisionEnabled),
      collidesWith(o.collidesWith),
      bounce(o.bounce),
      dampen(o.dampen),
      lifetimeLoss(o.lifetimeLoss),
      radiusScale(o.radiusScale),
      sendCollisionMessages(o.sendCollisionMessages),
      blend(o.blend),
      texture(o.texture),
      onParticleCollision(o.onParticleCollision) {}

// Seeds once; Emit and Simulate call it too, as they may run first.
void ParticleSystem::Awake() {
  if (seeded_) return;
  seeded_ = true;
  // A system's own stream: particles never draw from the game's random numbers.
  uint64_t seed = static_cast<uint64_t>(randomSeed);
  if (seed == 0) {
    seed = 1469598103934665603ull;
    // Hashes the name byte by byte. The unsigned cast keeps a byte above 127 from being
    // sign-extended into the upper bits. The component's index is mixed in next, so systems on
    // objects of the same name differ.
    for (char c : gameObject().name()) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    seed ^= static_cast<uint64_t>(Id().index) << 17;
  }
  random_.Seed(seed);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Add(Install(gameObject().world()).particles, this);
  // Without children, as each system below follows its own playOnAwake.
  if (playOnAwake) Play(false);
}

// Drops all live particles at once. Clearing the emitting flag makes the next Play start a fresh
// cycle.
void ParticleSystem::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).particles, this);
  particles_.clear();
  collisions_.clear();
  state_ = State::Stopped;
  emitting_ = false;
}

void ParticleSystem::Update() {
  const Time& t = gameObject().world().time();
  Simulate(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
  if (!withChildren) return fn(*this);
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

// A paused system resumes with its cycle time, delay and carry as they were. One already emitting
// is left alone, so repeated calls do not restart it. One that has stopped emitting but still has
// particles starts a new cycle and keeps them.
void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Paused) {
      ps.state_ = State::Playing;
      return;
    }
    if (ps.isEmitting()) return;
    ps.state_ = State::Playing;
    ps.emitting_ = true;
    ps.time_ = 0.f;
    ps.emitCarry_ = 0.f;
    ps.delayLeft_ = std::max(0.f, ps.startDelay);
  });
}

// With no particles left the system is Stopped at once; otherwise Simulate makes that change after
// the last one dies.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
    ps.emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear || ps.particles_.empty()) {
      ps.particles_.clear();
      ps.state_ = State::Stopped;
    } else if (ps.state_ == State::Paused) {
      ps.state_ = State::Playing;  // the particles left finish their lives
    }
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

// Leaves the state alone: an emitting system goes on emitting, and one that is playing out stops
// at its next step.
void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) Awake();
  for (int i = 0; i < count; ++i) EmitOne();
  // Emitting by hand makes a stopped system live until its particles are gone.
  if (state_ == State::Stopped && !particles_.empty()) state_ = State::Playing;
}

void ParticleSystem::EmitOne() {
  // A full system drops the particle before any random draw, so the stream does not advance.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // The floor keeps age divided by lifetime defined in SizeOf and ColorOf.
  p.lifetime = std::max(1e-3f, RangeOf(random_, startLifetime));
  const float speed = RangeOf(random_, startSpeed);
  p.startSize = RangeOf(random_, startSize);
  p.startColor = glm::mix(startColor, startColorAlt, random_.Value());
  glm::vec3 pos{0.f}, dir{0, 0, 1};
  switch (shape) {
    // One disc point sets both place and direction, so particles at the centre go straight and
    // those at the rim lean by the full angle. At 25 degrees the sideways part at the rim is about
    // 0.47 to 1 forward. The clamp stays below 90, where the tangent has no bound.
    case ParticleShape::Cone: {
      const glm::vec2 disc = random_.InsideUnitCircle();
      pos = glm::vec3(disc * shapeRadius, 0.f);
      const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
      dir = glm::normalize(glm::vec3(disc * spread, 1.f));
      break;
    }
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      dir = RandomDirection(random_);
      if (shape == ParticleShape::Hemisphere) dir.z = std::abs(dir.z);
      // The cube root spreads particles evenly through the volume: a draw of 0.125 gives half the
      // radius, and that inner ball holds an eighth of the space.
      pos = dir * shapeRadius * std::cbrt(random_.Value());
      break;
    }
    case ParticleShape::Box:
      pos = (glm::vec3(random_.Value(), random_.Value(), random_.Value()) - 0.5f) * shapeBoxSize;
      dir = {0, 0, 1};
      break;
    case ParticleShape::Point:
      dir = RandomDirection(random_);
      break;
  }
  if (simulationSpace == SimulationSpace::World) {
    const glm::mat4 m = transform().localToWorldMatrix();
    p.position = glm::vec3(m * glm::vec4(pos, 1.f));
    // Normalised after the transform, so the object's scale does not change the speed.
    p.velocity = glm::normalize(glm::mat3(m) * dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

// Emits the bursts due from `from` up to but not including `to`, so one that falls on a frame
// boundary fires once. With time 1, interval 0.5 and 3 cycles they are due at 1, 1.5 and 2 s. A
// cycle count below 1 acts as 1.
void ParticleSystem::RunBursts(float from, float to) {
  for (const ParticleBurst& b : bursts) {
    for (int k = 0; k < std::max(1, b.cycles); ++k) {
      const float at = b.time + static_cast<float>(k) * b.interval;
      if (at >= from && at < to)
        for (int i = 0; i < b.count; ++i) EmitOne();
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  // Cleared even when paused or stopped, so collision events last only until the next call.
  collisions_.clear();
  if (!seeded_) Awake();
  if (state_ == State::Paused || state_ == State::Stopped || dt <= 0.f) return;

  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const bool local = simulationSpace == SimulationSpace::Local;

  // Move and age the living particles first; newborns start where the emitter is.
  glm::vec3 gravity{0.f, -kGravity * gravityModifier, 0.f};
  // Gravity points down in the world, so a rotated emitter needs it turned into its own space.
  if (local) gravity = glm::mat3(toLocal) * gravity;
  ParticleCollisionWorld* collisionWorld = collisionEnabled ? GetParticleCollisionWorld(gameObject().world()) : nullptr;
  // A drag of 2 over 0.1 s keeps 0.8 of the velocity. The floor at zero stops a long frame from
  // reversing it.
  const float dragFactor = std::max(0.f, 1.f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * dragFactor;
    // The sweep runs in world space, so the old position is taken there before the move.
    const glm::vec3 before = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.f)) : p.position;
    p.position += p.velocity * dt;
    if (collisionWorld) Collide(p, before, *collisionWorld, toWorld, toLocal);
  }
  // Removal comes after the collisions, which can age a particle to death, and before emission, so
  // the freed places count towards maxParticles.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());

  if (emitting_) {
    float step = dt;
    if (delayLeft_ > 0.f) {
      // The delay may end inside a frame: with 0.04 s left and a step of 0.1, emission gets the
      // other 0.06.
      const float used = std::min(delayLeft_, step);
      delayLeft_ -= used;
      step -= used;
    }
    if (step > 0.f) {
      // The minimum length makes each wrap below use up some time, so a zero duration cannot loop
      // forever.
      const float cycle = std::max(duration, 1e-3f);
      float from = time_;
      float to = time_ + step;
      // A frame that crosses the end of the cycle finishes it, then wraps or stops.
      while (true) {
        // For a looping 5 s cycle at 4.9 with a step of 0.3, the first pass covers 4.9 to 5 and
        // the second 0 to 0.2, leaving the time at 0.2.
        const float end = std::min(to, cycle);
        RunBursts(from, end);
        // Keeps the fraction between frames: 10 per second at 60 frames gives about 0.17 a frame,
        // or one particle roughly every sixth frame. Truncating each frame alone would emit none.
        emitCarry_ += rateOverTime * (end - from);
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
        if (to < cycle) {
          time_ = to;
          break;
        }
        if (!looping) {
          time_ = cycle;
          emitting_ = false;
          break;
        }
        from = 0.f;
        to -= cycle;
        time_ = 0.f;
        // Landing exactly on the end leaves the time at 0, and the next frame fires the bursts due
        // there.
        if (to <= 0.f) break;
      }
    }
  }
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
  // Comes last because listeners may call back into this system, and adding or clearing particles
  // inside the loops above would break their iteration.
  DispatchCollisions();
}

// Sweeps from the old to the new world position, so a fast particle does not jump through a thin
// wall, then records the hit and answers it. Results go back to the simulation space at the end.
void ParticleSystem::Collide(Particle& p, glm::vec3 previousWorld, ParticleCollisionWorld& world,
                             const glm::mat4& toWorld, const glm::mat4& toLocal) {
  const bool local = simulationSpace == SimulationSpace::Local;
  const glm::vec3 now = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.f)) : p.position;
  const float radius = std::max(0.f, SizeOf(p) * radiusScale * 0.5f);
  ParticleCollisionWorld::Hit hit;
  if (!world.Cast(previousWorld, now, radius, static_cast<uint32_t>(collidesWith), hit)) return;
  glm::vec3 v = local ? glm::mat3(toWorld) * p.velocity : p.velocity;
  ParticleCollisionEvent e;
  e.intersection = hit.point;
  e.normal = hit.normal;
  e.velocity = v;
  e.other = hit.object ? hit.object->Id() : ObjectId{};
  collisions_.push_back(e);
  const glm::vec3 vn = glm::dot(v, hit.normal) * hit.normal;
  // Splits off the part along the normal and sends it back scaled by bounce. Velocity (3, -4, 0)
  // on flat ground with bounce 0.5 and no dampen becomes (3, 2, 0).
  v = (v - vn - vn * bounce) * (1.f - dampen);
  // The extra millimetre keeps the next sweep from starting in contact with the surface.
  const glm::vec3 placed = hit.point + hit.normal * (radius + 1e-3f);
  p.position = local ? glm::vec3(toLocal * glm::vec4(placed, 1.f)) : placed;
  p.velocity = local ? glm::mat3(toLocal) * v : v;
  p.age += lifetimeLoss * p.lifetime;
}

// Reduces the events to one call per object hit. Listeners may destroy objects or change component
// lists, so ids are collected first and resolved again right before use; those that no longer
// resolve are skipped.
void ParticleSystem::DispatchCollisions() {
  if (collisions_.empty()) return;
  std::vector<ObjectId> touched;
  for (const ParticleCollisionEvent& e : collisions_)
    if (!e.other.IsNull() && std::find(touched.begin(), touched.end(), e.other) == touched.end())
      touched.push_back(e.other);
  const ObjectId self = gameObject().Id();
  for (ObjectId id : touched) {
    auto* other = dynamic_cast<GameObject*>(ResolveObject(id));
    auto* me = dynamic_cast<GameObject*>(ResolveObject(self));
    if (!other || !me) continue;
    if (onParticleCollision) onParticleCollision(*other);
    std::vector<ObjectId> mine;
    for (auto& c : me->components()) mine.push_back(c->Id());
    for (ObjectId cid : mine)
      if (auto* r = dynamic_cast<ParticleCollisionReceiver*>(ResolveObject(cid));
          r && dynamic_cast<Component*>(r)->isActiveAndEnabled())
        r->OnParticleCollision(*other);
    if (!sendCollisionMessages) continue;
    std::vector<ObjectId> theirs;
    for (auto& c : other->components()) theirs.push_back(c->Id());
    for (ObjectId cid : theirs)
      if (auto* r = dynamic_cast<ParticleCollisionReceiver*>(ResolveObject(cid));
          r && dynamic_cast<Component*>(r)->isActiveAndEnabled())
        r->OnParticleCollision(*me);
  }
}

// Replaces the contents of `out`; a null `other` collects the hits on all objects.
int ParticleSystem::GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (const ParticleCollisionEvent& e : collisions_)
    if (!other || e.other == other->Id()) out.push_back(e);
  return static_cast<int>(out.size());
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // A hit can push the age past the lifetime, so the ratio is clamped. With multipliers 1 and 0, a
  // 2 m particle halfway through its life measures 1 m.
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return p.startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return p.startColor * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, t);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return p.position;
  return glm::vec3(transform().localToWorldMatrix() * glm::vec4(p.position, 1.f));
}

}  // namespace engine::render
