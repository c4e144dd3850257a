#pragma once
// On the player: counts the indoor volumes it is inside, so its footsteps sound indoors in any of
// them and outdoors elsewhere.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"

namespace game {

class PlayerAnimation;

class IndoorTrigger : public engine::Component {
  LW_COMPONENT(IndoorTrigger, engine::Component)

 public:
  engine::Ref<PlayerAnimation> playerAnimation;       // the footsteps' indoor flag lives here
  std::vector<engine::Ref<engine::Collider>> listCollider;  // indoor volumes entered and not left

  static void Describe(engine::Fields<IndoorTrigger>& f);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
