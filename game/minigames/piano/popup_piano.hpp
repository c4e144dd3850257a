#pragma once
// The piano popup: note bubbles pop up one after another at random places while the player sits
// at the piano, each living 3 s unless tapped. When the piano reports the 15 s play completed
// it pays "Piano.XP" by the share tapped: 2 for every bubble, 1 for more than half, nothing for
// half or less, and nothing for a play that showed no bubble at all. A higher intellect rank
// brings the bubbles faster.
#include <functional>
#include <vector>

#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/pointer.hpp"
#include "game/core/pools/item_pool.hpp"
#include "game/core/training.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class ItemPoolManager;
class Piano;

// One note bubble, tapped by a press on it.
class PianoNote final : public ItemPool, public engine::ui::IPointerDownHandler {
  LW_COMPONENT(PianoNote, ItemPool)

 public:
  static constexpr float kFromScale = 0.4f;     // the pop-in's start, of the full size
  static constexpr float kPopInSeconds = 0.4f;  // s of real time
  static constexpr double kPopSeconds = 2;      // s of the pop effect before the note goes back

  engine::Ref<engine::GameObject> noteObject;                    // scene: the bubble's picture
  engine::Ref<engine::GameObject> fx;                            // scene: the pop effect
  engine::tween::Ease tweenType = engine::tween::Ease::OutBack;  // easing of the pop-in
  engine::NotCopied<std::function<void()>> OnHitAction;          // set by the popup
  bool IsBroken = false;                                         // tapped, popping

  static void Describe(engine::Fields<PianoNote>& f);

  void OnEnable() override;
  // A missed bubble: "piano_error", then back to the pool.
  engine::Routine IEAutoReturnToPool(float time) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void Tap();
  void ReturnToPool() override;

 private:
  engine::Routine IEReturnToPool();
};

class PopupPiano final : public BasePanel {
  LW_COMPONENT(PopupPiano, BasePanel)

 public:
  std::vector<engine::Ref<ItemPoolManager>> pool;  // scene: the pools of the bubble templates
  engine::Ref<Piano> piano;                        // scene: the piano seat

  // ---- State ----
  std::vector<engine::Ref<PianoNote>> listGeneratedNote;  // every note handed out, each once
  int totalNote = 0;                                      // bubbles shown in the play
  int point = 0;                                          // bubbles tapped in the play

  static void Describe(engine::Fields<PopupPiano>& f);

  // "Piano.XP" a completed play earns for `tapped` of `shown` bubbles.
  static int PayOf(int tapped, int shown);
  // s between two bubbles at intellect rank `iq`: from 2 − 0.3 × iq to 2 − 0.3 × (iq − 1).
  static float MinWait(int iq) { return 2.f - 0.3f * static_cast<float>(iq); }
  static float MaxWait(int iq) { return 2.f - 0.3f * static_cast<float>(iq - 1); }

  void Start() override;
  void OnEnable() override;
  // The piano's report of the play's end: pays when completed, then every bubble still out goes
  // back and the popup closes.
  void OnClose(bool completed);
  // The popup's own close: the bubbles stop coming; the play ends with the piano's report.
  void OnCloseButtonClick() override;
  Training& training() { return training_; }

 private:
  engine::Routine IEPlayPiano();
  engine::RoutineHandle corPlayPiano_;
  Training training_{TrainingMode::Piano};
};

}  // namespace game
