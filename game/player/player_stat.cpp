/*
 * Turns changes in saved progress and in health or anger into stored values, bars, texts, sounds
 * and popups. Start fills the display from the saved keys and then subscribes to the Observer
 * topics, so later changes to money, level and experience arrive through the On... handlers, until
 * OnDestroy unsubscribes them. The handlers read the new amounts from Prefs rather than receive
 * them. Spending experience writes Prefs again and so re-enters the same handler, which makes the
 * order of the steps before such a write matter. Health and anger bypass Prefs: their setters
 * clamp, store and redraw in one go.
 */
#include "game/player/player_stat.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerStat);

namespace {

// Moves the fill from its present amount to `to` at constant speed over half a second. `done` runs
// once the tween completes and may be left empty. Tweens already running on the image are left
// alone, so a caller that wants to replace one kills it first.
void AnimateFill(engine::ui::Image& image, float to, std::function<void()> done = {}) {
  auto tween = engine::tween::Fill(image, &engine::ui::Image::GetFillAmount, &engine::ui::Image::SetFillAmount, to,
                                   PlayerStat::kBarSeconds)
                   .SetEase(engine::tween::Ease::Linear);
  if (done) tween.OnComplete(std::move(done));
}
// A spawner on the heads-up display shows its number there; any other at the player's head.
void SpawnNumber(engine::render::FloatingNumber& spawner, float number, glm::vec3 worldAt) {
  // Having a RectTransform is what marks a spawner as part of the display. If its canvas view or
  // screen point can't be found, control falls through to the world spawn, so the number is still
  // shown.
  if (auto* rect = spawner.GetComponent<engine::ui::RectTransform>()) {
    engine::ui::CanvasView view;
    glm::vec2 at;
    if (engine::ui::ViewOf(*rect, view) && engine::ui::LocalToScreenPoint(*rect, glm::vec2(0.f), at)) {
      // The screen point counts y from the bottom, so it is flipped: on a screen 1080 high, a y of
      // 1000 becomes 80 from the top.
      spawner.SpawnGUI({at.x, view.screen.y - at.y}, number);  // from the top-left corner
      return;
    }
  }
  spawner.Spawn(worldAt, number);
}

}  // namespace

// Binds names to the display references that are set on the scene object. Health, anger, ranks and
// the transform action are absent because they get their values at run time.
void PlayerStat::Describe(engine::Fields<PlayerStat>& f) {
  f("AddHeartButton", &PlayerStat::AddHeartButton)("healthEffectGO", &PlayerStat::healthEffectGO)(
      "healByTimeText", &PlayerStat::healByTimeText)("healTimeText", &PlayerStat::healTimeText)(
      "levelText", &PlayerStat::levelText)("levelImage", &PlayerStat::levelImage)("moneyText", &PlayerStat::moneyText)(
      "notEnoughMoneyAnimator", &PlayerStat::notEnoughMoneyAnimator)("hitAnimator", &PlayerStat::hitAnimator)(
      "playerHealthProcess", &PlayerStat::playerHealthProcess)("iqText", &PlayerStat::iqText)(
      "dameText", &PlayerStat::dameText)("listStateGO", &PlayerStat::listStateGO)(
      "healthEffect", &PlayerStat::healthEffect)("healNumber", &PlayerStat::healNumber)(
      "damageNumber", &PlayerStat::damageNumber)("angryObject", &PlayerStat::angryObject)(
      "angryBarObject", &PlayerStat::angryBarObject)("angryText", &PlayerStat::angryText)(
      "angryFillImage", &PlayerStat::angryFillImage)("transformButton", &PlayerStat::transformButton);
}

int PlayerStat::XPRequiredOfLevel(int level) {
  // The clamp keeps the index within the table: level 0 reads the first entry, 5, and level 12
  // reads the last, 50.
  return xpRequired[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(xpRequired.size())) - 1)];
}

int PlayerStat::GetXPRequireOfLevel(int level) {
  int sum = 0;
  // Level 4 adds 5 + 20 + 30 = 55. Level 1 or lower adds nothing and gives 0.
  for (int l = 1; l < level; ++l) sum += XPRequiredOfLevel(l);
  return sum;
}

// Experience is saved as progress within the level, so the levels already passed are added back:
// level 3 with 7 saved gives 25 + 7 = 32.
int PlayerStat::GetTotalXP() { return GetXPRequireOfLevel(Prefs::SAVE_LEVEL()) + Prefs::SAVE_XP(); }

// Maps 0..max onto 0.15..0.85 of the image: 25 of 50 gives 0.15 + 0.7 × 0.5 = 0.5. A max of 0 or
// less gives the empty bar instead of dividing by it. `value` isn't clamped here, so the caller
// must keep it within 0..max.
float PlayerStat::PercentToFillAmount(float value, float max) {
  if (max <= 0.f) return minFillAmount;
  return minFillAmount + (maxFillAmount - minFillAmount) * value / max;
}

void PlayerStat::Start() {
  Super::Start();
  // Must be set before the level bar is filled below, which divides by it.
  currentXPRequired = XPRequiredOfLevel(Prefs::SAVE_LEVEL());
  OnMoneyChange();
  OnLevelChange();
  if (engine::ui::Image* bar = levelImage.Get())
    bar->SetFillAmount(static_cast<float>(Prefs::SAVE_XP()) / static_cast<float>(currentXPRequired));
  // Saved ranks are clamped to 0..5 before they index a table, so an out-of-range save still reads
  // a valid entry.
  IQ(iqValue[static_cast<size_t>(std::clamp(Prefs::SAVE_IQ(), 0, kMaxRank))]);
  const int dameRank = std::clamp(Prefs::SAVE_DAME(), 0, kMaxRank);
  dame(dameValue[static_cast<size_t>(dameRank)]);
  if (static_cast<size_t>(dameRank) < listStateGO.size())
    Utils::SetActive(listStateGO[static_cast<size_t>(dameRank)], true);
  // The maximum comes first because health starts full. Both fields are written directly: going
  // through the hp setter would play the healing or hit effects as the scene opens.
  maxHP_ = static_cast<float>(hpValue[static_cast<size_t>(std::clamp(Prefs::SAVE_MAX_HP(), 0, kMaxRank))]);
  hp_ = maxHP_;
  if (engine::ui::Image* bar = playerHealthProcess.Get()) bar->SetFillAmount(maxFillAmount);

  if (engine::ui::Button* b = AddHeartButton.Get()) b->onClick.AddListener(this, [this] { OnAddHeartButton(); });
  if (engine::ui::Button* b = transformButton.Get()) b->onClick.AddListener(this, [this] { OnTransformButton(); });
  // Subscribing comes last, after the display has been filled by direct calls. Each topic added
  // here needs its matching removal in OnDestroy.
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::MoneyChange, this, &PlayerStat::OnMoneyChange);
    bus->AddObserver(ObserverKey::LevelChange, this, &PlayerStat::OnLevelChange);
    bus->AddObserver(ObserverKey::XPChange, this, &PlayerStat::OnXPChange);
    bus->AddObserver(ObserverKey::NotEnoughMoney, this, &PlayerStat::OnNotEnoughMoney);
    bus->AddObserver(ObserverKey::XPBoxingChange, this, &PlayerStat::OnXPBoxingChange);
    bus->AddObserver(ObserverKey::XPFishingChange, this, &PlayerStat::OnXPFishingChange);
    bus->AddObserver(ObserverKey::XPPianoChange, this, &PlayerStat::OnXPPianoChange);
    subscribed_ = true;
  }
}

// Removes what Start added, and only if Start found a bus. The bus is asked for through
// InstanceIfAlive because it may already be gone when a scene is torn down.
void PlayerStat::OnDestroy() {
  if (subscribed_)
    if (Observer* bus = Observer::InstanceIfAlive()) {
      bus->RemoveObserver(ObserverKey::MoneyChange, this, &PlayerStat::OnMoneyChange);
      bus->RemoveObserver(ObserverKey::LevelChange, this, &PlayerStat::OnLevelChange);
      bus->RemoveObserver(ObserverKey::XPChange, this, &PlayerStat::OnXPChange);
      bus->RemoveObserver(ObserverKey::NotEnoughMoney, this, &PlayerStat::OnNotEnoughMoney);
      bus->RemoveObserver(ObserverKey::XPBoxingChange, this, &PlayerStat::OnXPBoxingChange);
      bus->RemoveObserver(ObserverKey::XPFishingChange, this, &PlayerStat::OnXPFishingChange);
      bus->RemoveObserver(ObserverKey::XPPianoChange, this, &PlayerStat::OnXPPianoChange);
    }
  subscribed_ = false;
  Super::OnDestroy();
}

// ---- Health ----

void PlayerStat::hp(float value) {
  // The point 1.5 m above the player's origin, used by number spawners that aren't on the display.
  const glm::vec3 at = transform().position() + glm::vec3(0.f, 1.5f, 0.f);
  // The effects compare the requested value with the old health, before clamping, so healing at
  // full health still plays the sound and shows a number. An equal value plays nothing but still
  // redraws the bar.
  if (value > hp_) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_HEALING);
    if (engine::render::ParticleSystem* fx = healthEffect.Get()) fx->Play();
    if (engine::render::FloatingNumber* n = healNumber.Get()) SpawnNumber(*n, value - hp_, at);
  } else if (value < hp_) {
    if (engine::animation::Animator* a = hitAnimator.Get()) a->SetTrigger("Hit");
    if (engine::render::FloatingNumber* n = damageNumber.Get()) SpawnNumber(*n, hp_ - value, at);
  }
  hp_ = std::clamp(value, 0.f, maxHP_);
  if (engine::ui::Image* bar = playerHealthProcess.Get()) bar->SetFillAmount(PercentToFillAmount(hp_));
  // The exact comparison works because the clamp returns precisely 0 for anything at or below it.
  // Health is stored before the notification, so listeners already read 0.
  if (hp_ == 0.f) {
    engine::Log().info("player: out of health");
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::PlayerOutOfHP);
  }
}

bool PlayerStat::HealthByTime(int health, int totalTime, float timeStep) {
  // Written as a negated test so that NaN is refused too, since every comparison with NaN is
  // false.
  if (!(timeStep > 0.f)) {
    engine::Log().error("HealthByTime refused: a step of {} s would heal without end", timeStep);
    return false;
  }
  // The old routine is stopped before its handle is overwritten, so two heals never run together.
  // The stopped one doesn't reach the line that hides the marker, but the new one shows the marker
  // anyway and hides it at its own end.
  StopRoutine(healRoutine_);
  healRoutine_ = StartRoutine(IEHealthByTime(health, totalTime, timeStep));
  return true;
}

void PlayerStat::ShowHealCountdown(int seconds) { Utils::SetText(healTimeText, Utils::SecondToMinute(seconds)); }

// The first heal comes at once, not after the first step. With 5 health, a total of 5 s and a step
// of 2 s it heals at 0, 2 and 4 s, 15 in all, and the marker goes at 5 s. A total of 0 heals
// nothing.
engine::Routine PlayerStat::IEHealthByTime(int health, int totalTime, float timeStep) {
  Utils::SetActive(healthEffectGO, true);
  Utils::SetText(healByTimeText, fmt::format("+{}hp/{}s", health, timeStep));
  int countdown = totalTime;
  ShowHealCountdown(countdown);
  // Whole waits of 1 s per step; the last step ends with the total, so the countdown never goes
  // below 0 when the total is not a multiple of the step.
  const int waitsPerStep = static_cast<int>(std::ceil(timeStep));
  while (countdown > 0) {
    hp(hp_ + static_cast<float>(health));
    for (int w = 0; w < waitsPerStep && countdown > 0; ++w) {
      co_await engine::Seconds(1.0);
      --countdown;
      ShowHealCountdown(countdown);
    }
  }
  Utils::SetActive(healthEffectGO, false);
}

void PlayerStat::OnAddHeartButton() {
  if (!ManagerAds::ins) {
    // No ad can be shown, so no reward is earned: the heart stays and nothing heals.
    engine::Log().error("heart button: refused, no ad manager to show a rewarded ad");
    return;
  }
  // The ad's answer can come after this component is destroyed, so the callback holds a Ref and
  // checks it instead of capturing `this`.
  engine::Ref<PlayerStat> self(this);
  ManagerAds::ins->ShowRewarded([self](bool earned) {
    PlayerStat* stat = self.Get();
    if (!earned || !stat) return;
    // Goes through the setter so that the bar, sound and floating number follow. The button is
    // hidden only once the reward is earned, so an unfinished ad can be tried again.
    stat->hp(stat->maxHP_);
    Utils::SetActive(stat->AddHeartButton, false);
  });
}

// ---- Anger ----

void PlayerStat::angry(int value) {
  // The reset must precede the test of angryAtMax_, or a full meter could never be emptied. It
  // then falls through, so the text and fill also go to 0. A negative value doesn't count as a
  // reset, though it is stored as 0 when the meter isn't full.
  if (value == 0) {
    angryAtMax_ = false;
    Utils::SetActive(angryBarObject, true);
    Utils::SetActive(transformButton, false);
  }
  if (angryAtMax_) return;
  const int a = std::clamp(value, 0, 100);
  Utils::SetText(angryText, fmt::format("{}%", a));
  if (engine::ui::Image* fill = angryFillImage.Get()) {
    // Ends the previous fill animation; otherwise two tweens would write the same fill amount when
    // anger changes again within half a second.
    engine::tween::Kill(*fill);
    AnimateFill(*fill, static_cast<float>(a) / 100.f);
  }
  angry_ = a;
  // Tests the raw value, so 120 is stored as 100 and also fills the meter. The flag is set after
  // the text and the stored value, which therefore show the full 100.
  if (value >= 100) {
    angryAtMax_ = true;
    Utils::SetActive(angryBarObject, false);
    Utils::SetActive(transformButton, true);
    engine::Log().info("player: anger full, the gorilla button is offered");
  }
}

// Anger itself isn't touched here: the meter stays at its maximum, ignoring other writes, until 0
// is written to angry. With no action set, the button is just hidden.
void PlayerStat::OnTransformButton() {
  if (OnTransformAction.get()) (*OnTransformAction)();
  Utils::SetActive(transformButton, false);
}

void PlayerStat::dame(int value) {
  dame_ = value;
  Utils::SetText(dameText, fmt::format("{}", value));
}

void PlayerStat::IQ(int value) {
  IQ_ = value;
  Utils::SetText(iqText, fmt::format("{}", value));
}

// ---- Money and level ----

void PlayerStat::OnMoneyChange() {
  const int money = Prefs::SAVE_MONEY();
  // On the first call the saved amount counts as already shown, so opening the scene makes no
  // sound. Later a drop, such as 50 to 30, plays the cash sound, while a rise is silent.
  if (moneyShown_ == 0) moneyShown_ = money;
  if (money < moneyShown_)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_CASH_OUT);
  Utils::SetText(moneyText, fmt::format("{}", money));
  moneyShown_ = money;
}

void PlayerStat::OnNotEnoughMoney() {
  if (engine::animation::Animator* a = notEnoughMoneyAnimator.Get()) a->SetTrigger("ads");
}

// Refreshes the cached requirement that OnXPChange compares against. The level bar isn't touched
// here; OnXPChange moves it.
void PlayerStat::OnLevelChange() {
  const int level = Prefs::SAVE_LEVEL();
  currentXPRequired = XPRequiredOfLevel(level);
  Utils::SetText(levelText, fmt::format("{}", level));
}

void PlayerStat::OnXPChange(bool isIncrease) {
  const int x = Prefs::SAVE_XP();
  const int r = currentXPRequired;
  engine::ui::Image* bar = levelImage.Get();
  if (x < r) {
    if (bar) AnimateFill(*bar, static_cast<float>(x) / static_cast<float>(r));
    return;
  }
  // The write re-enters this handler at once, still against the same requirement, so a large
  // gain runs through several level-ups.
  Prefs::SAVE_XP(x - r);
  engine::Ref<PlayerStat> self(this);
  // Runs when the bar has filled, by which time this component may be gone. The saved level still
  // rises then, and only the bar reset is skipped. When isIncrease is false the level rises
  // without its popup.
  auto levelUp = [self, isIncrease] {
    Prefs::SAVE_LEVEL(Prefs::SAVE_LEVEL() + 1);
    engine::Log().info("player: level {}", Prefs::SAVE_LEVEL());
    if (PlayerStat* stat = self.Get())
      if (engine::ui::Image* b = stat->levelImage.Get()) b->SetFillAmount(0.f);
    if (isIncrease)
      if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::LevelUp, true);
  };
  // Without a bar there is no tween to wait for, so the level rises at once.
  if (bar) {
    AnimateFill(*bar, 1.f, levelUp);
  } else {
    levelUp();
  }
}

// ---- Training ----

void PlayerStat::OnXPBoxingChange(bool isIncrease) { OnTrainingChange(Skill::Strength, isIncrease); }
void PlayerStat::OnXPFishingChange(bool isIncrease) { OnTrainingChange(Skill::Health, isIncrease); }
void PlayerStat::OnXPPianoChange(bool isIncrease) { OnTrainingChange(Skill::Intellect, isIncrease); }

namespace {

// What sets one trained skill apart from another: its saved rank and experience, its popups, its
// value table and its analytics name. This lets OnTrainingChange serve all three skills with one
// body.
struct SkillRow {
  int (*rank)();
  void (*setRank)(int);
  int (*xp)();
  void (*setXP)(int);
  UIType popup;
  const std::array<int, 6>* values;
  const char* analytics;
  Minigame minigame;
};

// Takes an int because the Skill enum is private to PlayerStat. The rows must stay in the enum's
// order, Strength, Health, Intellect, as the number is used as an unchecked index. Each Prefs name
// stands twice because it is overloaded, and the field's type picks the getter or the setter.
const SkillRow& RowOf(int skill) {
  static const SkillRow rows[] = {
      {&Prefs::SAVE_DAME, &Prefs::SAVE_DAME, &Prefs::SAVE_BOXING_XP, &Prefs::SAVE_BOXING_XP, UIType::BoxingSkill,
       &PlayerStat::dameValue, "Boxing", Minigame::Boxing},
      {&Prefs::SAVE_MAX_HP, &Prefs::SAVE_MAX_HP, &Prefs::SAVE_FISHING_XP, &Prefs::SAVE_FISHING_XP,
       UIType::FishingSkill, &PlayerStat::hpValue, "Fishing", Minigame::Fising},
      {&Prefs::SAVE_IQ, &Prefs::SAVE_IQ, &Prefs::SAVE_PIANO_XP, &Prefs::SAVE_PIANO_XP, UIType::IntellectSkill,
       &PlayerStat::iqValue, "Piano", Minigame::Piano},
  };
  return rows[skill];
}

}  // namespace

// Reads the value in use rather than the table entry of the saved rank. OnTrainingChange must call
// it before ApplyRank, which overwrites that value.
int PlayerStat::CurrentValue(Skill skill) const {
  switch (skill) {
    case Skill::Strength: return dame_;
    case Skill::Health: return static_cast<int>(maxHP_);
    case Skill::Intellect: return IQ_;
  }
  return 0;
}

// Puts the rank's table value into use without saving anything. `rank` must lie in 0..5, as the
// table is indexed unchecked.
void PlayerStat::ApplyRank(Skill skill, int rank) {
  const int value = (*RowOf(static_cast<int>(skill)).values)[static_cast<size_t>(rank)];
  switch (skill) {
    case Skill::Strength:
      dame(value);
      // All the rank objects are switched off first, so just the new rank's stays visible
      // whichever was on before.
      for (auto& go : listStateGO) Utils::SetActive(go, false);
      if (static_cast<size_t>(rank) < listStateGO.size())
        Utils::SetActive(listStateGO[static_cast<size_t>(rank)], true);
      break;
    case Skill::Health: maxHP_ = static_cast<float>(value); break;  // health and its bar follow at the next change
    case Skill::Intellect: IQ(value); break;
  }
}

void PlayerStat::OnTrainingChange(Skill skill, bool isIncrease) {
  const SkillRow& row = RowOf(static_cast<int>(skill));
  const int rank = std::clamp(row.rank(), 0, kMaxRank);
  // At the top rank neither card is shown and further experience stays unspent. The return also
  // keeps rank + 1 below within the table.
  if (rank == kMaxRank) return;
  const int need = xpSkillRequired[static_cast<size_t>(rank + 1)];
  const int xp = row.xp();
  UIManager* ui = UIManager::Instance();
  // Starting at strength rank 0 with 3 experience: rank 1 costs 1 and leaves 2, then the repeated
  // call pays 2 for rank 2 and leaves 0. The cards read 10 to 15 and 15 to 25.
  if (xp >= need) {
    // One rank at a time: the saved rank, the value and its card are settled before the rest of
    // the experience is written, whose write runs this handler again for a possible next rank.
    // So a gain across two ranks ends at the value of the rank it saved, and each card reads
    // from the value before it to the value after it.
    const int newRank = rank + 1;
    const int from = CurrentValue(skill);
    row.setRank(newRank);
    if (ui) ui->ToggleUI(row.popup, true);
    // The cast gives null when the panel is missing or of another type; the card then stays
    // unfilled, but the rank is still applied.
    if (ui)
      if (PopupSkillUp* card = dynamic_cast<PopupSkillUp*>(ui->PanelOf(row.popup)))
        card->InitValue(from, (*row.values)[static_cast<size_t>(newRank)], newRank, newRank == kMaxRank);
    ApplyRank(skill, newRank);
    engine::Log().info("player: {} rank {}", row.analytics, newRank);
    FirebaseLog::TryLogEvent(StringConst::SKILL_RANK_UP(row.analytics, newRank));
    row.setXP(xp - need);
  } else if (isIncrease) {
    if (ui)
      if (auto* card = dynamic_cast<PopupCompleteMinigame*>(ui->PanelOf(UIType::CompleteMinigame)))
        card->Init(row.minigame, rank, xp, need);
    if (ui) ui->ToggleUI(UIType::CompleteMinigame, true);
    FirebaseLog::TryLogEvent(StringConst::TRAINING_MODE_COMPLETE(row.analytics));
  }
}

}  // namespace game
