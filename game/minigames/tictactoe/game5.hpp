#pragma once
// Tic-tac-toe against a bot on the handheld console's screen: the player plays O (+1), the bot X
// (-1). A player win raises the level, which grows the board (level / 3 + 3 cells a side, at most
// kMaxBoardSize) and from level 6 on asks for four in a line; every player win sends
// "Thắng:Tictactoe". Nothing is saved or paid.
#include <utility>
#include <vector>

#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_singleton.hpp"

namespace game {

class TTBoard;
class TTBox;

class Game5 final : public GameSingleton<Game5> {
  LW_COMPONENT(Game5, GameSingleton<Game5>)

 public:
  static constexpr int kWinTest = -99;  // CheckTile's value for "the mark on the board at (x, y)"
  // Cells a side the board stops growing at: every step of a game (the win test of each cell,
  // the bot's two searches) stays below kMaxBoardSize² × 4 × N² cell reads.
  static constexpr int kMaxBoardSize = 8;

  engine::Ref<engine::ui::Text> playerScoreText;  // scene: the player's wins
  engine::Ref<engine::ui::Text> botScoreText;     // scene: the bot's wins
  engine::Ref<TTBoard> board;                     // scene: the board's cells

  int countToWin = 3;  // marks in a line that win: 3 or 4
  int boardSize = 3;   // cells a side
  bool isPlayerTurn = false;
  bool isPlaying = false;  // the board takes moves
  int currentLevel = 0;
  bool isFirstRound = false;                   // the bot's next random move takes any empty cell
  std::pair<int, int> lastPlayerPlay{-1, -1};  // set once the player has handed the turn over

  static void Describe(engine::Fields<Game5>& f);

  void Start() override;
  // Shown again after the board was hidden: a bot move or end pause cut off resumes.
  void OnEnable() override;

  int playerScore() const { return playerScore_; }
  int botScore() const { return botScore_; }
  void playerScore(int v);
  void botScore(int v);

  // The grid, column x first; 0 empty, +1 O, -1 X. Reads off the board are 0.
  int At(int x, int y) const;
  void Set(int x, int y, int value);
  // A new zeroed grid of `size` cells a side; the game's own size is unchanged.
  void NewGrid(int size);

  bool PlayerCanPlay() const { return isPlaying && isPlayerTurn; }
  void PlayerTurn(TTBox& box);
  // Whether a line of `value` through (x, y) wins; kWinTest reads the mark at (x, y). The cell
  // itself is taken as holding `value`. The first window (along x, y, the diagonal, the
  // anti-diagonal, each from the run ending at the cell to the one starting at it) whose other
  // cells all hold `value` decides: an opponent mark just before or just after it blocks it.
  bool CheckTile(int x, int y, int value) const;
  // The bot's cell for `value`: with r in 0..99 drawn, r <= percent searches a winning then a
  // blocking cell; otherwise, or when neither is found, an empty cell next to a mark.
  TTBox* AIBox(int value, int percent);
  std::pair<int, int> CheckLastPlay(int valueCheck) const;
  bool CheckEndGame() const;

  // The level's board: cells a side and marks to win.
  static int BoardSizeOf(int level);
  static int CountToWinOf(int level);

 private:
  engine::Routine IEBotTurn();
  engine::Routine IEReset();
  engine::Routine IELoadNextLevel();
  void RandomFirstTurn();
  std::pair<int, int> FindWinning(int value) const;
  bool HasNeighbourMark(int x, int y) const;
  TTBox* BoxAt(int x, int y) const;
  void Resume();

  enum class Pending { None, BotTurn, Reset, NextLevel };
  std::vector<int> array_;  // [x * boardSize + y]
  int playerScore_ = 0;
  int botScore_ = 0;
  bool started_ = false;
  Pending pending_ = Pending::None;  // the routine running, resumed when cut off by a hide
  engine::RoutineHandle routine_;
};

}  // namespace game
