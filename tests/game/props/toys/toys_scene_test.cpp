// The small toys and fixtures as the Game scene ships them, through the player's hand button: the
// props without behaviour of their own answer as the interactable does (used in place, or taken
// into the hands and let go), and the two joke cats play their clips: the pop cat pops, the
// spinning cat's clip sings while it spins and hides it at its end.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/props/toys/pop_cat.hpp"
#include "game/props/toys/uiia_cat.hpp"
#include "tests/game/props/household_scene.hpp"

namespace {

using ToysSceneTest = household_test::HouseholdScene;

TEST_F(ToysSceneTest, ThePropsWithoutBehaviourAreUsedInPlaceOrCarriedAsTheInteractableIs) {
  struct Case {
    const char* name;
    const char* type;
    bool usedInPlace;  // false: taken into the hands
  };
  for (const Case c : {Case{"Máy chơi game", "ConsoleGame", true}, Case{"Điện thoại", "Mobiphone", true},
                       Case{"Luống hoa nhà hàng xóm", "NeighbourFlower", true}, Case{"Máy ảnh", "DigitalCamera", false},
                       Case{"Xương đồ chơi", "Bone", false}, Case{"Xe cút kít", "Wheelbarrow", false}}) {
    SCOPED_TRACE(c.name);
    auto* prop = Find<game::InteractableObject>(c.name);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->TypeName(), c.type);
    EXPECT_TRUE(prop->gameObject().activeInHierarchy());
    hands->CheckCarryAction(prop);
    StepSeconds(1.0);
    EXPECT_EQ(log.Has(std::string("quest: Dùng:") + c.name), c.usedInPlace);
    if (c.usedInPlace) {
      EXPECT_FALSE(hands->IsCarrying);
      EXPECT_TRUE(prop->CanInteract()) << "still there to use again";
      continue;
    }
    ASSERT_TRUE(hands->IsCarrying);
    EXPECT_EQ(hands->targetInteractingObject.Get(), prop);
    EXPECT_TRUE(prop->OnHand);
    EXPECT_TRUE(log.Has(std::string("quest: Nhặt:") + c.name));
    hands->DropItem(false);
    StepFrames(2);
    EXPECT_FALSE(hands->IsCarrying);
    EXPECT_FALSE(prop->OnHand);
    EXPECT_FALSE(prop->InUse) << "free to take again";
  }
}

TEST_F(ToysSceneTest, ThePopCatPopsAtEachUse) {
  auto* cat = Find<game::PopCat>("Mèo pop");
  ASSERT_NE(cat, nullptr);
  engine::animation::Animator* animator = cat->popAnimator.Get();
  ASSERT_NE(animator, nullptr);
  engine::audio::AudioSource* voice = cat->GetComponent<engine::audio::AudioSource>();
  ASSERT_NE(voice, nullptr);
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    hands->CheckCarryAction(cat);
    EXPECT_TRUE(voice->isPlaying()) << "popcat";
    StepFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Pop");
    StepSeconds(0.6);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the mouth shut again";
  }
  EXPECT_TRUE(log.Has("quest: Dùng:Mèo pop"));
  EXPECT_FALSE(hands->IsCarrying);
}

TEST_F(ToysSceneTest, TheSpinningCatSingsWhileItSpinsAndGoesAtTheEndOfItsClip) {
  auto* cat = Find<game::UIIACat>("Mèo uiia");
  ASSERT_NE(cat, nullptr);
  engine::GameObject* spinning = cat->catObject.Get();
  engine::animation::Animator* animator = cat->uiaCat.Get();
  ASSERT_TRUE(spinning && animator);
  engine::audio::AudioSource* song = animator->GetComponent<engine::audio::AudioSource>();
  ASSERT_NE(song, nullptr);
  ASSERT_FALSE(spinning->activeSelf());
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    hands->CheckCarryAction(cat);
    StepFrames(2);
    ASSERT_TRUE(spinning->activeSelf());
    EXPECT_EQ(animator->currentStateName(), "Action");
    ASSERT_TRUE(song->clip());
    EXPECT_EQ(song->clip()->name, "uiia");
    EXPECT_TRUE(song->loop);
    EXPECT_TRUE(song->isPlaying());
    StepSeconds(2.0);
    EXPECT_TRUE(spinning->activeSelf()) << "still spinning";
    EXPECT_TRUE(song->isPlaying());
    StepSeconds(0.6);
    EXPECT_FALSE(spinning->activeSelf()) << "the clip's end hides it";
    EXPECT_FALSE(song->isPlaying());
  }
}

}  // namespace
