#pragma once
// The scale gun ("Scale Gun"): a magazine gun (15 shots, 90 s refill) whose shot opens a scaling
// zone in front of it for 0.5 s. Every free character that enters the open zone grows to 1.5
// times or shrinks to half its size for 15 s, by the mode chosen with an on-screen switch button
// that shows while the gun is held. The zone keeps the mode across drops and pick-ups.
#include "game/weapons/guns/frost_gun.hpp"

namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Button;
}

namespace game {

class ScaleGunTrigger : public engine::Component {
  LW_COMPONENT(ScaleGunTrigger, engine::Component)

 public:
  static constexpr float kOpenSeconds = 1.f / 6.f;  // s from closed to full size, linear

  bool isScaleUp = true;                         // grow (true) or shrink the characters it meets
  engine::Ref<engine::Transform> triggerParent;  // the zone's root, scaled from 0 to 1 when it opens
  bool active = false;                           // the zone is open

  static void Describe(engine::Fields<ScaleGunTrigger>& f);

  // Sets `active` and puts the zone at scale 0; opening, it then grows to full size over 1/6 s.
  void DoScaleTriggerParent(bool active);
  // While open: a free character entering it is scaled by the zone's mode, once per entry.
  void OnTriggerEnter(engine::Collider& other) override;
};

class ScaleGun : public FrostGun {
  LW_COMPONENT(ScaleGun, FrostGun)

 public:
  static constexpr double kZoneSeconds = 0.5;  // s of game time the zone stays open after a shot

  engine::Ref<engine::ui::Button> switchButton;            // toggles grow and shrink; shown while held
  engine::Ref<engine::GameObject> upImage;                 // the mode icon shown while growing
  engine::Ref<engine::GameObject> downImage;               // the mode icon shown while shrinking
  engine::Ref<ScaleGunTrigger> scaleGunTrigger;            // the zone
  engine::Ref<engine::render::ParticleSystem> fireEffect;  // plays while the zone is open; optional

  static void Describe(engine::Fields<ScaleGun>& f);
  static void RegisterMethods(engine::MethodBuilder<ScaleGun>& m);

  // The magazine gun's start; a click of the switch button calls OnSwitch.
  void Start() override;
  // The click sound; the zone's mode is inverted and the icon of the new mode shown.
  void OnSwitch();
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // Starts the shot routine: "etfx_shoot_laser", the effect, the zone open for 0.5 s.
  void Shoot() override;
  std::string_view AnalyticsName() const override;

 private:
  engine::Routine IEShootEffect();
  void ShowSwitch(bool shown) const;
};

}  // namespace game
