/*
 * Takes the item into the cup and asks for the prank at once; when the presentation is granted,
 * OpenPrank sends Granny to drink and later calls OnPrankDone. The player's hand is released
 * without waiting for any of that.
 */
#include "game/props/pranks/cup_of_tea.hpp"

#include "engine/core/assert.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/granny.hpp"
#include "game/props/pranks/cockroach.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(CupOfTea);

namespace {
constexpr const char* kCupOfTeaPrank = "CupOfTea";
}  // namespace

void CupOfTea::Start() {
  PlaceToPut::Start();
  // The cast is done once here; a target that is not Granny leaves the reference empty.
  granny = engine::Ref<Granny>(dynamic_cast<Granny*>(targetNPC.Get()));
}

void CupOfTea::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  LW_ASSERT(interactableObject, "the cup is given the cockroach");
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_PLACE);
  cockroach = engine::Ref<Cockroach>(dynamic_cast<Cockroach*>(interactableObject));
  engine::Transform& item = interactableObject->transform();
  if (engine::Transform* at = placePos.Get()) {
    // The item is moved to the spot first and then attached with its world pose kept, so it stays
    // exactly there.
    item.SetPosition(at->position());
    item.SetRotation(at->rotation());
    item.SetParent(at, true);
  }
  engine::Ref<CupOfTea> self(this);
  PrankObject::AskPresentation([self] {
    CupOfTea* cup = self.Get();
    if (!cup) return;
    cup->InUse = false;
    OpenPrank(
        kCupOfTeaPrank, cup->granny.Get(), cup->camPrank.Get(),
        [self] {
          if (CupOfTea* c = self.Get()) c->OnPrankDone();
        },
        [](NPC& member) { static_cast<Granny&>(member).DrinkSpiderCup(); });
  });
  if (releaseAfterDone) releaseAfterDone();
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT(kCupOfTeaPrank));
}

void CupOfTea::OnPrankDone() {
  PlaceToPut::OnPrankDone();
  SendMissionMessage(QuestText::Prank(kCupOfTeaPrank));
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_COMPLETE(kCupOfTeaPrank));
}

}  // namespace game
