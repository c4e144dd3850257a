/*
 * Runs a dispenser through a cycle of use, countdown and refill. Use() hands out or triggers the
 * target and starts the countdown, whose tween ends in OnCountdownComplete(); that clears the
 * running flag, puts away an unused copy and calls Refill() to make the dispenser free again.
 * InUse and isCountdowning are separate: the countdown can be over while a single-instance item is
 * still in the player's hand and keeps the dispenser in use. The aim fill is independent of this
 * cycle and only reports to its callback.
 */
#include "game/core/interaction/cooldown_object.hpp"

#include <any>

#include "engine/core/world.hpp"
#include "game/core/observer.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/economy/parent_interactable_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(CooldownObject);

namespace {
constexpr double kCountdownDelay = 0.3;  // s of game time between the use and the countdown fill
constexpr float kAdsFillTime = 1.5f;     // s the aim must rest on the dispenser

void ShowObject(engine::GameObject* go, bool show) {
  if (go) go->SetActive(show);
}

// The copy of `original` inside `copy` that stands where `original` stands in its own object.
InteractableObject* Counterpart(const InteractableObject& original, engine::GameObject& copy) {
  // Matches by position in the component list: if the original is at index 2, the copy's component
  // at index 2 is taken. An object may carry several interactables, so asking by type alone could
  // give a different one; that is just the fallback when no position matches.
  const auto& from = original.gameObject().components();
  for (size_t i = 0; i < from.size() && i < copy.components().size(); ++i)
    if (from[i].get() == &original) return dynamic_cast<InteractableObject*>(copy.components()[i].get());
  return copy.GetComponent<InteractableObject>();
}
}  // namespace

void CooldownObject::Use() {
  InteractableObject* target = objectToCooldown.Get();
  // A multi-item holder is used before any countdown test, so its items can still be taken while a
  // countdown runs; CheckCooldown() then leaves the running one as it is.
  if (dynamic_cast<ParentInteractableObject*>(target)) {
    target->Use();
    InteractableObject::Use();
    CheckCooldown();
    return;
  }
  if (isCountdowning) return;
  DoUse();
  CheckCooldown();
}

void CooldownObject::DoUse() {
  InteractableObject::Use();
  InteractableObject* item = objectToCooldown.Get();
  if (!item) {
    InUse = true;
    return;
  }
  if (!IsCarryObject) {
    item->Use();
  } else if (HaveOnlyOneInstance) {
    HandToPlayer(item);
  } else {
    // Instantiated on the first use, or again when the earlier copy is gone; otherwise the same
    // copy is reused and no spawn notice is sent.
    if (!newObject.Get()) {
      engine::GameObject* copy = gameObject().world().Instantiate(item->gameObject(), &transform());
      copy->SetName(item->gameObject().name());
      newObject = engine::Ref<InteractableObject>(Counterpart(*item, *copy));
      if (Observer* bus = Observer::Instance())
        bus->Notify(ObserverKey::SpawnInteractItem, newObject.Get());
    }
    if (InteractableObject* copy = newObject.Get()) {
      // A reused copy may have been left anywhere, so it is put back at the shown item's pose
      // before it goes to the player.
      copy->transform().SetPosition(item->transform().position());
      copy->transform().SetRotation(item->transform().rotation());
      copy->gameObject().SetActive(true);
      item->SetHighlight(false);
      // The shown item gives way to the copy and stays hidden until Refill() activates it.
      item->gameObject().SetActive(false);
      HandToPlayer(copy);
    }
  }
  InUse = true;
}

void CooldownObject::HandToPlayer(InteractableObject* item) {
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (!hands) return;
  // Whatever the player holds is let go first, so the hands are empty for the new item.
  hands->DropItem(false);
  hands->PlayCarryAnim(item);
}

void CooldownObject::CheckCooldown() {
  if (isCountdowning) return;
  // Set before the routine's opening delay, so a second use in that gap is refused too. With the
  // default time the dispenser is blocked for about 0.3 + 90 = 90.3 s.
  isCountdowning = true;
  StartRoutineIfActive(IECountdown());
}

engine::Routine CooldownObject::IECountdown() {
  co_await engine::Seconds{kCountdownDelay};
  ShowObject(cooldownCanvas.Get(), true);
  // The tween starts from the current fill, which is 0 after an earlier countdown; without this
  // reset it would run from 0 to 0. From 1, the fill is 0.5 after 45 of 90 s.
  SetCountdownFill(1.f);
  cooldownTweener = engine::tween::To<float>(*this, &CooldownObject::countdownFill, &CooldownObject::SetCountdownFill,
                                             0.f, countdownTime)
                        .SetEase(engine::tween::Ease::Linear)
                        .OnComplete([self = engine::Ref<CooldownObject>(this)] {
                          // The callback holds a reference instead of `this`, so it does nothing
                          // if the dispenser is gone by then.
                          if (CooldownObject* d = self.Get()) d->OnCountdownComplete();
                        });
}

bool CooldownObject::IsHeldOrPlaced(const InteractableObject& item) const {
  // A copy left on a placement spot is in use too, even where the spot's release freed it.
  return item.InUse || item.OnHand || item.IsPlacedOnSpot();
}

void CooldownObject::OnCountdownComplete() {
  ShowObject(cooldownCanvas.Get(), false);
  isCountdowning = false;
  // A copy that is neither held nor placed is hidden here, ready for the next use; one still in
  // use stays with the player or on its spot.
  if (InteractableObject* copy = newObject.Get(); copy && !IsHeldOrPlaced(*copy)) copy->gameObject().SetActive(false);
  Refill();
}

void CooldownObject::Refill() {
  InteractableObject* item = objectToCooldown.Get();
  if (HaveOnlyOneInstance) {
    if (!item) {
      InUse = false;
      return;
    }
    // InUse stays true on this path until the item's respawn action clears it.
    if (item->OnHand) {
      // The item comes home 5 s after the player lets it go; only then is the dispenser free.
      item->RespawnAfterDropFlag = true;
      item->OnRespawnAfterDropAction = [self = engine::Ref<CooldownObject>(this)] {
        if (CooldownObject* d = self.Get()) d->InUse = false;
      };
      return;
    }
    item->Respawn();
    item->InUse = true;  // waits in the dispenser, not free to take directly
    InUse = false;
    return;
  }
  if (item) {
    item->gameObject().SetActive(true);
    // The pack is activated first, then its children are reset for the next round.
    if (auto* pack = dynamic_cast<ParentInteractableObject*>(item)) pack->ResetChildren();
  }
  InUse = false;
}

void CooldownObject::FillAds(Action onDone) {
  // One fill at a time: a second start must not press the hand button twice.
  fillAdsTweener->Kill(false);
  ShowObject(cooldownCanvasAds.Get(), true);
  if (engine::ui::Image* image = coolDownAdsImageFill.Get()) image->gameObject().SetActive(true);
  SetAdsFill(0.f);
  // The callback is moved into the tween, so a fill that is killed early drops it without running
  // it.
  fillAdsTweener = engine::tween::To<float>(*this, &CooldownObject::adsFill, &CooldownObject::SetAdsFill, 1.f,
                                            kAdsFillTime)
                       .SetEase(engine::tween::Ease::Linear)
                       .OnComplete([done = std::move(onDone)] {
                         if (done) done();
                       });
}

void CooldownObject::DeactiveInteract() {
  ShowObject(cooldownCanvasAds.Get(), false);
  if (engine::ui::Image* image = coolDownAdsImageFill.Get()) image->gameObject().SetActive(false);
  fillAdsTweener->Kill(false);
}

void CooldownObject::SetCountdownFill(float value) {
  countdownFill_ = value;
  if (engine::ui::Image* image = coolDownImageFill.Get()) image->SetFillAmount(value);
}

void CooldownObject::SetAdsFill(float value) {
  adsFill_ = value;
  if (engine::ui::Image* image = coolDownAdsImageFill.Get()) image->SetFillAmount(value);
}

}  // namespace game
