#pragma once
// Sits on a character's ragdoll hips and reports the landing of a fall: a contact with a ground
// layer while the character falls after a balloon or a grab.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace game {

class NPC;

class HipTrigger : public engine::Component {
  LW_COMPONENT(HipTrigger, engine::Component)

 public:
  engine::Ref<NPC> owner;                // scene: the character
  std::vector<std::string> groundLayer;  // scene: names of the layers that count as ground

  static void Describe(engine::Fields<HipTrigger>& f);

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
