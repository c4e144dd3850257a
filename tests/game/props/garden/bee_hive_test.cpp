// The bee hive as shipped: a thrown hive breaks on its landing and sets its bees on the character
// it hits (on the character's own shape or a part below it), a floor takes the bees and no
// message, and the broken hive is back home, whole, a few seconds later.
#include "game/props/garden/bee_hive.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/prop_world.hpp"

namespace {

// A character that notes the bees instead of running from them.
class BeeStungNPC : public interact_test::FakeNPC {
  LW_COMPONENT(BeeStungNPC, interact_test::FakeNPC)

 public:
  void BeeHitted() override {
    if (log) log->push_back("bees " + name());
  }
};

class BeeHiveTest : public ::testing::Test, protected test_support::PropWorld {
 protected:
  void SetUp() override {
    MakePlayer();
    Journal({"Ném Tổ ong trúng", "Ném trượt"});
    hive = LoadProp<game::BeeHive>("props/garden/Beehive.json");
    ASSERT_TRUE(hive);
    StepFrames(1);
  }
  game::BeeHive* hive = nullptr;
};

TEST_F(BeeHiveTest, AThrownHiveBreaksOnTheCharacterItHitsAndComesBackWhole) {
  auto& granny = MakeCharacter<BeeStungNPC>("Bà");
  engine::GameObject* hip = world.CreateGameObject("Hông", &granny.transform());
  hip->AddComponent<engine::physics::SphereCollider>();
  engine::GameObject& floor = MakeWall("Sàn", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
  engine::Transform* broken = hive->breakableObject.Get();
  ASSERT_TRUE(broken) << "the first child is the broken hive";
  ASSERT_EQ(broken->parent(), &hive->transform());
  ASSERT_GE(broken->childCount(), 2);
  const glm::vec3 home = hive->transform().position();
  const glm::vec3 pieceHome = broken->GetChild(0)->localPosition();
  struct Case {
    const char* what;
    engine::GameObject* touched;
    bool thrown;
    const char* bees;     // the log line of the stung character; none: empty
    const char* message;  // the quest message sent; none: empty
  };
  for (const Case c : {Case{"a throw at her", &granny.gameObject(), true, "bees Bà", "Ném Tổ ong trúng|Bà"},
                       Case{"a throw at a part of her", hip, true, "bees Bà", "Ném Tổ ong trúng|Bà"},
                       Case{"a throw on the floor", &floor, true, "", ""},
                       Case{"a fall from the tree, not a throw", &floor, false, "", ""}}) {
    SCOPED_TRACE(c.what);
    log.clear();
    messages.clear();
    hive->dropChecking = c.thrown;
    hive->transform().SetPosition({0.f, 0.3f, 0.f});
    hive->OnCollisionEnter(Touch(*c.touched));
    EXPECT_EQ(log, c.bees[0] ? std::vector<std::string>{c.bees} : std::vector<std::string>{});
    EXPECT_EQ(messages, c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (!c.thrown) {
      EXPECT_TRUE(hive->gameObject().activeSelf()) << "whole";
      EXPECT_FALSE(broken->gameObject().activeSelf());
      continue;
    }
    EXPECT_FALSE(hive->gameObject().activeSelf()) << "the hive is hidden";
    EXPECT_EQ(broken->parent(), nullptr) << "its pieces fly apart";
    EXPECT_TRUE(broken->gameObject().activeSelf());
    EXPECT_FALSE(broken->GetChild(0)->gameObject().GetComponent<engine::physics::Rigidbody>()->isKinematic);
    StepSeconds(game::BeeHive::kBackHomeSeconds - 0.2);
    EXPECT_FALSE(hive->gameObject().activeSelf());
    StepSeconds(0.4);
    ASSERT_TRUE(hive->gameObject().activeSelf()) << "back home";
    EXPECT_LT(glm::distance(hive->transform().position(), home), 1e-4f);
    EXPECT_EQ(broken->parent(), &hive->transform()) << "the broken hive under it again";
    EXPECT_FALSE(broken->gameObject().activeSelf());
    for (engine::Transform* piece : broken->children())
      EXPECT_TRUE(piece->gameObject().GetComponent<engine::physics::Rigidbody>()->isKinematic);
    EXPECT_LT(glm::distance(broken->GetChild(0)->localPosition(), pieceHome), 1e-4f) << "a piece in its place";
  }
}

}  // namespace
