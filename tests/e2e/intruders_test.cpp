// The thief and the robot in the real Game scene, read back from the log lines the game journals:
// the monkey walks into the hall, which starts the thief; he steals an object and throws it out of
// the house, and a thrown prop knocks him out ("Đánh thắng:Trộm" in the quest log). Then the monkey
// poops and the robot drives to the dropping.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/family/thief.hpp"
#include "game/family/willy_robot.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_world.hpp"

namespace {

class IntrudersRun {
 public:
  IntrudersRun() : w(test_support::NoSceneOptions()) {}
  ~IntrudersRun() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
  bool Start(std::string* error) {
    auto bindings = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), error);
    if (!bindings) return false;
    input = std::make_unique<engine::input::InputSystem>(w.world, *bindings);
    sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16384);
    sink->set_pattern("%l %v");
    engine::Log().sinks().push_back(sink);
    if (!engine::data::LoadScene("Game").ok) return false;
    player = game::ScenePlayer();
    return player != nullptr;
  }
  // Steps until a journal line containing `text` appears; false after `seconds` of game time.
  bool WaitFor(const std::string& text, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (Has(text)) return true;
      w.StepSeconds(0.1);
    }
    return Has(text);
  }
  bool Has(const std::string& text) const {
    for (const std::string& l : sink->last_formatted())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  int Errors() const {
    int n = 0;
    for (const std::string& l : sink->last_formatted())
      if (l.rfind("error", 0) == 0) ++n;
    return n;
  }
  void Tap(const char* button) {
    input->PressButton(button);
    w.StepFrames(1);
    input->ReleaseButton(button);
    w.StepFrames(1);
  }

  test_support::TestWorld w;
  std::unique_ptr<engine::input::InputSystem> input;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
  game::Player* player = nullptr;
};

template <class T>
T* FindOne() {
  auto all = engine::World::Current()->FindObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

TEST(IntrudersTest, TheThiefStealsAndIsKnockedOutAndTheRobotDrivesToTheDropping) {
  IntrudersRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.w.StepSeconds(1.0);
  game::Thief* thief = FindOne<game::Thief>();
  game::WillyRobot* robot = FindOne<game::WillyRobot>();
  ASSERT_TRUE(thief && robot);

  // In through the front door: the hall's event starts the thief.
  run.player->transform().SetPosition({9.2f, 0.05f, -1.f});
  ASSERT_TRUE(run.WaitFor("thief Trộm: starts stealing", 2.0));
  ASSERT_TRUE(run.WaitFor("thief Trộm: grabs ", 240.0));
  ASSERT_TRUE(run.WaitFor("thief Trộm: throws ", 240.0));
  game::InteractableObject* stolen = nullptr;
  for (const auto& ref : thief->listGrabObject)
    if (ref.Get() && ref.Get()->IsStolen) stolen = ref.Get();
  ASSERT_TRUE(stolen);
  EXPECT_GT(glm::distance(stolen->transform().position(), stolen->defaultPosition), 3.f) << "out of the house";

  // A heavy prop thrown at him lands on him.
  game::InteractableObject* prop = nullptr;
  for (auto* io : engine::World::Current()->FindObjectsOfType<game::InteractableObject>())
    if (io->name() == "Quả bóng rổ") prop = io;
  ASSERT_TRUE(prop);
  prop->dame = 200;
  prop->CheckHitNPC(thief->gameObject());
  ASSERT_TRUE(run.WaitFor("quest: Đánh thắng:Trộm", 2.0));
  EXPECT_EQ(thief->currentActivity, game::NPCActivity::Dead);

  // The monkey poops beside the robot; the robot drives to the dropping.
  run.player->transform().SetPosition(robot->transform().position() + glm::vec3(3.f, 0.05f, 0.f));
  run.w.StepSeconds(0.5);
  run.Tap("poop");
  ASSERT_TRUE(run.WaitFor("quest: Spawn:Cục cít", 2.0));
  ASSERT_FALSE(robot->listTarget.empty()) << "the dropping was announced to the robot";
  engine::Transform* dropping = robot->listTarget.back().Get();
  ASSERT_TRUE(dropping);
  bool reached = false;
  for (double t = 0; t < 20.0 && !reached; t += 0.1) {
    run.w.StepSeconds(0.1);
    reached = glm::distance(robot->transform().position() * glm::vec3(1, 0, 1),
                            dropping->position() * glm::vec3(1, 0, 1)) < 0.8f;
  }
  EXPECT_TRUE(reached) << "the robot drives to the dropping";
  EXPECT_EQ(run.Errors(), 0);
}

}  // namespace
