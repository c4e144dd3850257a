/*
 * Takes the egg, runs a timed cooking routine and then opens Mother's prank. The oven is a placing
 * spot and not a PrankObject, so it opens the prank through static helpers and hands over its
 * name, target and camera itself. Explode and ResetPrankObject both work on interactingObject, the
 * item held inside.
 */
#include "game/props/pranks/microwave_oven.hpp"

#include "engine/core/assert.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/mother.hpp"
#include "game/player/player_audio.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(MicrowaveOven);

namespace {
constexpr const char* kMicrowavePrank = "Microwave";
}  // namespace

void MicrowaveOven::Describe(engine::Fields<MicrowaveOven>& f) {
  f("door", &MicrowaveOven::door)("exlpodeEffect", &MicrowaveOven::exlpodeEffect)("playerAudio",
                                                                                  &MicrowaveOven::playerAudio);
}

// The oven stands in the kitchen for good: it is no spot that is shown for an item.
void MicrowaveOven::OnEnable() { PlaceToPut::OnEnable(); }

void MicrowaveOven::CloseDoor() {
  // The flag changes at once, with or without an animator, and does not wait for the door to
  // finish moving.
  doorOpened_ = false;
  if (engine::animation::Animator* a = door.Get()) a->SetTrigger("Close");
}

void MicrowaveOven::OpenDoor() {
  doorOpened_ = true;
  if (engine::animation::Animator* a = door.Get()) a->SetTrigger("Open");
}

void MicrowaveOven::Explode() {
  if (InteractableObject* egg = interactingObject.Get()) egg->gameObject().SetActive(false);
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_EGG_EXPLODE, false);
  if (engine::render::ParticleSystem* fx = exlpodeEffect.Get()) fx->Play();
}

void MicrowaveOven::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  LW_ASSERT(interactableObject, "the oven is given the egg");
  // Full scale is set before placing, so any scaling done there starts from 1.
  if (IsSetHalfScaleAfterPlace) interactableObject->transform().SetLocalScale(glm::vec3(1.f));
  PlaceToPut::PlaceObject(interactableObject);
  CloseDoor();
  HighlightInside(false);
  // Cooking runs on by itself, so the player's hands are released now and not when the oven is
  // done.
  StartRoutine(IECook());
  if (releaseAfterDone) releaseAfterDone();
  // Set after the release callback, so that nothing it does to the flag can leave the egg free to
  // be taken.
  interactableObject->InUse = true;
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT(kMicrowavePrank));
}

engine::Routine MicrowaveOven::IECook() {
  // Stays true through the silent start as well: 0.5 s of delay plus 10 s of humming makes 10.5 s.
  cooking_ = true;
  co_await engine::Seconds{kHumDelay};
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_MACHINE, true);
  co_await engine::Seconds{kCookSeconds};
  cooking_ = false;
  if (PlayerAudio* voice = playerAudio.Get()) {
    // The hum and the finishing sound share one voice, so the hum is stopped first.
    voice->StopAudio();
    voice->PlayAudio(StringConst::SOUND_MACHINE_DONE);
  }
  engine::Ref<MicrowaveOven> self(this);
  PrankObject::AskPresentation([self] {
    MicrowaveOven* oven = self.Get();
    if (!oven) return;
    OpenPrank(
        kMicrowavePrank, oven->targetNPC.Get(), oven->camPrank.Get(),
        [self] {
          if (MicrowaveOven* o = self.Get()) o->OnPrankDone();
        },
        [self](NPC& member) {
          auto* mother = dynamic_cast<Mother*>(&member);
          LW_ASSERT(mother, "the microwave's prank is Mother's (targetNPC)");
          // Mother needs the oven before her routine starts, since she opens the door and bursts
          // the egg through it.
          mother->microwaveOven = self;
          mother->UseMicrowaveOven();
        });
  });
}

void MicrowaveOven::OnPrankDone() {
  PlaceToPut::OnPrankDone();
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_COMPLETE(kMicrowavePrank));
}

void MicrowaveOven::ResetPrankObject() {
  // With nothing inside, the cast gives null and only the oven itself is freed.
  if (auto* egg = dynamic_cast<PrankObject*>(interactingObject.Get())) egg->ResetPrankObject();
  InUse = false;
}

}  // namespace game
