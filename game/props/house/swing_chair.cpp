/*
 * Seats an item or a family member on a swing or a chair and marks the place as in use. Both seats
 * hook the item's OnCarryAction, so picking it up is what frees the place. The swing also runs a
 * chain of tweens on its own transform, which must be killed before the seat is put back to rest.
 */
#include "game/props/house/swing_chair.hpp"

#include "engine/core/log.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(SwingChair);
LW_REGISTER_COMPONENT(RockingChair);

namespace {

// The item parented under `at` in its pose, its pick-up running `onPickUp`.
void HoldOnPlace(InteractableObject& item, engine::Transform* at, std::function<void()> onPickUp) {
  engine::Transform& t = item.transform();
  // Without an anchor the item keeps its parent and pose, and just the pick-up hook is set.
  if (at) {
    t.SetParent(at, true);
    t.SetPosition(at->position());
    t.SetRotation(at->rotation());
  }
  item.OnCarryAction = std::move(onPickUp);
}

}  // namespace

void SwingChair::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  if (!interactableObject) return;
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlaySoundFXAt(StringConst::SOUND_PLACE, transform().position());
  InUse = true;
  interactingObject = engine::Ref<InteractableObject>(interactableObject);
  // The callback holds a Ref instead of a raw pointer, so a pick-up after the swing is gone does
  // nothing.
  engine::Ref<SwingChair> self(this);
  // A swing without placePos seats the rider on its own transform, so the rider still moves with
  // it.
  HoldOnPlace(*interactableObject, placePos.Get() ? placePos.Get() : &transform(), [self] {
    if (SwingChair* s = self.Get()) s->ReleaseSwing();
  });
  if (DisableInteractAfterPlace) SetCanInteract(false);
  StartSwing();
  // Family members sit down with no callbacks.
  if (releaseAfterDone) releaseAfterDone();
  engine::Log().info("swing {}: {} rides", name(), interactableObject->name());
}

void SwingChair::StartSwing() {
  engine::Transform& seat = transform();
  // Saved once, before the first ride. Reading the angles at a later start could take a tilted
  // pose for the rest angle.
  if (!restSaved_) {
    rest_ = seat.localEulerAngles();
    restSaved_ = true;
  }
  seat.SetLocalEulerAngles(rest_);
  engine::Ref<SwingChair> self(this);
  // The first second leads from rest to one extreme, where the loop begins. With a rest angle of 0
  // the seat goes to +30, then to -30 and back to +30 at 2 s each. The loop ends where it started,
  // so its repeats show no jump.
  engine::tween::LocalRotate(seat, rest_ + glm::vec3(kSwingDegrees, 0.f, 0.f), 1.f)
      .SetEase(engine::tween::Ease::OutSine)
      .OnComplete([self] {
        SwingChair* s = self.Get();
        // The ride may have ended, or the seat may be gone, by the time the lead-in completes.
        if (!s || !s->InUse) return;
        engine::tween::MakeSequence()
            .Append(engine::tween::LocalRotate(s->transform(), s->rest_ - glm::vec3(kSwingDegrees, 0.f, 0.f), 2.f)
                        .SetEase(engine::tween::Ease::InOutSine))
            .Append(engine::tween::LocalRotate(s->transform(), s->rest_ + glm::vec3(kSwingDegrees, 0.f, 0.f), 2.f)
                        .SetEase(engine::tween::Ease::InOutSine))
            .SetLoops(-1)
            .SetTarget(&s->transform());
      });
}

void SwingChair::ReleaseSwing() {
  InUse = false;
  // The tweens go first; a live one would overwrite the rest angles set next.
  engine::tween::Kill(transform());
  if (restSaved_) transform().SetLocalEulerAngles(rest_);
  if (InteractableObject* rider = interactingObject.Get()) rider->transform().SetParent(nullptr, true);
  interactingObject = {};
}

void RockingChair::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  if (!interactableObject) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PLACE);
  InUse = true;
  interactingObject = engine::Ref<InteractableObject>(interactableObject);
  engine::Ref<RockingChair> self(this);
  // Unlike the swing, a chair without placePos has no fallback, so the item stays where it is.
  // Pick-up then just clears InUse.
  HoldOnPlace(*interactableObject, placePos.Get(), [self] {
    if (RockingChair* c = self.Get()) c->InUse = false;
  });
  if (DisableInteractAfterPlace) SetCanInteract(false);
  if (releaseAfterDone) releaseAfterDone();
}

}  // namespace game
