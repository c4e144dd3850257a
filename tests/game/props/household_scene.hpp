#pragma once
// The shipped Game scene for the household props' tests, with the characters switched off so
// that nobody walks into a prop meanwhile: props are found by name, the player's hands are the
// real ones, and the journal is read back as it was logged.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_stat.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/test_world.hpp"

namespace household_test {

class HouseholdScene : public ::testing::Test, protected test_support::TestWorld {
 protected:
  HouseholdScene() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    ASSERT_TRUE(engine::data::LoadScene("Game").ok);
    world.ForEachObject([](engine::GameObject& go) {
      if (go.GetComponent<game::NPC>()) go.SetActive(false);
    });
    player = game::ScenePlayer();
    ASSERT_NE(player, nullptr);
    hands = player->playerInteraction();
    stat = player->playerStat.Get();
    StepSeconds(0.5);
  }

  // The component T on the object named `name` (active or not); a missing one fails the test.
  template <class T>
  T* Find(const std::string& name) {
    T* found = nullptr;
    world.ForEachObject([&](engine::GameObject& go) {
      if (T* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
    });
    EXPECT_NE(found, nullptr) << "no " << name << " in the Game scene";
    return found;
  }

  game::Player* player = nullptr;
  game::PlayerInteraction* hands = nullptr;
  game::PlayerStat* stat = nullptr;
  test_support::LogCapture log;
};

}  // namespace household_test
