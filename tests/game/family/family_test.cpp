// The characters of the shipped Game scene: their activity tables, the walk (arrival, links,
// doors, a short path), the prank hooks, the clean-up of an interrupted activity, Father's fire
// list and the parents' talk; and the overhead canvas.
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/navigation/nav_mesh_obstacle.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/ui/canvas.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/core/billboard_2d.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/family/father.hpp"
#include "game/family/grandpa.hpp"
#include "game/family/granny.hpp"
#include "game/family/mother.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/props/house/computer.hpp"
#include "game/props/house/door.hpp"
#include "game/props/house/swing_chair.hpp"
#include "game/props/house/television.hpp"
#include "game/props/seats/sit_pos.hpp"
#include "tests/game/family/prank_timeline.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::NPCActivity;
using A = NPCActivity;

using test_support::Find;

class GameSceneTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  GameSceneTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    father = Find<game::Father>(world);
    mother = Find<game::Mother>(world);
    ASSERT_TRUE(father && mother);
  }
  // Stops a parent's routine where it is, as an interruption does.
  static void Halt(game::NPC& npc) {
    npc.StopAllRoutines();
    npc.SetActiveAgent(false);
    npc.isMoving = false;
  }
  game::Father* father = nullptr;
  game::Mother* mother = nullptr;
};

// ---- Tables ----

TEST_F(GameSceneTest, TheActivityTablesDrawEachRowByItsWeightAndTheReducedTablesArePrefixes) {
  struct Case {
    const char* who;
    game::NPC* npc;
    size_t rows;
    float sum;
    size_t reducedRows;  // 0: none
    float reducedSum;
  };
  const Case cases[] = {
      {"Father", father, 12, 66, 0, 0},
      {"Mother", mother, 12, 66, 10, 56},
      {"Brother", Find<game::Brother>(world), 12, 66, 9, 51},
      {"Grandpa", Find<game::Grandpa>(world), 10, 56, 9, 51},
      {"Granny", Find<game::Granny>(world), 8, 46, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_NE(c.npc, nullptr);
    EXPECT_EQ(c.npc->nPCActivityPickUp.size(), c.rows);
    EXPECT_FLOAT_EQ(c.npc->nPCActivitySelector.SumOfWeights(), c.sum);
    EXPECT_EQ(c.npc->nPCActivityPickUp.front()->activity, A::Idle);
    EXPECT_EQ(c.npc->nPCActivityPickUpWithExcept.size(), c.reducedRows);
    EXPECT_FLOAT_EQ(c.npc->nPCActivitySelectorWithExcept.SumOfWeights(), c.reducedSum);
    for (size_t i = 0; i < c.reducedRows; ++i)
      EXPECT_EQ(c.npc->nPCActivityPickUpWithExcept[i].get(), c.npc->nPCActivityPickUp[i].get())
          << "the same row object";
    // Seeded draws: each row within 1.5 points of weight / sum.
    engine::Random random(42);
    std::map<const game::NPCActivityPickUp*, int> count;
    constexpr int kDraws = 66000;
    for (int i = 0; i < kDraws; ++i) ++count[c.npc->nPCActivitySelector.Draw(random)];
    for (const auto& row : c.npc->nPCActivityPickUp)
      EXPECT_NEAR(count[row.get()] / double(kDraws), row->weight / c.sum, 0.015) << game::ActivityName(row->activity);
  }
  // A weight changed on a shared row changes both draws.
  mother->nPCActivityPickUp[0]->weight = 0;
  EXPECT_FLOAT_EQ(mother->nPCActivitySelectorWithExcept.SumOfWeights(), 41);
}

TEST_F(GameSceneTest, MotherDrawsNoTalkWhileFatherCannotBeCalled) {
  Halt(*father);
  father->SetActivity(A::Sleep);
  ASSERT_TRUE(father->CannotCallToAction());
  for (int i = 0; i < 300; ++i) {
    mother->RandomAction();
    ASSERT_NE(mother->currentActivity, A::Talking1);
    ASSERT_NE(mother->currentActivity, A::Talking2);
  }
}

// ---- The walk ----

TEST_F(GameSceneTest, TheArrivalTestNeedsAMovingRunningAgentAtItsStoppingDistance) {
  Halt(*father);
  Halt(*mother);
  father->SetActivity(A::Ready);  // arrivals in Ready start nothing
  struct Case {
    const char* what;
    bool moving, enabled, stopped;
    bool arrives;
  };
  const Case cases[] = {
      {"walking there", true, true, false, true},
      {"not sent", false, true, false, false},
      {"agent switched off", true, false, false, false},
      {"agent stopped", true, true, true, false},
  };
  const glm::vec3 near = father->transform().position() + glm::vec3(0.3f, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    father->MoveTo(near);
    father->isMoving = c.moving;
    father->agent()->SetEnabled(c.enabled);
    father->agent()->isStopped = c.stopped;
    StepFrames(10);
    EXPECT_EQ(!father->isMoving && c.moving, c.arrives);
    father->agent()->SetEnabled(true);
    father->isMoving = false;
  }
  // Far off, still walking: not there yet.
  father->MoveTo(father->transform().position() + glm::vec3(0, 0, 2.5f));
  StepFrames(2);
  EXPECT_TRUE(father->isMoving);
}

TEST_F(GameSceneTest, AJumpLinkIsCrossedInFourTenthsThenTheArcAndAClimbAtOneAndAHalfMetresASecond) {
  Halt(*mother);
  struct Case {
    const char* what;
    glm::vec3 from, to;
    double expectedSeconds;  // from the start of the crossing to its end
  };
  // The pen jump: 0.4 s, then the 0.73333335 s arc. The roof climb: its length at 1.5 m/s.
  const double climb = glm::distance(glm::vec3(10.9f, 0.f, 2.f), glm::vec3(9.4f, 3.25f, 2.f)) / 1.5;
  const Case cases[] = {
      {"jump into the pen", {17.f, 0.f, 7.f}, {22.f, 0.f, 2.f}, 0.4 + 0.73333335},
      {"climb to the roof", {12.f, 0.f, 2.f}, {7.f, 3.25f, 3.f}, climb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Halt(*father);
    father->SetActivity(A::Ready);
    father->agent()->Warp(c.from);
    father->transform().SetPosition(c.from);
    father->MoveTo(c.to);
    double start = -1, end = -1;
    for (int i = 0; i < 50 * 40 && end < 0; ++i) {
      StepFrames(1);
      const double t = world.time().time;
      if (start < 0 && father->isJumpingOnNavmesh) start = t;
      if (start >= 0 && end < 0 && !father->isJumpingOnNavmesh) end = t;
    }
    ASSERT_GE(start, 0) << "stepped on the link";
    ASSERT_GE(end, 0) << "crossed it";
    EXPECT_NEAR(end - start, c.expectedSeconds, 0.05);
  }
}

TEST_F(GameSceneTest, AWalkingCharacterOpensAClosedDoorOnItsWayAndItsObstacleCarvesWhileOpen) {
  Halt(*mother);
  Halt(*father);
  father->SetActivity(A::Ready);
  auto* door = Find<game::Door>(world, "Cửa phòng tắm");
  ASSERT_TRUE(door && !door->isOpening);
  const glm::vec3 hall{-2.f, 0.05f, -0.6f};
  father->agent()->Warp(hall);
  father->transform().SetPosition(hall);
  father->MoveTo({-2.f, 0.05f, -4.5f});
  StepSeconds(6);
  EXPECT_TRUE(door->isOpening);
  EXPECT_TRUE(door->GetComponent<engine::nav::NavMeshObstacle>()->carving);
  EXPECT_FALSE(father->isMoving) << "went through";
  // An open door is left alone; Use closes it and the carving stops.
  door->Use();
  EXPECT_FALSE(door->GetComponent<engine::nav::NavMeshObstacle>()->carving);
}

TEST_F(GameSceneTest, AnOpenDoorNeverShutsACharacterIn) {
  // The parents' door opens into their room against the strip between the bed's head and the
  // wall; carving its leaf there shut Mother in that strip on a family day.
  Halt(*mother);
  Halt(*father);
  mother->SetActivity(A::Ready);
  auto* navigation = engine::nav::Navigation::Find(world);
  ASSERT_TRUE(navigation);
  const glm::vec3 strip{5.2f, 0.05f, -2.8f}, hall{5.5f, 0.05f, -1.f};
  mother->agent()->Warp(strip);
  mother->transform().SetPosition(strip);
  auto* parents = Find<game::Door>(world, "Cửa phòng bố mẹ");
  auto* kitchen = Find<game::Door>(world, "Cửa nhà bếp");
  ASSERT_TRUE(parents && kitchen && !parents->isOpening && !kitchen->isOpening);
  parents->Use();
  kitchen->Use();
  StepSeconds(1);
  EXPECT_TRUE(parents->GetComponent<engine::nav::NavMeshObstacle>()->carving);
  // The kitchen door's leaf stands in the hall, where a cut closes nothing: it is cut.
  EXPECT_FALSE(navigation->SamplePosition({4.14f, 0.05f, -0.62f}, 0.1f)) << "the kitchen door's leaf is cut out";
  engine::nav::NavMeshPath path;
  navigation->CalculatePath(strip, hall, engine::nav::kAllAreas, path);
  EXPECT_EQ(path.status, engine::nav::PathStatus::Complete);
  mother->MoveTo(hall);
  StepSeconds(10);
  EXPECT_FALSE(mother->isMoving);
  EXPECT_LT(glm::distance(mother->transform().position(), hall), mother->agent()->stoppingDistance + 0.1f);
}

TEST_F(GameSceneTest, ACharacterWalksThroughTheKitchenDoorBothWays) {
  // The kitchen door stands in the hall's north wall; the way through it, kept 0.3 m from the
  // walls, ends on a seam of the navigation tiles at x = 5.2, and walks along that edge stalled
  // at either end of the doorway (the first two starts are where the parents stood still on
  // family days).
  Halt(*mother);
  Halt(*father);
  father->SetActivity(A::Ready);
  struct Case {
    glm::vec3 from, to;
  };
  const glm::vec3 hall{3.5f, 0.05f, -1.f}, kitchen{6.f, 0.05f, 2.5f};
  const Case cases[] = {
      {{5.2f, 0.06f, -0.5f}, {7.2f, 0.05f, 5.9f}},
      {{5.21f, 0.06f, 0.4f}, {7.8f, 0.05f, -4.6f}},
      {{5.2f, 0.06f, 0.4f}, {5.2f, 0.05f, -1.2f}},
      {hall, kitchen},
      {kitchen, hall},
      {hall, kitchen},  // the last with the door open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << ", " << c.from.z);
    father->agent()->Warp(c.from);
    father->transform().SetPosition(c.from);
    father->MoveTo(c.to);
    StepSeconds(10);
    EXPECT_FALSE(father->isMoving) << "still walking at " << father->transform().position().x << ", "
                                   << father->transform().position().z;
    EXPECT_LT(glm::distance(father->transform().position(), c.to), father->agent()->stoppingDistance + 0.1f);
  }
  EXPECT_TRUE(Find<game::Door>(world, "Cửa nhà bếp")->isOpening) << "opened on the way";
}

TEST_F(GameSceneTest, APathThatEndsShortIsNoArrival) {
  // The pen is reached only over its jump link; without that area the path ends at the fence.
  Halt(*mother);
  Halt(*father);
  father->SetActivity(A::Idle);  // an arrival would snap him onto an idle anchor
  const glm::vec3 lawn{16.f, 0.f, 8.f};
  father->agent()->Warp(lawn);
  father->transform().SetPosition(lawn);
  father->agent()->areaMask = ~(1 << engine::nav::kJumpArea);
  std::ostringstream log;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
  engine::Log().sinks().push_back(sink);
  father->MoveTo({22.f, 0.f, 2.f});
  StepSeconds(20);
  engine::Log().sinks().pop_back();
  const std::string lines = log.str();
  const size_t gaveUp = lines.find("Bố cannot reach (22.00, 0.00, 2.00) in Idle");
  EXPECT_NE(gaveUp, std::string::npos) << lines;
  EXPECT_EQ(lines.substr(0, gaveUp).find("arrival Bố: Idle"), std::string::npos) << "no arrival before giving up";
  EXPECT_GT(glm::distance(father->transform().position(), glm::vec3(22.f, 0.f, 2.f)), 2.f) << "never inside the pen";
  // Given up: Father draws again instead of snapping onto the idle anchor across the fence.
  EXPECT_NE(father->currentActivity, A::Ready);
}

// Past the pond the paths turn on a tile seam of the mesh (x = -9.2), by a vertex four polygons
// share: a walk there keeps moving and gets where it goes. Father is walked from the shore to the
// lawn by the pond, and called to the talk in the house from the water after some laps.
TEST_F(GameSceneTest, AWalkFromThePoolPastThePondKeepsMovingToItsEnd) {
  struct Case {
    const char* what;
    double swimSeconds;  // < 0: a plain walk from the shore to the lawn by the pond
  };
  const Case cases[] = {
      {"from the shore to the lawn", -1},
      {"to the talk after 2 s of laps", 2},
      {"to the talk after 8 s of laps", 8},
      {"to the talk after 16 s of laps", 16},
  };
  const glm::vec3 shore{-9.9f, 0.f, 16.4f};  // his first swim anchor, on the pond's edge
  const glm::vec3 lawn{-6.f, 0.f, 12.f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    father = Find<game::Father>(world);
    mother = Find<game::Mother>(world);
    Halt(*father);
    Halt(*mother);
    father->agent()->Warp(shore);
    father->transform().SetPosition(shore);
    std::ostringstream log;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
    engine::Log().sinks().push_back(sink);
    std::function<bool()> there;
    if (c.swimSeconds < 0) {
      father->SetActivity(A::Ready);  // arrivals in Ready start nothing
      father->MoveTo(lawn);
      there = [this] { return !father->isMoving; };
    } else {
      father->SetActivity(A::Swim);
      father->OnReachTarget();  // at the shore: he jumps in and swims his laps
      StepSeconds(c.swimSeconds);
      mother->SetActivity(A::Talking1);
      mother->DoAction();  // she walks to her spot and calls him to his
      ASSERT_EQ(father->currentActivity, A::Talking1);
      there = [this] { return father->isAtTalkingPos; };
    }
    // The longest he walks on the spot: under 5 cm of way in a stretch of frames.
    double still = 0, longestStill = 0;
    glm::vec3 from = father->transform().position();
    bool arrived = false;
    for (double t = 0; t < 30 && !arrived; t += test_support::kFrameDt) {
      StepFrames(1);
      arrived = there();
      const glm::vec3 at = father->transform().position();
      if (!father->isMoving || glm::distance(at, from) > 0.05f) {
        from = at;
        still = 0;
      } else {
        still += test_support::kFrameDt;
        longestStill = std::max(longestStill, still);
      }
    }
    engine::Log().sinks().pop_back();
    EXPECT_TRUE(arrived) << log.str();
    EXPECT_EQ(log.str().find("Bố cannot reach"), std::string::npos) << log.str();
    EXPECT_LT(longestStill, 0.5) << "he walked on the spot for " << longestStill << " s";
  }
}

// ---- Prank hooks ----

TEST_F(GameSceneTest, ThePrankDoneCallbackRunsOnceAndThePrankWalkTakesTwoSteps) {
  int calls = 0;
  father->OnPrankDoneAction = [&] { ++calls; };
  father->InvokePrankDone();
  father->InvokePrankDone();
  EXPECT_EQ(calls, 1);

  father->BeforePrank();
  engine::Transform& anchor = *father->fatherPos()->lookAtTreePos.Get();
  father->PrankAction(anchor, "IEIdle");
  EXPECT_TRUE(father->isMoving) << "first call: walks there";
  EXPECT_TRUE(father->angryAfter);
  father->PrankAction(anchor, "IEIdle");
  EXPECT_FALSE(father->angryAfter) << "second call: placed, routine started";
  EXPECT_EQ(father->transform().position(), anchor.position());
}

TEST_F(GameSceneTest, APrankShowsOnlyTheMemberWithItsHealthBackAndHandsOnlyEquipment) {
  // Its raged form shows (the rage, a resumed pursuer) and the member has no health left.
  engine::GameObject& raged = *world.CreateGameObject("Bố giận");
  auto* form = raged.AddComponent<game::NPC>();
  form->playerAudio = raged.AddComponent<game::PlayerAudio>();
  father->transformedNPC = engine::Ref<game::NPC>(form);
  father->_hpPercent = 0;
  father->SetIsInPrankAction(true);
  EXPECT_TRUE(father->gameObject().activeSelf());
  EXPECT_FALSE(raged.activeSelf()) << "never both forms";
  EXPECT_GT(father->hpPercent(), 0.f) << "the prank's damage must not start the rage again";
  father->SetIsInPrankAction(false);

  // Anything but equipment stays in the player's hand.
  engine::GameObject& cup = *world.CreateGameObject("Tách trà");
  auto* item = cup.AddComponent<game::InteractableObject>();
  bool released = false;
  father->InteractWith(item, {}, {}, [&] { released = true; });
  EXPECT_FALSE(released);
}

// A blow or a blast in the angry pose that closes a prank, before its callback: the prank still
// calls back, once. A blow is refused (the in-prank flag blocks it); a blast, which nothing blocks,
// ends the prank at once.
TEST_F(GameSceneTest, ABlowOrABlastInAPranksClosingPoseStillEndsThePrankOnce) {
  auto* granny = Find<game::Granny>(world);
  ASSERT_TRUE(granny);
  for (game::NPC* other : {static_cast<game::NPC*>(father), static_cast<game::NPC*>(Find<game::Brother>(world)),
                           static_cast<game::NPC*>(Find<game::Grandpa>(world))})
    Halt(*other);
  struct Prank {
    const char* name;
    game::NPC* member;
    std::function<void()> entry;
  };
  const Prank pranks[] = {
      {"the rake", mother, [&] { mother->StepOnRake(); }},
      {"the cassette", mother, [&] { mother->WatchCassette(); }},
      {"the microwave", mother, [&] { mother->UseMicrowaveOven(); }},
      {"the painting", granny, [&] { granny->Painting(); }},
  };
  struct Cut {
    const char* name;
    std::function<void(game::NPC&)> cut;
    bool endsAtOnce;  // the callback comes in the frame of the cut
  };
  const Cut cuts[] = {
      {"a blow",
       [](game::NPC& m) {
         bool taken = true;
         m.Hit(10, taken, false);
         EXPECT_FALSE(taken) << "refused in a prank";
       },
       false},
      {"a blast", [](game::NPC& m) { m.HitByExplosion(m.transform().position() + glm::vec3(1.f, 0.f, 0.f), 10); },
       true},
  };
  for (const Prank& p : pranks) {
    for (const Cut& c : cuts) {
      SCOPED_TRACE(std::string(p.name) + ", " + c.name);
      game::NPC& m = *p.member;
      m.StopAllRoutines();
      m.ResetState();
      m.gameObject().SetActive(true);
      int calls = 0;
      m.OnPrankDoneAction = [&] { ++calls; };
      m.SetIsInPrankAction(true);
      p.entry();
      // The closing pose: the angry reaction after the prank's scene.
      for (int i = 0; i < 50 * 40 && m.currentActivity != A::BeHitted; ++i) StepFrames(1);
      ASSERT_EQ(m.currentActivity, A::BeHitted);
      StepFrames(5);
      ASSERT_EQ(calls, 0) << "the callback is still to come";
      c.cut(m);
      if (c.endsAtOnce) {
        EXPECT_EQ(calls, 1);
      }
      StepSeconds(3);
      EXPECT_EQ(calls, 1);
      m.SetIsInPrankAction(false);
    }
  }
}

// ---- Clean-up of an interrupted activity ----

TEST_F(GameSceneTest, AnInterruptionReleasesWhatTheActivityHolds) {
  Halt(*father);
  Halt(*mother);
  game::SitPos& fatherSofa = *father->sofaChair.Get();
  game::SitPos& motherSofa = *mother->sofaChair.Get();
  game::Toilet& toilet = *father->toilet.Get();
  game::Computer& computer = *father->computer.Get();
  auto* tv = Find<game::Television>(world);
  struct Case {
    const char* what;
    game::NPC* npc;
    NPCActivity activity;
    std::function<void()> hold;
    std::function<bool()> released;
  };
  const Case cases[] = {
      {"Father asleep", father, A::Sleep, [&] { fatherSofa.InUse = true; }, [&] { return !fatherSofa.InUse; }},
      {"Father on the toilet", father, A::HaveShit, [&] { toilet.InUse = true; }, [&] { return !toilet.InUse; }},
      {"Father at the computer", father, A::UseComputer, [&] { computer.UseComputer(true); },
       [&] { return !computer.screenOn(); }},
      {"Father on a swing", father, A::PlaySwing,
       [&] {
         father->currentSwingChair =
             engine::Ref<game::SwingChair>(game::family::SitOnFreeSwing(*father, father->swingChairs));
       },
       [&] { return !father->currentSwingChair.Get() && !father->swingChairs[0].Get()->InUse; }},
      {"Mother before the television", mother, A::WatchTV,
       [&] {
         motherSofa.InUse = true;
         game::Observer::Instance()->Notify(game::ObserverKey::ToggleTivi, game::ToggleTVData{true, 1});
       },
       [&] { return !motherSofa.InUse && tv->channel() == 0; }},
      {"Mother on the toilet", mother, A::HaveShit, [&] { toilet.InUse = true; }, [&] { return !toilet.InUse; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.npc->SetActivity(c.activity);
    c.hold();
    ASSERT_FALSE(c.released());
    c.npc->StopAllRoutines();
    c.npc->ResetState();
    EXPECT_TRUE(c.released());
  }
}

// ---- Voices ----

// Each member's sounds in the reactions the family hands them to, heard from outside: the clip,
// and whether it plays on the member's own positional voice or as a flat one-shot.
TEST_F(GameSceneTest, EachMemberReactsWithItsOwnVoices) {
  struct Heard {
    double t;
    std::string clip;
    bool onVoice;
  };
  std::vector<Heard> heard;
  engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(world);
  const int listener = audio.AddPlayListener([&](const engine::audio::PlayEvent& e) {
    heard.push_back({world.time().time, std::string(e.clip), e.spatial});
  });
  struct Sound {
    const char* clip;
    bool onVoice;
  };
  struct Voices {
    game::NPC* member;
    Sound hit, angry, chase, scream, standUp, knockOut, rage;
  };
  auto* brother = Find<game::Brother>(world);
  auto* grandpa = Find<game::Grandpa>(world);
  auto* granny = Find<game::Granny>(world);
  ASSERT_TRUE(brother && grandpa && granny);
  const Voices table[] = {
      {brother,
       {"Man_Hit", true},
       {"son_scream", false},
       {"son_scream", true},
       {"son_scream", true},
       {"Male_Stand", true},
       {"son_scream", false},
       {"brother_angry", true}},
      {father,
       {"Man_Hit", true},
       {"oldman_angry", false},
       {"oldman_angry", true},
       {"oldman_scream", true},
       {"Male_Stand", true},
       {"oldman_angry", false},
       {"father_rage", true}},
      {mother,
       {"Woman_hit", true},
       {"Angry_Female", false},
       {"woman_angry", true},
       {"wife_scream_1", true},
       {"Female_Stand", true},
       {"wife_scream_1", true},
       {"mother_rage", true}},
      {grandpa,
       {"Man_Hit", true},
       {"oldman_angry", false},
       {"oldman_angry", true},
       {"oldman_scream", true},
       {"Male_Stand", true},
       {"oldman_angry", true},
       {"hulk-roar-sound-effect", true}},
      {granny,
       {"Woman_hit", true},
       {"woman_angry", false},
       {"woman_angry", true},
       {"woman_scream", true},
       {"Female_Stand", true},
       {"woman_angry", true},
       {"mother_rage", true}},
  };
  for (const Voices& row : table)
    for (game::NPC* m :
         {static_cast<game::NPC*>(father), static_cast<game::NPC*>(mother), static_cast<game::NPC*>(brother),
          static_cast<game::NPC*>(grandpa), static_cast<game::NPC*>(granny)})
      if (m != row.member) Halt(*m);
  for (const Voices& row : table) {
    game::NPC& m = *row.member;
    SCOPED_TRACE(m.name());
    struct Occasion {
      const char* what;
      Sound sound;
      std::function<void()> act;
      double within;  // s
    };
    const Occasion occasions[] = {
        {"hit", row.hit,
         [&] {
           bool t;
           m.Hit(1, t, false);
         },
         0.1},
        {"angry", row.angry, [&] { m.StartRoutine(m.IEAngry({})); }, 1.0},
        {"chase", row.chase, [&] { m.ChasePlayer(); }, 7.0},
        {"scream", row.scream, [&] { m.BeFired(); }, 0.1},
        {"stand-up", row.standUp, [&] { m.DoRespawn(false); }, 0.1},
        {"knock-out", row.knockOut, [&] { m.KnockOut(); }, 0.1},
        {"rage", row.rage, [&] { m.Transform(); }, 0.1},
    };
    for (const Occasion& o : occasions) {
      SCOPED_TRACE(o.what);
      for (game::NPC* other :
           {static_cast<game::NPC*>(father), static_cast<game::NPC*>(mother), static_cast<game::NPC*>(brother),
            static_cast<game::NPC*>(grandpa), static_cast<game::NPC*>(granny)})
        if (other != &m) Halt(*other);
      m.StopAllRoutines();
      m.ResetState();
      m.ForceRespawn(true);
      m.SetActiveAgent(false);
      m.isMoving = false;
      m.SetActivity(A::Idle);
      StepFrames(1);
      heard.clear();
      const double t0 = world.time().time;
      o.act();
      StepSeconds(o.within);
      const bool found = std::any_of(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.clip == o.sound.clip && h.onVoice == o.sound.onVoice && h.t - t0 <= o.within + 1e-6;
      });
      std::string all;
      for (const Heard& h : heard) all += h.clip + (h.onVoice ? " (voice) " : " (flat) ");
      EXPECT_TRUE(found) << o.sound.clip << (o.sound.onVoice ? " on the voice" : " flat") << "; heard: " << all;
    }
    m.StopAllRoutines();
    m.ForceRespawn(true);
  }
  audio.RemovePlayListener(listener);
}

// ---- Father's fires and the talk ----

TEST_F(GameSceneTest, AFireNoticeDuringARoutineEndsItFirstSoOneChainRuns) {
  Halt(*mother);
  Halt(*father);
  father->SetActivity(A::Sleep);
  father->StartRoutine(father->IESleep());
  ASSERT_TRUE(father->sofaChair.Get()->InUse);
  engine::GameObject& spot = *world.CreateGameObject("Lửa");
  spot.transform().SetPosition({6.f, 0.05f, 4.f});
  auto* flame = spot.AddComponent<game::FlameOven>();
  auto notify = [&](bool isAdd) {
    game::Observer::Instance()->Notify(game::ObserverKey::TriggerFlameOven, game::FlameOvenData{flame, isAdd});
  };
  notify(true);
  notify(true);
  EXPECT_EQ(father->listFlameOven.size(), 1u) << "listed once";
  EXPECT_EQ(father->currentActivity, A::FireEx);
  EXPECT_FALSE(father->sofaChair.Get()->InUse) << "the sleep ended and let go of the sofa";
  // The sleep's own end (20 s) never comes: he stays on the fire until he reaches it.
  StepSeconds(2);
  EXPECT_EQ(father->currentActivity, A::FireEx);
  // The flame goes out by other means: his target is gone, he re-plans (and, with none left,
  // turns angry: the chase that follows is not part of the game yet).
  father->listFlameOven.clear();
  father->currentFlameOven = {};
  notify(false);
  EXPECT_EQ(father->currentActivity, A::FireEx) << "a notice for a flame he does not know changes nothing";
}

// His firefighting: every flame he is told of is put out in turn, 1.2 s of spray each, and the
// last one out turns him angry and after the player; a flame that goes out by other means leaves
// his list, and only his own target makes him re-plan.
TEST_F(GameSceneTest, FatherPutsOutTheFlamesHeIsToldOfAndTheLastOneOutSendsHimAfterThePlayer) {
  game::ItemPoolManager* fires = game::Spawner::Instance()->firePool.Get();
  ASSERT_TRUE(fires);
  Halt(*mother);
  game::Player* player = father->player.Get();
  player->ToggleCharacterController(false);
  player->SetCanMove(false);
  auto flameAt = [&](glm::vec3 at) {
    auto* flame = dynamic_cast<game::FlameOven*>(fires->GetInstance());
    EXPECT_TRUE(flame);
    flame->transform().SetPosition(at);
    return flame;
  };
  auto notify = [](game::FlameOven* flame, bool isAdd) {
    game::Observer::Instance()->Notify(game::ObserverKey::TriggerFlameOven, game::FlameOvenData{flame, isAdd});
  };
  // Put out by the player: the flame goes and says so.
  auto putOut = [&](game::FlameOven* flame) {
    flame->AddWater(1);
    notify(flame, false);
  };
  struct Case {
    const char* what;
    int flames;
    std::function<void(game::FlameOven* target, game::FlameOven* other)> meanwhile;  // while he walks
    bool retargets;  // he turns to the other flame at once
    int sprays;      // flames he puts out himself
  };
  const Case cases[] = {
      {"he puts out both", 2, {}, false, 2},
      {"his target goes out: he turns to the other", 2, [&](game::FlameOven* t, game::FlameOven*) { putOut(t); }, true,
       1},
      {"the other goes out: he keeps his target", 2, [&](game::FlameOven*, game::FlameOven* o) { putOut(o); }, false,
       1},
      {"the only one goes out: angry at once", 1, [&](game::FlameOven* t, game::FlameOven*) { putOut(t); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Halt(*father);
    father->ResetState();
    father->SetActivity(A::Idle);
    father->agent()->Warp({-9.f, 0.f, 11.f});
    father->transform().SetPosition({-9.f, 0.f, 11.f});
    player->transform().SetPosition({-9.f, 0.f, 20.f});
    test_support::PrankTimeline timeline(world);
    game::FlameOven* a = flameAt({-5.f, 0.05f, 11.f});
    game::FlameOven* b = c.flames > 1 ? flameAt({-13.f, 0.05f, 11.f}) : nullptr;
    notify(a, true);
    if (b) notify(b, true);
    ASSERT_EQ(father->currentActivity, A::FireEx);
    EXPECT_TRUE(father->isMoving);
    game::FlameOven* target = father->currentFlameOven.Get();
    game::FlameOven* other = target == a ? b : a;
    if (c.meanwhile) {
      timeline.Step(10);
      c.meanwhile(target, other);
      EXPECT_EQ(father->currentFlameOven.Get(), c.retargets || c.flames == 1 ? other : target);
    }
    ASSERT_TRUE(timeline.StepUntil("activity Bố: BeHitted -> ChasePlayer", 30)) << timeline.Dump();
    EXPECT_EQ(timeline.Count("sound fire_extinguist_loop"), c.sprays);
    EXPECT_TRUE(timeline.Has("sound oldman_angry"));
    EXPECT_FALSE(a->gameObject().activeSelf());
    if (b) {
      EXPECT_FALSE(b->gameObject().activeSelf());
    }
    EXPECT_TRUE(father->listFlameOven.empty());
  }
}

// Mother waits at her talking spot for Father: the wait ends in the talk when he reaches his,
// and, however he is kept from it, in another activity of hers without a talk.
TEST_F(GameSceneTest, MothersWaitForTheTalkEndsInTheTalkOrWhenFatherCannotCome) {
  struct Case {
    const char* how;
    std::function<void()> keepAway;  // empty: he comes
  };
  const Case cases[] = {
      {"he comes", {}},
      {"a flame calls him",
       [&] {
         game::ItemPoolManager* fires = game::Spawner::Instance()->firePool.Get();
         auto* flame = dynamic_cast<game::FlameOven*>(fires->GetInstance());
         flame->transform().SetPosition(father->transform().position() + glm::vec3(1.f, 0.f, 0.f));
         game::Observer::Instance()->Notify(game::ObserverKey::TriggerFlameOven, game::FlameOvenData{flame, true});
       }},
      {"a prank takes him", [&] { father->SlipBananaPeel(); }},
      {"his walk finds no way", [&] { father->OnHasNoPath(); }},
      {"he rages", [&] { father->AddHP(-father->hpPercent()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Halt(*father);
    Halt(*mother);
    father->ForceRespawn(true);
    father->gameObject().SetActive(true);
    father->listFlameOven.clear();
    father->SetActivity(A::Idle);
    father->agent()->Warp({-9.f, 0.f, 11.f});  // on the lawn, some way from his spot
    father->transform().SetPosition({-9.f, 0.f, 11.f});
    test_support::PrankTimeline timeline(world);
    mother->SetActivity(A::Talking1);
    mother->DoAction();  // she walks to her spot and calls him to his
    ASSERT_EQ(father->currentActivity, A::Talking1);
    mother->OnReachTarget();  // she is at hers first and waits
    timeline.Step(5);
    ASSERT_TRUE(mother->isAtTalkingPos);
    if (!c.keepAway) {
      ASSERT_TRUE(timeline.StepUntil("talk Mẹ: with Bố", 40)) << timeline.Dump();
      timeline.Step(50 * 20 + 2);
      EXPECT_NE(mother->currentActivity, A::Talking1) << "her next activity after 20 s";
      EXPECT_NE(father->currentActivity, A::Talking1) << "his too";
      continue;
    }
    c.keepAway();
    timeline.Step(2);
    EXPECT_NE(mother->currentActivity, A::Talking1);
    EXPECT_NE(mother->currentActivity, A::Talking2) << "drawn from her table without the talks";
    EXPECT_FALSE(mother->isAtTalkingPos);
    timeline.Step(50 * 3);
    EXPECT_FALSE(timeline.Has("talk Mẹ: with Bố"));
  }
}

TEST_F(GameSceneTest, ATalkBrokenOnEitherSideEndsOnBothSides) {
  for (bool breakFather : {true, false}) {
    SCOPED_TRACE(breakFather ? "Father interrupted" : "Mother interrupted");
    Halt(*mother);
    Halt(*father);
    mother->SetActivity(A::Talking1);
    mother->DoAction();  // she walks to her spot and calls him to his
    ASSERT_EQ(father->currentActivity, A::Talking1);
    StepSeconds(1);
    game::NPC& broken = breakFather ? static_cast<game::NPC&>(*father) : *mother;
    game::NPC& partner = breakFather ? static_cast<game::NPC&>(*mother) : *father;
    broken.StopAllRoutines();
    broken.ResetState();
    broken.SetActivity(A::BeHitted);
    StepFrames(1);
    EXPECT_NE(partner.currentActivity, A::Talking1) << "the partner left the talk at the end of the frame";
  }
}

// ---- The overhead canvas ----

TEST_F(GameSceneTest, EveryCharacterCarriesItsOverheadCanvasFacingTheCamera) {
  int characters = 0;
  world.ForEachObject([&](engine::GameObject& go) {
    auto* npc = go.GetComponent<game::NPC>();
    if (!npc) return;
    ++characters;
    SCOPED_TRACE(go.name());
    game::EmojiCanvas* canvas = npc->emojiCanvas.Get();
    ASSERT_TRUE(canvas) << "its canvas is set";
    EXPECT_EQ(canvas->transform().parent(), &go.transform()) << "the canvas rides on the character";
    EXPECT_GT(canvas->transform().localPosition().y, 0.3f) << "above its head";
    EXPECT_TRUE(canvas->GetComponent<game::_2DBillboard>()) << "turned toward the camera";
    auto* root = canvas->gameObject().GetComponentInChildren<engine::ui::Canvas>(true);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->renderMode, engine::ui::RenderMode::WorldSpace);
    for (auto* ref : {&canvas->angryObject, &canvas->happyObject, &canvas->freezeObject, &canvas->redAlertObject,
                      &canvas->barCanvasObject, &canvas->healthBarObject, &canvas->angryBarObject})
      EXPECT_TRUE(ref->Get());
    ASSERT_TRUE(canvas->healthBar.Get() && canvas->angryBar.Get() && canvas->healthPercentText.Get() &&
                canvas->angryPercentText.Get());
    EXPECT_FALSE(canvas->angryObject.Get()->activeSelf()) << "no emoji until one is played";
  });
  EXPECT_GE(characters, 12) << "the family, the pets, the pigs, the robot and the thief";
  // A family member shows its health bar from its first frame; a blow moves the fill and the text.
  StepFrames(1);
  game::EmojiCanvas& canvas = *father->emojiCanvas.Get();
  EXPECT_TRUE(canvas.IsHealthBarActive);
  EXPECT_TRUE(canvas.healthBarObject.Get()->activeSelf());
  EXPECT_FALSE(canvas.angryBarObject.Get()->activeSelf());
  father->SetHpPercent(50.f);
  StepSeconds(0.6);
  EXPECT_NEAR(canvas.healthBar.Get()->fillAmount, 0.5f, 1e-3f);
  EXPECT_EQ(canvas.healthPercentText.Get()->text, "50%");
}

TEST(EmojiCanvasTest, PercentTextsReadAsTheGameWritesNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{97.5f, "97.5"}, {150.f, "150"},           {100.f, "100"}, {0.f, "0"},
                        {50.f, "50"},    {33.333333f, "33.33333"}, {0.25f, "0.25"}};
  for (const Case& c : cases) EXPECT_EQ(game::FormatGameNumber(c.value), c.text) << c.value;
}

TEST(EmojiCanvasTest, ASecondEmojiReplacesTheFirstAndShowsForAFullTwoSeconds) {
  test_support::TestWorld w;
  engine::GameObject& head = *w.world.CreateGameObject("Đầu");
  engine::GameObject& angry = *w.world.CreateGameObject("Giận");
  engine::GameObject& happy = *w.world.CreateGameObject("Vui");
  angry.SetActive(false);
  happy.SetActive(false);
  auto* canvas = head.AddComponent<game::EmojiCanvas>();
  canvas->angryObject = engine::Ref<engine::GameObject>(&angry);
  canvas->happyObject = engine::Ref<engine::GameObject>(&happy);
  canvas->PlayEmoji(game::Emoji::Angry);
  EXPECT_TRUE(angry.activeSelf());
  w.StepSeconds(1);
  canvas->PlayEmoji(game::Emoji::Happy);
  EXPECT_FALSE(angry.activeSelf()) << "replaced at once";
  EXPECT_TRUE(happy.activeSelf());
  w.StepSeconds(1.9);
  EXPECT_TRUE(happy.activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(happy.activeSelf());
}

// ---- The petting placement ----

TEST(PettingPlacementTest, ThePlayerGoesToTheSpotAndBack) {
  test_support::TestWorld w;
  engine::GameObject& body = *w.world.CreateGameObject("Khỉ");
  body.transform().SetPosition({1.f, 0.f, 2.f});
  auto* controller = body.AddComponent<engine::physics::CharacterController>();
  auto* player = body.AddComponent<game::Player>();
  auto* hands = body.AddComponent<game::PlayerInteraction>();
  hands->player = engine::Ref<game::Player>(player);
  player->normalPlayerInteraction = engine::Ref<game::PlayerInteraction>(hands);
  engine::GameObject& spot = *w.world.CreateGameObject("Chỗ vuốt");
  spot.transform().SetPosition({4.f, 0.f, -1.f});
  auto* pet = w.world.CreateGameObject("Thú")->AddComponent<game::NPC>();
  pet->SetEnabled(false);
  pet->player = engine::Ref<game::Player>(player);
  pet->chichDienPos = engine::Ref<engine::Transform>(&spot.transform());
  w.StepFrames(1);

  int called = 0;
  pet->SetPlayerToPos([&] { ++called; });
  EXPECT_FALSE(hands->inputEnable);
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(pet->lastPlayerPos, glm::vec3(1.f, 0.f, 2.f));
  w.StepSeconds(pet->duration + 0.1);
  EXPECT_NEAR(glm::distance(body.transform().position(), spot.transform().position()), 0.f, 1e-4f);
  EXPECT_EQ(called, 1);

  pet->ResetPlayerPos();
  EXPECT_FALSE(controller->enabled()) << "switched on when the way back ends";
  w.StepSeconds(pet->duration + 0.1);
  EXPECT_NEAR(glm::distance(body.transform().position(), glm::vec3(1.f, 0.f, 2.f)), 0.f, 1e-4f);
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(hands->inputEnable);
  EXPECT_EQ(called, 1);
}

}  // namespace

namespace {

// A swim drawn again at the end of the last one reaches its anchor while he is still in the water:
// he swims again instead of standing there until something calls him away.
TEST_F(GameSceneTest, FatherSwimsAgainWhenASwimIsDrawnWhileHeIsStillInTheWater) {
  Halt(*father);
  father->SetActivity(NPCActivity::Swim);
  father->SetIsSwimming(true);
  const glm::vec3 before = father->transform().position();
  father->OnReachTarget();
  StepSeconds(8.0);
  EXPECT_GT(glm::distance(father->transform().position(), before), 1.f) << "he jumps in and swims his laps";
}

}  // namespace

namespace {

// Each member's chase voice repeats every few seconds while it chases the player.
TEST_F(GameSceneTest, EachMemberCallsOutWithItsOwnChaseVoiceWhileItChases) {
  struct Case {
    const char* who;
    const char* voice;
  };
  const Case cases[] = {
      {game::StringConst::BROTHER, "son_scream"}, {game::StringConst::FATHER, "oldman_angry"},
      {game::StringConst::MOTHER, "woman_angry"}, {game::StringConst::GRANDPA, "oldman_angry"},
      {game::StringConst::GRANNY, "woman_angry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    auto* member = Find<game::NPC>(world, c.who);
    ASSERT_NE(member, nullptr);
    // Everyone else stands still, so the only voice is the chaser's; the chaser leaves what it
    // was doing, as a reaction makes it.
    world.ForEachObject([&](engine::GameObject& go) {
      if (auto* npc = go.GetComponent<game::NPC>(); npc && npc != member) Halt(*npc);
    });
    member->StopAllRoutines();
    member->ResetState();
    test_support::PrankTimeline timeline(world);
    member->ChasePlayer();
    EXPECT_TRUE(timeline.StepUntil(std::string("sound ") + c.voice, 7.0)) << timeline.Dump();
  }
}

}  // namespace
