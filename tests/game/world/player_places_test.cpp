// The places of the shipped game scene that put the player somewhere the pursuers cannot follow:
// the top of every tree of the garden and the roof, each while the player is inside it.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/interaction/mission_trigger.hpp"
#include "game/player/player.hpp"
#include "tests/support/test_world.hpp"

namespace {

class PlayerPlacesTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PlayerPlacesTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    StepFrames(1);
    player = game::ScenePlayer();
    ASSERT_NE(player, nullptr);
  }
  static glm::vec3 Inside(const engine::physics::BoxCollider& box) {
    return box.transform().TransformPoint(box.center);
  }
  game::Player* player = nullptr;
};

const glm::vec3 kPlacesFrontLawn{12.5f, 0.f, -1.f};  // where the player starts

TEST_F(PlayerPlacesTest, ThePlayerIsOnATreeInsideTheTopOfEachTreeAndOnTheRoofOnTheRoof) {
  struct Case {
    std::string place;
    glm::vec3 inside;
    bool game::Player::*flag;
  };
  std::vector<Case> cases;
  world.ForEachObject([&](engine::GameObject& go) {
    auto* box = go.GetComponent<engine::physics::BoxCollider>();
    if (!box) return;
    if (go.GetComponent<game::TreeZone>())
      cases.push_back({go.transform().parent()->gameObject().name() + " " + std::to_string(cases.size()), Inside(*box),
                       &game::Player::IsPlayerOnTree});
    if (go.name() == "Vùng mái nhà") cases.push_back({go.name(), Inside(*box), &game::Player::IsPlayerOnRooftop});
  });
  ASSERT_EQ(cases.size(), 13u) << "the twelve trees of the garden and the roof";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    player->TeleportTo(c.inside);
    StepFrames(2);
    EXPECT_TRUE(player->*c.flag);
    player->TeleportTo(kPlacesFrontLawn);
    StepFrames(2);
    EXPECT_FALSE(player->*c.flag);
  }
}

}  // namespace
