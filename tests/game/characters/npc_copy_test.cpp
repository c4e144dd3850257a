// A copy of a character (a pooled or instantiated one) works with its own parts: the looked-up
// navigation agent and audio listener of the copy are the copy's, not the original's.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "game/characters/npc.hpp"
#include "tests/support/test_world.hpp"

namespace {

TEST(NPCCopyTest, ACopyLooksUpItsOwnAgentAndListener) {
  test_support::TestWorld w;
  engine::GameObject* original = w.world.CreateGameObject("Người");
  original->SetActive(false);
  original->AddComponent<engine::nav::NavMeshAgent>();
  original->AddComponent<engine::audio::AudioListener>();
  auto* npc = original->AddComponent<game::NPC>();
  ASSERT_EQ(npc->agent(), original->GetComponent<engine::nav::NavMeshAgent>());
  ASSERT_EQ(npc->audioListener(), original->GetComponent<engine::audio::AudioListener>());

  engine::GameObject* copy = w.world.Instantiate(*original);
  auto* copied = copy->GetComponent<game::NPC>();
  EXPECT_EQ(copied->agent(), copy->GetComponent<engine::nav::NavMeshAgent>());
  EXPECT_EQ(copied->audioListener(), copy->GetComponent<engine::audio::AudioListener>());
}

}  // namespace
