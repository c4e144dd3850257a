#include "game/props/pranks/archery_board_prank.hpp"

namespace game {

LW_REGISTER_COMPONENT(ArcheryBoardPrank);

void ArcheryBoardPrank::Describe(engine::Fields<ArcheryBoardPrank>& f) {
  f("cleanBoard", &ArcheryBoardPrank::cleanBoard)("scribbledBoard", &ArcheryBoardPrank::scribbledBoard);
}

void ArcheryBoardPrank::ResetPrankObject() {
  if (engine::GameObject* scribble = scribbledBoard.Get()) scribble->SetActive(false);
  if (engine::GameObject* clean = cleanBoard.Get()) clean->SetActive(true);
}

bool ArcheryBoardPrank::IsScribbled() const {
  const engine::GameObject* scribble = scribbledBoard.Get();
  return scribble && scribble->activeSelf();
}

}  // namespace game
