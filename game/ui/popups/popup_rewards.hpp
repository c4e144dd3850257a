#pragma once
// The popups that follow the player's own progress: the level-up popup (a fixed 15 coins), the
// revive popup after a death, the training progress card and the three rank-up cards.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

// The trainings, in the order the cards' pictures are listed.
enum class Minigame { Fising = 0, Boxing = 1, Piano = 2 };

class PopupLevelUp : public BasePanel {
  LW_COMPONENT(PopupLevelUp, BasePanel)

 public:
  static constexpr int kReward = 15;  // coins for a level

  engine::Ref<engine::ui::Button> claimButton;

  static void Describe(engine::Fields<PopupLevelUp>& f) { f("claimButton", &PopupLevelUp::claimButton); }

  void Start() override;
  void OnEnable() override;
  // Coins fly from the claim button; the money is paid and the popup closes when they arrive.
  // Further presses while they fly are ignored.
  void OnClaimButtonClick();
  bool isClaiming() const { return claiming_; }

 private:
  bool claiming_ = false;  // coins of this showing are in flight
};

// The revive popup.
class PopupHealUp : public BasePanel {
  LW_COMPONENT(PopupHealUp, BasePanel)

 public:
  engine::Ref<engine::ui::Button> reviveButton;    // full health in place, for a rewarded ad
  engine::Ref<engine::ui::Button> noThanksButton;  // 15 health at the respawn point

  static void Describe(engine::Fields<PopupHealUp>& f) {
    f("reviveButton", &PopupHealUp::reviveButton)("noThanksButton", &PopupHealUp::noThanksButton);
  }

  void Start() override;
  void OnReviveButton();
  void OnNoThanksButton();
};

// The rank-up card of the fishing, boxing and intellect trainings.
class PopupSkillUp : public BasePanel {
  LW_COMPONENT(PopupSkillUp, BasePanel)

 public:
  engine::Ref<engine::ui::Text> skillRankText, valueFromText, valueToText;
  engine::Ref<engine::GameObject> maxRankObject;  // the badge of the highest rank

  static void Describe(engine::Fields<PopupSkillUp>& f) {
    f("skillRankText", &PopupSkillUp::skillRankText)("valueFromText", &PopupSkillUp::valueFromText)(
        "valueToText", &PopupSkillUp::valueToText)("maxRankObject", &PopupSkillUp::maxRankObject);
  }

  void InitValue(int fromValue, int toValue, int rankValue, bool isMaxRank);
};

// The training progress card.
class PopupCompleteMinigame : public BasePanel {
  LW_COMPONENT(PopupCompleteMinigame, BasePanel)

 public:
  static constexpr float kFillSeconds = 1.f;

  engine::Ref<engine::GameObject> fishingTitle, boxingTitle, pianoTitle;
  engine::Ref<engine::ui::Text> currentRankText, xpLeftToRankText, xpProcessText;
  engine::Ref<engine::ui::Image> fill;
  std::vector<engine::Ref<engine::ui::Image>> icons;
  std::vector<std::string> sprites;  // by Minigame
  engine::Ref<engine::ui::Image> skillIcon;
  std::vector<std::string> skillIconSprites;  // by Minigame
  engine::Ref<engine::GameObject> currentTitle;

  static void Describe(engine::Fields<PopupCompleteMinigame>& f);

  void Init(Minigame minigame, int currentRank, int currentXP, int requireXP);
};

}  // namespace game
