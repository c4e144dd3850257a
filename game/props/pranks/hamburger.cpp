/*
 * Turns the sauce given to the burger into Grandpa's prank. The two meshes are themselves the
 * state: SetSpicy swaps them and IsSpicy reads the result back, so there is no separate flag to
 * keep in step.
 */
#include "game/props/pranks/hamburger.hpp"

#include "engine/core/assert.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/grandpa.hpp"

namespace game {

LW_REGISTER_COMPONENT(Hamburger);

void Hamburger::Describe(engine::Fields<Hamburger>& f) {
  f("normalMesh", &Hamburger::normalMesh)("spicyMesh", &Hamburger::spicyMesh);
}

void Hamburger::Start() {
  PrankAtPlaceObject::Start();
  grandpa = engine::Ref<Grandpa>(dynamic_cast<Grandpa*>(targetNPC.Get()));
}

// Without a spicy mesh this stays false, even after the sauce was given.
bool Hamburger::IsSpicy() const {
  const engine::GameObject* spicy = spicyMesh.Get();
  return spicy && spicy->activeSelf();
}

void Hamburger::SetSpicy(bool spicy) {
  if (engine::GameObject* look = spicyMesh.Get()) look->SetActive(spicy);
  if (engine::GameObject* look = normalMesh.Get()) look->SetActive(!spicy);
}

void Hamburger::InteractWith(InteractableObject* interactableObject, Action, Action, Action releaseAndDespawn) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_SAUCE_SQUEEZE);
  InUse = true;
  SetSpicy(true);
  engine::Ref<Hamburger> self(this);
  AskPresentation([self] {
    Hamburger* burger = self.Get();
    if (!burger) return;
    burger->StartPrankOn([self](NPC&) {
      Hamburger* b = self.Get();
      // Uses the Grandpa taken in Start, not the member passed in, so a targetNPC changed later is
      // not followed.
      Grandpa* eater = b ? b->grandpa.Get() : nullptr;
      LW_ASSERT(eater, "the hamburger's prank is Grandpa's (targetNPC)");
      eater->EatHamburgerPrank();
    });
  });
  if (releaseAndDespawn) releaseAndDespawn();
  // Comes after the release, so that the despawn does not have the last word and the sauce ends up
  // shown.
  if (interactableObject) interactableObject->gameObject().SetActive(true);
  LogPrankInteract();
}

void Hamburger::OnPrankDone() { ClosePrank("Hamburger"); }

void Hamburger::ResetPrankObject() {
  PrankAtPlaceObject::ResetPrankObject();
  SetSpicy(false);
}

}  // namespace game
