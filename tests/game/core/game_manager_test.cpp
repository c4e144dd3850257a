#include "engine/store/key_value_store.hpp"
#include "game/core/game_manager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/camera_brain.hpp"
#include "engine/render/screen_transition.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/player_stat.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace {

using game::GameManager;
using game::UIType;

// Local time in a zone seven hours east of UTC while it lives, so that a stamp in UTC shows.
struct EastOfUtc {
  std::optional<std::string> previous;
  EastOfUtc() {
    if (const char* tz = std::getenv("TZ")) previous = tz;
    setenv("TZ", "ICT-7", 1);
    tzset();
  }
  ~EastOfUtc() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
};

class GameManagerTest : public ui_test::UiSceneTest {
 protected:
  GameManagerTest() {
    MakeUIManager();
    crosshair = MakeRect("Crosshair", nullptr, {16.f, 16.f});
    engine::GameObject* fx = world.CreateGameObject("Transition");
    fx->SetActive(false);
    transition = fx->AddComponent<engine::render::ScreenTransition>();

    engine::GameObject* playerGo = world.CreateGameObject("Player");
    player = playerGo->AddComponent<game::Player>();
    stat = playerGo->AddComponent<game::PlayerStat>();
    player->playerStat = stat;

    engine::GameObject* gmGo = world.CreateGameObject("GameManager");
    entities = gmGo->AddComponent<game::EntityManager>();
    entities->player = player;
    gm = gmGo->AddComponent<GameManager>();
    gm->centerObject = crosshair;
    gm->transitionAnimator = transition;
    gm->entityManager = entities;
    stampedBeforeTheFirstFrame = engine::store::Current().HasKey("Last.Time.Login");
    firstFrameFrom = std::time(nullptr);
    world.Step(ui_test::kFrameDt);
    firstFrameBy = std::time(nullptr);
  }

  // Runs one presentation of the prank opening to its end and says whether it offered the rating.
  bool PrankOffersRating() {
    gm->FadeScreenPrank({}, true);
    Run(4.7);
    const bool offered = ui->popupRate->gameObject().activeSelf();
    ui->ToggleUI(UIType::Rate, false);
    return offered;
  }

  engine::GameObject* crosshair = nullptr;
  engine::render::ScreenTransition* transition = nullptr;
  game::Player* player = nullptr;
  game::PlayerStat* stat = nullptr;
  game::EntityManager* entities = nullptr;
  GameManager* gm = nullptr;
  EastOfUtc zone;
  bool stampedBeforeTheFirstFrame = false;
  std::time_t firstFrameFrom = 0, firstFrameBy = 0;  // the wall clock around the first frame
};

TEST_F(GameManagerTest, PrankOpeningFollowsItsTimeline) {
  std::vector<double> calls;
  const double t0 = now();
  gm->FadeScreenPrank([&] { calls.push_back(now() - t0); }, true);
  // t = 0: crosshair hidden, the lead-in flag up, counted.
  EXPECT_FALSE(crosshair->activeSelf());
  EXPECT_TRUE(gm->IsInPrank);
  EXPECT_EQ(gm->countPrank, 1);

  RunUntil(t0 + 3.58);
  EXPECT_FALSE(transition->gameObject().activeSelf());
  RunUntil(t0 + 3.62);
  EXPECT_TRUE(transition->gameObject().activeSelf());
  EXPECT_TRUE(transition->isPlaying());
  RunUntil(t0 + 4.58);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(gm->IsInPrank);
  RunUntil(t0 + 4.62);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 4.6, 0.021);
  EXPECT_FALSE(transition->gameObject().activeSelf());
  EXPECT_TRUE(crosshair->activeSelf());
  EXPECT_FALSE(gm->IsInPrank);
  EXPECT_EQ(stat->angry(), 5);

  // The closing call: only the transition and the callback, 1 s later.
  const double t1 = now();
  gm->FadeScreenPrank([&] { calls.push_back(now() - t1); }, false);
  EXPECT_FALSE(gm->IsInPrank);
  EXPECT_TRUE(transition->gameObject().activeSelf());
  RunUntil(t1 + 1.04);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[1], 1.0, 0.021);
  EXPECT_EQ(gm->countPrank, 1);
  EXPECT_EQ(stat->angry(), 5);
  EXPECT_TRUE(crosshair->activeSelf());
}

// Two presentations share the one transition: the first one's end does not put away the second's.
TEST_F(GameManagerTest, OverlappingFadesEachPlayToTheirEnd) {
  int calls = 0;
  const double t0 = now();
  gm->FadeScreenPrank([&] { ++calls; }, false);
  RunUntil(t0 + 0.5);
  gm->FadeScreenPrank([&] { ++calls; }, false);
  RunUntil(t0 + 1.06);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(transition->gameObject().activeSelf());
  RunUntil(t0 + 1.56);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(transition->gameObject().activeSelf());
}

TEST_F(GameManagerTest, TwoOpeningsAskedForTogetherRunOneAfterTheOther) {
  std::vector<std::string> calls;
  const double t0 = now();
  gm->FadeScreenPrank([&] { calls.push_back("first"); }, true);
  gm->FadeScreenPrank([&] { calls.push_back("second"); }, true);
  EXPECT_EQ(gm->countPrank, 1);  // the second waits for the first lead-in

  RunUntil(t0 + 4.5);
  EXPECT_EQ(gm->countPrank, 1);
  RunUntil(t0 + 4.66);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_EQ(stat->angry(), 5);
  // The second lead-in has begun where the first ended.
  EXPECT_EQ(gm->countPrank, 2);
  EXPECT_TRUE(gm->IsInPrank);
  EXPECT_FALSE(crosshair->activeSelf());

  RunUntil(t0 + 9.1);
  EXPECT_EQ(calls.size(), 1u);
  RunUntil(t0 + 9.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(stat->angry(), 10);
  EXPECT_FALSE(gm->IsInPrank);
  EXPECT_TRUE(crosshair->activeSelf());
}

TEST_F(GameManagerTest, EveryFifthPrankOffersTheRatingUntilRated) {
  std::vector<int> offeredAt;
  for (int n = 1; n <= 10; ++n)
    if (PrankOffersRating()) offeredAt.push_back(n);
  EXPECT_EQ(offeredAt, (std::vector<int>{5, 10}));

  game::Prefs::SAVE_RATE(true);
  for (int n = 11; n <= 15; ++n) EXPECT_FALSE(PrankOffersRating()) << n;
  game::Prefs::SAVE_RATE(false);
}

TEST_F(GameManagerTest, RatingOfferedInTheLeadInShowsOnceTheFlagIsDown) {
  gm->countPrank = 4;
  ui->ToggleUI(UIType::Revive, true);  // a popup already on screen: the rating waits behind it
  gm->FadeScreenPrank({}, true);
  Run(4.7);
  EXPECT_EQ(ui->toggleUIBase.size(), 1u);
  ui->ToggleUI(UIType::Revive, false);
  Run(0.56);
  EXPECT_TRUE(ui->popupRate->gameObject().activeSelf());
}

TEST_F(GameManagerTest, PrankCameraCutsThenBlendsAgainFromTheNextFrame) {
  entities->player = nullptr;  // the player's side of the cut is its own test below
  engine::GameObject* camGo = world.CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<engine::render::Camera>();
  auto* brain = camGo->AddComponent<engine::render::CameraBrain>();
  engine::GameObject* prankCam = world.CreateGameObject("PrankCamera");
  prankCam->SetActive(false);
  prankCam->AddComponent<engine::render::VirtualCamera>();

  gm->SetActiveCameraFollow(prankCam, true);
  EXPECT_EQ(gm->cameraBrain(), brain);
  EXPECT_FLOAT_EQ(brain->defaultBlend, 0.f);
  EXPECT_TRUE(prankCam->activeSelf());
  EXPECT_FALSE(gamePlay->gameObject().activeSelf());
  EXPECT_FALSE(topUI->settingButton->gameObject().activeSelf());
  world.Step(ui_test::kFrameDt);
  EXPECT_FLOAT_EQ(brain->defaultBlend, 1.f);

  gm->SetActiveCameraFollow(prankCam, false);
  EXPECT_FALSE(prankCam->activeSelf());
  EXPECT_TRUE(gamePlay->gameObject().activeSelf());
  EXPECT_TRUE(topUI->settingButton->gameObject().activeSelf());
}

// The cut switches the player's input off for real: the switch is not built yet and says so.
TEST_F(GameManagerTest, PrankCameraCutSwitchesThePlayersInputAndBodyOffAndBackOn) {
  auto* movement = player->gameObject().AddComponent<game::PlayerMovement>();
  player->playerMovement = movement;
  engine::GameObject* body = world.CreateGameObject("Model", &player->transform());
  player->renderableObject = body;
  engine::GameObject* prankCam = world.CreateGameObject("PrankCamera");
  prankCam->SetActive(false);
  gm->SetActiveCameraFollow(prankCam, true);
  EXPECT_TRUE(prankCam->activeSelf());
  EXPECT_FALSE(movement->CanMove());
  EXPECT_FALSE(body->activeSelf());
  gm->SetActiveCameraFollow(prankCam, false);
  EXPECT_TRUE(movement->CanMove());
  EXPECT_TRUE(body->activeSelf());
}

// Pursuers are paused and stopped through the characters' own operations.
TEST_F(GameManagerTest, EntityManagerReachesThePursuersOperations) {
  auto* pranked = world.CreateGameObject("Bố")->AddComponent<game::NPC>();
  auto* other = world.CreateGameObject("Mẹ")->AddComponent<game::NPC>();
  entities->npcs = {pranked};
  entities->PauseAllChasingNPCExcep(pranked, true);  // the pranked one itself is left alone
  entities->StopAllChasingNPC();                     // nobody chases: nobody is stopped
  entities->npcs = {pranked, other};
  entities->PauseAllChasingNPCExcep(pranked, true);  // a character in its routine is no pursuer
  EXPECT_TRUE(other->gameObject().activeSelf());
  other->currentActivity = game::NPCActivity::ChasePlayer;
  entities->PauseAllChasingNPCExcep(pranked, true);  // a pursuer is hidden
  EXPECT_FALSE(other->gameObject().activeSelf());
  EXPECT_EQ(other->currentActivity, game::NPCActivity::Pause);
  entities->PauseAllChasingNPCExcep(pranked, false);  // and shown again in its pursuit
  EXPECT_TRUE(other->gameObject().activeSelf());
  EXPECT_EQ(other->currentActivity, game::NPCActivity::ChasePlayer);
}

// The login stamp is the local date and time of the first frame, zero-padded.
TEST_F(GameManagerTest, FirstFrameStampsTheLocalDateAndTime) {
  EXPECT_FALSE(stampedBeforeTheFirstFrame);
  const std::string stamp = game::Prefs::SAVE_LAST_TIME_LOGIN();
  ASSERT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << stamp;
  std::tm local{};
  ASSERT_NE(strptime(stamp.c_str(), "%Y-%m-%d %H:%M:%S", &local), nullptr) << stamp;
  local.tm_isdst = -1;
  const std::time_t at = std::mktime(&local);
  EXPECT_GE(at, firstFrameFrom) << stamp;
  EXPECT_LE(at, firstFrameBy) << stamp;
}

}  // namespace
