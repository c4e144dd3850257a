// The trainings and the table as the game scene ships them: the boxing bands and what a series
// pays, the piano's pay by the share tapped, the fishing bar frame by frame, the jigsaw's match
// and its new picture, the gloves' countdown across a disable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/prefs.hpp"
#include "game/minigames/boxing/popup_boxing.hpp"
#include "game/minigames/fishing/popup_fishing.hpp"
#include "game/minigames/jigsaw/jigsaw.hpp"
#include "game/minigames/piano/popup_piano.hpp"
#include "game/props/economy/gloves.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::Prefs;

// Base fixture for these tests: each one loads the Game scene afresh and reaches the popups
// through the UI manager. Loading happens in SetUp and not in the constructor because the ASSERT
// macros return from the function they stand in, which a constructor does not allow.
class TrainingsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  TrainingsTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    // Two frames run before the manager is fetched, so the tests start from a scene that has
    // already been stepped.
    StepFrames(2);
    ui = game::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // At the highest ranks the experience only accumulates: no rank-up takes any of it.
    Prefs::SAVE_DAME(5);
    Prefs::SAVE_IQ(5);
    Prefs::SAVE_MAX_HP(5);
  }
  game::UIManager* ui = nullptr;
};

TEST_F(TrainingsTest, TheFirstBandThatHoldsTheMarkerDecidesBoundsIncluded) {
  struct Case {
    float x, force, points;
  };
  // The bands are nested: 358 to 414 lies within 287 to 485, which lies within 166 to 605. The
  // narrowest must therefore win. 386 is inside all three and has to give force 5, while 357.9
  // just misses the inner band and gives 3.
  const Case cases[] = {{358, 5, 1.0f}, {386, 5, 1.0f}, {414, 5, 1.0f}, {357.9f, 3, 0.6f},
                        {287, 3, 0.6f}, {485, 3, 0.6f}, {166, 1, 0.3f}, {605, 1, 0.3f},
                        {165.9f, 0, 0}, {605.1f, 0, 0}, {0, 0, 0},      {745, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const game::PopupBoxing::Band band = game::PopupBoxing::BandOf(c.x);
    EXPECT_EQ(band.force, c.force);
    EXPECT_FLOAT_EQ(band.points, c.points);
  }
}

TEST_F(TrainingsTest, ABoxingSeriesPaysByItsPointsAndASeriesOfNoPointsPaysNothingAndFails) {
  game::PopupBoxing* popup = ui->popupBoxing.Get();
  ASSERT_NE(popup, nullptr);
  struct Case {
    const char* name;
    float x[3];  // where each punch stops the marker
    int pay;
    const char* event;
  };
  // Points add up over the three punches before they are turned into pay. The outer band three
  // times is 3 × 0.3 = 0.9 and pays 1; inner, middle and outer make 1.0 + 0.6 + 0.3 = 1.9 and
  // still pay 1; three inner hits make 3.0 and pay 2.
  const Case cases[] = {
      {"no points", {0, 700, 100}, 0, "TRAINING_Boxing_FAIL"},
      {"outer band three times", {170, 600, 170}, 1, "TRAINING_Boxing_SUCCESS"},
      {"inner, middle, outer", {386, 300, 170}, 1, "TRAINING_Boxing_SUCCESS"},
      {"inner band three times", {358, 386, 414}, 2, "TRAINING_Boxing_SUCCESS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Experience and event counts carry over from one case to the next, so both are read before
    // the series and only the difference is checked.
    const int before = Prefs::SAVE_BOXING_XP();
    const size_t events = AnalyticsCount(c.event);
    ui->ToggleUI(game::UIType::Boxing, true);
    StepFrames(2);
    for (float x : c.x) {
      // The marker is placed by hand just before the tap, so the result depends on the listed
      // position and not on the timing of its run.
      popup->runObject->SetAnchoredPosition({x, 0.f});
      popup->OnShootButtonClick();
      popup->OnShootButtonClick();  // a second tap during the pause changes nothing
      // The wait outlasts the pause after a punch; without it the next position's tap would be
      // ignored like the second tap above.
      StepSeconds(2.1);
    }
    // Six taps were made, but only three may count as punches.
    EXPECT_EQ(popup->currentBoxingCount, 3);
    EXPECT_EQ(Prefs::SAVE_BOXING_XP() - before, c.pay);
    EXPECT_EQ(AnalyticsCount(c.event), events + 1);
    ui->ToggleUI(game::UIType::Boxing, false);
    StepFrames(2);
  }
}

TEST_F(TrainingsTest, ACompletedPianoPlayPaysByTheShareTappedAndAPlayWithNoNoteShownPaysNothing) {
  game::PopupPiano* popup = ui->popupPiano.Get();
  ASSERT_NE(popup, nullptr);
  struct Case {
    int tapped, shown, pay;
    const char* event;
  };
  // Exactly half is not enough: 4 of 8 fails with no pay, 5 of 8 (0.625) pays 1 and a full 8 of 8
  // pays 2. The 0 of 0 row covers a play in which the share would have a zero divisor.
  const Case cases[] = {{0, 0, 0, "TRAINING_Piano_FAIL"},
                        {4, 8, 0, "TRAINING_Piano_FAIL"},
                        {5, 8, 1, "TRAINING_Piano_SUCCESS"},
                        {8, 8, 2, "TRAINING_Piano_SUCCESS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tapped << " of " << c.shown);
    ui->ToggleUI(game::UIType::Piano, true);
    StepFrames(2);
    const int before = Prefs::SAVE_PIANO_XP();
    const size_t events = AnalyticsCount(c.event);
    // The counters are written after the popup has opened and run two frames, so they replace
    // whatever opening left in them and no song has to be played.
    popup->point = c.tapped;
    popup->totalNote = c.shown;
    popup->OnClose(true);
    EXPECT_EQ(Prefs::SAVE_PIANO_XP() - before, c.pay);
    EXPECT_EQ(AnalyticsCount(c.event), events + 1);
    StepFrames(2);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "the play's end closes the popup";
  }
}

TEST_F(TrainingsTest, TheFishingBarRisesEverySecondFrameWhileHeldAndFallsToZeroAndSevenSecondsInsideLand) {
  constexpr float v = 300.f, dt = 0.02f, top = 724.f;
  // Both variables carry the bar's state from call to call, so the checks below form one
  // continuous run and their order matters.
  float current = 0.f, target = 0.f;
  // Held from rest: the shown height grows by 2·v·dt on every second frame.
  const float held[] = {12, 12, 24, 24, 36};
  for (float expected : held) EXPECT_FLOAT_EQ(game::PopupFishing::MoveBar(current, target, true, v, dt, top), expected);
  // Released with a rise pending: it is taken back, then the bar falls by v·dt a frame.
  EXPECT_FLOAT_EQ(game::PopupFishing::MoveBar(current, target, false, v, dt, top), 30.f);
  // One falling frame takes 300 × 0.02 = 6, so the bar goes from 36 to 30 on release and to 24
  // here.
  EXPECT_FLOAT_EQ(game::PopupFishing::MoveBar(current, target, false, v, dt, top), 24.f);
  // Ten more frames would take 60 from the remaining 24, which forces the lower bound to act.
  for (int i = 0; i < 10; ++i) game::PopupFishing::MoveBar(current, target, false, v, dt, top);
  EXPECT_FLOAT_EQ(current, 0.f) << "not below 0";
  // Held long enough, it stays at the top.
  for (int i = 0; i < 300; ++i) game::PopupFishing::MoveBar(current, target, true, v, dt, top);
  // Rising 12 every second frame, the bar needs about 121 frames to cover 724, so the 300 above
  // leave it well past the point where the upper bound must hold it.
  EXPECT_FLOAT_EQ(game::PopupFishing::MoveBar(current, target, true, v, dt, top), top);

  // Three stays of 2.5 s inside the zone: splashes at 3 s and 6 s, landed during the third.
  game::PopupFishing* popup = ui->popupFishing.Get();
  ASSERT_NE(popup, nullptr);
  // Both times are cleared together so that the splashes and the landing are measured from zero.
  popup->currentHookFishTime = popup->lastHookFishTime = 0.f;
  std::vector<float> splashes;
  float landedAt = -1.f;
  // A stay is 125 frames of 0.02 s, or 2.5 s. The time adds up across stays: the 3 s splash falls
  // in the second, the 6 s splash and the 7 s landing in the third. A landing makes landedAt
  // non-negative, which ends both loops.
  for (int stay = 0; stay < 3 && landedAt < 0.f; ++stay)
    for (int frame = 0; frame < 125 && landedAt < 0.f; ++frame) {
      const game::PopupFishing::InsideStep step = popup->AddInside(dt);
      if (step.splash) splashes.push_back(popup->currentHookFishTime);
      if (step.landed) landedAt = popup->currentHookFishTime;
    }
  ASSERT_EQ(splashes.size(), 2u);
  // The tolerance is one frame, since a threshold can only be noticed on a frame step.
  EXPECT_NEAR(splashes[0], 3.f, dt);
  EXPECT_NEAR(splashes[1], 6.f, dt);
  EXPECT_NEAR(landedAt, 7.f, dt);
}

// Adds the jigsaw table to the loaded scene, with its pieces switched on and a puzzle set. At
// least two pieces are required because the tests use one as the piece under test and another as
// the obstacle.
class JigsawTest : public TrainingsTest {
 protected:
  void SetUp() override {
    TrainingsTest::SetUp();
    table = test_support::Find<game::Jigsaw>(world);
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->pieceList.size(), 2u);
    table->pieces->SetActive(true);
    table->SetPuzzleMat();
    StepFrames(2);
  }
  game::Jigsaw* table = nullptr;
};

TEST_F(JigsawTest, APieceMatchesWithinItsDistanceOfItsSlotAndOnlyWhileNothingLiesInTheSlot) {
  game::JigsawPiece* piece = table->pieceList[0].Get();
  game::JigsawPiece* other = table->pieceList[1].Get();
  const glm::vec3 slot = piece->truePos->transform().position();
  // The second piece is first moved 0.8 away, so an occupied slot cannot be the cause of a failed
  // match in the table below.
  other->transform().SetPosition(slot + glm::vec3(0.f, 0.f, 0.8f));
  StepFrames(3);
  struct Case {
    glm::vec3 offset;
    bool matches;
  };
  // The distance is measured in all three axes, so the lift uses up part of it: 0.08 sideways
  // fails at a height of 0.12, because √(0.08² + 0.12²) ≈ 0.144, while 0.139 sideways at slot
  // height still matches. The limit lies between 0.139 and 0.14.
  const Case cases[] = {
      {{0.f, 0.12f, 0.f}, true},     // straight above it at the drag's lift
      {{0.07f, 0.12f, 0.f}, true},   // 0.139 off
      {{0.08f, 0.12f, 0.f}, false},  // 0.144 off
      {{0.139f, 0.f, 0.f}, true},   {{0.f, 0.f, 0.14f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
    piece->transform().SetPosition(slot + c.offset);
    StepFrames(2);
    EXPECT_EQ(piece->WouldMatch(), c.matches);
  }
  // Another piece lying in the slot keeps it from matching until it leaves.
  piece->transform().SetPosition(slot + glm::vec3(0.f, 0.12f, 0.f));
  other->transform().SetPosition(slot);
  StepFrames(3);
  // The piece itself is at a matching distance here, so the refusal comes from the occupied slot
  // alone.
  EXPECT_FALSE(piece->truePos->canMatch);
  EXPECT_FALSE(piece->WouldMatch());
  other->transform().SetPosition(slot + glm::vec3(0.f, 0.f, 0.8f));
  StepFrames(3);
  EXPECT_TRUE(piece->WouldMatch());
}

TEST_F(JigsawTest, ANewPictureEndsTheTablesOwnMovesOnlyAndPutsThePiecesWholeIntoTheirSlots) {
  engine::GameObject* elsewhere = world.CreateGameObject("Đồng xu bay");
  // Both tweens last 3 s and only five frames pass before the new picture, so neither can have
  // ended by itself when they are checked.
  engine::tween::Tween coin = engine::tween::MoveX(elsewhere->transform(), 5.f, 3.f);
  game::JigsawPiece* piece = table->pieceList[0].Get();
  engine::tween::Tween slide = engine::tween::MoveX(piece->transform(), 9.f, 3.f);
  StepFrames(5);
  table->LoadPuzzle(0);
  EXPECT_FALSE(slide.IsActive()) << "the table's own moves end";
  EXPECT_TRUE(coin.IsActive()) << "a tween of the rest of the game runs on";
  // No frame is stepped after LoadPuzzle: the pieces must already be in place when it returns,
  // each at the slot with its own index.
  for (size_t i = 0; i < table->pieceList.size(); ++i)
    EXPECT_LT(
        glm::distance(table->pieceList[i]->transform().position(), table->pieceTableList[i]->transform().position()),
        1e-4f);
}

TEST_F(TrainingsTest, TheGlovesCountdownCutOffByADisableResumesOnceFromWhereItStood) {
  game::Gloves* gloves = test_support::Find<game::Gloves>(world);
  ASSERT_NE(gloves, nullptr);
  engine::GameObject& go = gloves->gameObject();
  go.SetActive(true);
  StepFrames(1);
  EXPECT_EQ(gloves->numberOfBulletText->text, "3/3");
  // Using one bullet starts the 90 s refill countdown.
  gloves->numberOfBullet -= 1.f;
  StepFrames(1);
  EXPECT_EQ(gloves->numberOfBulletText->text, "2/3");
  EXPECT_EQ(gloves->refillTimeText->text, "01:30");
  StepSeconds(30.0);
  go.SetActive(false);
  EXPECT_TRUE(gloves->numberOfBullet.item().mustCooldownAfterEnable());
  // 60 s are left at this point, so 100 s would have completed the refill if time counted while
  // disabled.
  StepSeconds(100.0);  // nothing counts while disabled
  go.SetActive(true);
  StepFrames(1);
  EXPECT_EQ(gloves->refillTimeText->text, "01:00");
  EXPECT_FLOAT_EQ(gloves->numberOfBullet, 2.f);
  // Half a second more than the remaining 60 s, enough for the refill to finish.
  StepSeconds(60.5);
  EXPECT_FLOAT_EQ(gloves->numberOfBullet, 3.f);
  EXPECT_EQ(gloves->refillTimeText->text, "");
  // With the gloves full again, another disable and enable must find no countdown left over to
  // resume.
  go.SetActive(false);
  go.SetActive(true);
  StepFrames(1);
  EXPECT_FALSE(gloves->numberOfBullet.item().countingDown()) << "no second resume";
}

}  // namespace
