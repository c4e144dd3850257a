/*
 * Each weapon wraps the base catch and drop with its own extras: the pick-up event, models or
 * animation to switch, and a straightened pose for all but the mace. A karambit also runs a
 * routine while held that triggers the player's action animation at random intervals.
 */
#include "game/weapons/melee/melee_weapons.hpp"

#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/weapons/guns/shot_display.hpp"

namespace game {

LW_REGISTER_COMPONENT(BaseballBat);
LW_REGISTER_COMPONENT(Knife);
LW_REGISTER_COMPONENT(Mace);
LW_REGISTER_COMPONENT(Katana);

namespace {
// A dropped blade or bat lies in the world's own axes, whatever way it was held.
void LieStraight(InteractableObject& weapon) { weapon.transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); }
}  // namespace

void BaseballBat::Describe(engine::Fields<BaseballBat>& f) {
  f("animator", &BaseballBat::animator)("fist", &BaseballBat::fist);
}

void BaseballBat::Catch() {
  // Logged before the base catch, while OnHand still tells whether the bat was already held; a
  // repeated catch then sends no second event.
  LogItemPick(OnHand, "BaseballBat");
  InteractableObject::Catch();
  if (engine::Component* a = animator.Get()) a->SetEnabled(false);
}

void BaseballBat::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  // Comes after the base drop so that this rotation is the one that stays.
  LieStraight(*this);
  if (engine::Component* a = animator.Get()) a->SetEnabled(true);
}

void BaseballBat::SetActiveFist(bool active) {
  if (engine::GameObject* g = fist.Get()) g->SetActive(active);
}

void Knife::Describe(engine::Fields<Knife>& f) {
  f("slashPosRef", &Knife::slashPosRef)("slashEffect", &Knife::slashEffect)("isKarambit", &Knife::isKarambit)(
      "handKarambit", &Knife::handKarambit);
}

void Knife::Catch() {
  LogItemPick(OnHand, name());
  DeactiveAfterCatchObject::Catch();
  // Stopping the previous routine first keeps a repeated catch from leaving two flourish loops
  // running.
  StopRoutine(*corPlayKarambit);
  *corPlayKarambit = StartRoutineIfActive(IEPlayKarambit());
  ShowHandModels(true);
}

void Knife::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  DeactiveAfterCatchObject::Drop(direction, forcePlace, shouldDropChecking);
  LieStraight(*this);
  StopRoutine(*corPlayKarambit);
  *corPlayKarambit = {};
  ShowHandModels(false);
}

void Knife::ShowHandModels(bool shown) {
  for (const engine::Ref<engine::GameObject>& model : handKarambit)
    if (engine::GameObject* g = model.Get()) g->SetActive(shown);
}

void Knife::PlaySlashEffect() {
  engine::render::ParticleSystem* effect = slashEffect.Get();
  if (!effect) return;
  // Detached before it is placed, so later movement of the knife does not drag a playing slash
  // along.
  effect->transform().SetParent(nullptr);
  if (const engine::Transform* at = slashPosRef.Get()) {
    effect->transform().SetPosition(at->position());
    effect->transform().SetRotation(at->rotation());
  }
  effect->Play();
}

engine::Routine Knife::IEPlayKarambit() {
  // Catch starts this routine for any knife; one that is no karambit ends here.
  if (!isKarambit) co_return;
  while (OnHand) {
    // The wait comes first, so the earliest flourish is 1 s after the catch, and a new delay of 1
    // to 5 s is drawn for each round.
    co_await engine::Seconds{gameObject().world().random().Range(kFlourishMin, kFlourishMax)};
    // The knife may have been dropped during the wait, so the hold is checked again before the
    // player is animated.
    if (!OnHand) co_return;
    Player* player = ScenePlayer();
    PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
    if (PlayerAnimation* anim = hands ? hands->playerAnimation() : nullptr) {
      // The index is set before Action so that it is in place when the action starts.
      anim->SetActionIndex(1);
      anim->Action();
    }
  }
}

void Mace::Catch() {
  LogItemPick(OnHand, "Mace");
  InteractableObject::Catch();
}

void Katana::Describe(engine::Fields<Katana>& f) { f("handKarambit", &Katana::handKarambit); }

void Katana::Catch() {
  LogItemPick(OnHand, name());
  InteractableObject::Catch();
}

void Katana::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  LieStraight(*this);
}

}  // namespace game
