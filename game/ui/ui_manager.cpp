/*
 * Opens and closes popups through ToggleUI, which finds the panel and the type's traits, then
 * either calls Switch directly or appends the type to toggleUIBase. ProcessToggleQueue takes types
 * from that queue one by one and waits until activePanel is cleared, which ToggleUI does on
 * closing and ToggleOffActivePanel does on dropping. A queued type is therefore in toggleUIBase,
 * in pendingType_ during the gap, or in activeType_ while shown. IEShowInter feeds the relax popup
 * into the same queue after its countdown.
 */
#include "game/ui/ui_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/minigames/boxing/popup_boxing.hpp"
#include "game/minigames/fishing/popup_fishing.hpp"
#include "game/minigames/piano/popup_piano.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/services/native_interstitial.hpp"
#include "game/ui/popups/popup_relax.hpp"
#include "game/ui/popups/popup_repair.hpp"
#include "game/ui/popups/popup_rewards.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/shop/popup_shop.hpp"

namespace game {

LW_REGISTER_COMPONENT(UIManager);

namespace {
// False without a live GameManager, so the queue is not held back then.
bool PrankLeadInRunning() {
  GameManager* gm = GameManager::InstanceIfAlive();
  return gm && gm->IsInPrank;
}

}  // namespace

void UIManager::Describe(engine::Fields<UIManager>& f) {
  f("gamePlayUI", &UIManager::gamePlayUI)("gamePlayCG", &UIManager::gamePlayCG)("topUI", &UIManager::topUI)(
      "topUICG", &UIManager::topUICG)("tutUI", &UIManager::tutUI)("tutUICG", &UIManager::tutUICG)(
      "moveTutGO", &UIManager::moveTutGO)("jumpButtonTut", &UIManager::jumpButtonTut)(
      "jumpButtonHandTut", &UIManager::jumpButtonHandTut)("attackButtonTut", &UIManager::attackButtonTut)(
      "popupSetting", &UIManager::popupSetting)("popupPiano", &UIManager::popupPiano)(
      "popupRelax", &UIManager::popupRelax)("popupOutOfEnergy", &UIManager::popupOutOfEnergy)(
      "popupLevelUp", &UIManager::popupLevelUp)("popupRate", &UIManager::popupRate)(
      "popupHealUp", &UIManager::popupHealUp)("popupFishing", &UIManager::popupFishing)(
      "popupShop", &UIManager::popupShop)("popupBoxing", &UIManager::popupBoxing)(
      "popupFishingSkill", &UIManager::popupFishingSkill)("popupBoxingSkill", &UIManager::popupBoxingSkill)(
      "popupIntellectSkill", &UIManager::popupIntellectSkill)("popupRepair", &UIManager::popupRepair)(
      "popupCompleteMinigame", &UIManager::popupCompleteMinigame)("popupFoodMachine", &UIManager::popupFoodMachine)(
      "popupLetter", &UIManager::popupLetter)("popupTicTacToe", &UIManager::popupTicTacToe);
}

// Null for NONE, Livestream and a popup whose reference is unset. ToggleUI and the queue skip such
// a type, so a scene may leave a popup out.
BasePanel* UIManager::PanelOf(UIType type) const {
  switch (type) {
    case UIType::Setting: return popupSetting.Get();
    case UIType::Piano: return popupPiano.Get();
    case UIType::Relax: return popupRelax.Get();
    case UIType::OutOfEnergy: return popupOutOfEnergy.Get();
    case UIType::LevelUp: return popupLevelUp.Get();
    case UIType::Rate: return popupRate.Get();
    case UIType::Revive: return popupHealUp.Get();
    case UIType::Fishing: return popupFishing.Get();
    case UIType::Shop: return popupShop.Get();
    case UIType::Boxing: return popupBoxing.Get();
    case UIType::FishingSkill: return popupFishingSkill.Get();
    case UIType::BoxingSkill: return popupBoxingSkill.Get();
    case UIType::IntellectSkill: return popupIntellectSkill.Get();
    case UIType::Repair: return popupRepair.Get();
    case UIType::CompleteMinigame: return popupCompleteMinigame.Get();
    case UIType::FoodMachine: return popupFoodMachine.Get();
    case UIType::Letter: return popupLetter.Get();
    case UIType::TicTacToe: return popupTicTacToe.Get();
    case UIType::NONE:
    case UIType::Livestream: return nullptr;
  }
  // Reached only by a value outside the enumeration.
  return nullptr;
}

void UIManager::Start() {
  Super::Start();
  if (!ManagerAds::IsMarketingBuild()) StartAutoShowInter();
}

void UIManager::OnDisable() {
  // Deactivation ends the manager's routines; the next queued opening starts the queue again.
  isProcessingToggleQueue = false;
  // The routine that would have reset this has ended, so without the reset pendingType() would go
  // on naming a popup that no longer waits.
  pendingType_ = UIType::NONE;
  Super::OnDisable();
}

bool UIManager::QueueHolds(UIType type) const {
  return std::find(toggleUIBase.begin(), toggleUIBase.end(), type) != toggleUIBase.end();
}

void UIManager::ToggleUI(UIType type, bool active) {
  BasePanel* panel = PanelOf(type);
  if (!panel) return;
  if (TraitsOf(type).opensAtOnce) {
    Switch(type, *panel, active);
    return;
  }
  if (active) {
    // A type waits in the queue at most once: asking for Rate twice before it is taken out leaves
    // one entry.
    if (QueueHolds(type)) return;
    toggleUIBase.push_back(type);
    // A routine already running finds the new entry when its loop comes round, so a second one is
    // not started.
    if (!isProcessingToggleQueue) queueRoutine_ = StartRoutine(ProcessToggleQueue());
    return;
  }
  Switch(type, *panel, false);
  // Clearing activePanel is what lets ProcessToggleQueue move on. The comparison keeps the closing
  // of some other popup from advancing the queue while this one is still on screen.
  if (activePanel == panel) {
    activePanel = nullptr;
    activeType_ = UIType::NONE;
    // The offer was closed in the normal way, so a later ToggleOffActivePanel must not count it as
    // dropped.
    if (type == UIType::Relax) relaxFromCountdown_ = false;
  }
}

engine::Routine UIManager::ProcessToggleQueue() {
  isProcessingToggleQueue = true;
  bool first = true;
  while (!toggleUIBase.empty()) {
    while (PrankLeadInRunning()) co_await engine::NextFrame{};
    // ToggleOffActivePanel may have emptied the queue during the wait above, and front() needs an
    // entry.
    if (toggleUIBase.empty()) break;
    const UIType type = toggleUIBase.front();
    toggleUIBase.pop_front();
    if (!first) {
      // During the gap the type is in neither the queue nor activePanel. This field keeps it
      // visible to ToggleOffActivePanel, which cancels it by setting NONE.
      pendingType_ = type;
      // Deliberately real time: behind a pausing popup opened at once (the shop) a gap of game
      // time would never pass and the queue would stall.
      co_await engine::RealSeconds{kQueueGapSeconds};
      // A prank that began during the gap still keeps the popup back.
      while (PrankLeadInRunning()) co_await engine::NextFrame{};
      // Emptied while waiting out the gap: this one goes with the rest.
      if (pendingType_ != type) continue;
      pendingType_ = UIType::NONE;
    }
    first = false;
    BasePanel* panel = PanelOf(type);
    if (!panel) continue;
    // Set before Switch, so that a close issued while the panel activates still clears it. Set
    // afterwards, it would undo that close and the wait below would not end.
    activePanel = panel;
    activeType_ = type;
    Switch(type, *panel, true);
    co_await engine::Until{[this] { return !activePanel; }};
  }
  isProcessingToggleQueue = false;
}

void UIManager::ToggleOffActivePanel() {
  // Worked out before anything is cleared, since it reads the queue, pendingType_ and activePanel:
  // the three places where the offer can be.
  const bool relaxDropped = relaxFromCountdown_ && (QueueHolds(UIType::Relax) || pendingType_ == UIType::Relax ||
                                                    (activePanel && activeType_ == UIType::Relax));
  toggleUIBase.clear();
  pendingType_ = UIType::NONE;
  if (BasePanel* panel = activePanel.Get()) {
    // Copied because activeType_ is reset before Switch needs the type.
    const UIType type = activeType_;
    activePanel = nullptr;
    activeType_ = UIType::NONE;
    Switch(type, *panel, false);
  }
  // Deliberately restarted: only the relax popup's own buttons start the next offer, so one
  // dropped unseen or unanswered (the player died) would end the break offers for the run.
  if (relaxDropped) StartAutoShowInter();
}

// Asks the pausing popups first, then the native ads, then ManagerAds. Switch calls HoldPause
// before it deactivates a closing panel, so that panel still reads as active here. Leaving out
// `holder` keeps it from blocking its own release.
bool UIManager::IsPauseHeldBesides(const engine::World& world, const engine::Component* holder) {
  if (const UIManager* ui = InstanceIfAlive())
    for (const UITypeTraits& row : kUITypeTable) {
      const BasePanel* panel = row.pauses ? ui->PanelOf(row.type) : nullptr;
      if (panel && panel != holder && panel->gameObject().activeSelf()) return true;
    }
  for (const NativeInterstitial* native : world.FindObjectsOfType<NativeInterstitial>())
    if (native != holder && native->isShowingFull()) return true;
  const ManagerAds* ads = ManagerAds::ins;
  return ads && ads != holder && ads->isShowingFullScreen();
}

void UIManager::HoldPause(engine::Component& holder, bool hold) {
  engine::World& world = holder.gameObject().world();
  // Deliberately not the plain "closing sets 1": another pausing popup still on screen, or a
  // native full-screen ad still showing, keeps the game paused, so neither unpauses the other.
  const double scale = hold || IsPauseHeldBesides(world, &holder) ? 0 : 1;
  engine::Time& time = world.time();
  // An unchanged scale is neither written nor logged. With Setting open and no ad showing, opening
  // and closing Shop leaves the scale at 0, and closing Setting then brings it to 1.
  if (time.timeScale == scale) return;
  time.timeScale = scale;
  engine::Log().info("game {} by {}", scale == 0 ? "paused" : "resumed", holder.gameObject().name());
}

void UIManager::Switch(UIType type, BasePanel& panel, bool active) {
  const UITypeTraits& traits = TraitsOf(type);
  if (traits.pauses) HoldPause(panel, active);
  if (traits.playsShowSound && active)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_POPUP_SHOW, false);
  // Opening Boxing hides both the gameplay display and the top bar, and closing it shows both.
  // Piano switches the gameplay display only.
  if (traits.hidesGamePlay) ToggleGamePlayUI(!active);
  if (traits.hidesTopBar) ToggleTopUI(!active);
  // Done last, so whatever runs on the panel's activation finds the pause and the displays already
  // switched.
  panel.gameObject().SetActive(active);
}

void UIManager::ToggleAllUI(bool active) {
  if (TopUI* top = topUI.Get())
    if (engine::ui::Button* settings = top->settingButton.Get()) settings->gameObject().SetActive(active);
  ToggleGamePlayUI(active);
}

void UIManager::ToggleGamePlayUI(bool active) {
  if (GamePlayUI* display = gamePlayUI.Get()) display->gameObject().SetActive(active);
}

void UIManager::ToggleTopUI(bool active) {
  if (TopUI* top = topUI.Get()) top->gameObject().SetActive(active);
}

// Steps 0, 1 and 2 lead through the overlay. Any other value, negative ones included, ends it and
// brings both displays back.
void UIManager::ToggleTutUI(int step) {
  switch (step) {
    case 0:
      Utils::SetActive(tutUI, true);
      if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_TUT_SHOW_UI);
      break;
    case 1: {
      if (engine::ui::CanvasGroup* tut = tutUICG.Get()) {
        tut->SetAlpha(1.f);
        engine::tween::To(*tut, &engine::ui::CanvasGroup::GetAlpha, &engine::ui::CanvasGroup::SetAlpha, 0.f,
                          kTutorialFadeSeconds)
            .OnComplete([self = engine::Ref<UIManager>(this)] {
              if (UIManager* ui = self.Get()) {
                Utils::SetActive(ui->moveTutGO, false);
                Utils::SetActive(ui->jumpButtonTut, true);
              }
            });
      }
      // Both displays start from 0 here, so they do not show at their former alpha before the
      // tween's first step.
      if (engine::ui::CanvasGroup* cg = gamePlayCG.Get()) cg->SetAlpha(0.f);
      if (engine::ui::CanvasGroup* cg = topUICG.Get()) cg->SetAlpha(0.f);
      // One tween drives both groups, which keeps their alphas equal. Each group is looked up at
      // every step, so either may be missing or go away midway.
      engine::tween::Float(0.f, 1.f, kTutorialFadeSeconds, [gameplay = gamePlayCG, top = topUICG](float alpha) {
        if (engine::ui::CanvasGroup* cg = gameplay.Get()) cg->SetAlpha(alpha);
        if (engine::ui::CanvasGroup* cg = top.Get()) cg->SetAlpha(alpha);
      }).SetTarget(this);
      break;
    }
    case 2:
      Utils::SetActive(jumpButtonHandTut, false);
      Utils::SetActive(attackButtonTut, true);
      break;
    default:
      Utils::SetActive(tutUI, false);
      ToggleTopUI(true);
      ToggleGamePlayUI(true);
      break;
  }
}

void UIManager::StartAutoShowInter() {
  // Stopped first, so that two countdowns never run side by side and offer the popup twice.
  StopRoutine(showInterRoutine_);
  relaxFromCountdown_ = false;
  showInterRoutine_ = StartRoutine(IEShowInter());
  engine::Log().info("break offer: counting down {} s", ManagerAds::ins ? ManagerAds::ins->timeShowAds : 0);
}

engine::Routine UIManager::IEShowInter() {
  // Read once, so a change to timeShowAds counts from the next countdown. A value of 3 gives three
  // waits of one second; without a ManagerAds it is 0 and the routine goes straight to the wait
  // below.
  int remaining = ManagerAds::ins ? ManagerAds::ins->timeShowAds : 0;
  while (remaining > 0) {
    co_await engine::Seconds{1};
    --remaining;
  }
  // The countdown's end is not enough: the offer also waits for a ManagerAds that allows an
  // interstitial.
  co_await engine::Until{[] { return ManagerAds::ins && ManagerAds::ins->canShowInter; }};
  ToggleUI(UIType::Relax, true);
  // Set from the outcome, because ToggleUI does nothing when the scene has no relax popup. Both
  // places are checked since the popup may still be queued or already be on screen.
  relaxFromCountdown_ = QueueHolds(UIType::Relax) || activeType() == UIType::Relax;
}

void UIManager::ToggleRandomUI() {
  // Draws 1 to 8. A 5 is Livestream, which has no panel, so ToggleUI then opens nothing.
  const auto type = static_cast<UIType>(gameObject().world().random().Range(1, 9));
  engine::Log().info("ToggleRandomUI {}", TraitsOf(type).name);
  ToggleUI(type, true);
}

}  // namespace game
