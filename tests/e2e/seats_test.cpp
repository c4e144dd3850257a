// The shipped sofa under the player's hands in the real Game scene: a tap of the hand button seats
// the monkey facing out of the sofa, the close button stands it up where it stood; the gorilla and
// a player during a prank presentation are refused.
#include "game/props/seats/sit_pos.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/npc.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

class SeatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(run.Start(&error)) << error;
    // The sofa is the player's alone: nobody of the household sits on it meanwhile.
    run.w.world.ForEachObject([](engine::GameObject& go) {
      if (go.GetComponent<game::NPC>()) go.SetActive(false);
    });
    for (game::SitPos* seat : run.w.world.FindObjectsOfType<game::SitPos>())
      if (seat->name() == "Ghế sofa") sofa = seat;
    ASSERT_NE(sofa, nullptr);
    run.Wait(1.0);
  }
  // In front of the sofa, a little over a metre off, looking at its seat.
  void FaceTheSofa() {
    const engine::Transform& t = sofa->transform();
    run.player->TeleportTo(t.position() + t.forward() * 1.7f);
    run.Step(2);
    run.LookAt(t.position() + glm::vec3(0.f, 0.4f, 0.f));
  }
  bool CloseShown() const {
    engine::ui::Button* close = run.player->playerInteraction()->closeButton.Get();
    return close && close->gameObject().activeInHierarchy();
  }

  e2e::InputRun run;
  game::SitPos* sofa = nullptr;
};

TEST_F(SeatsTest, TheHandButtonSeatsTheMonkeyAndTheCloseButtonStandsItUpWhereItStood) {
  FaceTheSofa();
  ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), sofa) << "the sofa is under the crosshair";
  const glm::vec3 stood = run.pos();
  run.Tap("hand");
  run.Wait(1.0);
  EXPECT_GT(run.First("quest: Dùng:Ghế sofa"), 0);
  EXPECT_GT(run.First("player: sits down"), 0);
  ASSERT_TRUE(run.player->IsSitting);
  EXPECT_TRUE(sofa->InUse);
  EXPECT_EQ(run.player->transform().parent(), sofa->sitPos2.Get()) << "attached to the seat";
  EXPECT_TRUE(CloseShown());
  const glm::vec3 view = engine::render::Camera::main()->transform().forward();
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(view.x, 0.f, view.z)), sofa->transform().forward()), 0.95f)
      << "looking out of the sofa";

  run.Tap("close");
  run.Wait(1.0);
  EXPECT_GT(run.First("player: stands up"), 0);
  EXPECT_FALSE(run.player->IsSitting);
  EXPECT_FALSE(sofa->InUse);
  EXPECT_EQ(run.player->transform().parent(), nullptr);
  EXPECT_FALSE(CloseShown());
  EXPECT_LT(glm::distance(run.pos(), stood), 0.1f) << "back where it stood";
  // On its feet again: the stick walks it.
  const glm::vec3 before = run.pos();
  run.input->Joystick("movement").SetOverride(glm::vec2(0.f, -1.f));
  run.Wait(0.5);
  run.input->Joystick("movement").SetOverride(std::nullopt);
  EXPECT_GT(glm::distance(run.pos(), before), 1.f);
}

TEST_F(SeatsTest, TheGorillaAndAPlayerDuringAPrankAreRefused) {
  struct Case {
    const char* name;
    bool gorilla, inPrank;
  };
  for (const Case& c : {Case{"gorilla", true, false}, Case{"during a prank", false, true}}) {
    SCOPED_TRACE(c.name);
    run.player->isGorilla(c.gorilla);
    game::GameManager::InstanceIfAlive()->IsInPrank = c.inPrank;
    FaceTheSofa();
    ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), sofa);
    run.Tap("hand");
    run.Wait(1.0);
    EXPECT_FALSE(run.player->IsSitting);
    EXPECT_FALSE(sofa->InUse);
    EXPECT_FALSE(CloseShown());
    run.player->isGorilla(false);
    game::GameManager::InstanceIfAlive()->IsInPrank = false;
  }
  EXPECT_LT(run.First("player: sits down"), 0);
}

TEST_F(SeatsTest, ASecondSeatDoesNotTakeTheSeatedPlayer) {
  game::SitPos* other = nullptr;
  for (game::SitPos* seat : run.w.world.FindObjectsOfType<game::SitPos>())
    if (seat->name() == "Ghế sofa nhỏ") other = seat;
  ASSERT_NE(other, nullptr);
  FaceTheSofa();
  const glm::vec3 stood = run.pos();
  run.Tap("hand");
  run.Wait(1.0);
  ASSERT_TRUE(run.player->IsSitting);
  other->Use();  // what the hand button does on a seat in view
  run.Wait(1.0);
  EXPECT_FALSE(other->InUse);
  EXPECT_EQ(run.player->transform().parent(), sofa->sitPos2.Get());
  run.Tap("close");
  run.Wait(1.0);
  EXPECT_LT(glm::distance(run.pos(), stood), 0.1f) << "back where it first stood";
}

}  // namespace
