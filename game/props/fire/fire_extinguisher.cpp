/*
 * Turns a held, spraying tool into water on a flame. While InUse and IsSpraying are both set,
 * Update passes the nozzle's ray to FlameWaterer::Aim, which starts or stops the watering of a
 * FlameOven; the flame then lowers its fireness in its own Update. StartSpray and StopSpray switch
 * the flag, jet, animation and sound together.
 */
#include "game/props/fire/fire_extinguisher.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/object_names.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(FireExtinguisher);

bool IsWateredFlame(const engine::GameObject& object) {
  return object.name() == ObjectName::MicrowaveFire || object.name() == ObjectName::LooseFire;
}

void FlameWaterer::Aim(glm::vec3 origin, glm::vec3 direction, float length) {
  const auto hit =
      engine::physics::Raycast(origin, direction, length, Layer::Fire.mask(), engine::physics::TriggerRule::Collide);
  // The name is checked on the object that carries the collider, but the FlameOven is searched for
  // up through its parents, so the collider may sit on a child of the flame.
  FlameOven* met = hit && hit->collider && IsWateredFlame(hit->collider->gameObject())
                       ? hit->collider->gameObject().GetComponentInParent<FlameOven>()
                       : nullptr;
  if (!met || !met->IsBurning()) {
    Stop();
    return;
  }
  // The flame being watered is kept while the ray meets any flame; one that went out is replaced.
  if (flame_) return;
  // flame_ also tests as empty once its burn is over, so the old flame needs no Stop here: going
  // out has already cleared its isWatering.
  flame_ = HeldFlame(met);
  met->StartWatering(rate_);
}

void FlameWaterer::Stop() {
  // Get returns null for a finished burn, so a flame that has since been lit for another fire is
  // not stopped by its former holder.
  if (FlameOven* f = flame_.Get()) f->StopWatering();
  flame_.Reset();
}

void FireExtinguisher::Describe(engine::Fields<FireExtinguisher>& f) {
  f("animator", &FireExtinguisher::animator)("fireParticle", &FireExtinguisher::fireParticle)
      .Required("raycastPos", &FireExtinguisher::raycastPos)
      .Required("playerAudio", &FireExtinguisher::playerAudio);
}

void FireExtinguisher::StartSpray() {
  IsSpraying = true;
  if (engine::render::ParticleSystem* jet = fireParticle.Get()) jet->Play();
  if (engine::animation::Animator* a = animator.Get()) a->SetTrigger("Open");
  playerAudio->PlayAudio(StringConst::SOUND_FIRE_EXTINGUIST, true);
}

// The flame being watered is not told: it keeps losing fireness until it goes out or the ray,
// spraying again, leaves it.
void FireExtinguisher::StopSpray() {
  IsSpraying = false;
  if (engine::animation::Animator* a = animator.Get()) a->SetTrigger("Close");
  if (engine::render::ParticleSystem* jet = fireParticle.Get()) jet->Stop();
  playerAudio->StopAudio();
}

void FireExtinguisher::Update() {
  if (!InUse || !IsSpraying) return;
  const engine::Transform& nozzle = *raycastPos;
  waterer_.get().Aim(nozzle.position(), nozzle.forward(), kRayLength);
}

void FireExtinguisher::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  // Only a running spray is stopped, so dropping an idle extinguisher does not set the "Close"
  // trigger.
  if (IsSpraying) StopSpray();
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

}  // namespace game
