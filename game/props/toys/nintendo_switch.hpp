#pragma once
// The handheld console. Brother hides it while he plays his own game on it and shows it again
// after. In the player's hands it opens the tic-tac-toe game: the gameplay display is hidden, the
// player stands still, and the close button puts the console down again.
#include "engine/core/game_object.hpp"
#include "game/props/toys/player_look_down_object.hpp"

namespace game {

class NintendoSwitch : public PlayerLookDownObject {
  LW_COMPONENT(NintendoSwitch, PlayerLookDownObject)

 public:
  engine::Ref<engine::GameObject> tictactoe;  // the tic-tac-toe board

  static void Describe(engine::Fields<NintendoSwitch>& f) { f("tictactoe", &NintendoSwitch::tictactoe); }

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  bool playing_ = false;
};

}  // namespace game
