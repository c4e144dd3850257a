#pragma once
// The fishing popup while the player sits at the pond with the rod: the float is cast, a fish
// bites 2 to 5 s later, and from then on the player holds and releases the reel button so that
// the top of the bar stays inside a zone that jumps about. 7 s inside (in total) land the fish
// ("Fishing.XP" + 1, "Play:Fishing"); 20 s after the bite it escapes. Leaving by the close
// button or after an escape sends "Stop:Fishing" after the stand-up.
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/training.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class Fish;
class FishingRod;
class FishPool;

class PopupFishing final : public BasePanel {
  LW_COMPONENT(PopupFishing, BasePanel)

 public:
  static constexpr double kEscapeSeconds = 20;                  // s from the bite to the escape
  static constexpr float kZoneMinY = 104.f, kZoneMaxY = 622.f;  // UI units: the zone's range

  engine::Ref<engine::GameObject> fishingBarObject;     // scene: the bar, shown while a fish is hooked
  engine::Ref<engine::ui::RectTransform> topObject;     // scene: the bar's top marker
  engine::Ref<engine::ui::RectTransform> redProcess;    // scene: the fill while the marker is outside
  engine::Ref<engine::ui::RectTransform> greenProcess;  // scene: the fill while it is inside
  engine::Ref<engine::ui::RectTransform> runObject;     // scene: the zone
  engine::Ref<FishPool> fishPool;                       // scene: the pond
  engine::Ref<FishingRod> fishingRod;                   // scene: the player's rod
  engine::Ref<engine::GameObject> objective1;           // scene: "wait for a bite"
  engine::Ref<engine::GameObject> objective2;           // scene: "keep the bar in the zone"
  float runObjectFallingSpeed = 300.f;                  // UI units per s: the bar's speed v
  float MAX_SIZE = 724.f;                               // UI units: the highest the bar rises

  // ---- State ----
  float currentSize = 0.f, targetSize = 0.f;  // the bar's two heights
  bool IsMouseDown = false;                   // the reel button is held
  bool IsHookingFish = false;
  float totalTimeToCatchFish = 7.f;  // s inside the zone that land the fish
  float currentHookFishTime = 0.f, lastHookFishTime = 0.f;
  engine::Ref<Fish> hookingFish;

  static void Describe(engine::Fields<PopupFishing>& f);

  // One frame of the bar at speed `v`: held, it rises by 2·v·dt every second frame up to
  // `maxSize`; released, a pending rise is taken back at 3·v·dt, else it falls by v·dt to 0.
  // Returns the height shown.
  static float MoveBar(float& currentSize, float& targetSize, bool held, float v, float dt, float maxSize);
  struct InsideStep {
    bool splash = false;  // the time inside passed 3 s or 6 s this frame
    bool landed = false;  // it reached totalTimeToCatchFish
  };
  // `dt` more inside the zone.
  InsideStep AddInside(float dt);

  void OnEnable() override;
  void Update() override;
  void OnCloseButtonClick() override;
  void SetMouseDown(bool down) { IsMouseDown = down; }
  void DropDayCau();
  void StartHookFish();
  void CheckRunObjectPosition(float dt);
  void MoveRunObject(float dt);
  void OnCatchedFish();
  // Everything of the popup stops, the rod is reeled in and the popup closes.
  void StopFishing();
  void SendStopFishingMessage();
  Training& training() { return training_; }

 private:
  bool Wired() const;
  engine::Routine IEWaitForFish();
  engine::Routine IECatchFish();
  engine::Routine IERandomMoveMovingZone();
  void ShowFill(bool inside);

  engine::RoutineHandle corWaitForFish_, corCatchFish_, corZone_;
  Training training_{TrainingMode::Fishing};
};

// The reel button: held by a press on it or by the named input button "reel".
class FishingReelButton final : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler {
  LW_COMPONENT(FishingReelButton, engine::Component)

 public:
  engine::Ref<PopupFishing> popup;  // scene: the fishing popup

  static void Describe(engine::Fields<FishingReelButton>& f) { f.Required("popup", &FishingReelButton::popup); }

  void Update() override;
  void OnDisable() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 private:
  bool pressed_ = false;  // by the pointer
};

}  // namespace game
