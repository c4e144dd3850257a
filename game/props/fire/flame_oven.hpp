#pragma once
// The pooled flame on a burning object: a fireness from 1 (full fire) down to 0 shown by a small
// bar, watered every frame at a rate or at once in amounts. Below 0 it goes out: it returns to its
// pool, resets to full fire, runs its disappear action and announces its end on
// "TriggerFireObject", however the water came. A flame that is not burning takes no water.
#include "engine/core/not_copied.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Image;
}

namespace game {

class FlameOven;

// The payload of "TriggerFireObject".
struct FlameOvenData {
  FlameOven* triggerFlameOven = nullptr;
  bool isAdd = false;  // true when it started burning, false when it went out
};

class FlameOven : public InteractableObject {
  LW_COMPONENT(FlameOven, InteractableObject)

 public:
  engine::Ref<engine::render::ParticleSystem> flame;  // the fire; optional
  engine::Ref<engine::GameObject> fireCanvasObject;   // the bar's canvas, hidden when the flame goes out; optional
  engine::Ref<engine::ui::Image> fireProcess;         // the bar, filled 1 - fireness; optional
  engine::NotCopied<Action> OnDisappearAction;        // run each time it goes out; the source that lit it sets it
  bool isWatering = false;                            // water is applied every frame
  static constexpr float defaultWateringSpeed = 1.f;  // fireness per second
  float wateringSpeed = defaultWateringSpeed;         // fireness lost per second while isWatering

  static void Describe(engine::Fields<FlameOven>& f);

  float fireness() const { return _fireness; }
  void set_fireness(float value);  // also sets the bar

  void OnEnable() override;
  void Update() override;

  void StartWatering(float factor);
  void StopWatering();
  // Water at once: fireness falls by `percent` (0 to 1); at 0 or below the flame goes out.
  void AddWater(float percent);
  // Handed out for a fire and not out yet.
  bool IsBurning() const;
  // Counts the fires this flame has been lit for; a holder compares it to tell a reused flame.
  unsigned burnCount() const { return burnCount_; }

 private:
  void GoOut();

  float _fireness = 1.f;
  bool out_ = false;
  unsigned burnCount_ = 0;
};

// A flame held by what waters it or burns under it. It reads as none once that burn is over,
// also when the pool has handed the same flame out again for another fire.
class HeldFlame {
 public:
  HeldFlame() = default;
  explicit HeldFlame(FlameOven* flame);
  FlameOven* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = HeldFlame(); }

 private:
  engine::Ref<FlameOven> flame_;
  unsigned burn_ = 0;
};

}  // namespace game
