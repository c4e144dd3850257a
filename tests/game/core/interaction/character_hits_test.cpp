/*
 * Checks how a collision shape is traced to the character it belongs to, when a character counts
 * as free, and which characters a sphere query returns. The tests build small hierarchies of
 * characters, props and tagged or untagged shapes, then compare the results by pointer identity.
 * The first two call the helpers directly on objects, while the last steps the world before it
 * queries.
 */
#include "game/core/interaction/character_hits.hpp"

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "game/characters/npc.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace {

using game::NPC;
using game::NPCActivity;

// Deriving from the interaction scene gives the tests its world and factory functions directly.
class CharacterHitsTest : public ::testing::Test, protected interact_test::InteractWorld {
 protected:
  // A shape (a 0.2 m sphere) under `parent`, `tagged` "NPC" or not.
  engine::GameObject& MakeShape(const std::string& name, engine::Transform& parent, glm::vec3 local, bool tagged) {
    engine::GameObject* go = world.CreateGameObject(name, &parent);
    // Relative to the parent, so a shape moves with the character or prop it hangs under.
    go->transform().SetLocalPosition(local);
    if (tagged) go->SetTag("NPC");
    go->AddComponent<engine::physics::SphereCollider>()->radius = 0.2f;
    return *go;
  }
};

// The lookup climbs through any depth of parents: handle, pan, arm, father. The tag is asked of
// the shape itself and not of its ancestors, which is why the untagged hat and pan give no tagged
// result although the father carries the tag.
TEST_F(CharacterHitsTest, AShapeLeadsToTheCharacterOnItOrItsNearestAncestorAndTheTaggedFormAsksForTheTag) {
  NPC& father = MakeCharacter<interact_test::FakeNPC>("Bố", {0.f, 0.f, 0.f});
  engine::GameObject& arm = MakeShape("Tay", father.transform(), {0.3f, 1.f, 0.f}, true);
  game::InteractableObject& held = MakeProp("Chảo", {0.f, 1.f, 0.5f}, false, &arm.transform());
  engine::GameObject& handle = MakeShape("Cán chảo", held.transform(), {0.f, 0.f, 0.2f}, true);
  engine::GameObject& untagged = MakeShape("Mũ", father.transform(), {0.f, 1.8f, 0.f}, false);
  engine::GameObject& wall = *world.CreateGameObject("Tường");
  // Has the tag but no character on it or above it, so the tag alone must not produce a result.
  wall.SetTag("NPC");
  father.gameObject().SetActive(false);  // a shape leaving a volume as its character is hidden

  struct Case {
    const engine::GameObject* shape;
    const NPC* behind;
    const NPC* taggedBehind;
  };
  const Case cases[] = {
      {&father.gameObject(), &father, &father},
      {&arm, &father, &father},
      {&handle, &father, &father},  // under a prop under the character
      {&untagged, &father, nullptr},
      {&wall, nullptr, nullptr},
      {&held.gameObject(), &father, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::CharacterBehind(*c.shape), c.behind) << c.shape->name();
    EXPECT_EQ(game::TaggedCharacterBehind(*c.shape), c.taggedBehind) << c.shape->name();
  }
}

TEST_F(CharacterHitsTest, ACharacterIsFreeOutsideAHitReactionDeathAndAPrank) {
  NPC& npc = MakeCharacter<interact_test::FakeNPC>("Mẹ");
  struct Case {
    NPCActivity activity;
    bool inPrank;
    bool free;
  };
  // Each refusal has a single cause. The prank row uses Idle, an activity that is free by itself,
  // so only the flag can make it fail.
  const Case cases[] = {
      {NPCActivity::Idle, false, true},  {NPCActivity::ChasePlayer, false, true}, {NPCActivity::BeHitted, false, false},
      {NPCActivity::Dead, false, false}, {NPCActivity::Idle, true, false},
  };
  for (const Case& c : cases) {
    // Both inputs are set on each pass because the same character is reused and would otherwise
    // keep the previous row's state.
    npc.currentActivity = c.activity;
    npc._IsInPrankAction = c.inPrank;
    EXPECT_EQ(game::IsFreeCharacter(npc), c.free) << static_cast<int>(c.activity) << " prank " << c.inPrank;
  }
}

// The father offers three shapes in reach, his body and two hands about 1.04 m from the centre,
// and must still be listed once. Callers can therefore apply an effect per entry without hitting
// someone twice.
TEST_F(CharacterHitsTest, EveryCharacterWithinTheRadiusOnceHoweverManyOfItsShapesLieInIt) {
  NPC& father = MakeCharacter<interact_test::FakeNPC>("Bố", {1.f, 0.f, 0.f});
  MakeShape("Tay trái", father.transform(), {0.f, 1.f, 0.3f}, true);
  MakeShape("Tay phải", father.transform(), {0.f, 1.f, -0.3f}, true);
  NPC& mother = MakeCharacter<interact_test::FakeNPC>("Mẹ", {-2.f, 0.f, 0.f});
  // With her own body out of the query, the mother can be found only through what she holds.
  mother.GetComponent<engine::physics::CapsuleCollider>()->SetEnabled(false);
  game::InteractableObject& pan = MakeProp("Chảo", {0.f, 0.f, 0.f}, false, &mother.transform());
  // Relative to the mother at x = -2, which puts the pan and its tagged handle near (-1.5, 1, 0),
  // 1.5 m from the query's centre.
  pan.transform().SetLocalPosition({0.5f, 1.f, 0.f});
  MakeShape("Cán chảo", pan.transform(), {0.f, 0.f, 0.f}, true);
  NPC& granny = MakeCharacter<interact_test::FakeNPC>("Bà", {0.f, 0.f, 2.5f});
  granny.gameObject().SetTag("Untagged");  // only untagged shapes in the sphere
  NPC& brother = MakeCharacter<interact_test::FakeNPC>("Con trai", {9.f, 0.f, 0.f});  // out of reach
  (void)brother;
  StepFrames(2);

  const std::vector<NPC*> hit = game::CharactersWithin({0.f, 1.f, 0.f}, 3.f);
  EXPECT_EQ(std::count(hit.begin(), hit.end(), &father), 1);
  EXPECT_EQ(std::count(hit.begin(), hit.end(), &mother), 1) << "through the pan she holds";
  // Besides repeats, the total rules out the granny, in reach but untagged, and the brother, 9 m
  // away.
  EXPECT_EQ(hit.size(), 2u);
}

}  // namespace
