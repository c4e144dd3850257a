/*
 * Takes the cassette in, shuts the lid and, after a short wait, asks for the presentation in which
 * Mother watches it. InteractWith does the placing at once and leaves the request to IEStart, so
 * the player is released before the prank opens. The machine and the cassette are both marked in
 * use, and ResetPrankObject frees the machine and passes the reset on to the item.
 */
#include "game/props/pranks/disk_machine.hpp"

#include "engine/core/assert.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/string_const.hpp"
#include "game/family/mother.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(DiskMachine);

namespace {
constexpr const char* kDiskMachinePrank = "Cassette";
}  // namespace

void DiskMachine::Describe(engine::Fields<DiskMachine>& f) {
  f("animator", &DiskMachine::animator)("cassette", &DiskMachine::cassette);
}

// The player stands on its shelf for good: it is no spot that is shown for an item.
void DiskMachine::OnEnable() { PlaceToPut::OnEnable(); }

void DiskMachine::PlaceObject(InteractableObject* interactableObject) {
  PlaceToPut::PlaceObject(interactableObject);
  // Attached after the base placing, with the world pose kept, so the cassette follows the slot
  // from where it was put.
  if (engine::Transform* slot = placePos.Get()) interactableObject->transform().SetParent(slot, true);
}

void DiskMachine::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  LW_ASSERT(interactableObject, "the cassette player is given the cassette");
  InUse = true;
  // Back to full size before it is placed; this applies to spots that are set to show their item
  // at half scale.
  if (IsSetHalfScaleAfterPlace) interactableObject->transform().SetLocalScale(glm::vec3(1.f));
  PlaceObject(interactableObject);
  HighlightInside(false);
  if (engine::animation::Animator* a = animator.Get()) a->SetTrigger("Close");
  if (releaseAfterDone) releaseAfterDone();
  // Marked after the release callback, so the mark holds even if that callback clears it.
  interactableObject->InUse = true;
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT(kDiskMachinePrank));
  StartRoutine(IEStart());
}

engine::Routine DiskMachine::IEStart() {
  // Gives the lid its 0.5 s to close before the camera can be taken over.
  co_await engine::Seconds{kLidSeconds};
  engine::Ref<DiskMachine> self(this);
  PrankObject::AskPresentation([self] {
    DiskMachine* player = self.Get();
    if (!player) return;
    OpenPrank(
        kDiskMachinePrank, player->targetNPC.Get(), player->camPrank.Get(),
        [self] {
          if (DiskMachine* p = self.Get()) p->OnPrankDone();
        },
        [](NPC& member) {
          auto* mother = dynamic_cast<Mother*>(&member);
          LW_ASSERT(mother, "the cassette's prank is Mother's (targetNPC)");
          mother->WatchCassette();
        });
  });
}

void DiskMachine::OnPrankDone() {
  PlaceToPut::OnPrankDone();
  SendMissionMessage(QuestText::Prank(kDiskMachinePrank));
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_COMPLETE(kDiskMachinePrank));
}

void DiskMachine::ResetPrankObject() {
  InUse = false;
  if (engine::animation::Animator* a = animator.Get()) a->SetTrigger("Open");
  // The item goes through its own reset; anything that is not a PrankObject is left where it is.
  if (auto* item = dynamic_cast<PrankObject*>(interactingObject.Get())) item->ResetPrankObject();
}

}  // namespace game
