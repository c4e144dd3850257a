// The shipped scale gun: its zone opens over 1/6 s for 0.5 s after a shot and scales the free
// characters that enter it, once per entry, by the mode its switch button chooses.
#include "game/weapons/guns/scale_gun.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/scene_builder.hpp"
#include "engine/ui/button.hpp"
#include "tests/game/characters/reactions_scene.hpp"
#include "tests/support/log_capture.hpp"

namespace scale_gun_test {
namespace {

using reactions_test::Reactor;

class ScaleGunTest : public reactions_test::ReactionWorld, public ::testing::Test {
 protected:
  ScaleGunTest() : ReactionWorld(test_support::NoSceneOptions()) {
    const engine::data::TemplateInstance made =
        engine::data::InstantiateTemplate("templates/props/weapons/ScaleGun.json");
    EXPECT_TRUE(made.status.ok) << made.status.message;
    gun = made.root->GetComponent<game::ScaleGun>();
    if (auto* body = made.root->GetComponent<engine::physics::Rigidbody>()) body->isKinematic = true;
    zone = gun->scaleGunTrigger.Get();
    // The HUD's switch button, hidden, with the grow icon up.
    button = world.CreateGameObject("ScaleSwitchButton");
    gun->switchButton = button->AddComponent<engine::ui::Button>();
    gun->upImage = world.CreateGameObject("Up", &button->transform());
    gun->downImage = world.CreateGameObject("Down", &button->transform());
    gun->downImage->SetActive(false);
    button->SetActive(false);
    StepFrames(1);
  }

  // A character standing `ahead` m in front of the gun's muzzle.
  Reactor& Ahead(const std::string& name, float ahead = 2.f) {
    Reactor& npc = MakeReactor(name);
    npc.transform().SetPosition({0.f, 0.f, ahead});
    StepFrames(1);
    return npc;
  }
  int Scalings(const std::string& name) const {
    int n = 0;
    for (const std::string& l : log.Lines()) n += l.find("reaction " + name + ": BeScale") != std::string::npos;
    return n;
  }
  float ZoneScale() const { return zone->triggerParent->localScale().x; }

  test_support::LogCapture log;
  game::ScaleGun* gun = nullptr;
  engine::GameObject* button = nullptr;
  game::ScaleGunTrigger* zone = nullptr;
};

// A shot in the default mode grows a free character to 1.5 times its size; a character in a hit
// reaction, knocked out or in a prank is left as it is.
TEST_F(ScaleGunTest, TheZoneGrowsAFreeCharacterAndLeavesAHitAKnockedOutAndAPrankedOne) {
  struct Case {
    const char* state;
    std::function<void(Reactor&)> put;
    bool scaled;
  };
  const Case cases[] = {
      {"free", [](Reactor&) {}, true},
      {"being hit",
       [](Reactor& npc) {
         bool received = false;
         npc.Hit(5, received, false);
       },
       false},
      {"knocked out",
       [](Reactor& npc) { npc.HitByExplosion(npc.transform().position() + glm::vec3(1.f, 0.f, 0.f), 5); }, false},
      {"in a prank", [](Reactor& npc) { npc.SetIsInPrankAction(true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Reactor& npc = Ahead(std::string("Mẹ ") + c.state);
    c.put(npc);
    StepFrames(1);
    gun->Shoot();
    StepSeconds(1.7);
    EXPECT_EQ(Scalings(npc.name()), c.scaled ? 1 : 0);
    EXPECT_NEAR(npc.transform().localScale().y, c.scaled ? 1.5f : 1.f, 1e-3f);
    world.Destroy(&npc.gameObject());
    StepSeconds(0.2);
  }
}

// The switch button shows only while the gun is held; a click turns the zone to shrinking and
// swaps the icons, and the mode stays through a drop and the next pick-up.
TEST_F(ScaleGunTest, TheSwitchShowsWhileHeldAndItsShrinkModeOutlastsADrop) {
  EXPECT_FALSE(button->activeSelf());
  gun->Catch();
  EXPECT_TRUE(button->activeSelf());
  gun->switchButton->Press();
  EXPECT_FALSE(zone->isScaleUp);
  EXPECT_FALSE(gun->upImage->activeSelf());
  EXPECT_TRUE(gun->downImage->activeSelf());
  gun->Drop({0.f, 0.f, 1.f}, true, false);
  EXPECT_FALSE(button->activeSelf());
  gun->Catch();
  EXPECT_FALSE(zone->isScaleUp);

  Reactor& npc = Ahead("Mẹ");
  gun->Shoot();
  StepSeconds(1.7);
  EXPECT_NEAR(npc.transform().localScale().y, 0.5f, 1e-3f);
  StepSeconds(15.0);
  EXPECT_NEAR(npc.transform().localScale().y, 1.f, 1e-3f) << "back to its size 15 s after the shot, over 1 s";
}

// Every entry into the open zone scales again; leaving and coming back after it closed does not.
TEST_F(ScaleGunTest, EachEntryWhileTheZoneIsOpenScalesOnce) {
  Reactor& npc = Ahead("Mẹ");
  gun->Shoot();
  StepSeconds(0.2);
  EXPECT_EQ(Scalings("Mẹ"), 1);
  npc.transform().SetPosition({0.f, 0.f, 30.f});
  StepFrames(2);
  npc.transform().SetPosition({0.f, 0.f, 2.f});
  StepFrames(2);
  EXPECT_EQ(Scalings("Mẹ"), 2) << "a second entry during the same shot";
  StepSeconds(0.4);
  npc.transform().SetPosition({0.f, 0.f, 30.f});
  StepFrames(2);
  npc.transform().SetPosition({0.f, 0.f, 2.f});
  StepFrames(2);
  EXPECT_EQ(Scalings("Mẹ"), 2) << "the zone has closed";
}

// The zone grows from nothing to full size over 1/6 s and closes 0.5 s after its shot; a second
// shot reopens it from nothing, and the first shot still closes it at its own 0.5 s.
TEST_F(ScaleGunTest, TheZoneOpensOverASixthOfASecondAndTheFirstShotClosesItAtHalfASecond) {
  EXPECT_FALSE(zone->active);
  EXPECT_EQ(ZoneScale(), 0.f);
  gun->Shoot();
  StepSeconds(1.0 / 12.0);
  EXPECT_TRUE(zone->active);
  EXPECT_NEAR(ZoneScale(), 0.5f, 0.15f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(ZoneScale(), 1.f);
  gun->Shoot();
  EXPECT_EQ(ZoneScale(), 0.f) << "reopened from nothing";
  StepSeconds(0.3);
  EXPECT_FALSE(zone->active) << "closed by the first shot 0.5 s after it";
  EXPECT_EQ(ZoneScale(), 0.f);
  StepSeconds(0.3);
  EXPECT_FALSE(zone->active);
}

}  // namespace
}  // namespace scale_gun_test
