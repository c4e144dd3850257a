// The dart box as the Game scene ships it: a dispenser whose item is a pack of three darts. Each
// use hands the player the next dart in the pack's order, an empty pack hands nothing, and the
// box's countdown sends the darts the player no longer holds back into the pack.
#include <gtest/gtest.h>

#include "game/core/interaction/cooldown_object.hpp"
#include "game/props/economy/parent_interactable_object.hpp"
#include "game/props/toys/dart.hpp"
#include "tests/game/props/household_scene.hpp"

namespace {

using ItemPackTest = household_test::HouseholdScene;

TEST_F(ItemPackTest, TheDartBoxHandsOutItsDartsInOrderAndItsCountdownPutsTheLooseOnesBack) {
  auto* box = Find<game::CooldownObject>("Hộp phi tiêu");
  ASSERT_NE(box, nullptr);
  auto* pack = dynamic_cast<game::ParentInteractableObject*>(box->objectToCooldown.Get());
  ASSERT_NE(pack, nullptr);
  ASSERT_EQ(pack->listChildren.size(), 3u);
  std::vector<game::InteractableObject*> darts;
  for (const auto& child : pack->listChildren) {
    ASSERT_TRUE(dynamic_cast<game::Dart*>(child.Get()));
    darts.push_back(child.Get());
  }
  StepSeconds(1.0);
  for (game::InteractableObject* dart : darts) {
    EXPECT_EQ(dart->transform().parent(), &pack->transform()) << "lies in its box";
    EXPECT_LT(glm::distance(dart->transform().position(), box->transform().position()), 0.15f);
  }

  auto use = [&] {
    hands->CheckCarryAction(box);
    StepSeconds(1.0);
  };
  for (game::InteractableObject* dart : darts) {
    use();
    ASSERT_TRUE(hands->IsCarrying);
    EXPECT_EQ(hands->targetInteractingObject.Get(), dart) << "the next dart in the box";
  }
  EXPECT_EQ(pack->transform().childCount(), 0);
  use();  // an empty box hands nothing: the last dart stays in the hands
  EXPECT_EQ(hands->targetInteractingObject.Get(), darts[2]);
  EXPECT_TRUE(log.Has("quest: Dùng:Hộp phi tiêu"));

  StepSeconds(box->countdownTime);
  EXPECT_EQ(darts[0]->transform().parent(), &pack->transform()) << "the dropped darts are back";
  EXPECT_EQ(darts[1]->transform().parent(), &pack->transform());
  EXPECT_EQ(hands->targetInteractingObject.Get(), darts[2]) << "the held one stays in the hands";
  use();
  EXPECT_EQ(hands->targetInteractingObject.Get(), darts[0]) << "handed out again, in order";
  use();
  EXPECT_EQ(hands->targetInteractingObject.Get(), darts[1]);
}

}  // namespace
