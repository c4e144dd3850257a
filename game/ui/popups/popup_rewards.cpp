/*
 * Pays, revives or informs the player after progress or death. The level-up popup pays when its
 * coin flight ends, with claiming_ blocking further claims from click to arrival. The revive popup
 * sends both answers to Player::Revive, passing true only after an earned ad. The two cards wait
 * for a caller to hand them values through InitValue or Init, which fill the texts, badge, bar and
 * pictures.
 */
#include "game/ui/popups/popup_rewards.hpp"

#include <fmt/format.h>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/player/player.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/fly/fly_money.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupLevelUp);
LW_REGISTER_COMPONENT(PopupHealUp);
LW_REGISTER_COMPONENT(PopupSkillUp);
LW_REGISTER_COMPONENT(PopupCompleteMinigame);

namespace {

// Without the string table the key itself is shown; the keys are readable English, so the card
// still makes sense.
std::string Translated(const std::string& key) {
  LoadingMultipleStrings* strings = LoadingMultipleStrings::Instance();
  return strings ? strings->GetTranslatedString(key) : key;
}

}  // namespace

// ---- Level-up ----

void PopupLevelUp::Start() {
  Super::Start();
  if (engine::ui::Button* b = claimButton.Get()) b->onClick.AddListener(this, [this] { OnClaimButtonClick(); });
}

void PopupLevelUp::OnEnable() {
  // Each showing starts unclaimed, even if an earlier flight never reported back.
  claiming_ = false;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySoundFx(StringConst::SOUND_LEVEL_UP);
    sound->PlaySoundFx(StringConst::SOUND_SHOW_PopupRewardItem);
  }
  Super::OnEnable();
}

void PopupLevelUp::OnClaimButtonClick() {
  // One claim per showing: a press while the coins fly would pay another 15.
  if (claiming_) return;
  SoundManager::TryClick();
  // Holds a ref instead of a bare this, so the coins are still paid if the popup is gone when they
  // land.
  auto pay = [self = engine::Ref<PopupLevelUp>(this)] {
    if (PopupLevelUp* popup = self.Get()) popup->claiming_ = false;
    Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + kReward);
    engine::Log().info("level-up popup: {} coins claimed", kReward);
    if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::LevelUp, false);
  };
  FlyMoney* fly = FlyMoney::Instance();
  // Nothing is paid on this path, and claiming_ stays false, so the button is not locked.
  if (!fly) {
    LW_NOT_BUILT("the level-up reward without the coin flight of the heads-up display");
    return;
  }
  // Set before the flight starts: if pay ran inside the call, setting the flag afterwards would
  // leave it stuck at true.
  claiming_ = true;
  // Without a claim button the coins start from the popup itself.
  fly->DoFlyMoney(claimButton ? &claimButton->transform() : &transform(), false, kReward, pay);
}

// ---- Revive ----

void PopupHealUp::Start() {
  Super::Start();
  // Closing it without reviving would leave the player dead for good: it closes only by a revive.
  if (engine::ui::Button* close = closeButton.Get()) close->gameObject().SetActive(false);
  if (engine::ui::Button* b = reviveButton.Get()) b->onClick.AddListener(this, [this] { OnReviveButton(); });
  if (engine::ui::Button* b = noThanksButton.Get()) b->onClick.AddListener(this, [this] { OnNoThanksButton(); });
}

void PopupHealUp::OnReviveButton() {
  SoundManager::TryClick();
  if (!ManagerAds::ins) {
    // As an ad not earned: the popup stays, and the refusal still revives.
    engine::Log().error("revive popup: refused, no ad manager to show a rewarded ad");
    return;
  }
  // No reward: nothing happens and the popup stays.
  ManagerAds::ins->ShowRewarded([](bool earned) {
    if (!earned) return;
    // The player is looked up when the ad ends, not when it starts, so no old pointer is kept
    // across the ad.
    if (Player* player = ScenePlayer()) player->Revive(true);
  });
}

void PopupHealUp::OnNoThanksButton() {
  SoundManager::TryClick();
  // Here false marks the unpaid revive. Closing the popup is not done in this handler.
  if (Player* player = ScenePlayer()) player->Revive(false);
}

// ---- Rank-up and progress cards ----

void PopupSkillUp::InitValue(int fromValue, int toValue, int rankValue, bool isMaxRank) {
  Utils::SetText(skillRankText, fmt::format("{}", rankValue));
  Utils::SetText(valueFromText, fmt::format("{}", fromValue));
  Utils::SetText(valueToText, fmt::format("{}", toValue));
  // Set both ways, so a card reused after a top rank hides the badge again.
  if (engine::GameObject* badge = maxRankObject.Get()) badge->SetActive(isMaxRank);
}

void PopupCompleteMinigame::Describe(engine::Fields<PopupCompleteMinigame>& f) {
  f("fishingTitle", &PopupCompleteMinigame::fishingTitle)("boxingTitle", &PopupCompleteMinigame::boxingTitle)(
      "pianoTitle", &PopupCompleteMinigame::pianoTitle)("currentRankText", &PopupCompleteMinigame::currentRankText)(
      "xpLeftToRankText", &PopupCompleteMinigame::xpLeftToRankText)(
      "xpProcessText", &PopupCompleteMinigame::xpProcessText)("fill", &PopupCompleteMinigame::fill)(
      "icons", &PopupCompleteMinigame::icons)("sprites", &PopupCompleteMinigame::sprites)(
      "skillIcon", &PopupCompleteMinigame::skillIcon)("skillIconSprites", &PopupCompleteMinigame::skillIconSprites);
}

void PopupCompleteMinigame::Init(Minigame minigame, int currentRank, int currentXP, int requireXP) {
  // Must come before currentTitle is replaced, or the previous training's title would stay visible
  // beside the new one.
  if (engine::GameObject* before = currentTitle.Get()) before->SetActive(false);
  std::string label;
  switch (minigame) {
    case Minigame::Piano: currentTitle = pianoTitle; label = Translated("INTELLECT RANK"); break;
    case Minigame::Boxing: currentTitle = boxingTitle; label = Translated("STRENGTH RANK"); break;
    case Minigame::Fising: currentTitle = fishingTitle; label = Translated("HP RANK"); break;
  }
  Utils::SetText(currentRankText, fmt::format("{} {}", label, currentRank));
  // At rank 2 with 30 of 100 XP the number is 70 and the rank added after the translated text is
  // 3.
  Utils::SetText(xpLeftToRankText,
                 LoadingMultipleStrings::ReplaceNumber(Translated("{0} XP left to Rank"), requireXP - currentXP) +
                     fmt::format(" {}", currentRank + 1));
  Utils::SetText(xpProcessText, fmt::format("{}/{}", currentXP, requireXP));
  if (engine::ui::Image* bar = fill.Get()) {
    // Starts from empty, so the bar grows from zero at each call instead of from its last fill.
    bar->SetFillAmount(0.f);
    // 30 of 100 fills to 0.3; the casts matter, as integer division would give 0. A requirement of
    // zero or less shows a full bar and avoids dividing by zero.
    const float to = requireXP > 0 ? static_cast<float>(currentXP) / static_cast<float>(requireXP) : 1.f;
    engine::tween::Fill(*bar, &engine::ui::Image::GetFillAmount, &engine::ui::Image::SetFillAmount, to, kFillSeconds)
        .SetEase(engine::tween::Ease::OutSine);
  }
  if (engine::GameObject* title = currentTitle.Get()) title->SetActive(true);
  // The enum value is the list index, so the pictures must be listed as fishing, boxing, piano.
  // When a list is too short, the old picture stays.
  const auto index = static_cast<size_t>(minigame);
  if (index < sprites.size())
    for (auto& icon : icons)
      if (engine::ui::Image* image = icon.Get()) image->sprite = sprites[index];
  if (engine::ui::Image* image = skillIcon.Get(); image && index < skillIconSprites.size())
    image->sprite = skillIconSprites[index];
}

}  // namespace game
