// The monkey's hands in the real Game scene, steered along a route of waypoints and read back from
// the log lines the game journals: it opens the front door, goes round the house to the back door,
// takes the banana peel "Vỏ chuối" from the kitchen counter, carries it out across the back lawn
// and throws it; the peel lands and 5 s later is back on the counter.
// Then the monkey pees and poops by the pond.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/paths.hpp"
#include "engine/quest/message_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/household/door.hpp"
#include "tests/support/test_world.hpp"

namespace {

struct Line {
  double t;
  std::string text;
};

class HandsRun {
 public:
  HandsRun() : w(test_support::NoSceneOptions()) {}

  bool Start(std::string* error) {
    auto bindings = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), error);
    if (!bindings) return false;
    input = std::make_unique<engine::input::InputSystem>(w.world, *bindings);
    if (!engine::data::LoadScene("Game").ok) return false;
    sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8192);
    sink->set_pattern("%v");
    engine::Log().sinks().push_back(sink);
    player = game::ScenePlayer();
    start = w.world.time().time;
    return player != nullptr;
  }
  ~HandsRun() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }

  double now() const { return w.world.time().time - start; }
  glm::vec3 pos() const { return player->transform().position(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      w.StepFrames(1);
      const std::vector<std::string> all = sink->last_formatted();
      for (size_t i = seen; i < all.size(); ++i) {
        std::string text = all[i];
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        lines.push_back({now(), text});
      }
      seen = all.size();
    }
  }
  void Wait(double seconds) {
    const double until = now() + seconds;
    while (now() < until) Step();
  }

  // Turns the view's yaw toward the world direction `d` (the view turns under the player's own
  // rotation in the scene).
  void Face(glm::vec3 d) {
    const float rootYaw = player->transform().eulerAngles().y;
    player->cameraPitch->SetYaw(glm::degrees(std::atan2(d.x, d.z)) - rootYaw);
  }

  // Walks to `target` (horizontally), turning the view toward it every frame. False when it is not
  // reached within `timeout` seconds.
  bool Go(glm::vec3 target, double timeout = 12.0, float within = 0.25f) {
    const double until = now() + timeout;
    auto& stick = input->Joystick("movement");
    while (now() < until) {
      glm::vec3 d = target - pos();
      d.y = 0.f;
      if (glm::length(d) < within) {
        stick.SetOverride(std::nullopt);
        Step(3);
        return true;
      }
      Face(d);
      stick.SetOverride(glm::vec2(0.f, glm::length(d) < 0.8f ? 0.5f : 1.f));
      Step();
    }
    stick.SetOverride(std::nullopt);
    return false;
  }

  // Turns the view so that the drawing camera looks at `point`, and lets the camera settle.
  void LookAt(glm::vec3 point) {
    engine::render::PitchYawController* view = player->cameraPitch.Get();
    for (int i = 0; i < 10; ++i) {
      engine::render::Camera* cam = engine::render::Camera::main();
      const glm::vec3 from = cam ? cam->transform().position() : player->currentCamera()->transform().position();
      const glm::vec3 d = point - from;
      Face(d);
      view->SetPitch(glm::degrees(-std::atan2(d.y, glm::length(glm::vec2(d.x, d.z)))));
      Step(8);
    }
  }

  void Tap(const char* button) {
    input->PressButton(button);
    Step();
    input->ReleaseButton(button);
    Step();
  }

  double First(const std::string& text, double after = 0) const {
    for (const Line& l : lines)
      if (l.t >= after && l.text == text) return l.t;
    return -1;
  }

  test_support::TestWorld w;
  std::unique_ptr<engine::input::InputSystem> input;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
  std::vector<Line> lines;
  size_t seen = 0;
  game::Player* player = nullptr;
  double start = 0;
};

game::InteractableObject* Named(const std::string& name) {
  for (auto* io : engine::World::Current()->FindObjectsOfType<game::InteractableObject>())
    if (io->name() == name) return io;
  return nullptr;
}

TEST(HandsRunTest, TakesThePeelFromTheKitchenThrowsItOnTheLawnItComesHomeThenPeesAndPoopsByThePond) {
  HandsRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Wait(1.0);
  game::InteractableObject* peel = Named("Vỏ chuối");
  ASSERT_NE(peel, nullptr);
  const glm::vec3 peelHome = peel->transform().position();
  game::PlayerInteraction* hands = run.player->playerInteraction();

  // The front door is under the crosshair from the start: the hand button uses it.
  ASSERT_EQ(hands->interactingObject.Get(), Named("Cửa chính"));
  run.Tap("hand");
  run.Wait(1.2);
  ASSERT_GT(run.First("quest: Dùng:Cửa chính"), 0);
  EXPECT_TRUE(dynamic_cast<game::Door*>(Named("Cửa chính"))->isOpening);

  // Round the house to the back door, which opens from the lawn.
  ASSERT_TRUE(run.Go({12.0f, 0.f, 9.5f}));
  ASSERT_TRUE(run.Go({3.0f, 0.f, 9.5f}));
  ASSERT_TRUE(run.Go({3.0f, 0.f, 8.8f}));
  auto* backDoor = dynamic_cast<game::Door*>(Named("Cửa sau"));
  ASSERT_NE(backDoor, nullptr);
  if (!backDoor->isOpening) {  // the family may have left it open
    run.LookAt({3.0f, 1.1f, 7.0f});
    run.Tap("hand");
    run.Wait(1.2);
    ASSERT_GT(run.First("quest: Dùng:Cửa sau"), 0) << "the back door opens";
  }
  ASSERT_TRUE(backDoor->isOpening);

  // To the counter; the aim finds the peel and the hand button takes it.
  ASSERT_TRUE(run.Go({3.0f, 0.f, 5.6f}));
  ASSERT_TRUE(run.Go({6.55f, 0.f, 4.0f}));
  run.LookAt(peelHome);
  ASSERT_EQ(hands->interactingObject.Get(), peel) << "aimed at the peel";
  run.Tap("hand");
  run.Wait(1.0);
  const double picked = run.First("quest: Nhặt:Vỏ chuối");
  ASSERT_GT(picked, 0);
  EXPECT_GT(run.First("quest: counter Player.Carrying = 1", picked), 0);
  ASSERT_TRUE(hands->IsCarrying);

  // Out of the back door and across the back lawn.
  ASSERT_TRUE(run.Go({3.0f, 0.f, 5.6f}));
  ASSERT_TRUE(run.Go({3.0f, 0.f, 8.8f}));
  const glm::vec3 lawnStart = run.pos();
  ASSERT_TRUE(run.Go({-3.0f, 0.f, 12.0f}));
  EXPECT_TRUE(hands->IsCarrying) << "carried across the lawn";
  EXPECT_GT(glm::distance(run.pos(), lawnStart), 6.f);

  // The throw: it flies off along the view, lands with the miss message, and is home 5 s after.
  run.Face({1.f, 0.f, 0.f});  // along the open lawn behind the house
  run.player->cameraPitch->SetPitch(-10.f);
  run.Step(10);
  glm::vec3 landedAt{0.f};
  engine::quest::Messages(run.w.world).AddListener("Ném trượt", "Vỏ chuối", [&](const engine::quest::MessageArgs&) {
    landedAt = peel->transform().position();
  });
  const glm::vec3 throwFrom = run.pos();
  run.Tap("throw");
  run.Wait(1.0);
  const double thrown = run.First("quest: Vứt:Vỏ chuối", picked);
  ASSERT_GT(thrown, 0);
  EXPECT_GT(run.First("quest: counter Player.Carrying = 0", thrown), 0);
  EXPECT_FALSE(hands->IsCarrying);
  run.Wait(2.0);
  const double landed = run.First("quest: Ném trượt:Vỏ chuối", thrown);
  EXPECT_GT(landed, thrown) << "the peel lands";
  EXPECT_GT(glm::distance(landedAt, throwFrom), 5.f) << "thrown well away from the monkey";
  EXPECT_LT(landedAt.y, 0.1f) << "landed on the lawn";
  run.Wait(3.0);
  EXPECT_LT(glm::distance(peel->transform().position(), peelHome), 0.05f) << "back on the counter";
  EXPECT_FALSE(peel->InUse) << "free to take again";

  // By the pond: pee (the puddle 2 s later) and poop.
  ASSERT_TRUE(run.Go({-9.6f, 0.f, 16.5f}, 20.0));
  run.Tap("pee");
  run.Wait(2.5);
  const double puddle = run.First("quest: Spawn:nước đéi", landed);
  EXPECT_GT(puddle, 0);
  run.Tap("poop");
  run.Wait(0.5);
  EXPECT_GT(run.First("quest: Spawn:Cục cít", puddle), puddle);
  EXPECT_EQ(game::Prefs::SAVE_PISS(), 2);
  EXPECT_EQ(game::Prefs::SAVE_SHIT(), 2);
}

}  // namespace
