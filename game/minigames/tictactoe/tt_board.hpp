#pragma once
// The tic-tac-toe board on the console's screen (`TTBoard`) and its cells (`TTBox`): the board
// lays out `size` × `size` copies of its cell template, the gaps adding up to 50 units.
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/pointer.hpp"

namespace game {

class TTBox final : public engine::Component, public engine::ui::IPointerClickHandler {
  LW_COMPONENT(TTBox, engine::Component)

 public:
  engine::Ref<engine::animation::Animator> xAnimator;  // scene: bool "x"
  engine::Ref<engine::animation::Animator> oAnimator;  // scene: bool "o"
  engine::Ref<engine::GameObject> x;                   // scene: the X mark, hidden on an empty cell
  engine::Ref<engine::GameObject> o;                   // scene: the O mark
  int xIndex = 0;                                      // column
  int yIndex = 0;                                      // row
  bool isActive = true;                                // empty and tappable

  static void Describe(engine::Fields<TTBox>& f);

  // The tap: the player's move when the cell is empty and it is his turn; ignored otherwise.
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void SetX();
  void SetO();
  void Reset();
  void OAnim(bool on);
  void XAnim(bool on);
  void SetActiveBoxCollider(bool active) { isActive = active; }
};

class TTBoard final : public engine::Component {
  LW_COMPONENT(TTBoard, engine::Component)

 public:
  engine::Ref<TTBox> box;            // scene: the cell template, hidden
  float boardSize = 950.f;           // UI units: side of the board
  float defaultBoxSize = 300.f;      // UI units: side of the template at scale 1
  float boxDistanceDefault = 12.5f;  // UI units: the gap at 3 cells is 4 × this / 4

  static void Describe(engine::Fields<TTBoard>& f);

  void InitBoard(int size);
  void Reset();
  void Clear();
  TTBox* At(int x, int y) const;
  int size() const { return size_; }

 private:
  std::vector<engine::Ref<TTBox>> listBox_;  // [x * size + y]
  int size_ = 0;
};

}  // namespace game
