// The trainings, the console's game and the jigsaw table played in the real Game scene from
// scripted input (the hand, close, punch and reel buttons and pointer taps), read back from the
// journal and the saved values.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_frame.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/characters/npc.hpp"
#include "game/core/prefs.hpp"
#include "game/minigames/boxing/popup_boxing.hpp"
#include "game/minigames/fishing/fishing_rod.hpp"
#include "game/minigames/fishing/popup_fishing.hpp"
#include "game/minigames/jigsaw/jigsaw.hpp"
#include "game/minigames/piano/popup_piano.hpp"
#include "game/minigames/tictactoe/game5.hpp"
#include "game/minigames/tictactoe/tt_board.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/seats/piano.hpp"
#include "game/props/seats/sand_bag.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

using game::Prefs;

// Shared fixture for tests that play minigames in the loaded scene. Each test gets its own run,
// faces a prop, presses a named button or taps the screen, and then reads the journal, the popups
// and the saved values. The pointer helpers advance the game themselves, so a test never has to
// step between queuing input and the frame that consumes it.
class MinigamesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the player
    // without checking it again.
    ASSERT_TRUE(run.Start(&error)) << error;
    // The player's games alone: nobody of the household walks into them meanwhile.
    run.w.world.ForEachObject([](engine::GameObject& go) {
      if (go.GetComponent<game::NPC>()) go.SetActive(false);
    });
    ui = game::UIManager::Instance();
    // One second of game time passes with the household already switched off, so a test starts
    // from a scene that has run without them.
    run.Wait(1.0);
  }
  // Only records a failure when nothing is found and still returns null, since a fatal assertion
  // needs a void function. A caller has to assert on the result before using it.
  template <class T>
  T* Shipped() {
    T* found = test_support::Find<T>(run.w.world);
    EXPECT_NE(found, nullptr);
    return found;
  }
  // Stands `distance` m in front of the object and looks at it, `height` m above its base.
  void FaceObject(const engine::Transform& t, float distance, float height) {
    // The spot lies along the object's own forward axis, so the player ends up on the side the
    // prop faces. The height passed in may be negative, to aim below the object's origin. LookAt
    // then runs 80 frames, which gives the crosshair target time to follow the view.
    run.player->TeleportTo(t.position() + t.forward() * distance);
    run.Step(2);
    run.LookAt(t.position() + glm::vec3(0.f, height, 0.f));
  }
  // A tap of the pointer at a screen point (px from the bottom left).
  void Pointer(engine::input::PointerPhase phase, glm::vec2 screen) {
    // Queues one input frame and steps once, so a press and its release land in different frames.
    // Callers count y from the bottom and the frame counts it from the top: if the frame were 1080
    // high, y = 100 would go in as 980.
    engine::input::InputFrame f;
    const glm::vec2 window(screen.x, f.screenSize.y - screen.y);
    f.pointers.push_back({0, phase, window});
    f.mousePosition = window;
    // The button stays down for Move as well as Down, so a run of moves reads as one unbroken
    // drag.
    f.mouseLeft = phase != engine::input::PointerPhase::Up;
    run.input->QueueFrame(std::move(f));
    run.Step();
  }
  void TapScreen(glm::vec2 screen) {
    Pointer(engine::input::PointerPhase::Down, screen);
    Pointer(engine::input::PointerPhase::Up, screen);
  }
  // Takes x and y as pixels without any projection, so it suits interface objects. The jigsaw
  // pieces lie in the world and go through the camera instead.
  static glm::vec2 ScreenOf(engine::Transform& t) {
    auto* rect = t.gameObject().GetComponent<engine::ui::RectTransform>();
    const glm::vec3 p = rect ? rect->position() : t.position();
    return {p.x, p.y};
  }
  // Steps until the popup shows, at most `limit` s; when it did, or -1.
  double StepUntilShown(game::UIType type, double limit) {
    // The popup is looked at once more after the limit, so one that opens in the last frame still
    // counts. The -1 lets a caller test success with a plain "greater than 0".
    const double until = run.now() + limit;
    while (run.now() < until && !Shown(type)) run.Step();
    return Shown(type) ? run.now() : -1;
  }
  // A panel that doesn't exist counts as hidden, and so does one whose parent is inactive.
  bool Shown(game::UIType type) {
    game::BasePanel* panel = ui->PanelOf(type);
    return panel && panel->gameObject().activeInHierarchy();
  }

  e2e::InputRun run;
  game::UIManager* ui = nullptr;
};

TEST_F(MinigamesRunTest, ThePianoPlaysFifteenSecondsOfTappedNotesThenPaysAndShowsTheIntellectCard) {
  game::Piano* piano = Shipped<game::Piano>();
  ASSERT_NE(piano, nullptr);
  FaceObject(piano->transform(), 1.7f, 0.8f);
  ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), piano) << "the piano is under the crosshair";
  // Read before sitting down, so the payout can be checked as a difference whatever the starting
  // value.
  const int xp = Prefs::SAVE_PIANO_XP();
  run.Tap("hand");
  ASSERT_GT(run.StepUntilLine("player: sits down", 3.0), 0);
  // The moment the popup shows is the zero point for the play time and the lower bound for the
  // later journal searches.
  const double sat = StepUntilShown(game::UIType::Piano, 2.0);
  ASSERT_GT(sat, 0);
  EXPECT_TRUE(piano->InUse);
  // Every note that comes up is tapped.
  int tapped = 0;
  // The piano normally ends this loop itself; the extra second only bounds it if the playing never
  // stops.
  while (run.now() < sat + game::Piano::kPlaySeconds + 1.0 && piano->isPlaying()) {
    // At most one note is tapped per pass. The tap steps the world two frames, so the list is
    // fetched again afterwards instead of being walked further. Notes with a scale of 0.9 or less
    // are left for a later pass.
    for (game::PianoNote* note : run.w.world.FindObjectsOfType<game::PianoNote>())
      if (!note->IsBroken && note->transform().localScale().x > 0.9f) {
        TapScreen(ScreenOf(note->transform()));
        ++tapped;
        break;
      }
    run.Step();
  }
  run.Wait(1.5);
  game::PopupPiano* popup = ui->popupPiano.Get();
  EXPECT_GE(popup->totalNote, 6);
  EXPECT_EQ(popup->point, popup->totalNote) << "every note tapped";
  // Equal counts mean that no tap was wasted and no note was tapped twice.
  EXPECT_EQ(tapped, popup->point);
  const double left = run.First("quest: Rời khỏi:Bàn Piano", sat);
  const double played = run.First("quest: Play:Piano", sat);
  // A line that was never journaled gives -1, which puts the difference far outside the tolerance,
  // so this also proves that the leave was logged.
  EXPECT_NEAR(left - sat, game::Piano::kPlaySeconds, 1.0);
  EXPECT_GE(played, left) << "the leave first, then the play";
  EXPECT_FALSE(run.player->IsSitting);
  EXPECT_FALSE(piano->InUse);
  EXPECT_FALSE(Shown(game::UIType::Piano));
  // 2 for every note, which the rank-up takes as rank 1's requirement, or the progress card.
  const bool rankUp = Prefs::SAVE_IQ() == 1;
  // Unless the rank has become 1, the experience must be exactly 2 higher. After a rank-up the old
  // total is no use for comparison.
  EXPECT_TRUE(rankUp || Prefs::SAVE_PIANO_XP() == xp + 2);
  run.Wait(1.0);
  EXPECT_TRUE(Shown(rankUp ? game::UIType::IntellectSkill : game::UIType::CompleteMinigame));
}

TEST_F(MinigamesRunTest, ThreePunchesInTheMiddleOfTheSweepAtTheSandBagPayTwoAndStandThePlayerUp) {
  Prefs::SAVE_DAME(5);  // the last rank: the experience accumulates
  game::SandBag* bag = Shipped<game::SandBag>();
  ASSERT_NE(bag, nullptr);
  FaceObject(bag->transform(), 1.4f, -0.2f);
  ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), bag) << "the sand bag is under the crosshair";
  const int xp = Prefs::SAVE_BOXING_XP();
  run.Tap("hand");
  ASSERT_GT(run.StepUntilLine("player: sits down", 3.0), 0);
  ASSERT_GT(StepUntilShown(game::UIType::Boxing, 2.0), 0);
  game::PopupBoxing* popup = ui->popupBoxing.Get();
  for (int punch = 1; punch <= 3; ++punch) {
    SCOPED_TRACE(punch);
    // The punch goes when the marker sweeps through the inner band.
    const double until = run.now() + 4.0;
    // The tap waits for the marker to be less than 14 units from 386, so between 372 and 400, and
    // for the turn to be open. The four seconds bound a sweep that never gets there.
    while (run.now() < until && !(popup->inTurn && std::abs(popup->runObject->anchoredPosition().x - 386.f) < 14.f))
      run.Step();
    ASSERT_TRUE(popup->inTurn);
    run.Tap("punch");
    EXPECT_EQ(popup->currentBoxingCount, punch);
    run.Wait(0.5);
  }
  // The result is ignored on purpose: this only gives the series time to end, and the checks below
  // decide.
  run.StepUntilLine("quest: Play:Boxing", 3.0);
  EXPECT_GT(run.First("boxing: a series of 3 points pays 2"), 0);
  EXPECT_EQ(Prefs::SAVE_BOXING_XP(), xp + 2);
  run.Wait(1.0);
  EXPECT_FALSE(run.player->IsSitting);
  EXPECT_FALSE(bag->InUse);
  EXPECT_FALSE(Shown(game::UIType::Boxing));
}

// Adds the way to the water's edge that both fishing tests share: sit down with the rod, then wait
// for the bite. The time of the bite is kept because the landing and the escape are both measured
// from it.
class FishingRunTest : public MinigamesRunTest {
 protected:
  void SitWithTheRod() {
    item = Shipped<game::FishingRodItem>();
    ASSERT_NE(item, nullptr);
    FaceObject(item->transform(), 1.0f, 0.0f);
    ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), item) << "the rod is under the crosshair";
    run.Tap("hand");
    ASSERT_GT(run.StepUntilLine("player: sits down", 4.0), 0);
    bite = run.StepUntilLine("fishing: a fish bites", 7.0);
    ASSERT_GT(bite, 0);
    popup = ui->popupFishing.Get();
  }
  game::FishingRodItem* item = nullptr;
  game::PopupFishing* popup = nullptr;
  double bite = -1;
};

TEST_F(FishingRunTest, HoldingTheBarInTheZoneLandsAFish) {
  const int xp = Prefs::SAVE_FISHING_XP();
  SitWithTheRod();
  // The reel is held while the bar's top is below the zone's middle, let go above it.
  bool held = false;
  // Ends on the landing line or 20 s after the bite, whichever comes first.
  while (run.now() < bite + 20.0 && run.First("quest: Play:Fishing", bite) < 0) {
    const bool below = popup->topObject->anchoredPosition().y < popup->runObject->anchoredPosition().y;
    // Input is sent only when the wanted state changes, so the button is pressed once and stays
    // down over many frames. The flag has to mirror the button for this to work.
    if (below != held) {
      if (below)
        run.input->PressButton("reel");
      else
        run.input->ReleaseButton("reel");
      held = below;
    }
    run.Step();
  }
  // The loop can end with the reel still held, so it is let go here in either case.
  run.input->ReleaseButton("reel");
  const double landed = run.First("quest: Play:Fishing", bite);
  ASSERT_GT(landed, 0) << "landed within 20 s of the bite";
  EXPECT_GE(landed - bite, 7.0);
  run.Wait(1.0);
  // First gives -1 for a line that never came, so a negative value means no stop was sent. The
  // second waited above gives a late one time to appear.
  EXPECT_LT(run.First("quest: Stop:Fishing", bite), 0) << "a landed fish sends no stop";
  EXPECT_TRUE(Prefs::SAVE_FISHING_XP() == xp + 1 || Prefs::SAVE_MAX_HP() == 1);
  EXPECT_FALSE(run.player->IsSitting);
  EXPECT_FALSE(Shown(game::UIType::Fishing));
  EXPECT_FALSE(item->OnHand) << "the rod is put down";
}

TEST_F(FishingRunTest, AFishNeverReeledInEscapesTwentySecondsAfterTheBite) {
  const int xp = Prefs::SAVE_FISHING_XP();
  SitWithTheRod();
  // The limit is longer than the escape time, so a late escape is still seen and fails on its
  // timing below.
  const double gone = run.StepUntilLine("fishing: the fish got away", 22.0);
  ASSERT_GT(gone, 0);
  EXPECT_NEAR(gone - bite, game::PopupFishing::kEscapeSeconds, 0.1);
  run.Wait(1.0);
  // The small margin accepts a stop journaled at the same game time as the escape; a missing one
  // gives -1 and fails.
  EXPECT_GT(run.First("quest: Stop:Fishing", bite), gone - 0.01);
  EXPECT_EQ(Prefs::SAVE_FISHING_XP(), xp);
  EXPECT_FALSE(run.player->IsSitting);
}

TEST_F(MinigamesRunTest, TappingTheConsolesCellsWinsAGameOfTicTacToe) {
  // The popup is opened directly, so this test needs no walk to the console and no sitting down.
  ui->ToggleUI(game::UIType::TicTacToe, true);
  run.Step(3);
  game::Game5* game = game::Game5::Instance();
  ASSERT_TRUE(game && Shown(game::UIType::TicTacToe));
  // Chooses a free cell: first one that wins for 1, then one that would win for -1, which blocks
  // it, then the centre, the corners and the edges. With nothing to win or block and the centre
  // taken, it answers (0, 0). When no listed cell is free it answers (-1, -1).
  auto pick = [game]() -> std::pair<int, int> {
    const int n = game->boardSize;
    for (const int value : {1, -1})  // a winning cell, else the bot's
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
          if (game->At(x, y) == 0 && game->CheckTile(x, y, value)) return {x, y};
    const std::pair<int, int> order[] = {{1, 1}, {0, 0}, {2, 2}, {0, 2}, {2, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 1}};
    for (const auto& c : order)
      if (game->At(c.first, c.second) == 0) return c;
    return {-1, -1};
  };
  // Runs until the player scores, not until a board is full, so a drawn or lost round doesn't end
  // it. The 240 s count from the start of the run, not from the opening of the popup.
  while (run.now() < 240.0 && game->playerScore() == 0) {
    if (game->PlayerCanPlay()) {
      const auto [x, y] = pick();
      if (game::TTBox* box = game->board->At(x, y)) TapScreen(ScreenOf(box->transform()));
    }
    run.Step();
  }
  EXPECT_EQ(game->playerScore(), 1);
  EXPECT_GT(run.First("quest: Thắng:Tictactoe"), 0);
  run.Wait(1.5);
  EXPECT_EQ(game->currentLevel, 1);
}

TEST_F(MinigamesRunTest, DraggingEveryPieceHomeCompletesAPictureThatPaysAtTheStandUp) {
  game::Jigsaw* table = Shipped<game::Jigsaw>();
  ASSERT_NE(table, nullptr);
  FaceObject(table->transform(), 1.9f, 0.7f);
  ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), table) << "the table is under the crosshair";
  const int money = Prefs::SAVE_MONEY(), xp = Prefs::SAVE_XP();
  run.Tap("hand");
  ASSERT_GT(run.StepUntilLine("player: sits down", 3.0), 0);
  run.Wait(2.0);  // whole for 0.5 s, apart in 0.5 s, then on the table
  engine::render::Camera* camera = engine::render::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto screenOf = [camera](glm::vec3 world) {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return glm::vec2(s.x, s.y);
  };
  // The index moves on only when a piece has matched, while every drag counts as a try. A missed
  // piece is therefore dragged again, and the total stays bounded: 9 pieces would allow 18 drags.
  for (size_t i = 0, tries = 0; i < table->pieceList.size() && tries < 2 * table->pieceList.size(); ++tries) {
    SCOPED_TRACE(i);
    game::JigsawPiece* piece = table->pieceList[i].Get();
    Pointer(engine::input::PointerPhase::Down, screenOf(piece->transform().position()));
    ASSERT_TRUE(piece->isMoving) << "the press took the piece at " << piece->transform().position().x << ", "
                                 << piece->transform().position().y << ", " << piece->transform().position().z
                                 << " seen at " << screenOf(piece->transform().position()).x << ", "
                                 << screenOf(piece->transform().position()).y << " camera "
                                 << camera->transform().position().y;
    // The pointer follows the piece's way to its slot, as a player's eye corrects a finger.
    const glm::vec3 slot = piece->truePos->transform().position();
    glm::vec2 to = screenOf(piece->transform().position());
    // Each step aims at most 0.08 m closer, so an offset of 0.2 m is scaled by 0.4. The drag stops
    // within 0.01 m of the slot, or after 60 steps.
    for (int step = 0; step < 60; ++step) {
      glm::vec3 off = slot - piece->transform().position();
      off.y = 0.f;
      if (glm::length(off) < 0.01f) break;
      if (glm::length(off) > 0.08f) off *= 0.08f / glm::length(off);
      const glm::vec3 at = piece->transform().position();
      // Adds the screen distance between two world points instead of jumping to the slot's own
      // pixel. The pointer keeps its place relative to the piece, and since the piece's position
      // is read afresh each step, any lag is corrected.
      to += screenOf(at + off) - screenOf(at);
      Pointer(engine::input::PointerPhase::Move, to);
      // Together with the frame inside Pointer, the piece gets three frames to follow each move
      // before it is measured again.
      run.Step(2);
    }
    Pointer(engine::input::PointerPhase::Up, to);
    if (!piece->isMatched) {  // the pointer reached the screen's edge first: another drag
      run.Wait(1.0);
      continue;
    }
    ++i;
    EXPECT_TRUE(piece->isMatched) << "released over its slot, it goes home; off by "
                                  << glm::distance(piece->transform().position(), slot) << " canMatch "
                                  << piece->truePos->canMatch << " moving " << piece->isMoving << " slot " << slot.x
                                  << "," << slot.y << "," << slot.z << " piece " << piece->transform().position().x
                                  << "," << piece->transform().position().y << "," << piece->transform().position().z;
    run.Wait(1.1);
  }
  // The picture number is put into the text before the waiting starts, so a change of picture
  // during the wait doesn't alter the line looked for.
  EXPECT_GT(run.StepUntilLine(
                "jigsaw: picture " + std::to_string(table->currentPuzzle) + " finished, 1 since sitting down", 2.0),
            0);
  run.Wait(1.5);
  run.Tap("close");
  run.Wait(4.0);  // the coins and the stars fly to the top bar
  EXPECT_GT(run.First("jigsaw: 1 pictures pay 25 money and 3 experience"), 0);
  EXPECT_EQ(Prefs::SAVE_MONEY(), money + 25);
  EXPECT_EQ(Prefs::SAVE_XP(), xp + 3);
  EXPECT_FALSE(run.player->IsSitting);
  EXPECT_FALSE(table->InUse);
}

}  // namespace
