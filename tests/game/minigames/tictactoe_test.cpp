// The tic-tac-toe rules: the win test on the boards whose first qualifying window decides, the
// level's board, and the bot never taking a line the win test calls blocked.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/minigames/tictactoe/game5.hpp"
#include "tests/support/test_world.hpp"

namespace {

struct Mark {
  int x, y, value;
};

class TicTacToeTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  void SetUp() override { game = world.CreateGameObject("Game5")->AddComponent<game::Game5>(); }
  void Board(int size, int n, const std::vector<Mark>& marks) {
    game->boardSize = size;
    game->countToWin = n;
    game->NewGrid(size);
    for (const Mark& m : marks) game->Set(m.x, m.y, m.value);
  }
  game::Game5* game = nullptr;
};

TEST_F(TicTacToeTest, TheFirstQualifyingWindowDecidesAndAnOpponentMarkAtEitherEndBlocksIt) {
  struct Case {
    const char* name;
    int size, n;
    std::vector<Mark> marks;
    int x, y;  // the cell tested with the mark on it
    bool wins;
  };
  const Case cases[] = {
      {"3x3 row", 3, 3, {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, 2, 1, true},
      {"3x3 column", 3, 3, {{2, 0, 1}, {2, 1, 1}, {2, 2, 1}}, 2, 0, true},
      {"3x3 diagonal", 3, 3, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, 1, 1, true},
      {"3x3 anti-diagonal", 3, 3, {{0, 2, -1}, {1, 1, -1}, {2, 0, -1}}, 0, 2, true},
      {"3x3 two of three", 3, 3, {{0, 0, 1}, {1, 0, 1}, {2, 0, -1}}, 1, 0, false},
      // Along x is examined first and is blocked after its end, so the win along y never counts.
      {"4x4 blocked after, a column also full",
       4,
       3,
       {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 2, -1}, {2, 0, 1}, {2, 1, 1}},
       2,
       2,
       false},
      {"4x4 the same row unblocked", 4, 3, {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {2, 0, 1}, {2, 1, 1}}, 2, 2, true},
      {"4x4 blocked before along x", 4, 3, {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {0, 1, -1}}, 1, 1, false},
      {"4x4 blocked before along y", 4, 3, {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 0, -1}}, 1, 1, false},
      {"4x4 four in a row from an inner cell", 4, 3, {{0, 3, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}}, 1, 3, true},
      {"4x4 four in a row from its end", 4, 3, {{0, 3, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}}, 3, 3, true},
      {"5x5 N=4 three are not enough", 5, 4, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, 2, 2, false},
      {"5x5 N=4 diagonal", 5, 4, {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}}, 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.size, c.n, c.marks);
    EXPECT_EQ(game->CheckTile(c.x, c.y, game::Game5::kWinTest), c.wins);
  }
  // An empty cell is tested as if the mark were on it; any other line length never wins.
  Board(3, 3, {{0, 0, -1}, {1, 0, -1}});
  EXPECT_TRUE(game->CheckTile(2, 0, -1));
  EXPECT_FALSE(game->CheckTile(2, 0, 1));
  game->countToWin = 5;
  EXPECT_FALSE(game->CheckTile(2, 0, -1));
}

TEST_F(TicTacToeTest, TheLevelGivesTheBoardSideAndTheLineLengthAndTheBoardStopsGrowingAtItsBound) {
  struct Case {
    int level, size, n;
  };
  const Case cases[] = {{0, 3, 3}, {2, 3, 3}, {3, 4, 3},  {5, 4, 3},  {6, 5, 4},
                        {8, 5, 4}, {9, 6, 4}, {11, 6, 4}, {15, 8, 4}, {1000, game::Game5::kMaxBoardSize, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(game::Game5::BoardSizeOf(c.level), c.size);
    EXPECT_EQ(game::Game5::CountToWinOf(c.level), c.n);
  }
}

TEST_F(TicTacToeTest, TheBotsSearchesSkipALineTheWinTestCallsBlocked) {
  // X's row (1, 0)-(2, 0) would end at (3, 0), but the O at (0, 0) blocks it before its start;
  // O's open row (1, 2)-(2, 2) is blocked at the first cell in scan order, (0, 2).
  Board(4, 3, {{0, 0, 1}, {1, 0, -1}, {2, 0, -1}, {1, 2, 1}, {2, 2, 1}});
  game->lastPlayerPlay = {2, 2};
  EXPECT_FALSE(game->CheckTile(3, 0, -1));
  EXPECT_EQ(game->CheckLastPlay(1), (std::pair<int, int>{0, 2}));
  // Without the player's first move there is no blocking search.
  game->lastPlayerPlay = {-1, -1};
  EXPECT_EQ(game->CheckLastPlay(1), (std::pair<int, int>{-1, -1}));
}

}  // namespace
