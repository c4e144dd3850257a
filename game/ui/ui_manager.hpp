#pragma once
// The popups and the heads-up display of the game scene. Every popup is opened and closed here
// by its type: some at once, the others through a queue that shows one at a time, the first of
// a run at once and each later one 0.5 s (real time) after the previous one closed, never while
// a prank presentation is in its lead-in. It also owns the display switches, the first-run
// tutorial overlay and the countdown that offers the relax popup (the break that carries the
// interstitial ad).
#include <deque>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/game_singleton.hpp"
#include "game/ui/hud/game_play_ui.hpp"
#include "game/ui/hud/top_ui.hpp"
#include "game/ui/popups/base_panel.hpp"
#include "game/ui/ui_type.hpp"

namespace game {

// Each popup's pair lives with what owns it; the manager names them only.
class PopupBoxing;
class PopupCompleteMinigame;
class PopupFishing;
class PopupFoodMachine;
class PopupHealUp;
class PopupLetter;
class PopupLevelUp;
class PopupOutOfEnergy;
class PopupPiano;
class PopupRate;
class PopupRelax;
class PopupRepair;
class PopupSetting;
class PopupShop;
class PopupSkillUp;

class UIManager final : public GameSingleton<UIManager> {
  LW_COMPONENT(UIManager, GameSingleton<UIManager>)

 public:
  // ---- Scene references ----
  engine::Ref<GamePlayUI> gamePlayUI;
  engine::Ref<engine::ui::CanvasGroup> gamePlayCG;  // faded in by the tutorial
  engine::Ref<TopUI> topUI;
  engine::Ref<engine::ui::CanvasGroup> topUICG;
  // The first-run tutorial overlay.
  engine::Ref<engine::GameObject> tutUI;
  engine::Ref<engine::ui::CanvasGroup> tutUICG;
  engine::Ref<engine::GameObject> moveTutGO;          // movement hint
  engine::Ref<engine::GameObject> jumpButtonTut;      // jump-button hint
  engine::Ref<engine::GameObject> jumpButtonHandTut;  // its pointing hand
  engine::Ref<engine::GameObject> attackButtonTut;    // attack-button hint
  // One popup per type.
  engine::Ref<PopupSetting> popupSetting;
  engine::Ref<PopupPiano> popupPiano;
  engine::Ref<PopupRelax> popupRelax;
  engine::Ref<PopupOutOfEnergy> popupOutOfEnergy;
  engine::Ref<PopupLevelUp> popupLevelUp;
  engine::Ref<PopupRate> popupRate;
  engine::Ref<PopupHealUp> popupHealUp;
  engine::Ref<PopupFishing> popupFishing;
  engine::Ref<PopupShop> popupShop;
  engine::Ref<PopupBoxing> popupBoxing;
  engine::Ref<PopupSkillUp> popupFishingSkill;
  engine::Ref<PopupSkillUp> popupBoxingSkill;
  engine::Ref<PopupSkillUp> popupIntellectSkill;
  engine::Ref<PopupRepair> popupRepair;
  engine::Ref<PopupCompleteMinigame> popupCompleteMinigame;
  engine::Ref<PopupFoodMachine> popupFoodMachine;
  engine::Ref<PopupLetter> popupLetter;
  engine::Ref<BasePanel> popupTicTacToe;  // the console's screen, opened and closed by the console

  static constexpr double kQueueGapSeconds = 0.5;  // s of real time between two queued popups
  static constexpr float kTutorialFadeSeconds = 1.f;

  static void Describe(engine::Fields<UIManager>& f);

  // ---- State ----
  std::deque<UIType> toggleUIBase;    // popups waiting to be shown, first in first out
  engine::Ref<BasePanel> activePanel;  // the queued popup on screen
  bool isProcessingToggleQueue = false;

  void Start() override;
  void OnDisable() override;

  void ToggleUI(UIType type, bool active);
  // Empties the queue and closes the queued popup on screen. Popups opened at once stay.
  void ToggleOffActivePanel();
  // The top bar's settings button and the whole gameplay display together.
  void ToggleAllUI(bool active);
  void ToggleGamePlayUI(bool active);
  void ToggleTopUI(bool active);
  void ToggleTutUI(int step);
  // A new break-offer countdown; one already running is replaced.
  void StartAutoShowInter();
  // Debugging aid: opens a popup of a type drawn from 1 to 8.
  void ToggleRandomUI();

  // The game's pause, shared by the pausing popups and the full-screen ads (native, interstitial
  // and rewarded): a holder that starts sets the time scale to 0; one that lets go sets it back to
  // 1 only when no pausing popup is on screen and no full-screen ad shows besides `holder`.
  static void HoldPause(engine::Component& holder, bool hold);
  static bool IsPauseHeldBesides(const engine::World& world, const engine::Component* holder);

  BasePanel* PanelOf(UIType type) const;
  UIType activeType() const { return activePanel ? activeType_ : UIType::NONE; }
  // The queued popup taken from the queue and waiting out the gap, NONE otherwise.
  UIType pendingType() const { return pendingType_; }
  bool isCountingDownToRelax() const { return IsRoutineRunning(showInterRoutine_); }

 private:
  engine::Routine ProcessToggleQueue();
  engine::Routine IEShowInter();
  void Switch(UIType type, BasePanel& panel, bool active);
  bool QueueHolds(UIType type) const;

  UIType activeType_ = UIType::NONE;
  UIType pendingType_ = UIType::NONE;
  // The relax popup in the queue or on screen came from the countdown; dropping it unseen or
  // unanswered starts a new countdown, since only the popup's own buttons would.
  bool relaxFromCountdown_ = false;
  engine::RoutineHandle queueRoutine_;
  engine::RoutineHandle showInterRoutine_;
};

}  // namespace game
