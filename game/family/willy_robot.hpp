#pragma once
// The house's small battery robot. It keeps the list of messes (puddles and droppings) announced
// on the bus and drives from one to another at random, pausing at each; below 5 % it drives to its
// dock and charges, at 0 % it stops where it is. The player can carry it, and putting it on the
// dock charges it. A small display shows the level as a text, a colour and an icon. Every
// reaction that has a block test leaves it alone.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/npc.hpp"

namespace game {

class WillyRobot : public NPC {
  LW_COMPONENT(WillyRobot, NPC)

 public:
  // ---- Fields, in order ----
  engine::Ref<engine::animation::Animator> animator;       // scene: the robot's animator (bool "IsMoving")
  engine::Ref<engine::Transform> chargePos;                // scene: the dock anchor
  engine::Ref<engine::ui::Image> pinImage;                 // scene: battery icon
  std::vector<std::string> pinSprites;                     // scene: icons 0-4 by level, 5 while charging
  engine::Ref<engine::ui::Text> pinPercentText;            // scene: battery percentage
  engine::Ref<engine::animation::Animator> pinAnimator;    // scene: the display's animator (bool "Low")
  std::vector<engine::Ref<engine::Transform>> listTarget;  // known messes, in order of announcement
  engine::Ref<engine::Transform> currentTarget;            // a mess, the dock, or none
  float _pinPercent = 100.f;                               // % behind pinPercent()
  bool isActive = true;                                    // working: drains and may move
  float idleConsumptFactor = 0.6f;                         // % per second drained
  bool _IsCharging = false;                                // behind IsCharging()
  bool IsAfterDrop = false;                                // a pause before choosing again is running

  static constexpr float kWorkingDrain = 0.6f;  // % per second while working
  static constexpr float kLowDrain = 0.1f;      // % per second below 5 % or while held
  static constexpr float kLowLevel = 5.f;       // % below which it heads for the dock
  static constexpr float kChargeRate = 1.f;     // % per second on the dock
  static constexpr float kWanderRadius = 5.f;   // m around it when no mess is known
  static constexpr float kMaxPause = 3.6f;      // s of the longest pause at a mess

  static void Describe(engine::Fields<WillyRobot>& f);

  float pinPercent() const { return _pinPercent; }
  // Sets the level and shows it: text, colour, icon (unless charging) and the "Low" blink.
  void SetPinPercent(float value);
  bool IsCharging() const { return _IsCharging; }
  // Charging stops the work and the other way round; charging shows icon 5.
  void SetIsCharging(bool value);

  // ---- Overrides, in the base's order ----
  void Start() override;
  void OnDestroy() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void Update() override;
  void CheckTrollPlayer() override {}
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  void StartLaserHit() override;
  engine::Routine IEStopLaserHit() override;
  bool IsBlockHit() override { return true; }

  // Chooses where to go next (a random known mess, or a random point within 5 m) and sets off;
  // an empty robot stays where it stopped.
  void CheckMove();
  // Called by the dock once it has placed the robot on itself.
  void Charge();
  void OnSpawnRobotTarget(engine::Transform* target);
  void OnDespawnRobotTarget(engine::Transform* target);
  // Waits for a throw's landing to be judged, then `time` seconds, then chooses again (unless
  // charging). `IsAfterDrop` holds while it runs and is cleared however it ends.
  engine::Routine IECheckMove(float time);

 private:
  bool listening_ = false;
  void PlayVoice(int index);  // robot_move_<index + 1>
  void SetMoving(bool moving);
  void StopDead();  // empty: standing, not moving, agent stopped
  void HeadForDock();
  bool HeadingForDock() const;
};

}  // namespace game
