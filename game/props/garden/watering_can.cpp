/*
 * Sprays while held and tells a pot when the water reaches it. PlayWarterEfffect switches the
 * flag, the looping sound and the jet together, and Update casts its ray only while that flag is
 * set. The pot found is kept in tree, and its own Update does the drying or freshening; the can
 * only starts and stops it.
 */
#include "game/props/garden/watering_can.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/object_names.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/garden/state_tree_pot.hpp"

namespace game {

LW_REGISTER_COMPONENT(WateringCan);

void WateringCan::Describe(engine::Fields<WateringCan>& f) {
  f.Required("raycastPos", &WateringCan::raycastPos)("waterEffect", &WateringCan::waterEffect);
}

void WateringCan::PlayWarterEfffect(bool play) {
  IsSpraying = play;
  SoundManager* sm = SoundManager::Instance();
  engine::render::ParticleSystem* jet = waterEffect.Get();
  if (play) {
    if (sm) sm->PlaySoundFx(StringConst::SOUND_WATERING_CAN, true);
    if (jet) jet->Play();
  } else {
    if (sm) sm->StopLoopSoundFx();
    if (jet) jet->Stop();
  }
}

void WateringCan::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  // Comes before the base drop, so sound and jet do not go on after the can has left the hand.
  PlayWarterEfffect(false);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

void WateringCan::Update() {
  if (!InUse || !IsSpraying) return;
  const engine::Transform& spout = *raycastPos;
  const auto hit = engine::physics::Raycast(spout.position(), spout.forward(), kRayLength, Layer::Interactable.mask());
  if (!hit || !hit->collider) {
    if (StateTreePot* pot = tree.Get()) pot->StopWatering();
    tree = {};
    return;
  }
  engine::GameObject& touched = hit->collider->gameObject();
  // A pot already being watered needs no second StartWatering.
  if (tree.Get()) return;
  StateTreePot* pot = nullptr;
  // The ray can meet the pot itself or the withered model under it, whose pot component sits on
  // the parent. A pot that bears the fresh name is passed over.
  if (touched.name() == ObjectName::WitheredPot)
    pot = touched.GetComponent<StateTreePot>();
  else if (touched.name() == ObjectName::WitheredTree && touched.transform().parent())
    pot = touched.transform().parent()->gameObject().GetComponent<StateTreePot>();
  if (!pot) return;
  tree = engine::Ref<StateTreePot>(pot);
  pot->StartWatering();
}

}  // namespace game
