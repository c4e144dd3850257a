// The road of one prank through the real Game scene, read back from outside: the analytics
// events, the quest messages, the journalled log lines and the saved values. The banana peel for
// Father, step by step, and the bone for the dog's chase round the seesaw. The player is stood
// beside the item and then beside its spot, turned to aim at each, and the hand button is tapped
// through the input script as a finger would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "engine/quest/message_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "game/characters/animals/animal.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/prefs.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using test_support::Find;

using Line = test_support::TimedLine;

class PrankRoadTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PrankRoadTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    std::string error;
    auto loadedBindings =
        engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), &error);
    ASSERT_TRUE(loadedBindings) << error;
    input = std::make_unique<engine::input::InputSystem>(world, std::move(*loadedBindings));
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    log = std::make_unique<test_support::TimedLog>();
    for (const char* name : {"Nhặt", "Tương tác", "Prank"})
      engine::quest::Messages(world).AddListener(name, "", [this](const engine::quest::MessageArgs& a) {
        Flush();
        lines.push_back({world.time().time, "quest " + a.message + ":" + a.parameter});
      });
    // The overview camera hands over to the player's camera with a 1 s blend.
    StepSeconds(1.5);
    father = Find<game::Father>(world, "Bố");
    dog = Find<game::Animal>(world, "Chó");
    ASSERT_TRUE(father && dog);
  }
  void TearDown() override {
    input.reset();
    log.reset();
  }
  // Steps `seconds`, collecting the log lines and the analytics events as they come.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / test_support::kFrameDt + 0.5);
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      Flush();
    }
  }
  // Takes in the log lines and analytics events that came since the last call.
  void Flush() {
    log->Take(world.time().time, lines);
    const auto& events = sim().AnalyticsNames();
    for (size_t k = seenEvents; k < events.size(); ++k) lines.push_back({world.time().time, "analytics " + events[k]});
    seenEvents = events.size();
  }
  // The time of the first line equal to `text` (or starting with it, with `prefix`) at or after
  // `after`; -1 when there is none.
  double First(const std::string& text, double after, bool prefix = false) const {
    for (const Line& l : lines)
      if (l.t >= after && (prefix ? l.text.starts_with(text) : l.text == text)) return l.t;
    return -1;
  }
  std::string Dump() const {
    std::string out;
    for (const Line& l : lines)
      if (!l.text.starts_with("activity M") && !l.text.starts_with("arrival M"))
        out += std::to_string(l.t) + " " + l.text + "\n";
    return out;
  }

  // Turns the player's view until the aim ray, from the camera, points at `target`. Where the
  // camera sits off the view's pivot, the ray through the target runs parallel to the line from
  // the pivot, moved by the camera's offset across the view.
  void AimAt(const glm::vec3& target) {
    game::Player* player = game::ScenePlayer();
    engine::render::PitchYawController* view = player->cameraPitch.Get();
    ASSERT_TRUE(view && view->pitchTransform);
    for (int i = 0; i < 8; ++i) {
      const engine::Transform& pivot = *view->pitchTransform.Get();
      const engine::Transform& cam = player->currentCamera()->transform();
      const glm::vec3 lift = cam.position() - pivot.position() +
                             cam.forward() * glm::dot(pivot.position() - cam.position(), cam.forward());
      // The yaw and pitch are the view's own, under the player's turn.
      const engine::Transform* base = view->yawTransform ? view->yawTransform->parent() : nullptr;
      const glm::quat toLocal = base ? glm::inverse(base->rotation()) : glm::quat(1.f, 0.f, 0.f, 0.f);
      player->RotateTo(toLocal * (target - pivot.position() - lift));
      Run(test_support::kFrameDt);
    }
  }
  // A tap of the hand button through the input script, as a finger gives it.
  void TapHand() {
    engine::input::InputScript script;
    engine::input::ScriptEvent tap;
    tap.kind = engine::input::ScriptEvent::Kind::Tap;
    tap.at = world.time().unscaledTime + 0.05;
    tap.target = "hand";
    script.Add(tap);
    input->SetScript(std::move(script));
    Run(0.2);
  }
  // The player's part of the road: stand by the item, aim, tap the hand button; stand by the
  // spot, aim, tap again.
  void TakeAndPlace(game::PrankPlaceableObject& item, game::PrankNeighbourPos& spot, glm::vec3 takeFrom,
                    glm::vec3 placeFrom) {
    game::Player* player = game::ScenePlayer();
    ASSERT_TRUE(player);
    player->TeleportTo(takeFrom);
    AimAt(item.transform().position());
    TapHand();
    Run(1.5);  // the pick-up animation, then the catch
    ASSERT_TRUE(item.OnHand) << "the hands took " << item.name() << "\n" << Dump();
    player->TeleportTo(placeFrom);
    AimAt(spot.transform().position());
    TapHand();
    ASSERT_TRUE(spot.IsHolding(item)) << "the spot took " << item.name() << "\n" << Dump();
  }

  std::unique_ptr<engine::input::InputSystem> input;
  std::unique_ptr<test_support::TimedLog> log;
  size_t seenEvents = 0;
  std::vector<Line> lines;
  game::Father* father = nullptr;
  game::Animal* dog = nullptr;
};

// One prank's road for the table below: the item and its spot, then each step after the one
// before it, as the journal reads.
struct PrankRoad {
  const char* item;
  const char* spot;
  glm::vec3 takeFrom;              // where the player stands to take the item
  glm::vec3 placeFrom;             // and to lay it on its spot
  std::vector<std::string> steps;  // a '*' stands for any text
};

const PrankRoad kBanana = {
    "Vỏ chuối",
    "Vỏ chuối Pos",
    {6.55f, 0.05f, 4.2f},
    {-3.2f, 0.05f, 2.9f},
    {"analytics PRANK_PICK_BananaPeel", "quest Nhặt:Vỏ chuối", "quest Tương tác:Vỏ chuối Pos Vỏ chuối",
     "analytics PRANK_INTERACT_BananaPeel", "prank BananaPeel: camera Cam Prank BananaPeel in, Bố starts",
     "activity Bố: * -> BananaPeel", "prank Bố: slips on the banana peel", "activity Bố: BananaPeel -> BeHitted",
     "quest Prank:BananaPeel", "analytics PRANK_COMPLETE_BananaPeel"}};
const PrankRoad kBone = {
    "Cục xương",
    "Cục xương Pos",
    {-1.2f, 0.05f, -12.4f},
    {1.0f, 0.05f, -16.9f},
    {"analytics PRANK_PICK_Bone", "quest Nhặt:Cục xương", "quest Tương tác:Cục xương Pos Cục xương",
     "analytics PRANK_INTERACT_Bone", "prank Bone: camera Cam Prank Bone in, Bố starts", "activity Bố: * -> Bone",
     "activity Bố: Bone -> RunAwayFromDog", "activity Chó: * -> Chasing", "activity Chó: Chasing -> Ready",
     "prank Bố: the dog caught him", "activity Bố: RunAwayFromDog -> BeHitted", "quest Prank:Bone",
     "analytics PRANK_COMPLETE_Bone"}};
// What follows every prank once its quest message is out: the chase, the camera, the health.
const std::vector<std::string> kPrankDone = {"activity Bố: BeHitted -> ChasePlayer", "prank: camera back to the player",
                                             "health Bố: 100 -> 80"};

class PrankRoadTable : public PrankRoadTest, public ::testing::WithParamInterface<const PrankRoad*> {
 protected:
  // Checks the steps in order from `at`; returns the time of the last one.
  double Expect(const std::vector<std::string>& steps, double at) {
    for (const std::string& step : steps) {
      const bool wild = step.find('*') != std::string::npos;
      double t = -1;
      if (!wild) {
        t = First(step, at);
      } else {
        const std::string head = step.substr(0, step.find('*'));
        const std::string tail = step.substr(step.find('*') + 1);
        for (const Line& l : lines)
          if (l.t >= at && l.text.starts_with(head) && l.text.ends_with(tail)) {
            t = l.t;
            break;
          }
      }
      EXPECT_GE(t, at) << "missing after t=" << at << ": " << step << "\n" << Dump();
      if (t < at) return -1;
      at = t;
    }
    return at;
  }
};

// The prank's road up to its quest message and "PRANK_COMPLETE_", which go out before the 1 s
// transition that ends in the chase.
TEST_P(PrankRoadTable, TheRoadRunsFromThePickUpToTheQuestMessage) {
  const PrankRoad& road = *GetParam();
  auto* item = Find<game::PrankPlaceableObject>(world, road.item);
  auto* spot = Find<game::PrankNeighbourPos>(world, road.spot);
  ASSERT_TRUE(item && spot);
  const double t0 = world.time().time;
  TakeAndPlace(*item, *spot, road.takeFrom, road.placeFrom);
  // Until the quest message: the prank-done transition then still has most of its second to go.
  for (int i = 0; i < 2000 && First("quest Prank:", t0, true) < 0; ++i) Run(test_support::kFrameDt);
  Run(0.5);
  EXPECT_GT(Expect(road.steps, t0), t0);
  EXPECT_TRUE(item->InUse) << "busy until the prank-done sequence frees it";
  EXPECT_TRUE(spot->camPrank.Get()->activeSelf()) << "the prank camera stays until the sequence";
}

// The whole road: after the 1 s transition Father chases the player, the camera comes back, he
// loses 20 health, 2 experience fly in, and the item goes home.
TEST_P(PrankRoadTable, TheWholeRoadEndsWithTheChaseTwentyHealthLessTwoExperienceMoreAndTheItemHome) {
  const PrankRoad& road = *GetParam();
  auto* item = Find<game::PrankPlaceableObject>(world, road.item);
  auto* spot = Find<game::PrankNeighbourPos>(world, road.spot);
  ASSERT_TRUE(item && spot);
  const int xp = game::Prefs::SAVE_XP();
  const float hp = father->hpPercent();
  const double t0 = world.time().time;
  TakeAndPlace(*item, *spot, road.takeFrom, road.placeFrom);
  Run(30);
  const double done = Expect(road.steps, t0);
  ASSERT_GT(done, t0);
  EXPECT_GT(Expect(kPrankDone, done), done);
  EXPECT_FLOAT_EQ(father->hpPercent(), hp - 20);
  EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 2);
  // Back at its start, settled there by its own body.
  EXPECT_LT(glm::distance(item->transform().position(), item->defaultPos), 0.1f) << "the item is back at its start";
  EXPECT_FALSE(item->InUse);
  EXPECT_FALSE(father->IsInPrankAction());
  EXPECT_FALSE(spot->camPrank.Get()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pranks, PrankRoadTable, ::testing::Values(&kBanana, &kBone),
                         [](const ::testing::TestParamInfo<const PrankRoad*>& info) {
                           return std::string(info.param == &kBanana ? "BananaPeel" : "Bone");
                         });

}  // namespace
