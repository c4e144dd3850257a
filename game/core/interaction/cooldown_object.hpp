#pragma once
// A dispenser: hands the player an item (itself or a fresh copy each time) or uses an object in
// place, then needs a countdown before it does so again. It also owns the 1.5 s fill that the
// player's aim runs on ad-locked and fill-to-use dispensers before they act.
#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class CooldownObject : public InteractableObject {
  LW_COMPONENT(CooldownObject, InteractableObject)

 public:
  engine::Ref<InteractableObject> objectToCooldown;     // what it gives or triggers (the item shown in it)
  engine::Ref<engine::GameObject> cooldownCanvas;       // countdown display; optional
  engine::Ref<engine::ui::Image> coolDownImageFill;     // radial fill of the countdown: 1 just used, 0 ready
  engine::Ref<engine::GameObject> cooldownCanvasAds;    // display of the 1.5 s fill; optional
  engine::Ref<engine::ui::Image> coolDownAdsImageFill;  // the 1.5 s fill, 0 to 1
  float countdownTime = 90.f;                           // s of game time before it gives again
  bool IsCarryObject = true;                            // the player receives an item; false: used in place
  bool HaveOnlyOneInstance = false;                     // hand out objectToCooldown itself, not copies

  static void Describe(engine::Fields<CooldownObject>& f) {
    f("objectToCooldown", &CooldownObject::objectToCooldown)("cooldownCanvas", &CooldownObject::cooldownCanvas)(
        "coolDownImageFill", &CooldownObject::coolDownImageFill)(
        "cooldownCanvasAds", &CooldownObject::cooldownCanvasAds)(
        "coolDownAdsImageFill", &CooldownObject::coolDownAdsImageFill)(
        "countdownTime", &CooldownObject::countdownTime)("IsCarryObject", &CooldownObject::IsCarryObject)(
        "HaveOnlyOneInstance", &CooldownObject::HaveOnlyOneInstance);
  }
  static void RegisterMethods(engine::MethodBuilder<CooldownObject>& m) {
    m.Method("DoUse", &CooldownObject::DoUse).Method("CheckCooldown", &CooldownObject::CheckCooldown)
        .Method("DeactiveInteract", &CooldownObject::DeactiveInteract);
  }

  bool isCountdowning = false;            // a countdown is running
  engine::Ref<InteractableObject> newObject;  // the copy made for the player, reused
  engine::NotCopied<engine::tween::Tween> cooldownTweener;
  engine::NotCopied<engine::tween::Tween> fillAdsTweener;

  // The player's use: hands out or triggers, unless a countdown runs (a multi-item holder as the
  // target goes through regardless).
  void Use() override;
  // Hands out or triggers without the countdown test.
  void DoUse();
  // Starts the countdown unless one runs.
  void CheckCooldown();
  // Starts the 1.5 s fill; runs `onDone` when it is full.
  void FillAds(Action onDone);
  // Hides and stops the 1.5 s fill without running its callback.
  void DeactiveInteract();

  // Fill amounts as the displays show them; the tweens drive these even without an image.
  float countdownFill() const { return countdownFill_; }
  void SetCountdownFill(float value);
  float adsFill() const { return adsFill_; }
  void SetAdsFill(float value);

 private:
  engine::Routine IECountdown();
  void OnCountdownComplete();
  void Refill();
  void HandToPlayer(InteractableObject* item);
  bool IsHeldOrPlaced(const InteractableObject& item) const;

  float countdownFill_ = 0.f;
  float adsFill_ = 0.f;
};

}  // namespace game
