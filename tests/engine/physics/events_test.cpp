/*
 * Runs small physics scenes and compares the joined text of the events an object hears, which pins
 * their number and order as well as their presence. A test builds objects, attaches an EventLog to
 * those it listens to, advances the world with Seconds or Steps, and then reads the log. The
 * contact tests cover enter events and the Collision data that comes with them. The trigger tests
 * share a scene holding one volume, many of them as rows of a table that each get a fresh scene.
 * Edits made between steps are followed by at least one more step before a log is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/layers.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// Both sides of one touch must mirror each other: the crate's normal points up and the floor's
// down, with opposite relative velocities. Resting and sleeping add no event, while lifting and
// dropping the crate adds exactly one.
TEST_F(PhysicsFixture, ContactBeginsOncePerTouchWithItsPoints) {
  GameObject* floor = Floor();
  EventLog* floorLog = Log(floor);
  GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
  Body(crate);
  EventLog* crateLog = Log(crate);

  Seconds(2);  // falls 1.5 m, lands, comes to rest
  EXPECT_EQ(Joined(crateLog->events), "enter Floor");
  EXPECT_EQ(Joined(floorLog->events), "enter Crate");
  ASSERT_EQ(crateLog->collisions.size(), 1u);
  // A reference into the log, so its uses all come before the next stepping, which may append to
  // that log.
  const Collision& c = crateLog->collisions[0];
  EXPECT_EQ(c.gameObject, floor);
  // The floor is hit as a bare collider, so the collision names its object but carries no body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.contactCount(), 1);
  for (const auto& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0.f, 0.05f);
    EXPECT_NEAR(p.normal.y, 1.f, 1e-3f);  // from the floor towards the crate
    // The crate is 1 m wide, so its contact points lie within 0.5 m of its centre, plus 1 cm of
    // tolerance.
    EXPECT_LE(std::abs(p.point.x), 0.51f);
  }
  // The floor sees the crate falling onto it at about sqrt(2 g h).
  EXPECT_GT(c.relativeVelocity.y, 4.f);
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  EXPECT_NEAR(floorLog->collisions[0].GetContact(0).normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(floorLog->collisions[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

  Seconds(3);  // resting, then asleep: still one touch
  EXPECT_EQ(crateLog->events.size(), 1u);

  // The bottom face is now 1 m above the floor, which ends the touch. The fall takes about 0.45 s,
  // and landing counts as a new touch. The expected log has no entry for the separation itself.
  crate->transform().SetPosition({0, 1.5f, 0});
  Seconds(1.5);
  EXPECT_EQ(Joined(crateLog->events), "enter Floor, enter Floor");
}

TEST_F(PhysicsFixture, TouchesBegunInOneStepArriveInColliderOrderAndOnlyNewOnesLater) {
  EventLog* floorLog = Log(Floor());
  std::vector<GameObject*> crates;
  for (const char* name : {"A", "B", "C", "D"}) {
    // The size is read before the push, so the crates stand at x = 0, 2, 4 and 6. Being 1 m wide
    // they keep 1 m gaps and touch only the floor.
    crates.push_back(Box(name, {2.f * static_cast<float>(crates.size()), 1, 0}, {1, 1, 1}));
    Body(crates.back());
  }
  Seconds(2);  // all four land in the same step and settle
  EXPECT_EQ(Joined(floorLog->events), "enter A, enter B, enter C, enter D");
  // C is moved before A on purpose: the log must still say A then C, so the order follows the
  // colliders and not the order of the edits.
  crates[2]->transform().SetPosition({4, 1.5f, 0});
  crates[0]->transform().SetPosition({0, 1.5f, 0});
  Seconds(2);  // the two dropped again land together; the two resting stay in touch
  EXPECT_EQ(Joined(floorLog->events), "enter A, enter B, enter C, enter D, enter A, enter C");
  // Two pairs that lasted and two that began again, with none left over from the earlier touches.
  EXPECT_EQ(physics->stats().contactPairs, 4);
}

TEST_F(PhysicsFixture, AChildColliderReportsToItsObjectAndItsBody) {
  Floor();
  GameObject* cart = world.CreateGameObject("Cart");
  cart->transform().SetPosition({0, 1, 0});
  // The cart has a body but no collider of its own; what it hears comes through the wheel.
  Body(cart);
  GameObject* wheel = Box("Wheel", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  // Passing false keeps the local position, so the wheel's zero offset puts it at the cart's
  // centre, 1 m up, instead of leaving it at the world origin.
  wheel->transform().SetParent(&cart->transform(), false);
  EventLog* cartLog = Log(cart);
  EventLog* wheelLog = Log(wheel);
  GameObject* floorObject = world.Find("Floor");
  EventLog* floorLog = Log(floorObject);
  Seconds(1);
  EXPECT_EQ(Joined(cartLog->events), "enter Floor");
  EXPECT_EQ(Joined(wheelLog->events), "enter Floor");
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  // The collider names the part that was touched, while gameObject below names the owner of the
  // body.
  EXPECT_EQ(floorLog->collisions[0].collider->gameObject().name(), "Wheel");
  EXPECT_EQ(floorLog->collisions[0].gameObject, cart);  // the body's object
  // The body writes its pose back; the wheel rides along under it.
  EXPECT_NEAR(wheel->transform().position().y, 0.25f, 0.02f);
}

// Touches belong to colliders, not bodies: the body stays where it is, yet the replacement part
// must raise its own enter event.
TEST_F(PhysicsFixture, APartSwappedOnARestingBodyBeginsItsOwnTouch) {
  EventLog* floorLog = Log(Floor());
  GameObject* cart = world.CreateGameObject("Cart");
  // Half the height of a 0.5 m part, so the cart starts out resting on the floor.
  cart->transform().SetPosition({0, 0.25f, 0});
  Body(cart);
  GameObject* parts[2];
  for (int i = 0; i < 2; ++i) {
    parts[i] = Box(i == 0 ? "First part" : "Second part", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    parts[i]->transform().SetParent(&cart->transform(), false);
  }
  // Both parts fill the same space, so the second is switched off before the first step to keep it
  // out of the log.
  parts[1]->GetComponent<ph::BoxCollider>()->SetEnabled(false);
  Seconds(1);
  parts[0]->GetComponent<ph::BoxCollider>()->SetEnabled(false);
  parts[1]->GetComponent<ph::BoxCollider>()->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(Joined(floorLog->events), "enter First part, enter Second part");
}

// A 2 m trigger volume at the origin, and what happens to objects around it.
struct TriggerScene : PhysicsScene {
  GameObject* volume = nullptr;
  EventLog* volumeLog = nullptr;
  TriggerScene() {
    // Spans -1 to 1 in x and z and 0 to 2 in y. A 0.5 m crate resting at x = 0 is inside it, and
    // one at x = 5 is well outside.
    volume = Box("Volume", {0, 1, 0}, {2, 2, 2});
    volume->GetComponent<ph::BoxCollider>()->isTrigger = true;
    volumeLog = Log(volume);
  }
  // Adds a dynamic body, so the crate rests only if the case also calls Floor(). A centre height
  // of 0.25 puts its underside exactly on the floor.
  GameObject* Resting(const char* name, glm::vec3 at) {
    GameObject* go = Box(name, at, {0.5f, 0.5f, 0.5f});
    Body(go);
    return go;
  }
};

// One row of the table: run edits and steps the scene, and volumeHears is the volume's whole log
// afterwards. An empty string means that it must hear nothing at all.
struct TriggerCase {
  const char* name;
  std::function<void(TriggerScene&, GameObject* volume)> run;
  const char* volumeHears;
};

TEST(TriggerVolumeTest, EnterAndExitAreWorkedOutFromThePairsAfterEachStep) {
  const TriggerCase cases[] = {
      {"a body falls through",
       [](TriggerScene& f, GameObject*) {
         // There is no floor here. The stone reaches the volume's top after falling 1.75 m and
         // clears its bottom after 4.25 m, at about 0.93 s, well within the 1.5 s.
         f.Body(f.Box("Stone", {0, 4, 0}, {0.5f, 0.5f, 0.5f}));
         f.Seconds(1.5);
       },
       "trigger+ Stone, trigger- Stone"},
      {"a volume switched on over a resting body",
       [](TriggerScene& f, GameObject* v) {
         // Switched off before the first step, so the crate settles unheard and the single step
         // after reactivation has to find the overlap.
         v->SetActive(false);
         f.Floor();
         f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(2);
         v->SetActive(true);
         f.Steps(1);
       },
       "trigger+ Crate"},
      {"a volume teleported onto a body",
       [](TriggerScene& f, GameObject* v) {
         f.Floor();
         f.Resting("Crate", {5, 0.25f, 0});
         f.Seconds(1);
         v->transform().SetPosition({5, 1, 0});
         f.Steps(1);
       },
       "trigger+ Crate"},
      {"a volume grown from scale 0",
       [](TriggerScene& f, GameObject* v) {
         // At scale 0 the volume shrinks to its centre at y = 1, clear of the crate, whose top is
         // at 0.5.
         v->transform().SetLocalScale(glm::vec3(0.f));
         f.Floor();
         f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(1);
         v->transform().SetLocalScale(glm::vec3(1.f));
         f.Steps(1);
       },
       "trigger+ Crate"},
      {"a volume's collider switched on over a resting body",
       [](TriggerScene& f, GameObject* v) {
         v->GetComponent<ph::BoxCollider>()->SetEnabled(false);
         f.Floor();
         GameObject* crate = f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(5);
         // Guards the premise of the case: the overlap must be found although the crate is asleep
         // and does not move.
         EXPECT_TRUE(crate->GetComponent<ph::Rigidbody>()->IsSleeping());
         v->GetComponent<ph::BoxCollider>()->SetEnabled(true);
         f.Steps(1);
       },
       "trigger+ Crate"},
      {"a volume moved onto a body and away again",
       [](TriggerScene& f, GameObject* v) {
         f.Floor();
         GameObject* crate = f.Resting("Crate", {5, 0.25f, 0});
         f.Seconds(5);
         EXPECT_TRUE(crate->GetComponent<ph::Rigidbody>()->IsSleeping());
         v->transform().SetPosition({5, 1, 0});
         f.Steps(1);
         // The exit must be noticed as well while only the volume moves and the crate was last
         // seen asleep.
         v->transform().SetPosition({-5, 1, 0});
         f.Steps(1);
       },
       "trigger+ Crate, trigger- Crate"},
      {"a volume on a kinematic body moved by code over another kinematic body",
       [](TriggerScene& f, GameObject* v) {
         // Neither body is driven by forces here, so the pair has to be found between two
         // kinematic bodies.
         f.Body(v)->isKinematic = true;
         GameObject* person = f.Box("Person", {5, 1, 0}, {0.5f, 1.5f, 0.5f});
         f.Body(person)->isKinematic = true;
         f.Seconds(1);
         v->transform().SetPosition({5, 1, 0});
         f.Steps(1);
         v->transform().SetPosition({0, 1, 0});
         f.Steps(1);
       },
       "trigger+ Person, trigger- Person"},
      {"a volume grown from scale 0 under a parent moved onto a body",
       [](TriggerScene& f, GameObject* v) {
         GameObject* rope = f.world.CreateGameObject("Rope");
         v->transform().SetParent(&rope->transform(), false);
         // The zero scale also collapses the volume's local offset of (0, 1, 0), so it sits on the
         // rope's own position. Restoring the scale at x = 5 brings it to (5, 1, 0) at full size,
         // around the crate.
         rope->transform().SetLocalScale(glm::vec3(0.f));
         f.Floor();
         f.Resting("Crate", {5, 0.25f, 0});
         f.Seconds(5);
         rope->transform().SetPosition({5, 0, 0});
         f.Steps(1);
         rope->transform().SetLocalScale(glm::vec3(1.f));
         f.Steps(1);
       },
       "trigger+ Crate"},
      {"a collider disabled inside",
       [](TriggerScene& f, GameObject*) {
         f.Floor();
         GameObject* crate = f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(1);
         // The collider still exists, so its exit is delivered; destroying the object, tested
         // further down, drops it.
         crate->GetComponent<ph::BoxCollider>()->SetEnabled(false);
         f.Steps(1);
       },
       "trigger+ Crate, trigger- Crate"},
      {"a collider switched off and on again between steps inside",
       [](TriggerScene& f, GameObject*) {
         f.Floor();
         GameObject* crate = f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(1);
         // The overlap is the same before and after the step, yet switching off ends the old touch
         // and switching on begins another, so one step gives an exit and then an enter.
         crate->GetComponent<ph::BoxCollider>()->SetEnabled(false);
         crate->GetComponent<ph::BoxCollider>()->SetEnabled(true);
         f.Steps(1);
       },
       "trigger+ Crate, trigger- Crate, trigger+ Crate"},
      {"an object deactivated inside",
       [](TriggerScene& f, GameObject*) {
         f.Floor();
         GameObject* crate = f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(1);
         crate->SetActive(false);
         f.Steps(1);
       },
       "trigger+ Crate, trigger- Crate"},
      {"a body asleep inside stays inside",
       [](TriggerScene& f, GameObject*) {
         f.Floor();
         GameObject* crate = f.Resting("Crate", {0, 0.25f, 0});
         f.Seconds(5);
         EXPECT_TRUE(crate->GetComponent<ph::Rigidbody>()->IsSleeping());
       },
       "trigger+ Crate"},
      {"static geometry inside raises nothing",
       [](TriggerScene& f, GameObject*) {
         // Neither the shelf nor the volume has a body, so this overlap stays silent.
         f.Box("Shelf", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
         f.Seconds(1);
       },
       ""},
      {"a kinematic body moved in and out",
       [](TriggerScene& f, GameObject*) {
         GameObject* arm = f.Box("Arm", {3, 1, 0}, {0.5f, 0.5f, 0.5f});
         f.Body(arm)->isKinematic = true;
         f.Steps(2);
         arm->GetComponent<ph::Rigidbody>()->MovePosition({0, 1, 0});
         f.Steps(2);
         // A direct placement, unlike the MovePosition above; one step must be enough for the
         // exit.
         arm->transform().SetPosition({-3, 1, 0});
         f.Steps(1);
       },
       "trigger+ Arm, trigger- Arm"},
      {"one part of a two-part body dips in",
       [](TriggerScene& f, GameObject*) {
         GameObject* cart = f.world.CreateGameObject("Cart");
         cart->transform().SetPosition({2.5f, 1, 0});
         f.Body(cart)->isKinematic = true;
         // The parts end up at world x = 0.5 and 3.0. Only the first is inside, and the event
         // carries the part's name, not the cart's.
         for (auto [name, x] : {std::pair{"Near part", -2.f}, std::pair{"Far part", 0.5f}}) {
           GameObject* part = f.Box(name, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
           part->transform().SetParent(&cart->transform(), false);
           part->transform().SetLocalPosition({x, 0, 0});
         }
         f.Steps(2);
       },
       "trigger+ Near part"},
      {"one part of a resting two-part body moved in and out on its own",
       [](TriggerScene& f, GameObject*) {
         GameObject* cart = f.world.CreateGameObject("Cart");
         cart->transform().SetPosition({4, 1, 0});
         f.Body(cart)->isKinematic = true;
         GameObject* parts[2] = {};
         for (int i = 0; i < 2; ++i) {
           parts[i] = f.Box(i == 0 ? "Near part" : "Far part", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
           parts[i]->transform().SetParent(&cart->transform(), false);
           parts[i]->transform().SetLocalPosition({i == 0 ? -0.5f : 0.5f, 0, 0});
         }
         f.Steps(2);
         // Only the child's offset changes: the near part goes from world x = 3.5 to 0.5 and back
         // while the cart stays at 4.
         parts[0]->transform().SetLocalPosition({-3.5f, 0, 0});
         f.Steps(2);
         parts[0]->transform().SetLocalPosition({-0.5f, 0, 0});
         f.Steps(2);
       },
       "trigger+ Near part, trigger- Near part"},
      {"a ball a centimetre inside the face",
       [](TriggerScene& f, GameObject*) {
         // The ball's nearest point is at 1.24 - 0.25 = 0.99, just inside the face at x = 1. With
         // the next case at 1.01, this limits any slack in the overlap test to under 1 cm.
         f.Body(f.Ball("Ball", {1.24f, 1, 0}, 0.25f))->isKinematic = true;
         f.Steps(2);
       },
       "trigger+ Ball"},
      {"a ball a centimetre outside the face",
       [](TriggerScene& f, GameObject*) {
         f.Body(f.Ball("Ball", {1.26f, 1, 0}, 0.25f))->isKinematic = true;
         f.Steps(2);
       },
       ""},
      {"a box a centimetre inside the face, then outside",
       [](TriggerScene& f, GameObject*) {
         GameObject* box = f.Box("Crate", {1.24f, 1, 0}, {0.5f, 0.5f, 0.5f});
         f.Body(box)->isKinematic = true;
         f.Steps(2);
         box->transform().SetPosition({1.26f, 1, 0});
         f.Steps(2);
       },
       "trigger+ Crate, trigger- Crate"},
      {"a volume on a body crossing a static mesh and leaving it",
       [](TriggerScene& f, GameObject* v) {
         // With a body on the volume, static geometry is reported, unlike the shelf case.
         f.Body(v)->isKinematic = true;
         GameObject* sheet = f.world.CreateGameObject("Sheet");
         sheet->transform().SetPosition({0, 0.5f, 0});
         sheet->AddComponent<ph::MeshCollider>()->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
                                                          {0, 2, 1, 0, 3, 2});
         f.Steps(2);
         // The volume now spans y = 0.6 to 2.6, so its underside is 0.1 m above the sheet at 0.5.
         v->transform().SetPosition({0, 1.6f, 0});
         f.Steps(2);
       },
       "trigger+ Sheet, trigger- Sheet"},
      {"a volume on a body over another volume",
       [](TriggerScene& f, GameObject* v) {
         f.Body(v)->isKinematic = true;
         // Spans x = 0.5 to 2.5, overlapping the first volume by half a metre.
         f.Box("Other volume", {1.5f, 1, 0}, {2, 2, 2})->GetComponent<ph::BoxCollider>()->isTrigger = true;
         f.Steps(2);
       },
       "trigger+ Other volume"},
      {"a volume moved along a row of kinematic bodies that each move every step",
       [](TriggerScene& f, GameObject* v) {
         const char* names[3] = {"First", "Second", "Third"};
         GameObject* row[3] = {};
         for (int i = 0; i < 3; ++i) {
           row[i] = f.Box(names[i], {3.f + 3.f * static_cast<float>(i), 1, 0}, {0.5f, 0.5f, 0.5f});
           f.Body(row[i])->isKinematic = true;
         }
         // The volume overlaps a body while their centres are less than 1.25 m apart: First at
         // steps 2 to 4, Second at 5 to 7, Third at 8 to 10. At step 5 First leaves as Second
         // enters, and the exit must come first. Step 11 is needed for the last exit.
         for (int step = 0; step < 12; ++step) {
           v->transform().SetPosition({static_cast<float>(step), 1, 0});
           // Alternating between y = 1.00 and 1.01 keeps all three bodies moving without changing
           // which of them overlap.
           for (int i = 0; i < 3; ++i)
             row[i]->transform().SetPosition({3.f + 3.f * static_cast<float>(i), 1.f + 0.01f * (step % 2), 0});
           f.Steps(1);
         }
       },
       "trigger+ First, trigger- First, trigger+ Second, trigger- Second, trigger+ Third, trigger- Third"},
      {"a collider on another layer that ignores the volume's",
       [](TriggerScene& f, GameObject*) {
         f.physics->IgnoreLayerCollision(0, 9);
         GameObject* stone = f.Box("Stone", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 9);
         // Without gravity the stone stays at the volume's centre, so only the layer rule can keep
         // the log empty.
         f.Body(stone)->useGravity = false;
         f.Steps(2);
       },
       ""},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerScene t;
    c.run(t, t.volume);
    EXPECT_EQ(Joined(t.volumeLog->events), c.volumeHears);
  }
}

// Gives the tests below the volume scene as their fixture, built anew for each.
struct TriggerTest : ::testing::Test, TriggerScene {};

TEST_F(TriggerTest, TheObjectInsideHearsTheVolumeToo) {
  GameObject* stone = Box("Stone", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  Body(stone);
  EventLog* stoneLog = Log(stone);
  Seconds(1.5);
  EXPECT_EQ(Joined(stoneLog->events), "trigger+ Volume, trigger- Volume");
}

TEST_F(TriggerTest, AnExitForAColliderThatIsDestroyedIsDropped) {
  Floor();
  GameObject* crate = Resting("Crate", {0, 0.25f, 0});
  Seconds(1);
  // The volume must not be handed a collider that is gone, so the log ends at the enter, while the
  // pair count of 0 shows that the pair itself was released.
  world.Destroy(crate);
  Steps(2);
  EXPECT_EQ(Joined(volumeLog->events), "trigger+ Crate");
  EXPECT_EQ(physics->stats().triggerPairs, 0);
}

TEST_F(PhysicsFixture, LayersThatIgnoreEachOtherPassThrough) {
  ph::Settings settings;
  const int player = engine::Layers::NameToLayer("Player");
  const int stolen = engine::Layers::NameToLayer("StolenObject");
  settings.SetCollides(player, stolen, false);
  // Set as (player, stolen) and read the other way round: the rule is symmetric, and it leaves a
  // layer's collisions with itself alone.
  EXPECT_FALSE(settings.Collides(stolen, player));
  EXPECT_TRUE(settings.Collides(stolen, stolen));

  // The settings are handed over at Install, so the test uses a second world. It is made current
  // while in use, and the fixture's world is restored at the end.
  World other;
  World::SetCurrent(&other);
  other.CreateScene("Main");
  ph::PhysicsWorld& p = ph::Install(other, settings);
  auto box = [&](const char* name, glm::vec3 at, int layer) {
    GameObject* go = other.CreateGameObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<ph::BoxCollider>()->size = {4, 0.2f, 4};
    return go;
  };
  box("Ledge", {0, 0, 0}, player);
  box("Floor", {0, -3, 0}, 0);
  GameObject* thrown = box("Cup", {0, 1, 0}, stolen);
  // Shrinks the 4 m slab from the helper to a 0.2 m cube before it gets a body.
  thrown->GetComponent<ph::BoxCollider>()->size = glm::vec3(0.2f);
  thrown->AddComponent<ph::Rigidbody>();
  // Simulates 2 s, while the 3.8 m fall takes about 0.9 s. The floor's top is at -2.9, so the
  // cup's centre rests at -2.8; the ledge would have stopped it at 0.2.
  other.StepFrames(100, 0.02);
  EXPECT_NEAR(thrown->transform().position().y, -2.8f, 0.05f);  // through the ledge, onto the floor
  EXPECT_TRUE(p.GetIgnoreLayerCollision(player, stolen));
  World::SetCurrent(&world);
}

}  // namespace
}  // namespace physics_test
