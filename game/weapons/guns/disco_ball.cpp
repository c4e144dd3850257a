/*
 * Spins an object about its local Z axis and moves one colour channel at a time between 0 and 1.
 * Update reads rollSpeed and increasingElement each frame, while the AddSpeed routine changes
 * rollSpeed alone. The sign of increasingElement means raise or lower and its size picks the
 * channel, so it must never be 0.
 */
#include "game/weapons/guns/disco_ball.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"

namespace game {

LW_REGISTER_COMPONENT(DiscoBall);

namespace {
constexpr float kDiscoFastRollSpeed = 1.5f;  // turns/s while spun up
constexpr float kDiscoRampSeconds = 0.2f;    // each way

// The phase after `phase` in the order raise blue, lower red, raise green, lower blue, raise red,
// lower green.
int NextDiscoPhase(int phase) {
  switch (phase) {
    case 3: return -1;
    case -1: return 2;
    case 2: return -3;
    case -3: return 1;
    case 1: return -2;
    // Covers -2, which closes the loop, and any value outside the six phases.
    default: return 3;
  }
}
}  // namespace

void DiscoBall::Describe(engine::Fields<DiscoBall>& f) {
  f("meshRenderer", &DiscoBall::meshRenderer)("rollSpeed", &DiscoBall::rollSpeed)("changeColorSpeed",
                                                                                  &DiscoBall::changeColorSpeed);
}

void DiscoBall::RegisterMethods(engine::MethodBuilder<DiscoBall>& m) {
  m.Method("SetSpeedUp", &DiscoBall::SetSpeedUp).Method("AddSpeed", &DiscoBall::AddSpeed);
}

void DiscoBall::AddSpeed(float time) { AddSpeed(time, {}); }
void DiscoBall::AddSpeed(float time, std::function<void()> OnCompleted) {
  StartRoutineIfActive(IEAddSpeed(time, std::move(OnCompleted)));
}

engine::Routine DiscoBall::IEAddSpeed(float time, std::function<void()> OnCompleted) {
  auto speed = [this](float from, float to) {
    // Each ramp starts from its fixed speed, whatever SetSpeedUp had set before.
    rollSpeed = from;
    return engine::tween::To(
        *this, [](DiscoBall& d) { return d.rollSpeed; }, [](DiscoBall& d, float v) { d.rollSpeed = v; }, to,
        kDiscoRampSeconds);
  };
  speed(defaultRollSpeed, kDiscoFastRollSpeed);
  // The wait begins together with the upward ramp. With time = 2 the downward ramp starts after
  // 2.2 s and the callback follows at about 2.4 s.
  co_await engine::Seconds{time + kDiscoRampSeconds};
  speed(kDiscoFastRollSpeed, defaultRollSpeed).OnComplete([OnCompleted] {
    if (OnCompleted) OnCompleted();
  });
}

void DiscoBall::Update() {
  const float dt = static_cast<float>(gameObject().world().time().deltaTime);
  glm::vec3 euler = transform().localEulerAngles();
  // Turns become degrees: 0.5 turns/s over a 0.02 s frame adds 3.6 degrees.
  euler.z += rollSpeed * 360.f * dt;
  transform().SetLocalEulerAngles(euler);

  engine::render::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  float* channel[] = {&r, &g, &b};
  const float step = changeColorSpeed * dt;
  if (increasingElement > 0) {
    float& c = *channel[increasingElement - 1];
    c += step;
    if (c >= 1.f) {
      c = 1.f;
      // The lowering phase takes its first step in the same frame.
      increasingElement = NextDiscoPhase(increasingElement);
      // The phase is negative now, so it is negated to find the channel. When phase 3 fills blue,
      // the next phase is -1, index 0, and a step of 0.04 takes red from 1 to 0.96.
      float& next = *channel[-increasingElement - 1];
      next = std::max(0.f, next - step);
      if (next <= 0.f) {
        next = 0.f;
        // A step of 1 or more empties the channel at once, so the phase moves on again.
        increasingElement = NextDiscoPhase(increasingElement);
      }
    }
  } else {
    float& c = *channel[-increasingElement - 1];
    c -= step;
    if (c <= 0.f) {
      c = 0.f;
      increasingElement = NextDiscoPhase(increasingElement);
    }
  }
  if (auto material = renderer->sharedMaterial()) material->SetColor(glm::vec4(r, g, b, 1.f));
}

}  // namespace game
