#pragma once
// The two fire sources and the petrol can. The flame thrower's flame volume (`FireGunTrigger`)
// and the petrol stream's particles (`PetrolCollision`) light what they touch: a burnable object
// gets a pooled flame, is renamed for the missions, and starts its prank or is announced to
// Father; a character that cannot burn now burns through its own reaction.
#include <vector>

#include "engine/render/particle_system.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

enum class FireSource { Flame, Petrol };

// Lights the interactable on `touched` or on its nearest ancestor, as `source` does.
void LightTouched(engine::GameObject& touched, FireSource source);

// On the flame thrower's flame effect, beside the flame's trigger volume.
class FireGunTrigger : public engine::Component {
  LW_COMPONENT(FireGunTrigger, engine::Component)

 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// On the petrol stream's particle effect: a splash and a drop sound at each touch, then the light.
class PetrolCollision : public engine::Component, public engine::render::ParticleCollisionReceiver {
  LW_COMPONENT(PetrolCollision, engine::Component)

 public:
  engine::Ref<engine::render::ParticleSystem> effect;  // the stream

  static void Describe(engine::Fields<PetrolCollision>& f) { f.Required("effect", &PetrolCollision::effect); }

  void OnParticleCollision(engine::GameObject& other) override;

 private:
  engine::NotCopied<std::vector<engine::render::ParticleCollisionEvent>> collisionEvents;
};

// The petrol can: held, its stream pours.
class PetrolCan : public InteractableObject {
  LW_COMPONENT(PetrolCan, InteractableObject)

 public:
  engine::Ref<engine::GameObject> petrolEffect;  // the stream's object

  static void Describe(engine::Fields<PetrolCan>& f) { f.Required("petrolEffect", &PetrolCan::petrolEffect); }

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
};

}  // namespace game
