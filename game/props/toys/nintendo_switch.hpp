#pragma once
// The handheld console. Brother hides it while he plays his own game on it and shows it again
// after. In the player's hands it opens the tic-tac-toe popup: the gameplay display is hidden, the
// player stands still, and the close button puts the console down again.
#include "game/props/toys/player_look_down_object.hpp"

namespace game {

class NintendoSwitch : public PlayerLookDownObject {
  LW_COMPONENT(NintendoSwitch, PlayerLookDownObject)

 public:
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  bool playing_ = false;
};

}  // namespace game
