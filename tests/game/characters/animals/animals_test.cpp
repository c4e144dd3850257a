// The parrot (its two kinds, the attack path of the cage prank and the way home), the wall
// spider (its crawl points within their radii on its wall, its facing, its stop) and the
// thought bubble.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/animals/bubble_mind.hpp"
#include "game/characters/animals/parrot.hpp"
#include "game/characters/animals/spider.hpp"
#include "tests/support/test_world.hpp"

namespace {

// ---- The parrot ----

class ParrotTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  // Builds a bird at kPerch with its attack point at kTarget. Both fields are set before the frame
  // is stepped, since the tests expect the idle loop that goes with the flag to be running as soon
  // as this returns.
  game::Parrot* MakeBird(bool idleAction) {
    engine::GameObject& target = *world.CreateGameObject("Điểm tấn công");
    target.transform().SetPosition(kTarget);
    engine::GameObject& go = *world.CreateGameObject("Vẹt");
    go.transform().SetPosition(kPerch);
    auto* bird = go.AddComponent<game::Parrot>();
    bird->IsIdleActionBird = idleAction;
    bird->attackGrannyPos = engine::Ref<engine::Transform>(&target.transform());
    StepFrames(1);
    return bird;
  }
  // The two points differ on all three axes, so a mix-up of axes in the flight shows. The level
  // way home is (-2, 0, 1), about (-0.89, 0, 0.45) once normalised.
  static constexpr glm::vec3 kPerch{0.f, 1.3f, 0.f};
  static constexpr glm::vec3 kTarget{2.f, 1.5f, -1.f};
};

TEST_F(ParrotTest, OnlyTheWavingBirdTalksWhenUsedAndIsBusyForItsTalk) {
  struct Case {
    bool idleAction;
    bool talks;
  };
  // Each pass adds another bird to the same world, and the earlier one stays, so the checks go
  // through the pointer of this pass.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.idleAction ? "idle-action bird" : "waving bird");
    game::Parrot* bird = MakeBird(c.idleAction);
    EXPECT_TRUE(bird->IsRoutineRunning(c.idleAction ? bird->corIdleAction : bird->corIdleAction2))
        << "its own idle loop";
    bird->Use();
    EXPECT_EQ(bird->InUse, c.talks);
    // The talk must end between 1.2 s and 1.3 s after the use. The bird that does not talk must
    // stay free throughout.
    StepSeconds(1.2);
    EXPECT_EQ(bird->InUse, c.talks);
    StepSeconds(0.1);
    EXPECT_FALSE(bird->InUse);
  }
}

TEST_F(ParrotTest, TheAttackFliesToThePointSwoopsThreeTimesWithinItsBoxAndHoversThenFliesHome) {
  game::Parrot* bird = MakeBird(true);
  // The release has to end the idle loop before the attack begins, and the flight home has to
  // start it again.
  bird->Release();
  EXPECT_FALSE(bird->IsRoutineRunning(bird->corIdleAction));
  bird->AttackGranny();
  EXPECT_TRUE(bird->isFlying());
  StepSeconds(0.5);
  EXPECT_LT(glm::distance(bird->transform().position(), kTarget), 1e-3f) << "at the point after 0.5 s";
  // The swoops: every point of the way lies in [-0.5, 0] x [0, 0.5] x [-0.5, 0] from the target.
  float furthest = 0.f;
  // One frame is 0.02 s, so the whole run of swoops is checked point by point. With the target at
  // (2, 1.5, -1), the bird must keep to x 1.5 to 2, y 1.5 to 2 and z -1.5 to -1, give or take
  // rounding.
  for (int i = 0; i < 120; ++i) {  // 2.4 s: three swoops of 0.8 s
    StepFrames(1);
    const glm::vec3 d = bird->transform().position() - kTarget;
    ASSERT_GE(d.x, -0.5f - 1e-4f);
    ASSERT_LE(d.x, 1e-4f);
    ASSERT_GE(d.y, -1e-4f);
    ASSERT_LE(d.y, 0.5f + 1e-4f);
    ASSERT_GE(d.z, -0.5f - 1e-4f);
    ASSERT_LE(d.z, 1e-4f);
    furthest = std::max(furthest, glm::length(d));
  }
  // A bird that only hovered at the point would pass every box check above, so some real movement
  // is asked for as well.
  EXPECT_GT(furthest, 0.01f) << "it did swoop";
  EXPECT_EQ(bird->countAttackTime, 4) << "three swoops, then it stays";
  StepSeconds(0.5);
  EXPECT_LT(glm::distance(bird->transform().position(), kTarget), 1e-3f) << "hovering at the point";
  // Facing the perch, it flies home in 0.5 s and idles again.
  bird->ReTurnBackPlace();
  // The flight's 0.5 s and one frame more, so that the landing and the restart of the idle loop
  // have run.
  StepSeconds(0.52);
  EXPECT_LT(glm::distance(bird->transform().position(), kPerch), 1e-3f);
  EXPECT_FALSE(bird->isFlying());
  EXPECT_TRUE(bird->IsRoutineRunning(bird->corIdleAction));
  // Height is left out, as the perch lies 0.2 m below the point and the bird only turns level. A
  // dot product of 0.99 allows about 8 degrees.
  const glm::vec3 home = glm::normalize(glm::vec3(kPerch.x - kTarget.x, 0.f, kPerch.z - kTarget.z));
  EXPECT_GT(glm::dot(bird->transform().forward(), home), 0.99f) << "turned toward its perch";
}

// ---- The spider ----

class SpiderTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  game::Spider* MakeSpider() {
    // A wall frame away from the origin: the crawl works in that frame throughout.
    engine::GameObject& wall = *world.CreateGameObject("Tường");
    wall.transform().SetPosition({3.f, 0.f, 0.8f});
    engine::GameObject& go = *world.CreateGameObject("Con nhện");
    // The parent comes first, so that kStart is then set in the wall's frame: in the world the
    // spider starts at (1.2, 2.3, 6.9).
    go.transform().SetParent(&wall.transform(), false);
    go.transform().SetLocalPosition(kStart);
    engine::GameObject& model = *world.CreateGameObject("Thân nhện");
    model.transform().SetParent(&go.transform(), false);
    auto* spider = go.AddComponent<game::Spider>();
    spider->model = engine::Ref<engine::Transform>(&model.transform());
    StepFrames(1);
    return spider;
  }
  // Reads the turn of the model against the spider, in degrees from -180 to 180, so a quarter turn
  // clockwise reads -90 and not 270.
  static float ModelZ(game::Spider& s) { return glm::degrees(glm::eulerAngles(s.model.Get()->localRotation()).z); }
  static constexpr glm::vec3 kStart{-1.8f, 2.3f, 6.1f};
};

TEST_F(SpiderTest, TheFirstCrawlIsWithinOneAndAHalfMetresOfTheStartAndEveryLaterOneWithinOneOnItsWall) {
  game::Spider* spider = MakeSpider();
  // Distance in the plane of the wall only; the depth, z, is checked apart because it must not
  // change at all.
  auto offStart = [&](glm::vec3 p) { return glm::length(glm::vec2(p.x - kStart.x, p.y - kStart.y)); };
  EXPECT_TRUE(spider->isMoving);
  EXPECT_LE(offStart(spider->target()), 1.5f + 1e-5f);
  EXPECT_FLOAT_EQ(spider->target().z, 6.1f);
  int crawls = 0;
  glm::vec3 last = spider->target();
  // At most 200 s of frames. A new crawl is known by its changed target, so the loop ends while
  // the twelfth is still under way.
  for (int i = 0; i < 50 * 200 && crawls < 12; ++i) {
    StepFrames(1);
    if (spider->target() == last) continue;
    last = spider->target();
    ++crawls;
    EXPECT_LE(offStart(last), 1.f + 1e-5f) << "around the start, not the last point";
    EXPECT_FLOAT_EQ(last.z, 6.1f);
  }
  EXPECT_EQ(crawls, 12);
  // A crawl takes its distance at 0.25 m/s and ends on its point.
  for (int i = 0; i < 50 * 20 && spider->isMoving; ++i) StepFrames(1);
  EXPECT_LT(glm::distance(spider->transform().localPosition(), spider->target()), 1e-3f);
}

// The shipped spider's wall holds every crawl: from its start to the farthest point of its
// first crawl, and of every later one, each way along the wall, its body meets nothing (the
// ceiling, the floor, a side wall, a window's frame).
TEST(ShippedSpiderTest, EveryCrawlStaysOnItsWallClearOfTheCeilingFloorAndSideWalls) {
  test_support::TestWorld scene(test_support::NoSceneOptions());
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  scene.StepFrames(1);
  auto* spider = scene.world.FindObjectOfType<game::Spider>();
  ASSERT_NE(spider, nullptr);
  const engine::Transform* wall = spider->transform().parent();
  ASSERT_NE(wall, nullptr);
  auto* body = spider->GetComponent<engine::physics::BoxCollider>();
  ASSERT_NE(body, nullptr);
  const glm::vec3 start = spider->defaultPosition;
  const glm::vec3 from = wall->TransformPoint(start);
  const glm::vec3 room = spider->transform().forward();  // the way the spider faces, off its wall
  const glm::vec2 halfBody = 0.5f * glm::vec2(body->size.x, body->size.y);
  engine::physics::PhysicsWorld& physics = *engine::physics::PhysicsWorld::Current();
  for (float radius : {game::Spider::kFirstWalkRadius, game::Spider::kWalkRadius})
    for (glm::vec2 way : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
      SCOPED_TRACE(testing::Message() << "radius " << radius << " way " << way.x << ", " << way.y);
      const glm::vec3 to = wall->TransformPoint(start + glm::vec3(way * radius, 0.f));
      // How far the body's leading edge gets: the crawl, half the box along the way, and the box's
      // offset, which counts against it when it points back. A 1 m crawl to -x with a half width
      // of 0.2 and a centre at x 0.05 gives 1 + 0.2 - 0.05 = 1.15.
      const float reach = glm::distance(from, to) + glm::dot(glm::abs(way), halfBody) +
                          glm::dot(way, glm::vec2(body->center.x, body->center.y));
      const glm::vec3 along = glm::normalize(to - from);
      // The ray starts 0.08 m out into the room, to run along in front of the wall and not in its
      // surface. All hits are taken, because the spider's own collider may come first and must not
      // hide what lies behind it.
      for (const auto& hit :
           physics.RaycastAll(from + 0.08f * room, along, reach, engine::physics::kDefaultRaycastLayers,
                              engine::physics::TriggerRule::Ignore)) {
        if (hit.collider->transform().IsChildOf(&spider->transform())) continue;
        ADD_FAILURE() << "the crawl meets \"" << hit.collider->gameObject().name() << "\" " << hit.distance << " m out";
      }
    }
}

TEST_F(SpiderTest, ItFacesTheSideOfItsTargetAndAStraightTargetFacesMinusNinety) {
  game::Spider* spider = MakeSpider();
  struct Case {
    float dx;
    float facing;
  };
  for (const Case c : {Case{-0.4f, 90.f}, Case{0.4f, -90.f}, Case{0.f, -90.f}}) {
    SCOPED_TRACE(c.dx);
    const glm::vec3 here = spider->transform().localPosition();
    // No frame is stepped, so the facing must be set by the call itself. The 0.3 m of climb keeps
    // the target away from the spider when dx is 0.
    spider->MoveTo({here.x + c.dx, here.y + 0.3f, 6.1f});
    EXPECT_NEAR(ModelZ(*spider), c.facing, 0.01f);
  }
}

TEST_F(SpiderTest, UsedOrStoppedItStaysWhereItIsButUsedDuringTheCountdownItCrawlsOn) {
  game::Spider* spider = MakeSpider();
  spider->isCountdowning = true;
  spider->Use();
  EXPECT_TRUE(spider->isMoving) << "nothing given, still crawling";
  spider->isCountdowning = false;
  spider->StopMove();
  EXPECT_FALSE(spider->isMoving);
  // Stopping turns the model to 90, whichever side the last crawl faced.
  EXPECT_NEAR(ModelZ(*spider), 90.f, 0.01f);
  const glm::vec3 at = spider->transform().localPosition();
  // Longer than any crawl or pause between crawls should last, so a spider that picked a new point
  // would be caught. The position is compared exactly, which allows no drift.
  StepSeconds(20);
  EXPECT_EQ(spider->transform().localPosition(), at);
  EXPECT_FALSE(spider->isMoving);
}

// ---- The thought bubble ----

TEST(BubbleMindTest, ShowingShowsThePictureAskedForAndHidingHidesEveryPicture) {
  test_support::TestWorld w;
  engine::GameObject& bubble = *w.world.CreateGameObject("Bong bóng");
  auto* mind = bubble.AddComponent<game::BubbleMind>();
  std::vector<engine::GameObject*> pictures;
  for (const char* name : {"Xương", "Cá", "Bóng"}) {
    engine::GameObject* p = w.world.CreateGameObject(name);
    // The pictures start hidden, so one found active later was shown by the bubble.
    p->SetActive(false);
    pictures.push_back(p);
    mind->listRequestObjectImage.emplace_back(p);
  }
  mind->SetActiveBubbleMind(true, 1);
  EXPECT_TRUE(bubble.activeSelf());
  EXPECT_TRUE(pictures[1]->activeSelf());
  mind->SetActiveBubbleMind(true, 2);
  EXPECT_TRUE(pictures[1]->activeSelf()) << "the others are left as they are";
  EXPECT_TRUE(pictures[2]->activeSelf());
  mind->SetActiveBubbleMind(true, 7);  // no such picture
  // The index is 0, yet pictures 1 and 2 must go out too: hiding does not depend on the number
  // passed. The pictures are not children of the bubble, so each needs its own flag cleared.
  mind->SetActiveBubbleMind(false, 0);
  EXPECT_FALSE(bubble.activeSelf());
  for (auto* p : pictures) EXPECT_FALSE(p->activeSelf());
}

}  // namespace
