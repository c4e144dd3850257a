// The projectiles of the shipped pools flying at a character, the explosives, and the pooled
// pieces that stay behind under what they hit.
#include "game/weapons/projectiles/projectiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/scene_builder.hpp"
#include "engine/render/material.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/weapons/guns/magazine_guns.hpp"
#include "game/weapons/projectiles/bomb.hpp"
#include "game/weapons/projectiles/grenade.hpp"
#include "tests/game/characters/reactions_scene.hpp"
#include "tests/support/log_capture.hpp"

namespace weapons_test {
namespace {

using game::Bullet;
using game::Spawner;
using reactions_test::Reactor;

// The interaction world with the project's layers, which the shipped pools name.
test_support::TestWorldOptions ProjectLayers() {
  test_support::TestWorldOptions o = interact_test::InteractOptions();
  o.projectPhysics = true;
  return o;
}

class ProjectilesTest : public reactions_test::ReactionWorld, public ::testing::Test {
 protected:
  ProjectilesTest() : ReactionWorld(ProjectLayers()) {
    const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
    EXPECT_TRUE(spawner.status.ok) << spawner.status.message;
    Journal({"Snowball", "Mũi tên", "BubbleBullet", "BalloonBullet", "DiscoBallBullet", "BazookaBullet", "GlockBullet",
             "RevolverBullet", "ShortGunBullet"});
  }

  // A projectile of `pool` at `from`, facing `at`, started.
  Bullet& Fire(Spawner::NamedPool pool, glm::vec3 from, glm::vec3 at) {
    auto* bullet = dynamic_cast<Bullet*>(&Spawner::Take(pool, from));
    EXPECT_NE(bullet, nullptr) << "the pool's template is a projectile";
    bullet->transform().LookAt(at);
    bullet->Shoot();
    return *bullet;
  }

  static size_t Count(const test_support::LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const std::string& l : log.Lines()) n += l.find(text) != std::string::npos;
    return n;
  }

  // The shipped template "templates/<path>" made at the origin, and its component T.
  template <class T>
  T* Load(const std::string& path) {
    const engine::data::TemplateInstance made = engine::data::InstantiateTemplate("templates/" + path);
    EXPECT_TRUE(made.status.ok) << made.status.message;
    return made.root ? made.root->GetComponent<T>() : nullptr;
  }

  static engine::GameObject* ActivePooledChild(engine::Transform& parent) {
    for (engine::Transform* c : parent.children())
      if (c->gameObject().activeSelf() && c->gameObject().GetComponent<game::ItemPool>()) return &c->gameObject();
    return nullptr;
  }
};

enum class Left { Returned, Stuck, ReturnedAfterASecond, ReturnedWithAHole };

// Each class from its shipped pool: the reaction it calls on the character, the hit it reports,
// and what is left of it.
TEST_F(ProjectilesTest, EachProjectileGivesItsReactionReportsTheHitAndEndsItsOwnWay) {
  struct Case {
    Spawner::NamedPool pool;
    const char* reaction;  // the reaction entry's log, after "reaction <name>: "
    const char* sender;    // the projectile's object name in the report
    Left left;
  };
  const Case cases[] = {
      {&Spawner::snowballPool, "HitBySnowball 10", "Snowball", Left::Returned},
      {&Spawner::arrowPool, "Hit 15", "Mũi tên", Left::Stuck},
      {&Spawner::bubbleBulletPool, "HitByBubble 10", "BubbleBullet", Left::Returned},
      {&Spawner::balloonBulletPool, "AddBalloon", "BalloonBullet", Left::ReturnedAfterASecond},
      {&Spawner::discoBallBulletPool, "HitByDiscoBall 10", "DiscoBallBullet", Left::ReturnedAfterASecond},
      {&Spawner::bazookaBulletPool, "HitByExplosion 20", "BazookaBullet", Left::Returned},
      {&Spawner::glockBulletPool, "Hit 12", "GlockBullet", Left::ReturnedWithAHole},
      {&Spawner::revolverBulletPool, "Hit 18", "RevolverBullet", Left::ReturnedWithAHole},
      {&Spawner::shortGunBulletPool, "HitWithMultiple 1x4", "ShortGunBullet", Left::ReturnedWithAHole},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    x += 20.f;  // far apart, so the bazooka's blast reaches only its own target
    const std::string name = "Bố " + std::to_string(static_cast<int>(x));
    SCOPED_TRACE(name);
    Reactor& npc = MakeReactor(name);
    npc.transform().SetPosition({x, 0.f, 3.f});
    StepFrames(1);
    messages.clear();
    test_support::LogCapture log;
    Bullet& bullet = Fire(c.pool, {x, 0.f, 0.f}, {x, 0.f, 3.f});
    StepSeconds(0.3);

    EXPECT_EQ(Count(log, "reaction " + name + ": " + c.reaction), 1u);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(c.sender) + "|Hit " + name});
    EXPECT_FALSE(bullet.IsShooting);
    switch (c.left) {
      case Left::Returned: EXPECT_FALSE(bullet.IsHandedOut()); break;
      case Left::Stuck: {
        ASSERT_TRUE(bullet.IsHandedOut());
        EXPECT_EQ(bullet.transform().parent(), &npc.transform());
        // Stuck by its tip: the tip lies on the capsule's surface, 0.5 m short of its axis.
        EXPECT_NEAR(bullet.raycastStartPos->position().z, 2.5f, 0.02f);
        EXPECT_NEAR(glm::dot(bullet.transform().forward(), glm::vec3(0.f, 0.f, 1.f)), 1.f, 1e-4f);
        npc.transform().SetPosition({x, 0.f, 4.f});
        EXPECT_NEAR(bullet.raycastStartPos->position().z, 3.5f, 0.02f) << "it moves with the character";
        break;
      }
      case Left::ReturnedAfterASecond:
        EXPECT_TRUE(bullet.IsHandedOut());
        StepSeconds(1.0);
        EXPECT_FALSE(bullet.IsHandedOut());
        break;
      case Left::ReturnedWithAHole: {
        EXPECT_FALSE(bullet.IsHandedOut());
        engine::GameObject* hole = ActivePooledChild(npc.transform());
        ASSERT_NE(hole, nullptr) << "a hole is left on the character";
        EXPECT_NEAR(hole->transform().position().z, 2.49f, 0.02f);
        break;
      }
    }
  }
}

// Each ray leaves out the projectile's own shapes and the shooter's, and looks one step ahead of
// the tip only; with time stopped nothing flies.
TEST_F(ProjectilesTest, TheRayStartsAtTheTipAndPassesTheShootersShapes) {
  Reactor& npc = MakeReactor("Mẹ");
  npc.transform().SetPosition({0.f, 0.f, 3.f});
  engine::GameObject& shooter = MakeWall("Người bắn", {0.f, 0.f, 0.6f}, glm::vec3(1.f));
  StepFrames(1);
  test_support::LogCapture log;
  auto* bullet = dynamic_cast<Bullet*>(&Spawner::Take(&Spawner::glockBulletPool, {0.f, 0.f, 0.f}));
  bullet->transform().LookAt({0.f, 0.f, 3.f});
  bullet->shooter = &shooter;
  world.time().timeScale = 0.f;
  bullet->Shoot();
  StepSeconds(0.5);
  EXPECT_EQ(bullet->transform().position(), glm::vec3(0.f)) << "time stopped: no step, no ray";
  world.time().timeScale = 1.f;
  StepSeconds(0.3);
  EXPECT_EQ(Count(log, "reaction Mẹ: Hit 12"), 1u) << "through the shooter's box to the character";
}

// One blast takes one shell and sends 8 pellets from the muzzle, each within about 15 degrees of
// the aim; the character they reach takes them as one gathered blow.
TEST_F(ProjectilesTest, AShotgunBlastIsOneShellEightPelletsAndOneGatheredBlow) {
  auto* gun = Load<game::ShortGun>("props/weapons/ShortGun.json");
  ASSERT_NE(gun, nullptr);
  auto& npc = MakeReactor("Bố");
  npc.transform().SetPosition({0.f, 0.f, 2.f});
  StepFrames(1);
  test_support::LogCapture log;
  const glm::vec3 aim(0.f, 0.f, 1.f);
  // The target button's order: one shell, the gun's own effects, then the pellets.
  gun->numberOfBullet(gun->numberOfBullet() - 1.f);
  gun->Shoot();
  gun->LaunchPellets(aim);
  EXPECT_EQ(gun->numberOfBulletText->text, "14/15");
  std::vector<game::Bullet*> pellets;
  for (engine::Transform* t : Spawner::PoolOf(&Spawner::shortGunBulletPool).transform().children())
    if (auto* b = t->gameObject().GetComponent<game::Bullet>(); b && b->IsShooting) pellets.push_back(b);
  ASSERT_EQ(pellets.size(), 8u);
  float widest = 0.f;
  for (game::Bullet* p : pellets) {
    EXPECT_NEAR(glm::distance(p->transform().position(), gun->spawnPos->position()), 0.f, 1e-4f);
    widest = std::max(widest, glm::degrees(std::acos(glm::clamp(glm::dot(p->transform().forward(), aim), -1.f, 1.f))));
  }
  EXPECT_LE(widest, 15.5f);
  EXPECT_GT(widest, 0.5f) << "spread, not one line";
  StepSeconds(0.5);
  size_t blows = 0;
  for (const std::string& l : log.Lines()) blows += l.find("reaction Bố: HitWithMultiple 8x4") != std::string::npos;
  EXPECT_EQ(blows, 1u);
  EXPECT_EQ(npc.maxHP - npc.hpPercent(), 32.f);
}

// An arrow stuck in a stretched body part hangs from the nearest evenly scaled object above it,
// so it keeps its shape and still moves with the character.
TEST_F(ProjectilesTest, AnArrowInAStretchedPartKeepsItsShapeAndMovesWithTheCharacter) {
  Reactor& npc = MakeReactor("Bố");
  npc.transform().SetPosition({0.f, 0.f, 30.f});
  engine::GameObject* arm = world.CreateGameObject("Tay", &npc.transform());
  arm->transform().SetLocalPosition({0.f, 0.f, -2.f});
  arm->transform().SetLocalScale({0.3f, 1.5f, 0.3f});
  arm->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(1.f);
  StepFrames(1);
  Bullet& arrow = Fire(&Spawner::arrowPool, {0.3f, 0.2f, 25.f}, {0.f, 0.f, 28.f});
  StepSeconds(0.3);
  ASSERT_FALSE(arrow.IsShooting);
  EXPECT_EQ(arrow.transform().parent(), &npc.transform());
  const glm::vec3 scale = arrow.transform().lossyScale();
  EXPECT_NEAR(scale.x, scale.z, 1e-4f);
  EXPECT_NEAR(scale.y, scale.z, 1e-4f);
  const glm::vec3 tip = arrow.raycastStartPos->position();
  npc.transform().SetPosition({1.f, 0.f, 30.f});
  EXPECT_NEAR(glm::distance(arrow.raycastStartPos->position(), tip + glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-3f);
}

// An explosive's blast reaches each character once however many of its shapes lie within 5 m,
// and no character beyond; then the explosive is switched off and reset.
TEST_F(ProjectilesTest, AnExplosiveHitsEachCharacterInItsBlastOnceAndResets) {
  struct Case {
    const char* templ;
    double blastAfter;  // s from the drop
  };
  const Case cases[] = {{"props/weapons/Grenade.json", 1.0}, {"props/weapons/Bomb.json", 2.0}};
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    x += 30.f;
    Reactor& near = MakeReactor("Gần " + std::to_string(static_cast<int>(x)));
    near.transform().SetPosition({x, 0.f, 4.f});
    // An arm, tagged like the body, also inside the sphere.
    engine::GameObject* arm = world.CreateGameObject("Tay", &near.transform());
    arm->SetTag("NPC");
    arm->transform().SetLocalPosition({0.f, 0.f, -0.8f});
    arm->AddComponent<engine::physics::SphereCollider>()->radius = 0.2f;
    Reactor& far = MakeReactor("Xa " + std::to_string(static_cast<int>(x)));
    far.transform().SetPosition({x, 0.f, -6.f});
    const engine::data::TemplateInstance made = engine::data::InstantiateTemplate("templates/" + std::string(c.templ));
    ASSERT_TRUE(made.status.ok) << made.status.message;
    made.root->transform().SetPosition({x, 0.f, 0.f});
    auto* explosive = made.root->GetComponent<game::ExplosionObject>();
    auto* body = made.root->GetComponent<engine::physics::Rigidbody>();
    body->isKinematic = true;
    StepFrames(1);
    explosive->Catch();
    test_support::LogCapture log;
    explosive->Drop({0.f, 0.f, 1.f}, true, false);
    made.root->SetActive(true);
    made.root->transform().SetPosition({x, 0.f, 0.f});
    body->isKinematic = true;
    EXPECT_TRUE(explosive->InUse) << "nobody picks it up while it burns";
    StepSeconds(c.blastAfter - 0.1);
    EXPECT_EQ(Count(log, "HitByExplosion"), 0u);
    StepSeconds(0.2);
    EXPECT_EQ(Count(log, "reaction " + near.name() + ": HitByExplosion 30"), 1u);
    EXPECT_EQ(Count(log, "reaction " + far.name()), 0u);
    EXPECT_FALSE(made.root->activeSelf());
    EXPECT_FALSE(explosive->InUse);
  }
}

// The bomb's fuse: the spark runs the path while the wire glows; the reset puts the wire out.
TEST_F(ProjectilesTest, TheBombsFuseGlowsWhileItBurnsAndIsPutOutByTheReset) {
  auto* bomb = Load<game::Bomb>("props/weapons/Bomb.json");
  ASSERT_NE(bomb, nullptr);
  StepFrames(1);
  engine::render::Material* wire = bomb->bombWireRenderer->material();
  bomb->Drop({0.f, 0.f, 1.f}, true, false);
  StepSeconds(0.5);
  EXPECT_TRUE(wire->IsKeywordEnabled("GLOW_ON"));
  EXPECT_TRUE(bomb->bombFireTf->gameObject().activeSelf());
  EXPECT_GT(wire->GetFloat("_FadeAmount"), 0.05f);
  StepSeconds(0.6);
  EXPECT_NEAR(wire->GetFloat("_FadeAmount"), 0.2f, 1e-4f);
  EXPECT_NEAR(glm::distance(bomb->bombFireTf->localPosition(), bomb->firePaths.back()->localPosition()), 0.f, 1e-4f);
  StepSeconds(1.0);
  EXPECT_FALSE(wire->IsKeywordEnabled("GLOW_ON"));
  EXPECT_EQ(wire->GetFloat("_FadeAmount"), 0.f);
  EXPECT_FALSE(bomb->bombFireTf->gameObject().activeSelf());
}

// The grenade hides while held; the throw clip's pin falls free, the throw shows the grenade at
// the hand point, and the reset puts the pin back where it was.
TEST_F(ProjectilesTest, TheGrenadesPinFallsFreeAndComesBackWithTheReset) {
  auto* grenade = Load<game::Grenade>("props/weapons/Grenade.json");
  ASSERT_NE(grenade, nullptr);
  engine::GameObject* hand = world.CreateGameObject("Điểm ném");
  hand->transform().SetPosition({1.f, 1.5f, 0.5f});
  grenade->grenadeHandRef = &hand->transform();
  StepFrames(1);
  const glm::vec3 pinAt = grenade->grenadePin->localPosition();
  grenade->Catch();
  EXPECT_FALSE(grenade->gameObject().activeSelf());
  grenade->PullPin();
  EXPECT_EQ(grenade->grenadePin->parent(), nullptr);
  EXPECT_FALSE(grenade->grenadePinRb->isKinematic);
  grenade->Drop({0.f, 0.f, 1.f}, true, false);
  EXPECT_TRUE(grenade->gameObject().activeSelf());
  EXPECT_NEAR(glm::distance(grenade->transform().position(), hand->transform().position()), 0.f, 1e-4f);
  StepSeconds(1.1);
  EXPECT_FALSE(grenade->gameObject().activeSelf());
  EXPECT_EQ(grenade->grenadePin->parent(), &grenade->transform());
  EXPECT_EQ(grenade->grenadePin->localPosition(), pinAt);
  EXPECT_TRUE(grenade->grenadePinRb->isKinematic);
}

// A projectile or a hole under a character comes back to its pool when the character is switched
// off or destroyed, once, and a return still waiting from before does not take back its next use.
TEST_F(ProjectilesTest, APooledPieceUnderAGoneParentComesBackOnceAndAStaleReturnDoesNothing) {
  struct Case {
    const char* how;
    bool destroy;
  };
  const Case cases[] = {{"switched off", false}, {"destroyed", true}};
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    x += 20.f;
    Reactor& npc = MakeReactor("Ông " + std::string(c.how));
    npc.transform().SetPosition({x, 0.f, 3.f});
    StepFrames(1);
    Bullet& disco = Fire(&Spawner::discoBallBulletPool, {x, 0.f, 0.f}, {x, 0.f, 3.f});
    StepSeconds(0.2);
    ASSERT_EQ(disco.transform().parent(), &npc.transform()) << "it waits 1 s under the character";
    auto& pool = Spawner::PoolOf(&Spawner::discoBallBulletPool);
    const size_t idle = pool.idleCount();
    const engine::Ref<Bullet> held(&disco);
    if (c.destroy) {
      world.Destroy(&npc.gameObject());
    } else {
      npc.gameObject().SetActive(false);
    }
    StepFrames(1);
    ASSERT_TRUE(held.Get()) << "taken out from under its parent";
    EXPECT_FALSE(disco.IsHandedOut());
    EXPECT_EQ(pool.idleCount(), idle + 1);
    // Handed out again at once: the wait of its last flight no longer returns it.
    Bullet& again = Fire(&Spawner::discoBallBulletPool, {x, 10.f, 0.f}, {x, 10.f, 1.f});
    EXPECT_EQ(&again, &disco);
    StepSeconds(1.2);
    EXPECT_TRUE(again.IsHandedOut());
    EXPECT_TRUE(again.IsShooting);
  }
}

}  // namespace
}  // namespace weapons_test
