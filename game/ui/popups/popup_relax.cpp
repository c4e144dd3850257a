/*
 * Offers a pause with coins or an ad-paid item. OnEnable reads the saved unlocks at each showing
 * to decide which offers appear. An item click passes through OnItemButtonClick to the rewarded
 * ad, whose callback calls GiveItem. Ways out end in CloseAndCountAgain, except the interstitial
 * one, which closes at once and leaves the countdown to the coins' arrival.
 */
#include "game/ui/popups/popup_relax.hpp"

#include "engine/core/log.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/fly/fly_money.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupRelax);

namespace {
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}
}  // namespace

// A null item counts as locked, so the all-unlocked object stays hidden while either reference is
// empty.
bool PopupRelax::IsUnlocked(const InteractableObject* item) {
  return item && Prefs::SAVE_UNLOCK_REWARD_ITEM_(item->name());
}

void PopupRelax::Start() {
  Super::Start();
  if (engine::ui::Button* b = noThanksButton.Get()) b->onClick.AddListener(this, [this] { OnNoThanksButtonClick(); });
  if (engine::ui::Button* b = item1Button.Get()) b->onClick.AddListener(this, [this] { OnItem1ButtonClick(); });
  if (engine::ui::Button* b = item2Button.Get()) b->onClick.AddListener(this, [this] { OnItem2ButtonClick(); });
}

void PopupRelax::OnEnable() {
  Super::OnEnable();
  const bool unlocked1 = IsUnlocked(item1.Get());
  const bool unlocked2 = IsUnlocked(item2.Get());
  SetShown(item1Button.Get(), !unlocked1);
  SetShown(item2Button.Get(), !unlocked2);
  if (engine::GameObject* all = unlockedAllObject.Get()) all->SetActive(unlocked1 && unlocked2);
  engine::Log().info("relax popup: shown, item \"{}\" {}, item \"{}\" {}", item1 ? item1->name() : "",
                     unlocked1 ? "unlocked" : "offered", item2 ? item2->name() : "",
                     unlocked2 ? "unlocked" : "offered");
}

void PopupRelax::OnNoThanksButtonClick() {
  SoundManager::TryClick();
  ManagerAds* ads = ManagerAds::ins;
  if (ads && ads->IsInterstitialReady()) {
    engine::Log().info("relax popup: no thanks, with an interstitial");
    ads->ShowInterstitial();
    // The next offer is counted from the coins' arrival.
    auto arrived = [] {
      // The balance is read on arrival, not at the click, so money spent during the flight stays
      // spent: 50 at the click and 20 spent meanwhile end as 40.
      Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + kNoThanksCoins);
      if (UIManager* ui = UIManager::InstanceIfAlive()) ui->StartAutoShowInter();
    };
    engine::ui::Button* from = noThanksButton.Get();
    FlyMoney* fly = FlyMoney::Instance();
    if (fly && from) {
      fly->DoFlyMoney(&from->transform(), false, kNoThanksCoins, arrived);
    } else {
      // With no flight to wait for, the coins are paid and the countdown starts right here.
      arrived();
    }
    // Only the closing is done here; CloseAndCountAgain would start the countdown before the coins
    // land.
    if (UIManager* ui = UIManager::InstanceIfAlive()) ui->ToggleUI(type, false);
    return;
  }
  engine::Log().info("relax popup: no thanks, no interstitial ready");
  // This way out pays no coins.
  CloseAndCountAgain();
}

void PopupRelax::OnItem1ButtonClick() { OnItemButtonClick(item1, item1Button); }

void PopupRelax::OnItem2ButtonClick() { OnItemButtonClick(item2, item2Button); }

// Shared by both item buttons. With no ad manager the click only makes its sound.
void PopupRelax::OnItemButtonClick(const engine::Ref<InteractableObject>& item,
                                   const engine::Ref<engine::ui::Button>& button) {
  SoundManager::TryClick();
  ManagerAds* ads = ManagerAds::ins;
  if (!ads) return;
  // Without the reward nothing happens and the popup stays open for another way out.
  engine::Ref<PopupRelax> self(this);
  // The refs are captured as copies and looked up again when the ad ends, so a popup or item that
  // is gone by then gives nothing.
  ads->ShowRewarded([self, item, button](bool rewarded) {
    PopupRelax* popup = self.Get();
    InteractableObject* reward = item.Get();
    if (!rewarded || !popup || !reward) return;
    popup->GiveItem(*reward, button.Get());
  });
}

void PopupRelax::GiveItem(InteractableObject& item, engine::ui::Button* button) {
  // Saved before the player is looked up, so the unlock holds even when nobody can take the item.
  Prefs::SAVE_UNLOCK_REWARD_ITEM_(item.name(), true);
  SetShown(button, false);
  engine::Log().info("relax popup: item \"{}\" unlocked", item.name());
  Player* player = ScenePlayer();
  // A seated player gets nothing in the hands; the item stays unlocked.
  if (player && !player->IsSitting)
    if (PlayerInteraction* hands = player->playerInteraction()) {
      hands->DropItem(false);  // a forced drop of whatever is carried
      hands->PlayCarryAnim(&item);
    }
  CloseAndCountAgain();
}

void PopupRelax::CloseAndCountAgain() {
  if (UIManager* ui = UIManager::InstanceIfAlive()) {
    ui->ToggleUI(type, false);
    ui->StartAutoShowInter();
  }
  if (ManagerAds* ads = ManagerAds::ins) ads->ShowBanner();
}

}  // namespace game
