#pragma once
// The base of everything that blows up (the bazooka's shell, the bomb, the grenade): a pooled
// blast effect and the explosion reaction for every character within 5 m, each once however many
// of its shapes lie in the sphere.
#include <vector>

#include "game/core/interaction/interactable_object.hpp"

namespace game {

class NPC;

class ExplosionObject : public InteractableObject {
  LW_COMPONENT(ExplosionObject, InteractableObject)

 public:
  static constexpr float kRadius = 5.f;  // m, the blast's reach

  // The blast at this object's position with its `dame`, then this object's ReturnToPool.
  void Explode();

 protected:
  engine::NotCopied<std::vector<NPC*>> listExplosionNPC;  // the characters the blast in progress has hit
};

}  // namespace game
