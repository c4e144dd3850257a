#pragma once
// The player's numbers and their heads-up display: health with its bar, floating numbers and
// heal-over-time, the anger meter that offers the gorilla form when full, the level and the
// experience bar with the level-up, the three skill ranks that training raises, and the money
// counter with its warning. Level, experience, ranks and money live in the saved keys (Prefs);
// health, anger and what is shown live with the scene.
#include <array>
#include <functional>

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/floating_number.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

class PlayerStat : public engine::Component {
  LW_COMPONENT(PlayerStat, engine::Component)

 public:
  // ---- Tables, the same in every game ----
  static constexpr std::array<int, 10> xpRequired{5, 20, 30, 40, 50, 50, 50, 50, 50, 50};  // by level - 1
  static constexpr std::array<int, 6> xpSkillRequired{0, 1, 2, 3, 5, 8};  // training XP to reach rank i
  static constexpr int kMaxRank = 5;
  static constexpr std::array<int, 6> hpValue{50, 100, 125, 150, 175, 200};  // health rank -> max health
  static constexpr std::array<int, 6> dameValue{10, 15, 25, 38, 50, 75};     // strength rank -> damage
  static constexpr std::array<int, 6> iqValue{60, 75, 105, 120, 200, 500};   // intellect rank -> intellect
  static constexpr float minFillAmount = 0.15f;  // health bar fill at no health
  static constexpr float maxFillAmount = 0.85f;  // health bar fill at full health
  static constexpr float kBarSeconds = 0.5f;     // s, the anger and level bars' fill animations

  // ---- Display, set on the scene object (each may be left unset) ----
  engine::Ref<engine::ui::Button> AddHeartButton;             // a rewarded full heal
  engine::Ref<engine::GameObject> healthEffectGO;             // the heal-over-time marker
  engine::Ref<engine::ui::Text> healByTimeText, healTimeText;  // "+5hp/2s" and its countdown
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> levelImage;  // the level bar's fill
  engine::Ref<engine::ui::Text> moneyText;
  engine::Ref<engine::animation::Animator> notEnoughMoneyAnimator;  // the money warning
  engine::Ref<engine::animation::Animator> hitAnimator;             // the hit flash
  engine::Ref<engine::ui::Image> playerHealthProcess;               // the health bar's fill
  engine::Ref<engine::ui::Text> iqText, dameText;
  std::vector<engine::Ref<engine::GameObject>> listStateGO;  // one per strength rank 0 to 5
  engine::Ref<engine::render::ParticleSystem> healthEffect;
  engine::Ref<engine::render::FloatingNumber> healNumber, damageNumber;
  engine::Ref<engine::GameObject> angryObject;     // the whole anger display, shown with the player's input
  engine::Ref<engine::GameObject> angryBarObject;  // the bar, hidden at the maximum
  engine::Ref<engine::ui::Text> angryText;
  engine::Ref<engine::ui::Image> angryFillImage;
  engine::Ref<engine::ui::Button> transformButton;  // the gorilla-form button, shown at the maximum
  engine::NotCopied<std::function<void()>> OnTransformAction;  // set by the player: turn into the gorilla

  static void Describe(engine::Fields<PlayerStat>& f);

  void Start() override;
  void OnDestroy() override;

  // ---- Values ----
  float hp() const { return hp_; }
  // Heal or hurt to `value`, limited to 0..maxHP; the floating number shows the unclamped change.
  // Reaching 0 raises "PlayerOutOfHP", on every such write.
  void hp(float value);
  float maxHP() const { return maxHP_; }
  void maxHP(float value) { maxHP_ = value; }
  int angry() const { return angry_; }  // 0 to 100, the anger meter
  // Writing 0 leaves the maximum; at the maximum every other write is ignored; otherwise the value
  // is limited to 0..100 and 100 or more reaches the maximum (bar hidden, gorilla button shown).
  void angry(int value);
  void SetAngry(int value) { angry(value); }
  bool angryAtMax() const { return angryAtMax_; }
  int dame() const { return dame_; }
  void dame(int value);
  int IQ() const { return IQ_; }
  void IQ(int value);
  int currentXPRequired = xpRequired[0];

  // Heals `health` every `timeStep` seconds for `totalTime` seconds, replacing a running one.
  // A step of 0 or less would heal without end in one frame: refused (false, nothing changes).
  bool HealthByTime(int health, int totalTime, float timeStep);
  bool isHealingByTime() const { return IsRoutineRunning(healRoutine_); }

  void OnAddHeartButton();
  void OnTransformButton();

  static float PercentToFillAmount(float hp, float maxHP);
  float PercentToFillAmount(float value) const { return PercentToFillAmount(value, maxHP_); }
  static int XPRequiredOfLevel(int level);  // the requirement of `level`; above 10, 50
  static int GetXPRequireOfLevel(int level);  // the sum of the requirements of levels 1..level-1
  static int GetTotalXP();

  // ---- Topic handlers ----
  void OnMoneyChange();
  void OnNotEnoughMoney();
  void OnLevelChange();
  void OnXPChange(bool isIncrease);
  void OnXPBoxingChange(bool isIncrease);
  void OnXPFishingChange(bool isIncrease);
  void OnXPPianoChange(bool isIncrease);

 private:
  enum class Skill { Strength, Health, Intellect };
  void OnTrainingChange(Skill skill, bool isIncrease);
  void ApplyRank(Skill skill, int rank);
  int CurrentValue(Skill skill) const;
  engine::Routine IEHealthByTime(int health, int totalTime, float timeStep);
  void ShowHealCountdown(int seconds);

  float hp_ = 100.f;
  float maxHP_ = 100.f;
  int angry_ = 0;
  bool angryAtMax_ = false;
  int dame_ = 10;
  int IQ_ = 60;
  int moneyShown_ = 0;  // 0 until first shown
  bool subscribed_ = false;
  engine::NotCopied<engine::RoutineHandle> healRoutine_;
};

}  // namespace game
