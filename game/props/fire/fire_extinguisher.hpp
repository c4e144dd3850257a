#pragma once
// The fire extinguisher: held and spraying, its 3 m ray on the flames' layer waters the first
// flame it meets until the ray leaves every flame or that flame goes out.
#include "game/core/interaction/interactable_object.hpp"
#include "game/props/fire/flame_oven.hpp"

namespace engine::animation {
class Animator;
}

namespace game {

class PlayerAudio;

// The water a tool's ray gives the flames on the layer "Fire" (the extinguisher and the water
// beam): the first flame met is watered at `rate` while the ray meets any flame; off every flame,
// or once that flame is out, the next one met takes its place.
class FlameWaterer {
 public:
  explicit FlameWaterer(float rate = 1.f) : rate_(rate) {}
  // One frame of the ray from `origin` along `direction`, `length` m long.
  void Aim(glm::vec3 origin, glm::vec3 direction, float length);
  // The ray is off: the flame being watered stops.
  void Stop();
  FlameOven* flame() const { return flame_.Get(); }

 private:
  float rate_;
  HeldFlame flame_;
};

// A flame the extinguisher and the water beam recognise by its name.
bool IsWateredFlame(const engine::GameObject& object);

class FireExtinguisher : public InteractableObject {
  LW_COMPONENT(FireExtinguisher, InteractableObject)

 public:
  engine::Ref<engine::animation::Animator> animator;         // triggers "Open" and "Close"; optional
  engine::Ref<engine::render::ParticleSystem> fireParticle;  // the foam jet; optional
  engine::Ref<engine::Transform> raycastPos;                 // the nozzle: origin and direction of the ray
  engine::Ref<PlayerAudio> playerAudio;                      // the tool's voice
  bool IsSpraying = false;                                   // the jet is on

  static constexpr float kRayLength = 3.f;     // m
  static constexpr float kWateringRate = 1.f;  // fireness per second

  static void Describe(engine::Fields<FireExtinguisher>& f);

  void Update() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void StartSpray();
  void StopSpray();
  FlameOven* flame() const { return waterer_.get().flame(); }

 private:
  engine::NotCopied<FlameWaterer> waterer_{FlameWaterer(kWateringRate)};
};

}  // namespace game
