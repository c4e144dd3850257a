// The shipped guns, bow and explosives in the hands: their counted shots and refill, their pick-up
// events, the shotgun's blast and the disco ball.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/scene_builder.hpp"
#include "engine/render/material.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/services/firebase_log.hpp"
#include "game/weapons/guns/bow.hpp"
#include "game/weapons/guns/disco_ball.hpp"
#include "game/weapons/guns/magazine_guns.hpp"
#include "game/weapons/projectiles/bullet.hpp"
#include "tests/game/characters/reactions_scene.hpp"
#include "tests/support/log_capture.hpp"

namespace weapons_test {
namespace {

class GunsTest : public interact_test::InteractWorld, public ::testing::Test {
 protected:
  GunsTest() : InteractWorld(test_support::NoSceneOptions()) {
    MakePlayer();
    const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
    EXPECT_TRUE(spawner.status.ok) << spawner.status.message;
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
  }

  size_t PickEvents() {
    size_t n = 0;
    for (const auto& e : sim().AnalyticsNames()) n += e.rfind("ITEM_PICK_", 0) == 0;
    return n;
  }

  template <class T>
  T* Load(const std::string& path, glm::vec3 at = {0.f, 0.f, 0.f}) {
    const engine::data::TemplateInstance made = engine::data::InstantiateTemplate("templates/" + path);
    EXPECT_TRUE(made.status.ok) << made.status.message;
    if (!made.root) return nullptr;
    made.root->transform().SetPosition(at);
    if (auto* body = made.root->GetComponent<engine::physics::Rigidbody>()) body->isKinematic = true;
    return made.root->GetComponent<T>();
  }
};

// The first shot of a full weapon starts its real-time countdown; later shots do not lengthen it,
// and at its end the weapon is full whatever it had left.
TEST_F(GunsTest, TheFirstShotStartsOneCountdownThatEndsFull) {
  struct Case {
    const char* templ;
    const char* afterOneShot;
    const char* countdown;
    int refillSeconds;
    const char* full;
  };
  const Case cases[] = {
      {"props/weapons/FrostGun.json", "14/15", "01:30", 90, "15/15"},
      {"props/weapons/Bow.json", "4/5", "01:00", 60, "5/5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    auto* item = Load<game::InteractableObject>(c.templ);
    ASSERT_NE(item, nullptr);
    StepFrames(1);
    // Read and spend as the player's target button does.
    std::function<float()> count;
    std::function<void(float)> set;
    std::function<std::string()> label, countdown;
    if (auto* gun = dynamic_cast<game::FrostGun*>(item)) {
      count = [gun] { return gun->numberOfBullet(); };
      set = [gun](float v) { gun->numberOfBullet(v); };
      label = [gun] { return gun->numberOfBulletText->text; };
      countdown = [gun] { return gun->refillTimeText->text; };
    } else {
      auto* bow = dynamic_cast<game::Bow*>(item);
      ASSERT_NE(bow, nullptr);
      count = [bow] { return bow->numberOfBullet(); };
      set = [bow](float v) { bow->numberOfBullet(v); };
      label = [bow] { return bow->counter().Label(); };
      countdown = [bow] { return bow->counter().CountdownText(); };
    }
    item->Catch();
    set(count() - 1.f);
    EXPECT_EQ(label(), c.afterOneShot);
    EXPECT_EQ(countdown(), c.countdown);
    StepSeconds(10);
    set(count() - 1.f);
    set(count() - 1.f);
    StepSeconds(c.refillSeconds - 10 - 1);
    EXPECT_NE(label(), c.full);
    EXPECT_EQ(countdown(), "00:01") << "not lengthened by the later shots";
    StepSeconds(1.1);
    EXPECT_EQ(label(), c.full);
    EXPECT_EQ(countdown(), "");
  }
}

// A held gun shows its count and countdown; dropped, it hides them and the countdown goes on.
TEST_F(GunsTest, AGunShowsItsCountOnlyWhileHeld) {
  auto* gun = Load<game::Glock>("props/weapons/Glock.json");
  ASSERT_NE(gun, nullptr);
  StepFrames(1);
  engine::GameObject* display = gun->numberOfBulletCanvasObject.Get();
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->activeSelf());
  gun->Catch();
  EXPECT_TRUE(display->activeSelf());
  EXPECT_TRUE(gun->refillTimeText->gameObject().activeSelf());
  gun->numberOfBullet(gun->numberOfBullet() - 1.f);
  gun->Drop({0.f, 0.f, 1.f}, true, false);
  EXPECT_FALSE(display->activeSelf());
  StepSeconds(30);
  EXPECT_EQ(gun->currentTimeRemaining(), 60);
}

// One pick-up logs one event under the weapon's own analytics name; a catch while already in the
// hands logs none.
TEST_F(GunsTest, EachWeaponLogsItsPickUpOnceUnderItsOwnName) {
  struct Case {
    const char* templ;
    const char* event;
  };
  const Case cases[] = {
      {"FrostGun", "ITEM_PICK_FrostGun"},  {"BubbleGun", "ITEM_PICK_BubbleGun"}, {"BalloonGun", "ITEM_PICK_BalloonGun"},
      {"DiscoGun", "ITEM_PICK_Disco Gun"}, {"Bazooka", "ITEM_PICK_Bazooka"},     {"Glock", "ITEM_PICK_Glock"},
      {"Revolver", "ITEM_PICK_Revolver"},  {"ShortGun", "ITEM_PICK_Shortgun"},   {"Bow", "ITEM_PICK_Bow"},
      {"Bomb", "ITEM_PICK_Bomb"},          {"Grenade", "ITEM_PICK_Grenade"},     {"GunHand", "ITEM_PICK_Gun Hand"},
      {"ScaleGun", "ITEM_PICK_ScaleGun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    auto* item = Load<game::InteractableObject>("props/weapons/" + std::string(c.templ) + ".json");
    ASSERT_NE(item, nullptr);
    StepFrames(1);
    const size_t before = PickEvents();
    item->Catch();
    item->Catch();
    StepFrames(1);
    EXPECT_EQ(AnalyticsCount(c.event), 1u);
    EXPECT_EQ(PickEvents() - before, 1u) << "no second event, from a base class or otherwise";
  }
}

// The disco ball spins at its speed and walks its shared material through the six hues, half a
// second each; the disco gun's shot spins it up for a moment.
TEST_F(GunsTest, TheDiscoBallCyclesSixHuesOnItsSharedMaterialAndSpinsUpOnAShot) {
  auto* gun = Load<game::DiscoGun>("props/weapons/DiscoGun.json");
  ASSERT_NE(gun, nullptr);
  game::DiscoBall* ball = gun->discoBall.Get();
  ASSERT_NE(ball, nullptr);
  StepFrames(1);
  ball->r = 1.f, ball->g = 0.f, ball->b = 0.f, ball->increasingElement = 3;
  const std::shared_ptr<engine::render::Material> shared = ball->meshRenderer->sharedMaterial();
  const glm::vec3 hues[] = {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  for (const glm::vec3& hue : hues) {
    StepSeconds(0.5);
    const glm::vec4 c = shared->color();
    // A lowering phase that reaches 0 hands over on the next frame, so each cycle lags a few frames.
    EXPECT_NEAR(glm::distance(glm::vec3(c), hue), 0.f, 0.2f) << c.r << " " << c.g << " " << c.b;
  }
  const float z0 = ball->transform().localEulerAngles().z;
  world.time().timeScale = 0.f;
  StepSeconds(0.5);
  EXPECT_EQ(ball->transform().localEulerAngles().z, z0) << "no spin with time stopped";
  world.time().timeScale = 1.f;
  gun->Shoot();
  StepSeconds(0.2);
  EXPECT_NEAR(ball->rollSpeed, 1.5f, 0.1f);
  StepSeconds(0.3);
  EXPECT_NEAR(ball->rollSpeed, 0.5f, 1e-4f);
  ball->SetSpeedUp(5.f);
  EXPECT_EQ(ball->rollSpeed, 2.5f);
}

}  // namespace
}  // namespace weapons_test
