/*
 * Checks that changes to transforms, collider fields, layers and components reach the physics
 * queries and the bodies by the next step. Each scene is stepped first so that its colliders are
 * known to the simulation, then edited, then stepped once more. A ray or the body's position then
 * shows whether the edit arrived. The two large tables run every case both soon after the start
 * and after a rest of five steps.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>
#include <string>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// A 1 m pad under a holder at the origin, settled for a step; each case changes something and
// says where a ray straight down then finds the pad's top (or that it finds nothing there).
struct PadScene : PhysicsScene {
  // Base, holder and pad form a chain of parent, child and grandchild, so a case can move the pad
  // from one or two levels above it.
  GameObject* base = nullptr;
  GameObject* holder = nullptr;
  GameObject* pad = nullptr;
  PadScene() {
    base = world.CreateGameObject("Base");
    holder = world.CreateGameObject("Holder", &base->transform());
    pad = Box("Pad", {0, 0, 0}, {1, 1, 1});
    // With false the pad keeps its local position under the new parent. The shelf cases rely on
    // this: under a shelf at y = 2 the pad itself ends up at y = 2.
    pad->transform().SetParent(&holder->transform(), false);
    Steps(1);
  }
  // The ray runs from y = 10 down to y = -10, and the y of the argument is ignored. Only the
  // nearest hit counts, so another object above the pad also gives nothing. Triggers are skipped,
  // which is what makes the trigger case come back empty.
  std::optional<float> TopAt(glm::vec3 xz, uint32_t mask = ph::kDefaultRaycastLayers) {
    auto hit = physics->Raycast({xz.x, 10, xz.z}, {0, -1, 0}, 20, mask, ph::TriggerRule::Ignore);
    if (!hit || hit->collider->gameObject().name() != "Pad") return std::nullopt;
    return hit->point.y;
  }
};

struct SyncCase {
  const char* name;
  std::function<void(PadScene&)> change;
  glm::vec3 at;                // where the ray looks
  std::optional<float> top;    // the pad's top there, or nothing
  // Set to false in the cases where the pad still covers the origin afterwards, since the check
  // for an empty origin would fail there.
  bool goneFromOrigin = true;  // the pad no longer covers the origin
};

TEST(ColliderSyncTest, AColliderFollowsEveryChangeToItselfOrAnythingAboveIt) {
  const SyncCase cases[] = {
      {"its parent moved",
       [](PadScene& s) {
         s.holder->transform().SetPosition({5, 0, 0});
       },
       {5, 0, 0},
       0.5f},
      {"its grandparent turned",
       [](PadScene& s) {
         s.holder->transform().SetLocalPosition({2, 0, 0});
         // A quarter turn about y carries the holder's local (2, 0, 0) to (0, 0, -2) in the world,
         // and the pad goes with it.
         s.base->transform().SetLocalEulerAngles({0, 90, 0});
       },
       {0, 0, -2},
       0.5f},
      {"its parent grew",
       [](PadScene& s) {
         // The half height of 0.5 grows by 3 to 1.5, so the collider has to take the scale from
         // above it as well as the position.
         s.holder->transform().SetLocalScale({3, 3, 3});
       },
       {0, 0, 0},
       1.5f,
       false},
      {"moved under a raised shelf",
       [](PadScene& s) {
         GameObject* shelf = s.world.CreateGameObject("Shelf");
         shelf->transform().SetPosition({0, 2, 0});
         s.pad->transform().SetParent(&shelf->transform(), false);
       },
       {0, 0, 0},
       2.5f,
       false},
      {"the raised shelf it sits on moved after a step",
       [](PadScene& s) {
         GameObject* shelf = s.world.CreateGameObject("Shelf");
         s.pad->transform().SetParent(&shelf->transform(), false);
         // This step settles the pad under its new parent, so the shelf's move is the only change
         // left and must reach the pad through the new chain.
         s.Steps(1);
         shelf->transform().SetPosition({-4, 0, 0});
       },
       {-4, 0, 0},
       0.5f},
      {"its box resized, nothing moved",
       [](PadScene& s) {
         // A height of 4 about an unmoved centre puts the top at 2. No transform changes, so the
         // field edit has to be noticed by itself.
         s.pad->GetComponent<ph::BoxCollider>()->size = {1, 4, 1};
       },
       {0, 0, 0},
       2.f,
       false},
      {"its box resized as its parent moved",
       [](PadScene& s) {
         // Both changes fall in one step and neither may hide the other: the top must be at 2 and
         // the pad must be found at x = 5.
         s.pad->GetComponent<ph::BoxCollider>()->size = {1, 4, 1};
         s.holder->transform().SetPosition({5, 0, 0});
       },
       {5, 0, 0},
       2.f},
      {"its box's centre shifted, nothing moved",
       [](PadScene& s) {
         // The box now spans x from 2.5 to 3.5, so a ray at the origin misses it although the
         // object has not moved.
         s.pad->GetComponent<ph::BoxCollider>()->center = {3, 0, 0};
       },
       {3, 0, 0},
       0.5f},
      {"switched to a trigger, nothing moved",
       [](PadScene& s) { s.pad->GetComponent<ph::BoxCollider>()->isTrigger = true; },
       {0, 0, 0},
       std::nullopt},
      {"put on a layer rays skip, nothing moved",
       [](PadScene& s) { s.pad->SetLayer(std::countr_zero(ph::kIgnoreRaycastLayer)); },
       {0, 0, 0},
       std::nullopt},
      {"disabled, its parent moved, enabled again",
       [](PadScene& s) {
         auto* box = s.pad->GetComponent<ph::BoxCollider>();
         box->SetEnabled(false);
         // A step passes with the box off, and another after the move, so enabling it must pick up
         // the present pose and not the one it had when it was disabled.
         s.Steps(1);
         s.holder->transform().SetPosition({5, 0, 0});
         s.Steps(1);
         box->SetEnabled(true);
       },
       {5, 0, 0},
       0.5f},
      {"its parent moved twice with reads between",
       [](PadScene& s) {
         // Reading the pad's matrix and rotation between the moves must not use up the notice of a
         // change: the pad has to end at x = 6, not stay at 5.
         s.holder->transform().SetPosition({5, 0, 0});
         (void)s.pad->transform().localToWorldMatrix();
         (void)s.pad->transform().rotation();
         s.holder->transform().SetPosition({6, 0, 0});
       },
       {6, 0, 0},
       0.5f},
      {"raised within a kinematic body it belongs to",
       [](PadScene& s) {
         // The body sits on the holder, so the pad's box is one of its shapes. After the step only
         // the pad moves and the body stays where it was, yet the top must rise to 1 + 0.5.
         s.Body(s.holder)->isKinematic = true;
         s.Steps(1);
         s.pad->transform().SetLocalPosition({0, 1, 0});
       },
       {0, 0, 0},
       1.5f,
       false},
      {"the parent of a kinematic body it belongs to moved",
       [](PadScene& s) {
         s.Body(s.holder)->isKinematic = true;
         s.Steps(1);
         // The moved object is above the one that carries the body, so the body has to follow its
         // parent and bring the pad's box along.
         s.base->transform().SetPosition({0, 0, 7});
       },
       {0, 0, 7},
       0.5f},
  };
  // Each change comes right after the pad's first step, and again after it stood still for a
  // while, when the step takes an untouched collider as it was.
  for (const SyncCase& c : cases) {
    for (int still : {0, 5}) {
      SCOPED_TRACE(std::string(c.name) + ", still for " + std::to_string(still) + " steps");
      PadScene s;
      // Zero adds nothing to the one step already run by the constructor.
      s.Steps(still);
      c.change(s);
      s.Steps(1);
      const std::optional<float> top = s.TopAt(c.at);
      EXPECT_EQ(top.has_value(), c.top.has_value());
      // The check above has already failed if just one of the two is present; this guard keeps an
      // empty value from being read.
      if (top && c.top) {
        EXPECT_NEAR(*top, *c.top, 1e-3f);
      }
      if (c.goneFromOrigin) {
        EXPECT_FALSE(s.TopAt({0, 0, 0}).has_value());
      }
    }
  }
}

TEST(ColliderSyncTest, EveryShapeFieldChangedAloneReachesTheQueries) {
  // A round collider at the origin, settled; each case edits one field and says where a ray
  // straight down at the origin then meets its top.
  struct Case {
    const char* name;
    std::function<void(GameObject*)> add, edit;
    float top;
  };
  // Expected tops follow from the shapes: a centre raised by 1 with radius 0.5 gives 1.5, an
  // upright capsule of height 4 reaches 2 with its caps included, and one laid along x rises only
  // by its radius, 0.25.
  const Case cases[] = {
      {"a sphere's radius", [](GameObject* go) { go->AddComponent<ph::SphereCollider>()->radius = 0.5f; },
       [](GameObject* go) { go->GetComponent<ph::SphereCollider>()->radius = 2.f; }, 2.f},
      {"a sphere's centre", [](GameObject* go) { go->AddComponent<ph::SphereCollider>()->radius = 0.5f; },
       [](GameObject* go) {
         go->GetComponent<ph::SphereCollider>()->center = {0, 1, 0};
       },
       1.5f},
      {"a capsule's height", [](GameObject* go) { go->AddComponent<ph::CapsuleCollider>()->radius = 0.25f; },
       [](GameObject* go) { go->GetComponent<ph::CapsuleCollider>()->height = 4.f; }, 2.f},
      {"a capsule's axis", [](GameObject* go) { go->AddComponent<ph::CapsuleCollider>()->radius = 0.25f; },
       [](GameObject* go) { go->GetComponent<ph::CapsuleCollider>()->direction = 0; }, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    GameObject* go = s.world.CreateGameObject("Round");
    c.add(go);
    // The collider is taken in and then left alone for a step before the edit, so the edit is the
    // only thing that can bring it up to date.
    s.Steps(2);
    c.edit(go);
    s.Steps(1);
    const auto hit = s.physics->Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, c.top, 1e-3f);
  }
}

TEST(ColliderSyncTest, ALayerChangeAloneReachesTheQueries) {
  PadScene s;
  const int hidden = 9;
  s.pad->SetLayer(hidden);
  s.Steps(1);
  // The first mask has every bit but 9 and must miss; the second has only bit 9 and must hit.
  // Together they show that the pad has left its old layer as well as joined the new one.
  EXPECT_FALSE(s.TopAt({0, 0, 0}, ~(1u << hidden)).has_value());
  EXPECT_TRUE(s.TopAt({0, 0, 0}, 1u << hidden).has_value());
}

TEST(ColliderSyncTest, ADestroyedColliderLeavesNoWatchBehind) {
  PadScene s;
  s.world.Destroy(s.pad->GetComponent<ph::BoxCollider>());
  s.Steps(1);
  s.holder->transform().SetPosition({5, 0, 0});  // would reach a watch left on the pad
  s.Steps(1);
  EXPECT_FALSE(s.TopAt({5, 0, 0}).has_value());
  s.world.Destroy(s.holder);
  s.Steps(2);
  // The destroyed box was the only collider in the scene, so the count has to be back at zero.
  EXPECT_EQ(s.physics->stats().colliders, 0);
}

TEST(BodySyncTest, ABodyFollowsItsTransformThroughEveryWayItCanMove) {
  // The pad is a body of its own (kinematic, or dynamic without gravity); each case moves it and
  // says where the simulation then has it, with its collider found there and gone from the origin.
  struct Case {
    const char* name;
    std::function<void(PadScene&)> change;
    glm::vec3 at;
  };
  const Case cases[] = {
      {"its own Transform moved",
       [](PadScene& s) {
         s.pad->transform().SetPosition({5, 0, 0});
       },
       {5, 0, 0}},
      {"its parent moved",
       [](PadScene& s) {
         s.holder->transform().SetPosition({0, 0, 4});
       },
       {0, 0, 4}},
      {"its grandparent turned",
       [](PadScene& s) {
         s.holder->transform().SetLocalPosition({2, 0, 0});
         s.base->transform().SetLocalEulerAngles({0, 90, 0});
       },
       {0, 0, -2}},
      {"put under a moved shelf",
       [](PadScene& s) {
         GameObject* shelf = s.world.CreateGameObject("Shelf");
         shelf->transform().SetPosition({-3, 0, 0});
         s.pad->transform().SetParent(&shelf->transform(), false);
       },
       {-3, 0, 0}},
      {"moved, then a second collider on its object removed before the step",
       [](PadScene& s) {
         s.pad->transform().SetPosition({5, 0, 0});
         // The set of shapes on the body changes in the same step as its position, and the move
         // must not be lost to that.
         s.world.Destroy(s.pad->GetComponent<ph::SphereCollider>());
       },
       {5, 0, 0}},
      {"its parent moved while its collider was switched off and on",
       [](PadScene& s) {
         auto* box = s.pad->GetComponent<ph::BoxCollider>();
         box->SetEnabled(false);
         // No step runs between switching off and on, so the whole move happens while the box is
         // disabled.
         s.holder->transform().SetPosition({5, 0, 0});
         box->SetEnabled(true);
       },
       {5, 0, 0}},
      {"moved, its body removed, and a new one added before the step",
       [](PadScene& s) {
         s.pad->transform().SetPosition({5, 0, 0});
         s.world.Destroy(s.pad->GetComponent<ph::Rigidbody>());
         s.world.Destroy(s.pad->GetComponent<ph::SphereCollider>());
         s.Steps(1);
         s.pad->transform().SetPosition({6, 0, 0});
         // The new body has to start from the transform's x = 6, not from where the old one was.
         // Being kinematic in both passes, it does not fall, though its gravity is not switched
         // off here.
         s.Body(s.pad)->isKinematic = true;
       },
       {6, 0, 0}},
  };
  for (const Case& c : cases) {
    for (bool kinematic : {true, false}) {
      for (int still : {0, 5}) {
        SCOPED_TRACE(std::string(c.name) + (kinematic ? ", kinematic" : ", dynamic") + ", still for " +
                     std::to_string(still) + " steps");
        PadScene s;
        // Gives two of the cases a second collider to remove. At radius 0.1 it lies inside the
        // box, so the top that rays find stays at 0.5.
        s.pad->AddComponent<ph::SphereCollider>()->radius = 0.1f;
        ph::Rigidbody* rb = s.Body(s.pad);
        rb->isKinematic = kinematic;
        // With gravity on, the dynamic pad would fall during the resting steps and miss the
        // expected positions.
        rb->useGravity = false;
        s.Steps(1 + still);
        c.change(s);
        s.Steps(1);
        // Looked up afresh because one case replaces the body, after which the earlier pointer
        // must not be used.
        ph::Rigidbody* now = s.pad->GetComponent<ph::Rigidbody>();
        ASSERT_NE(now, nullptr);
        EXPECT_NEAR(glm::distance(now->position(), c.at), 0.f, 1e-4f);
        // The transform is checked too, since a body still at its old place could write that place
        // back over the move.
        EXPECT_NEAR(glm::distance(s.pad->transform().position(), c.at), 0.f, 1e-4f);
        const std::optional<float> top = s.TopAt(c.at);
        ASSERT_TRUE(top.has_value());
        EXPECT_NEAR(*top, 0.5f, 1e-3f);
        EXPECT_FALSE(s.TopAt({0, 0, 0}).has_value());
      }
    }
  }
}

}  // namespace
}  // namespace physics_test
