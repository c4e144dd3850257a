/*
 * Checks the spatial queries of the physics world (rays, sphere casts, overlaps, box checks,
 * particle sweeps) against a fixed row of boxes whose faces lie at known x positions. The table
 * tests ask the same query with other masks and trigger rules. Two later tests repeat one query
 * while the scene changes, comparing the answer with a known result or with a fuller query asked
 * at the same moment. Those build a new row for each case, since a case may move or destroy its
 * targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/layers.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// A row of boxes along +X on the floor, each a different kind of target:
//   Floor        static, top at y = 0
//   Crate        x = 2, solid, Default layer
//   Volume       x = 4, trigger
//   Hidden       x = 6, on "Ignore Raycast"
//   Wall         x = 8, on layer "Ground"
//   Cart         x = 10, a body whose collider sits on its child "Wheel"
struct QueryRow : PhysicsScene {
  // Set after the PhysicsScene base has built its world and before the constructor body puts the
  // wall on this layer.
  const int ground = engine::Layers::NameToLayer("Ground");
  QueryRow() {
    Floor();
    // Each box of the row is 1 m wide and 2 m high, so it stands on the floor and its near face is
    // 0.5 m before its x: the crate's at 1.5, the wall's at 7.5. The expected distances follow
    // from this.
    Box("Crate", {2, 1, 0}, {1, 2, 1});
    Box("Volume", {4, 1, 0}, {1, 2, 1})->GetComponent<ph::BoxCollider>()->isTrigger = true;
    Box("Hidden", {6, 1, 0}, {1, 2, 1}, 2);
    Box("Wall", {8, 1, 0}, {1, 2, 1}, ground);
    GameObject* cart = world.CreateGameObject("Cart");
    cart->transform().SetPosition({10, 1, 0});
    auto* rb = Body(cart);
    // Kinematic, so gravity leaves the cart at y = 1 when a test steps the row.
    rb->isKinematic = true;
    // Given no position of its own, the wheel sits at the cart's, (10, 1, 0).
    GameObject* wheel = world.CreateGameObject("Wheel", &cart->transform());
    wheel->AddComponent<ph::BoxCollider>()->size = {1, 2, 1};
  }
  // Turns a miss into "none", so a table can expect a miss in the same column as a name.
  static std::string Name(const std::optional<ph::RaycastHit>& hit) {
    return hit ? hit->collider->gameObject().name() : "none";
  }
};

struct QueryScene : ::testing::Test, QueryRow {};

TEST_F(QueryScene, RaycastFindsTheFirstColliderTheRulesLetThrough) {
  const uint32_t all = ph::kAllLayers;
  const uint32_t noGround = ~(1u << ground);
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    uint32_t mask;
    ph::TriggerRule triggers;
    const char* expected;
    float distance;  // < 0: not checked
  };
  // The distances run from the origin to the near face: from x = 2 to Hidden is 5.5 - 2 = 3.5,
  // from x = 7 to the wheel 9.5 - 7 = 2.5. The short ray ends at x = 1, half a metre before the
  // crate. Cases with the full mask do hit Hidden; only kDefaultRaycastLayers passes it by.
  const Case cases[] = {
      {"down onto the floor", {0, 5, 0}, {0, -1, 0}, ph::kInfinity, all, ph::TriggerRule::UseGlobal, "Floor", 5.f},
      {"along the row meets the crate", {0, 1, 0}, {1, 0, 0}, 100, all, ph::TriggerRule::UseGlobal, "Crate", 1.5f},
      {"starting inside the crate ignores it", {2, 1, 0}, {1, 0, 0}, 100, all, ph::TriggerRule::Ignore, "Hidden", 3.5f},
      {"starting inside the floor looking up sees nothing",
       {0, -0.5f, 0},
       {0, 1, 0},
       100,
       all,
       ph::TriggerRule::UseGlobal,
       "none",
       -1},
      {"triggers seen by the global rule", {3, 1, 0}, {1, 0, 0}, 100, all, ph::TriggerRule::UseGlobal, "Volume", 0.5f},
      {"triggers ignored on request", {3, 1, 0}, {1, 0, 0}, 100, all, ph::TriggerRule::Ignore, "Hidden", 2.5f},
      {"Ignore Raycast is left out by the default mask",
       {5, 1, 0},
       {1, 0, 0},
       100,
       ph::kDefaultRaycastLayers,
       ph::TriggerRule::Ignore,
       "Wall",
       2.5f},
      {"a mask without the wall's layer passes it",
       {7, 1, 0},
       {1, 0, 0},
       100,
       noGround,
       ph::TriggerRule::Ignore,
       "Wheel",
       2.5f},
      {"too short to reach", {0, 1, 0}, {1, 0, 0}, 1.f, all, ph::TriggerRule::UseGlobal, "none", -1},
      {"a zero direction casts nothing", {0, 1, 0}, {0, 0, 0}, 100, all, ph::TriggerRule::UseGlobal, "none", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = physics->Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Name(hit), c.expected);
    // A wrong miss has already failed on the name; the test on hit keeps it from being
    // dereferenced.
    if (hit && c.distance >= 0) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    }
  }
}

TEST_F(QueryScene, RaycastHitReportsPointNormalAndTheBodyOfAChildCollider) {
  // No step has run since the row was built, so the query has to find freshly added colliders by
  // itself. At z = 1 the ray passes beside the crate, whose side is at z = 0.5.
  const auto floor = physics->Raycast({1, 3, 1}, {0, -1, 0});
  ASSERT_TRUE(floor);
  EXPECT_NEAR(floor->point.y, 0.f, 1e-3f);
  EXPECT_NEAR(floor->normal.y, 1.f, 1e-4f);
  // The floor has a collider but no body, and a hit on it says so with null.
  EXPECT_EQ(floor->rigidbody, nullptr);

  const auto wheel = physics->Raycast({10, 1, -5}, {0, 0, 1}, 100, ph::kAllLayers, ph::TriggerRule::Ignore);
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->collider->gameObject().name(), "Wheel");
  ASSERT_NE(wheel->rigidbody, nullptr);
  // The hit's transform is that of the body, while its collider still names the child that was
  // struck.
  EXPECT_EQ(wheel->transform()->gameObject().name(), "Cart");
  EXPECT_NEAR(wheel->normal.z, -1.f, 1e-4f);
}

TEST_F(QueryScene, RaycastAllListsEachColliderOnceNearestFirst) {
  // With all layers and triggers asked for, only the rule about the origin can leave something
  // out. The near faces are 1.5, 3.5, 5.5 and 7.5 m away.
  const auto hits = physics->RaycastAll({2, 1, 0}, {1, 0, 0}, 100, ph::kAllLayers, ph::TriggerRule::Collide);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
  // The crate holds the origin and is left out.
  EXPECT_EQ(Joined(names), "Volume, Hidden, Wall, Wheel");
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(QueryScene, OverlapsFollowMasksAndTheTriggerRule) {
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    // Sorted because the test relies on no order among the overlaps; the expected strings are
    // alphabetical for the same reason.
    std::sort(out.begin(), out.end());
    return Joined(out);
  };
  struct Case {
    const char* name;
    std::function<std::vector<Collider*>()> query;
    const char* expected;
  };
  const Case cases[] = {
      {"a sphere over two boxes and the floor",
       [&] {
         // The sphere's centre is 0.5 m from the crate and from the volume and 1 m above the
         // floor, all within 1.2 m. The volume is found with the default arguments, so these let
         // triggers through.
         return physics->OverlapSphere({3, 1, 0}, 1.2f);
       },
       "Crate, Floor, Volume"},
      {"the same ignoring triggers",
       [&] {
         return physics->OverlapSphere({3, 1, 0}, 1.2f, ph::kAllLayers, ph::TriggerRule::Ignore);
       },
       "Crate, Floor"},
      {"a sphere in the air touches nothing",
       [&] {
         return physics->OverlapSphere({3, 5, 0}, 1.f);
       },
       ""},
      {"a sphere wholly inside the crate",
       [&] {
         // The sphere spans 0.2 m and touches no face of the crate: a box counts as filled, not as
         // a shell.
         return physics->OverlapSphere({2, 1, 0}, 0.1f);
       },
       "Crate"},
      {"a box across the row, only the Ground layer",
       [&] {
         // The second argument holds half extents: this box covers x from 1 to 9 and y from 1.1 to
         // 1.9. It crosses four boxes of the row, and the mask leaves the wall.
         return physics->OverlapBox({5, 1.5f, 0}, {4, 0.4f, 0.4f}, glm::quat(1, 0, 0, 0), 1u << ground);
       },
       "Wall"},
      {"a turned box reaching the child collider",
       [&] {
         // The quarter turn about Y lays the 2 m long side along X, so the box covers z from 1.1
         // to 1.3 and misses the wheel, which ends at z = 0.5. Unturned, as in the next case, it
         // starts at z = 0.2 and reaches in.
         return physics->OverlapBox({10, 1, 1.2f}, {0.1f, 0.1f, 1.f},
                                    glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
       },
       ""},
      {"the same box along Z",
       [&] {
         return physics->OverlapBox({10, 1, 1.2f}, {0.1f, 0.1f, 1.f});
       },
       "Wheel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names(c.query()), c.expected);
  }
}

TEST_F(QueryScene, CheckBoxAnswersWhetherTheOverlapFindsAnything) {
  struct Case {
    const char* name;
    glm::vec3 center, half;
    glm::quat orientation;
    uint32_t mask;
    ph::TriggerRule triggers;
    bool expected;
  };
  // glm takes w first, so this is the identity rotation.
  const glm::quat none(1, 0, 0, 0);
  const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  const Case cases[] = {
      {"across the row and the floor",
       {5, 0.5f, 0},
       {6, 0.6f, 0.4f},
       none,
       ph::kAllLayers,
       ph::TriggerRule::Collide,
       true},
      {"in the air", {3, 5, 0}, {1, 1, 1}, none, ph::kAllLayers, ph::TriggerRule::Collide, false},
      {"across the row, only the Ground layer",
       {5, 1.5f, 0},
       {4, 0.4f, 0.4f},
       none,
       1u << ground,
       ph::TriggerRule::Collide,
       true},
      {"inside the volume, triggers ignored",
       {4, 1, 0},
       {0.2f, 0.2f, 0.2f},
       none,
       ph::kAllLayers,
       ph::TriggerRule::Ignore,
       false},
      {"inside the volume, triggers seen",
       {4, 1, 0},
       {0.2f, 0.2f, 0.2f},
       none,
       ph::kAllLayers,
       ph::TriggerRule::Collide,
       true},
      {"turned away from the child collider",
       {10, 1, 1.2f},
       {0.1f, 0.1f, 1.f},
       turned,
       ph::kAllLayers,
       ph::TriggerRule::Collide,
       false},
      {"reaching the child collider",
       {10, 1, 1.2f},
       {0.1f, 0.1f, 1.f},
       none,
       ph::kAllLayers,
       ph::TriggerRule::Collide,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(physics->CheckBox(c.center, c.half, c.orientation, c.mask, c.triggers), c.expected);
    // The same arguments go to both queries: the yes or no answer must agree with whether the list
    // is empty.
    EXPECT_EQ(!physics->OverlapBox(c.center, c.half, c.orientation, c.mask, c.triggers).empty(), c.expected);
  }
}

TEST(CheckBoxAgainTest, AskedAgainItSeesEveryChangeToWhatItFoundBefore) {
  // A small box inside the crate, or inside the cart's wheel, found once; each case changes
  // something and asks the very same box again.
  struct Case {
    const char* name;
    glm::vec3 center;
    std::function<void(QueryRow&)> change;
    // What the second ask must find; the first must find something in each case, or the case would
    // prove nothing.
    bool expected;
    // Changes the scene ahead of the first ask, so that its result is part of what the first
    // answer saw.
    std::function<void(QueryRow&)> before = nullptr;  // before the first ask
  };
  const glm::vec3 crate(2, 1, 0), wheel(10, 1, 0);
  auto crateBox = [](QueryRow& s) { return s.world.Find("Crate")->GetComponent<ph::BoxCollider>(); };
  const Case cases[] = {
      {"nothing changed", crate, [](QueryRow&) {}, true},
      {"the crate moved away, after a step", crate,
       [](QueryRow& s) {
         s.world.Find("Crate")->transform().SetPosition({2, 10, 0});
         s.Steps(1);
       },
       false},
      {"the crate moved away, after SyncTransforms", crate,
       [](QueryRow& s) {
         // No step here: SyncTransforms alone must carry the move to the queries.
         s.world.Find("Crate")->transform().SetPosition({2, 10, 0});
         s.physics->SyncTransforms();
       },
       false},
      {"the crate shrank to one side", crate,
       [&](QueryRow& s) {
         // The collider now spans y from 1.75 to 1.85, above the asked box, which ends at 1.1. Its
         // object has not moved, so only the change of shape can alter the answer.
         crateBox(s)->size = {0.1f, 0.1f, 0.1f};
         crateBox(s)->center = {0, 0.8f, 0};
         s.Steps(1);
       },
       false},
      {"the crate turned into a trigger", crate,
       [&](QueryRow& s) {
         crateBox(s)->isTrigger = true;
         s.Steps(1);
       },
       false},
      {"the crate moved to a layer the box skips", crate,
       [](QueryRow& s) {
         // The mask below leaves out the Ground layer, so the crate stays in place but no longer
         // counts.
         s.world.Find("Crate")->SetLayer(s.ground);
         s.Steps(1);
       },
       false},
      {"the crate's collider disabled", crate, [&](QueryRow& s) { crateBox(s)->SetEnabled(false); }, false},
      {"the crate destroyed", crate,
       [](QueryRow& s) {
         s.world.Destroy(s.world.Find("Crate"));
         s.Steps(1);
       },
       false},
      {"the wheel rose within its cart", wheel,
       [](QueryRow& s) {
         s.world.Find("Wheel")->transform().SetLocalPosition({0, 5, 0});
         s.Steps(1);
       },
       false},
      {"the wheel rose within its cart of two parts", wheel,
       [](QueryRow& s) {
         s.world.Find("Wheel")->transform().SetLocalPosition({0, 5, 0});
         s.Steps(1);
       },
       false,
       [](QueryRow& s) {
         // A second collider makes the cart a body of two parts. At z = 3 it is clear of the asked
         // box, so it can't stand in for the wheel once that has risen.
         GameObject* hub = s.world.CreateGameObject("Hub", &s.world.Find("Cart")->transform());
         hub->transform().SetLocalPosition({0, 0, 3});
         hub->AddComponent<ph::BoxCollider>()->size = {1, 1, 1};
         s.Steps(1);
       }},
      {"the cart moved", wheel,
       [](QueryRow& s) {
         s.world.Find("Cart")->transform().SetPosition({10, 10, 0});
         s.Steps(1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryRow s;
    s.Steps(1);
    if (c.before) c.before(s);
    // Without the Ground layer, which the case that changes the crate's layer needs.
    const uint32_t mask = ~(1u << s.ground);
    const glm::vec3 half(0.1f, 0.1f, 0.1f);
    // An assert, because the second answer means nothing unless the first one found its target.
    ASSERT_TRUE(s.physics->CheckBox(c.center, half, glm::quat(1, 0, 0, 0), mask, ph::TriggerRule::Ignore));
    c.change(s);
    EXPECT_EQ(s.physics->CheckBox(c.center, half, glm::quat(1, 0, 0, 0), mask, ph::TriggerRule::Ignore), c.expected);
    EXPECT_EQ(!s.physics->OverlapBox(c.center, half, glm::quat(1, 0, 0, 0), mask, ph::TriggerRule::Ignore).empty(),
              c.expected);
  }
}

TEST(RaycastAgainTest, TheSameRayAskedEveryStepSeesEverythingThatComesOrGoesAlongIt) {
  // A ray along the row at the crate's height, asked twice each step with the view still; each
  // case changes the scene on a step and the answer must be what a fresh look along the whole
  // ray finds on every step.
  struct Case {
    const char* name;
    std::function<void(QueryRow&)> setup;
    // Runs before each of the twelve steps with the step's index; most cases act on one or two of
    // them and leave the rest to show that the answer holds.
    std::function<void(QueryRow&, int step)> change;
  };
  const auto body = [](QueryRow& s, const char* name, glm::vec3 at, bool kinematic) {
    GameObject* go = s.Box(name, at, {0.5f, 0.5f, 0.5f});
    ph::Rigidbody* rb = s.Body(go);
    rb->isKinematic = kinematic;
    // Without gravity a dynamic block keeps its height until the case gives it a velocity.
    rb->useGravity = false;
    return go;
  };
  const Case cases[] = {
      {"the crate moved away and back by its Transform", nullptr,
       [](QueryRow& s, int step) {
         // With the crate gone the ray reaches the wheel at 9.5 m, and on its return 1.5 m again.
         // Both changes have to show.
         if (step == 3) s.world.Find("Crate")->transform().SetPosition({2, 6, 0});
         if (step == 6) s.world.Find("Crate")->transform().SetPosition({2, 1, 0});
       }},
      {"a static block slid in front of the crate and out",
       [](QueryRow& s) {
         s.Box("Block", {1, 1, 5}, {0.5f, 0.5f, 0.5f});
       },
       [](QueryRow& s, int step) {
         // The block is 0.5 m deep, so at z = 0.1 it covers z from -0.15 to 0.35 and lies across
         // the ray, with its face at x = 0.75.
         if (step == 2) s.world.Find("Block")->transform().SetPosition({1, 1, 0.1f});
         if (step == 5) s.world.Find("Block")->transform().SetPosition({1, 1, 2});
       }},
      {"a kinematic block moved into the ray by its Transform",
       [&](QueryRow& s) {
         body(s, "Block", {1, 1, 4}, true);
       },
       [](QueryRow& s, int step) {
         if (step == 3) s.world.Find("Block")->transform().SetPosition({1, 1, 0});
       }},
      {"a kinematic block moved into the ray by MovePosition",
       [&](QueryRow& s) {
         body(s, "Block", {1, 1, 4}, true);
       },
       [](QueryRow& s, int step) {
         // The target's z falls from 4 by 0.5 a step and is 0 at step 8. The block reaches 0.25 m
         // to each side, so it covers the ray on that step only and is past it on the next.
         s.world.Find("Block")->GetComponent<ph::Rigidbody>()->MovePosition(
             {1, 1, 4.f - 0.5f * static_cast<float>(step)});
       }},
      {"a dynamic ball rolling across the ray",
       [&](QueryRow& s) {
         body(s, "Block", {1, 1, -1.2f}, false);
       },
       [](QueryRow& s, int step) {
         // 6 m/s is 0.12 m a step. The block's leading side starts at z = -0.95, so it needs eight
         // steps to reach the ray, well after its velocity was set.
         if (step == 1) s.world.Find("Block")->GetComponent<ph::Rigidbody>()->SetVelocity({0, 0, 6});
       }},
      {"a sleeping body woken under the ray and lifted into it",
       [&](QueryRow& s) {
         // The block's top is at 0.55 m, under the ray at 1 m. Rising 0.08 m a step from step 3,
         // it gets there on the sixth step.
         GameObject* lift = body(s, "Block", {1, 0.3f, 0}, false);
         lift->GetComponent<ph::Rigidbody>()->Sleep();
       },
       [](QueryRow& s, int step) {
         if (step == 3) s.world.Find("Block")->GetComponent<ph::Rigidbody>()->SetVelocity({0, 4, 0});
       }},
      {"the crate's part of a cart raised within it",
       [](QueryRow& s) {
         GameObject* cart = s.world.CreateGameObject("Trolley");
         cart->transform().SetPosition({1, 1, 0});
         s.Body(cart)->isKinematic = true;
         GameObject* part = s.world.CreateGameObject("Part", &cart->transform());
         // Starts 3 m above the ray. Zeroing the local position later puts it at the cart's (1, 1,
         // 0), across the ray, while the cart itself stays still.
         part->transform().SetLocalPosition({0, 3, 0});
         part->AddComponent<ph::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
         GameObject* other = s.world.CreateGameObject("Other", &cart->transform());
         other->transform().SetLocalPosition({0, -3, 3});
         other->AddComponent<ph::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
       },
       [](QueryRow& s, int step) {
         if (step == 3) s.world.Find("Part")->transform().SetLocalPosition({0, 0, 0});
       }},
      {"the crate grew", nullptr,
       [](QueryRow& s, int step) {
         // Twice as wide about the same centre, the crate's near face moves from x = 1.5 to x = 1.
         if (step == 3) s.world.Find("Crate")->GetComponent<ph::BoxCollider>()->size = {2, 2, 1};
       }},
      {"the crate moved to a layer the ray skips", nullptr,
       [](QueryRow& s, int step) {
         if (step == 3) s.world.Find("Crate")->SetLayer(s.ground);
       }},
      {"the crate became a trigger", nullptr,
       [](QueryRow& s, int step) {
         if (step == 3) s.world.Find("Crate")->GetComponent<ph::BoxCollider>()->isTrigger = true;
       }},
      {"a character controller walked into the ray",
       [](QueryRow& s) {
         GameObject* walker = s.world.CreateGameObject("Walker");
         walker->transform().SetPosition({1, 0.5f, 3});
         walker->AddComponent<ph::CharacterController>()->radius = 0.3f;
       },
       [](QueryRow& s, int) {
         // Six moves of 0.5 m bring the walker from z = 3 onto the ray's line at step 5, and the
         // following ones take it past.
         s.world.Find("Walker")->GetComponent<ph::CharacterController>()->Move({0, 0, -0.5f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryRow s;
    if (c.setup) c.setup(s);
    s.Steps(1);
    const uint32_t mask = ph::kDefaultRaycastLayers & ~(1u << s.ground);
    const glm::vec3 from(0, 1, 0), dir(1, 0, 0);
    std::vector<std::string> seen;
    for (int step = 0; step < 12; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      c.change(s, step);
      s.Steps(1);
      // The reference answer, taken after the step. Its first entry is the nearest hit, which the
      // single raycast has to match.
      const auto all = s.physics->RaycastAll(from, dir, 12, mask, ph::TriggerRule::Ignore);
      // Nothing changes between the two asks, so the second must repeat the first.
      for (int ask = 0; ask < 2; ++ask) {
        const auto hit = s.physics->Raycast(from, dir, 12, mask, ph::TriggerRule::Ignore);
        ASSERT_EQ(hit.has_value(), !all.empty());
        if (!hit) continue;
        EXPECT_EQ(hit->collider, all.front().collider);
        // Compared exactly, not within a tolerance: both queries must arrive at the very same
        // numbers.
        EXPECT_EQ(hit->distance, all.front().distance);
        EXPECT_EQ(hit->point, all.front().point);
      }
      const std::string answer =
          all.empty() ? "none" : all.front().collider->gameObject().name() + "@" + std::to_string(all.front().distance);
      // Keeps an answer only when it differs from the one before, so the size counts changes:
      // Crate, Wheel, Crate gives three entries.
      if (seen.empty() || seen.back() != answer) seen.push_back(answer);
    }
    // Every case changes what the ray finds at some step.
    EXPECT_GT(seen.size(), 1u);
  }
}

TEST_F(QueryScene, SphereCastIgnoresWhatItStartsInAndReportsTheFirstSurface) {
  const auto hit = physics->SphereCast({0, 1, 0}, 0.25f, {1, 0, 0}, 100, ph::kAllLayers, ph::TriggerRule::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Crate");
  // The distance is how far the centre travels: it stops one radius before the face, at 1.5 -
  // 0.25.
  EXPECT_NEAR(hit->distance, 1.25f, 2e-3f);
  EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
  // Starting overlapping the crate: it is not seen.
  const auto past = physics->SphereCast({2.6f, 1, 0}, 0.25f, {1, 0, 0}, 100, ph::kAllLayers, ph::TriggerRule::Ignore);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->gameObject().name(), "Hidden");
}

TEST_F(QueryScene, ParticlesHearTheirHitsAfterAllSweeps) {
  const ph::ParticleMove moves[] = {
      {{0, 0.5f, 3}, {0, -0.5f, 3}},  // falls onto the floor
      {{0, 2, 3}, {0, 1.5f, 3}},      // in the air all the way
      {{1, 1, 0}, {3, 1, 0}},         // into the crate's side
      {{4, 1, 1}, {4, 1, -1}},        // through the trigger, which particles never hit
  };
  std::vector<std::pair<size_t, std::string>> heard;
  // The same moves as a bare point and as a small sphere; the hits and their points on the surface
  // must not depend on which.
  for (float radius : {0.f, 0.05f}) {
    SCOPED_TRACE(radius);
    heard.clear();
    // The index is the move's place in the array: the hits come as 0 and 2, and the moves that
    // meet nothing bring no call.
    physics->CollideParticles(moves, radius, ph::kAllLayers, [&](size_t i, const ph::RaycastHit& hit) {
      heard.emplace_back(i, hit.collider->gameObject().name());
      if (i == 0) {
        EXPECT_NEAR(hit.point.y, 0.f, 2e-3f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
      }
    });
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<size_t, std::string>{0, "Floor"}));
    EXPECT_EQ(heard[1], (std::pair<size_t, std::string>{2, "Crate"}));
  }
}

TEST_F(PhysicsFixture, MeshCollidersAreHitOnTheirFrontFaceOnly) {
  // A 2 m square floor tile facing up, counter-clockwise seen from above.
  GameObject* tile = world.CreateGameObject("Tile");
  auto* mesh = tile->AddComponent<ph::MeshCollider>();
  // Both triangles wind so that their normals point to +Y: for 0, 2, 1 the edges (2, 0, 2) and (2,
  // 0, 0) have the cross product (0, 4, 0). Another index order would turn the front face down.
  mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
  const auto fromAbove = physics->Raycast({0, 1, 0}, {0, -1, 0});
  ASSERT_TRUE(fromAbove);
  EXPECT_EQ(fromAbove->collider, mesh);
  EXPECT_NEAR(fromAbove->distance, 1.f, 1e-4f);
  // From below the ray meets only the back of the tile. This fixture has no floor, so there is
  // nothing else to hit.
  EXPECT_FALSE(physics->Raycast({0, -1, 0}, {0, 1, 0}));
  // Convex, the same points make a shape with an inside.
  mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}}, {});
  mesh->convex = true;
  // The points and the convex flag have changed since the last query, and no step runs here to
  // bring them in.
  physics->SyncTransforms();
  const auto roof = physics->Raycast({0, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(roof);
  // The fifth point is the tip of a pyramid at y = 1, right under the ray.
  EXPECT_NEAR(roof->point.y, 1.f, 0.02f);
}

}  // namespace
}  // namespace physics_test
