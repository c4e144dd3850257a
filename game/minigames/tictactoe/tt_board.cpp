/*
 * Lays out the tic-tac-toe cells, shows the marks on them and passes taps on to Game5, which holds
 * the grid values and knows whose turn it is. The board copies its template cell for each position
 * and finds a copy again by column and row. A tap becomes a move only when the cell's isActive
 * flag and Game5's PlayerCanPlay both hold. InitBoard fills the list anew without destroying what
 * it held, so Clear has to run before a board is built over an old one.
 */
#include "game/minigames/tictactoe/tt_board.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/minigames/tictactoe/game5.hpp"

namespace game {

LW_REGISTER_COMPONENT(TTBox);
LW_REGISTER_COMPONENT(TTBoard);

namespace {
void ShowMark(const engine::Ref<engine::GameObject>& mark, bool shown) {
  if (engine::GameObject* go = mark.Get()) go->SetActive(shown);
}
}  // namespace

void TTBox::Describe(engine::Fields<TTBox>& f) {
  f("xAnimator", &TTBox::xAnimator)("oAnimator", &TTBox::oAnimator).Required("x", &TTBox::x).Required("o", &TTBox::o);
  f("xIndex", &TTBox::xIndex)("yIndex", &TTBox::yIndex)("isActive", &TTBox::isActive);
}

void TTBox::OnPointerClick(engine::ui::PointerEventData&) {
  Game5* game = Game5::Instance();
  if (!isActive || !game || !game->PlayerCanPlay()) return;
  game->PlayerTurn(*this);
}

// Showing a mark leaves isActive as it was; SetActiveBoxCollider is what closes a cell to taps.
void TTBox::SetX() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_TTT_X, false);
  ShowMark(x, true);
}

void TTBox::SetO() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_TTT_O, false);
  ShowMark(o, true);
}

void TTBox::Reset() {
  ShowMark(x, false);
  ShowMark(o, false);
  isActive = true;
}

void TTBox::OAnim(bool on) {
  if (engine::animation::Animator* a = oAnimator.Get()) a->SetBool("o", on);
}

void TTBox::XAnim(bool on) {
  if (engine::animation::Animator* a = xAnimator.Get()) a->SetBool("x", on);
}

void TTBoard::Describe(engine::Fields<TTBoard>& f) {
  f.Required("box", &TTBoard::box);
  f("boardSize", &TTBoard::boardSize)("defaultBoxSize", &TTBoard::defaultBoxSize)("boxDistanceDefault",
                                                                                  &TTBoard::boxDistanceDefault);
}

void TTBoard::InitBoard(int size) {
  listBox_.assign(static_cast<size_t>(size * size), {});
  size_ = size;
  // The size + 1 gaps include both outer edges. With the default fields, 3 cells give gap 12.5,
  // side 300 and scale 1; 4 cells give gap 10, side 225 and scale 0.75.
  const float gap = boxDistanceDefault * 4.f / static_cast<float>(size + 1);
  const float side = (boardSize - gap * static_cast<float>(size + 1)) / static_cast<float>(size);
  const float pitch = gap + side;
  // Centres the grid on the board's anchor: with 4 cells middle is 1.5 and the columns sit at
  // -352.5, -117.5, 117.5 and 352.5.
  const float middle = static_cast<float>(size - 1) / 2.f;
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) {
      engine::GameObject* copy = gameObject().world().Instantiate(box->gameObject(), &transform());
      copy->SetActive(true);
      TTBox* cell = copy->GetComponent<TTBox>();
      cell->Reset();
      cell->xIndex = x;
      cell->yIndex = y;
      const float scale = side / defaultBoxSize;
      if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
        rect->SetLocalScale(glm::vec3(scale));
        rect->SetAnchoredPosition({pitch * (static_cast<float>(x) - middle), pitch * (static_cast<float>(y) - middle)});
      }
      listBox_[static_cast<size_t>(x * size + y)] = cell;
    }
}

void TTBoard::Reset() {
  for (const engine::Ref<TTBox>& cell : listBox_)
    if (TTBox* c = cell.Get()) c->Reset();
}

void TTBoard::Clear() {
  for (const engine::Ref<TTBox>& cell : listBox_)
    if (TTBox* c = cell.Get()) gameObject().world().Destroy(&c->gameObject());
  listBox_.clear();
  size_ = 0;
}

TTBox* TTBoard::At(int x, int y) const {
  // After Clear size_ is 0, so every position counts as off the board.
  if (x < 0 || y < 0 || x >= size_ || y >= size_) return nullptr;
  return listBox_[static_cast<size_t>(x * size_ + y)].Get();
}

}  // namespace game
