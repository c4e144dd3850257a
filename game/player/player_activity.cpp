/*
 * Turns clicks on two buttons into pooled world objects, with the charge counts in Prefs as the
 * lasting state. Each handler reads its count first: with none left it takes the ad path and
 * returns, otherwise it saves the count less one, performs the action, redraws its badges and
 * reports. The pee action outlives its click, as a routine finishes it after a wait while isPeeing
 * turns further presses away; the other action ends within the click. The ad path only refills, so
 * the player has to press again to act.
 */
#include "game/player/player_activity.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/props/bathroom/shit.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerActivity);

namespace {

// The two badges exclude each other, and the test at zero matches the handlers: 1 shows the count
// badge, 0 shows the ad badge. A reference left unset in the editor is skipped.
void ShowBadges(engine::GameObject* count, engine::GameObject* ads, engine::ui::Text* text, int charges) {
  if (count) count->SetActive(charges > 0);
  if (ads) ads->SetActive(charges <= 0);
  if (text) text->text = std::to_string(charges);
}

// Accepts null, so callers can pass the result of a failed dynamic_cast and nothing is announced.
void Announce(InteractableObject* item) {
  Observer* bus = Observer::Instance();
  if (!bus || !item) return;
  bus->Notify(ObserverKey::SpawnInteractItem, item);
  bus->Notify(ObserverKey::SpawnRobotTarget, &item->transform());
}

// Refills `charges` to full when a rewarded ad is earned, then refreshes the button.
void OfferRefill(engine::Ref<PlayerActivity> self, void (*save)(int), void (PlayerActivity::*refresh)()) {
  ManagerAds* ads = ManagerAds::ins;
  if (!ads) return;
  // The activity is looked up again when the ad reports back, since it may be gone by then; in
  // that case no charges are saved. The count is set to full rather than added to.
  ads->ShowRewarded([self, save, refresh](bool rewarded) {
    PlayerActivity* activity = self.Get();
    if (!rewarded || !activity) return;
    save(PlayerActivity::kFullCharges);
    (activity->*refresh)();
  });
}

}  // namespace

void PlayerActivity::Describe(engine::Fields<PlayerActivity>& f) {
  f("peeButton", &PlayerActivity::peeButton)("shitButton", &PlayerActivity::shitButton)(
      "peeCountObject", &PlayerActivity::peeCountObject)("peeCountText", &PlayerActivity::peeCountText)(
      "shitCountObject", &PlayerActivity::shitCountObject)("shitCountText", &PlayerActivity::shitCountText)(
      "peeCountAdsObject", &PlayerActivity::peeCountAdsObject)(
      "shitCountAdsObject", &PlayerActivity::shitCountAdsObject)("peeFlow", &PlayerActivity::peeFlow)(
      "pissSpawnPos", &PlayerActivity::pissSpawnPos)("shitSpawnPos", &PlayerActivity::shitSpawnPos);
}

void PlayerActivity::Start() {
  SetPeeButtonState();
  SetShitButtonState();
  if (engine::ui::Button* b = peeButton.Get()) peeListener_ = b->onClick.AddListener(this, [this] { OnPeeButton(); });
  if (engine::ui::Button* b = shitButton.Get())
    shitListener_ = b->onClick.AddListener(this, [this] { OnShitButton(); });
}

void PlayerActivity::OnDestroy() {
  // The ids stored by Start are handed back, so the buttons no longer call into this component
  // once it is destroyed.
  if (engine::ui::Button* b = peeButton.Get()) b->onClick.RemoveListener(peeListener_);
  if (engine::ui::Button* b = shitButton.Get()) b->onClick.RemoveListener(shitListener_);
  Super::OnDestroy();
}

void PlayerActivity::SetPeeButtonState() {
  ShowBadges(peeCountObject.Get(), peeCountAdsObject.Get(), peeCountText.Get(), Prefs::SAVE_PISS());
}

void PlayerActivity::SetShitButtonState() {
  ShowBadges(shitCountObject.Get(), shitCountAdsObject.Get(), shitCountText.Get(), Prefs::SAVE_SHIT());
}

void PlayerActivity::Report(const char* message) { InteractableObject::SendMissionMessage(message); }

void PlayerActivity::OnPeeButton() {
  // One stream at a time: a second press would otherwise spend another charge and start a second
  // routine on the same stream object and sound.
  if (isPeeing) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  if (Prefs::SAVE_PISS() <= 0) {
    OfferRefill(engine::Ref<PlayerActivity>(this), &Prefs::SAVE_PISS, &PlayerActivity::SetPeeButtonState);
    return;
  }
  // The charge is spent at the press, not when the puddle appears. Going from 1 to 0 therefore
  // shows the ad badge while the stream is still running.
  Prefs::SAVE_PISS(Prefs::SAVE_PISS() - 1);
  isPeeing = true;
  if (engine::GameObject* flow = peeFlow.Get()) flow->SetActive(true);
  engine::Log().info("player: pees");
  StartRoutine(IEPee());
  SetPeeButtonState();
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT("PEE"));
}

engine::Routine PlayerActivity::IEPee() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PISS, true);
  co_await engine::Seconds(kPeeSeconds);
  // Only the stream's own loop: other objects' loops (a vacuum cleaner) play on.
  if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopSoundFx(StringConst::SOUND_PISS);
  isPeeing = false;
  // Only x and z of the spawn point are used: a point at (1.5, 0.9, -2) gives a puddle at (1.5,
  // 0.02, -2). The quaternion is the identity, so the puddle lies unrotated.
  const glm::vec3 at = pissSpawnPos.Get() ? pissSpawnPos->position() : transform().position();
  ItemPool& puddle = Spawner::Take(&Spawner::pissPool, {at.x, kPuddleHeight, at.z}, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (engine::GameObject* flow = peeFlow.Get()) flow->SetActive(false);
  Announce(dynamic_cast<InteractableObject*>(&puddle));
  engine::Log().info("player: a puddle at ({:.2f}, {:.2f}, {:.2f})", puddle.transform().position().x,
                     puddle.transform().position().y, puddle.transform().position().z);
  Report(QuestText::kPeeEnded);
}

void PlayerActivity::OnShitButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Click();
  if (Prefs::SAVE_SHIT() <= 0) {
    OfferRefill(engine::Ref<PlayerActivity>(this), &Prefs::SAVE_SHIT, &PlayerActivity::SetShitButtonState);
    return;
  }
  // Unlike the pee button there is no busy flag, so three quick presses with three charges leave
  // three droppings.
  Prefs::SAVE_SHIT(Prefs::SAVE_SHIT() - 1);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_POOP);
  {
    ItemPool& dropping =
        Spawner::Take(&Spawner::shitPool, shitSpawnPos.Get() ? shitSpawnPos->position() : transform().position());
    // The name and the push are applied before Announce, so listeners receive an object that is
    // already set up.
    dropping.gameObject().SetName(kDroppingName);
    if (Shit* shit = dynamic_cast<Shit*>(&dropping)) shit->AddLightForce();
    Announce(dynamic_cast<InteractableObject*>(&dropping));
    engine::Log().info("player: poops");
  }
  Report(QuestText::kPooped);
  SetShitButtonState();
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT("POOP"));
}

}  // namespace game
