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
#include "game/props/house/door.hpp"
#include "tests/e2e/input_run.hpp"
#include "tests/support/test_world.hpp"

namespace {

using HandsRun = e2e::InputRun;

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
