/*
 * Plays tic-tac-toe against a bot on a board that grows with the level. The grid holds 1 for the
 * player, -1 for the bot and 0 for an empty cell, and it is kept in step with the boxes on the
 * board. Each mark is tested first for a line and then for a full board, and the result starts the
 * routine for the bot's turn, a reset or the next level. That routine is also noted in pending_,
 * so Resume can start it again when the object is enabled.
 */
#include "game/minigames/tictactoe/game5.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/minigames/tictactoe/tt_board.hpp"

namespace game {

LW_REGISTER_COMPONENT(Game5);

namespace {
void PlayTicTacToeSound(const char* sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, false);
}
}  // namespace

void Game5::Describe(engine::Fields<Game5>& f) {
  f("playerScoreText", &Game5::playerScoreText)("botScoreText", &Game5::botScoreText).Required("board", &Game5::board);
}

// Integer division adds one cell a side every three levels: levels 0 to 2 play on 3, levels 3 to 5
// on 4, up to the maximum. The longer line of 4 begins at level 6.
int Game5::BoardSizeOf(int level) { return std::min(level / 3 + 3, kMaxBoardSize); }
int Game5::CountToWinOf(int level) { return level > 5 ? 4 : 3; }

void Game5::Start() {
  started_ = true;
  currentLevel = 0;
  boardSize = 3;
  countToWin = 3;
  NewGrid(3);
  board->InitBoard(3);
  isPlaying = true;
  RandomFirstTurn();
}

void Game5::OnEnable() {
  // The first enabling comes before Start has set up a game, so there is nothing to resume yet.
  if (started_) Resume();
}

void Game5::Resume() {
  // A routine that is still running must not be doubled, or the bot could move twice in one turn.
  if (IsRoutineRunning(routine_)) return;
  switch (pending_) {
    case Pending::None: break;
    case Pending::BotTurn: routine_ = StartRoutineIfActive(IEBotTurn()); break;
    case Pending::Reset: routine_ = StartRoutineIfActive(IEReset()); break;
    case Pending::NextLevel: routine_ = StartRoutineIfActive(IELoadNextLevel()); break;
  }
}

void Game5::playerScore(int v) {
  playerScore_ = v;
  if (engine::ui::Text* t = playerScoreText.Get()) t->SetText(std::to_string(v));
}

void Game5::botScore(int v) {
  botScore_ = v;
  if (engine::ui::Text* t = botScoreText.Get()) t->SetText(std::to_string(v));
}

int Game5::At(int x, int y) const {
  // Off the board reads as 0, the same as an empty cell, so a caller that needs to tell them apart
  // has to test the bounds itself, as CheckTile does.
  if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) return 0;
  // On a board of 4, cell (2, 1) is at index 9. The stride is boardSize, so the grid has to be
  // rebuilt whenever that changes.
  return array_[static_cast<size_t>(x * boardSize + y)];
}

void Game5::Set(int x, int y, int value) {
  if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) return;
  array_[static_cast<size_t>(x * boardSize + y)] = value;
}

void Game5::NewGrid(int size) { array_.assign(static_cast<size_t>(size * size), 0); }

TTBox* Game5::BoxAt(int x, int y) const { return board ? board->At(x, y) : nullptr; }

void Game5::RandomFirstTurn() {
  isFirstRound = true;
  if (gameObject().world().random().Range(0, 2) == 1) {
    isPlayerTurn = true;
    return;
  }
  isPlayerTurn = false;
  // Noted before the start is attempted, because the routine starts only on an active object;
  // otherwise Resume picks it up from here.
  pending_ = Pending::BotTurn;
  routine_ = StartRoutineIfActive(IEBotTurn());
}

void Game5::PlayerTurn(TTBox& box) {
  const int x = box.xIndex, y = box.yIndex;
  box.SetO();
  Set(x, y, 1);
  box.SetActiveBoxCollider(false);
  // Tested before the full board, so a line completed on the last free cell counts as a win and
  // not as a draw.
  if (CheckTile(x, y, kWinTest)) {
    playerScore(playerScore_ + 1);
    engine::Log().info("tictactoe: the player wins level {}", currentLevel);
    pending_ = Pending::NextLevel;
    routine_ = StartRoutineIfActive(IELoadNextLevel());
    InteractableObject::SendMissionMessage(QuestText::kTicTacToeWon);
    return;
  }
  if (CheckEndGame()) {
    pending_ = Pending::Reset;
    routine_ = StartRoutineIfActive(IEReset());
    return;
  }
  lastPlayerPlay = {x, y};
  isPlayerTurn = false;
  pending_ = Pending::BotTurn;
  routine_ = StartRoutineIfActive(IEBotTurn());
}

// Tells whether a mark of the given value at (x, y) makes a line. That cell itself is never
// compared, which lets FindWinning try a move on an empty cell without writing it.
bool Game5::CheckTile(int x, int y, int value) const {
  if (value == kWinTest) value = At(x, y);
  const int n = countToWin;
  if (n != 3 && n != 4) return false;
  const auto onBoard = [this](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < boardSize && cy < boardSize; };
  static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto& d : kDirections) {
    const int dx = d[0], dy = d[1];
    for (int w = 0; w < n; ++w) {
      // Slides a window of n cells so that each position covers (x, y): for n = 3 it begins at
      // steps -2, -1 and 0.
      const int first = w - n + 1;  // steps from (x, y) to the window's first cell
      bool inside = true, holds = true;
      for (int k = 0; k < n && inside; ++k) {
        const int cx = x + dx * (first + k), cy = y + dy * (first + k);
        if (!onBoard(cx, cy))
          inside = false;
        else if ((cx != x || cy != y) && At(cx, cy) != value)
          holds = false;
      }
      if (!inside || !holds) continue;
      // The first full window decides the answer, and it counts only if no opposite mark touches
      // either end. On a board of 4, the row 1 1 1 -1 is no win, while the board's edge does not
      // block; a line of 3 on a board of 3 has no end cells at all.
      const int bx = x + dx * (first - 1), by = y + dy * (first - 1);
      if (onBoard(bx, by) && At(bx, by) == -value) return false;
      const int ax = x + dx * (first + n), ay = y + dy * (first + n);
      if (onBoard(ax, ay) && At(ax, ay) == -value) return false;
      return true;
    }
  }
  return false;
}

std::pair<int, int> Game5::FindWinning(int value) const {
  for (int x = 0; x < boardSize; ++x)
    for (int y = 0; y < boardSize; ++y)
      if (At(x, y) == 0 && CheckTile(x, y, value)) return {x, y};
  return {-1, -1};
}

std::pair<int, int> Game5::CheckLastPlay(int valueCheck) const {
  // The stored cell only shows that the player has moved; the search itself covers the whole
  // board.
  if (lastPlayerPlay.first < 0) return {-1, -1};
  return FindWinning(valueCheck);
}

bool Game5::HasNeighbourMark(int x, int y) const {
  for (int cx = x - 1; cx <= x + 1; ++cx)
    for (int cy = y - 1; cy <= y + 1; ++cy)
      if (At(cx, cy) != 0) return true;
  return false;
}

TTBox* Game5::AIBox(int value, int percent) {
  engine::Random& random = gameObject().world().random();
  if (random.Range(0, 100) <= percent) {
    // Its own winning cell comes first. Only without one does the bot look for the cell that would
    // complete the player's line, by searching with the value negated.
    std::pair<int, int> cell = FindWinning(value);
    if (cell.first < 0) cell = CheckLastPlay(-value);
    if (cell.first >= 0) return BoxAt(cell.first, cell.second);
  }
  // The random neighbour move: the draw repeated until it lands next to a mark is one draw among
  // the empty cells next to a mark (on the first move of a game, among all empty cells).
  std::vector<std::pair<int, int>> empty, nearMark;
  for (int x = 0; x < boardSize; ++x)
    for (int y = 0; y < boardSize; ++y) {
      if (At(x, y) != 0) continue;
      empty.emplace_back(x, y);
      if (HasNeighbourMark(x, y)) nearMark.emplace_back(x, y);
    }
  // A full board has no move to offer; IEBotTurn answers the null with a reset.
  if (empty.empty()) return nullptr;
  const std::vector<std::pair<int, int>>& from = (isFirstRound || nearMark.empty()) ? empty : nearMark;
  isFirstRound = false;
  const auto& [x, y] = from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
  return BoxAt(x, y);
}

bool Game5::CheckEndGame() const {
  return std::none_of(array_.begin(), array_.end(), [](int v) { return v == 0; });
}

engine::Routine Game5::IEBotTurn() {
  co_await engine::Seconds{gameObject().world().random().Range(0.25f, 0.5f)};
  TTBox* box = AIBox(-1, 70);
  if (!box) {
    engine::Log().error("tictactoe: the bot found no cell on a board with no empty cell left");
    pending_ = Pending::Reset;
    routine_ = StartRoutineIfActive(IEReset());
    co_return;
  }
  const int x = box->xIndex, y = box->yIndex;
  box->SetX();
  Set(x, y, -1);
  box->SetActiveBoxCollider(false);
  if (CheckTile(x, y, kWinTest)) {
    botScore(botScore_ + 1);
    engine::Log().info("tictactoe: the bot wins level {}", currentLevel);
    pending_ = Pending::Reset;
    routine_ = StartRoutineIfActive(IEReset());
    co_return;
  }
  if (CheckEndGame()) {
    pending_ = Pending::Reset;
    routine_ = StartRoutineIfActive(IEReset());
    co_return;
  }
  co_await engine::Seconds{0.5};
  pending_ = Pending::None;
  isPlayerTurn = true;
}

engine::Routine Game5::IEReset() {
  isPlaying = false;
  PlayTicTacToeSound(StringConst::SOUND_TTT_WIN);
  co_await engine::Seconds{1.0};
  // Cleared before RandomFirstTurn, which may note a bot turn; clearing afterwards would erase it.
  pending_ = Pending::None;
  // Boxes and grid are emptied together, with level and size unchanged, so the same level is
  // played again.
  board->Reset();
  NewGrid(boardSize);
  isPlaying = true;
  RandomFirstTurn();
}

engine::Routine Game5::IELoadNextLevel() {
  isPlaying = false;
  PlayTicTacToeSound(StringConst::SOUND_TTT_WIN);
  co_await engine::Seconds{1.0};
  pending_ = Pending::None;
  ++currentLevel;
  // The new size has to be set before NewGrid and InitBoard, so that the grid, its stride and the
  // boxes all agree. Going from level 2 to 3 turns 9 cells into 16.
  boardSize = BoardSizeOf(currentLevel);
  countToWin = CountToWinOf(currentLevel);
  board->Clear();
  NewGrid(boardSize);
  board->InitBoard(boardSize);
  engine::Log().info("tictactoe: level {}, {} cells a side, {} in a line", currentLevel, boardSize, countToWin);
  isPlaying = true;
  RandomFirstTurn();
}

}  // namespace game
