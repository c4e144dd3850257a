#pragma once
// The garden's basketball: the player can carry it (InUse while held) and throw it, with a sound
// for the throw and one for a bounce off metal; Mother throws it.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class Basketball : public InteractableObject {
  LW_COMPONENT(Basketball, InteractableObject)

 public:
  engine::Ref<PlayerAudio> playerAudio;  // the ball's voice

  static void Describe(engine::Fields<Basketball>& f);
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Mother's throw: forward times [1, 3] plus up times [2, 4], one impulse.
  void DropByMother();
};

}  // namespace game
