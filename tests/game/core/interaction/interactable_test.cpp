/*
 * Follows an interactable object through being taken in hand, placed or thrown, landing, being
 * stolen and sent home, floating under a balloon and being hidden. Simple tests build an
 * InteractWorld or a ShelfProp, while the landing tests share the Landing fixture, which Stolen
 * extends with a cup whose landing has already happened. Landings are mostly checked by arming
 * dropChecking and handing a contact straight to OnCollisionEnter, with a separate test that
 * throws through the physics world. Delayed effects show only after StepFrames or StepSeconds, so
 * the waits sit just before or just after each deadline.
 */
#include "game/core/interaction/interactable_object.hpp"

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "engine/physics/joint.hpp"
#include "engine/render/camera.hpp"
#include "game/family/thief.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace {

using engine::physics::Rigidbody;
using game::DropType;
using game::InteractableObject;
using interact_test::FakeNPC;
using interact_test::InteractWorld;

// Accepts every blow and counts it. It derives from Thief and not from FakeNPC, so its hits never
// appear in the world's journal and need this counter.
class FakeThief final : public game::Thief {
  LW_COMPONENT(FakeThief, game::Thief)

 public:
  int hits = 0;
  void Hit(int, bool& receiveDame, bool) override {
    ++hits;
    receiveDame = true;
  }
};

// The tolerance is inclusive and defaults to a millimetre. Callers widen it where the object may
// already be moving when it is measured.
bool NearItem(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) { return glm::length(a - b) <= tolerance; }

// A prop on a shelf, authored kinematic and without gravity (as items waiting in place are), so
// the default physics and the fully dynamic physics differ.
struct ShelfProp {
  InteractWorld w;
  engine::GameObject* shelf = nullptr;
  InteractableObject* prop = nullptr;
  Rigidbody* body = nullptr;

  // Builds the player first, because TakeInHand needs the hand that MakePlayer creates.
  explicit ShelfProp(DropType type = DropType::JustPlace) {
    w.MakePlayer();
    shelf = w.world.CreateGameObject("Kệ");
    shelf->transform().SetPosition({0.f, 1.f, 0.f});
    engine::GameObject* go = w.world.CreateGameObject("Cốc", &shelf->transform());
    go->transform().SetLocalPosition({0.5f, 0.f, 0.f});
    go->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.2f);
    body = go->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // Added last on purpose: the interactable records its parent, local position and body settings
    // when it is created, so all of them must be in place by now.
    prop = go->AddComponent<InteractableObject>();
    prop->dropType = type;
  }

  // What the hands do: parent to the hand, then the catch.
  void TakeInHand() {
    // Passing false keeps the local pose instead of the world pose, and the next line zeroes the
    // position so that the prop sits exactly on the hand.
    prop->transform().SetParent(w.hands->carrySmallPos.Get(), false);
    prop->transform().SetLocalPosition(glm::vec3(0.f));
    prop->Catch();
  }
  // Passing true keeps the world pose, so the prop hangs where the hand was. Call it before Drop,
  // since Drop may give the prop its start parent again.
  void LetGo() { prop->transform().SetParent(nullptr, true); }
};

TEST(InteractableObjectTest, CreationStepRecordsTheStartPose) {
  ShelfProp s;
  EXPECT_EQ(s.prop->defaultParent.Get(), &s.shelf->transform());
  // The recorded position is local to the shelf. In the world the prop stands at {0.5, 1, 0}, so a
  // recorded world position would fail here.
  EXPECT_TRUE(NearItem(s.prop->defaultPosition, {0.5f, 0.f, 0.f}));
  EXPECT_TRUE(s.prop->defaultIsKinematic);
  EXPECT_FALSE(s.prop->defaultUseGravity);
}

// The first three fields are the inputs and the last three the expected results. The row
// {AddForce, false, true, true, true, false} is a throw with the check asked for: it ends armed,
// fully dynamic and away from home.
struct DropCase {
  DropType type;
  bool forcePlace;
  bool checking;
  bool armed;      // dropChecking afterwards
  bool dynamic;    // body fully dynamic (thrown) rather than back to its start settings
  bool home;       // back at its start pose under its start parent
};

TEST(InteractableObjectTest, DropFollowsDropTypeForcePlaceAndChecking) {
  const DropCase cases[] = {
      {DropType::JustPlace, false, false, false, false, false},
      {DropType::JustPlace, false, true, false, false, false},  // a placed object never arms the check
      {DropType::JustPlace, true, true, false, false, false},
      {DropType::AddForce, false, false, false, true, false},   // thrown without the check lands silently
      {DropType::AddForce, false, true, true, true, false},
      {DropType::AddForce, true, true, false, false, false},    // forced: placed, not thrown
      {DropType::ReturnBackPlace, false, true, false, false, true},
      {DropType::ReturnBackPlace, true, false, false, false, false},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " force " << c.forcePlace
                                      << " checking " << c.checking);
    // A fresh scene for each row, so that neither body settings nor parents carry over from the
    // row before.
    ShelfProp s(c.type);
    s.TakeInHand();
    // Read while the prop is still in the hand, at about {0.3, 1.2, 0.4}; a placed prop must still
    // be there a frame after the drop.
    const glm::vec3 inHand = s.prop->transform().position();
    s.LetGo();
    s.prop->Drop({0.f, 0.f, 1.f}, c.forcePlace, c.checking);

    EXPECT_FALSE(s.prop->InUse);
    EXPECT_FALSE(s.prop->OnHand);
    EXPECT_TRUE(s.prop->thisCollider()->enabled());
    EXPECT_EQ(s.prop->dropChecking, c.armed);
    // The shelf prop starts kinematic and without gravity, so one flag covers both body settings:
    // a placed prop shows true and false here, a thrown one false and true.
    EXPECT_EQ(s.body->isKinematic, !c.dynamic);
    EXPECT_EQ(s.body->useGravity, c.dynamic);
    // Compares the parent itself, because LetGo has cleared it and only a return home sets it to
    // the shelf again.
    EXPECT_EQ(s.prop->transform().parent() == &s.shelf->transform(), c.home);
    if (c.home) {
      EXPECT_TRUE(NearItem(s.prop->transform().localPosition(), {0.5f, 0.f, 0.f}));
    }

    // The throw's push shows up in the velocity only once physics has run, so a frame must pass
    // before it is read.
    s.w.StepFrames(1);
    if (c.dynamic) {
      // The push alone would give 12 m/s; the bound of 5 checks that a real throw happened without
      // fixing the exact speed.
      EXPECT_GT(s.body->velocity().z, 5.f);  // 12 N·s on 1 kg along the view
    } else if (!c.home) {
      EXPECT_TRUE(NearItem(s.prop->transform().position(), inHand));
    }
  }
}

TEST(InteractableObjectTest, AThrowLiftsAlongTheCameraOnTopOfItsFlight) {
  // The same throw with and without a main camera: the difference is the blended lift.
  glm::vec3 landed[2];
  // The flag doubles as the index into landed: false fills slot 0 without a camera, true fills
  // slot 1 with one.
  for (bool withCamera : {false, true}) {
    InteractWorld w;
    if (withCamera) {
      engine::GameObject* cam = w.world.CreateGameObject("Camera");
      cam->SetTag("MainCamera");
      cam->transform().SetEulerAngles({0.f, 90.f, 0.f});  // looking along +X: right is -Z
      cam->AddComponent<engine::render::Camera>();
    }
    // Released 10 m up, with no floor made in this scene, so the ball is still in the air when it
    // is measured.
    auto& ball = w.MakeProp("Bóng", {0.f, 10.f, 0.f});
    ball.dropType = DropType::AddForce;
    ball.Drop({1.f, 0.f, 0.f}, false, false);
    w.StepSeconds(0.6);
    landed[withCamera] = ball.transform().position();
  }
  // Both flights share the same push and the same fall, so subtracting them cancels those and
  // leaves what the camera adds.
  const glm::vec3 lift = landed[1] - landed[0];
  EXPECT_NEAR(lift.x, 0.f, 0.01f);
  EXPECT_NEAR(lift.y, 0.5f, 0.01f);
  // The camera's right is -Z here, so moving 0.2 against it gives +0.2 on Z.
  EXPECT_NEAR(lift.z, 0.2f, 0.01f);  // minus the camera's right
}

TEST(InteractableObjectTest, CatchTakesTheObjectAndItsOwnCollidersOutOfTheWorld) {
  ShelfProp s;
  engine::GameObject& go = s.prop->gameObject();
  go.transform().SetLocalScale(glm::vec3(2.f));
  // The prop was created at scale 1 and enlarged afterwards, so the recorded scale is set by hand
  // to match. Halving 2 on the catch then gives the scale of 1 expected below.
  s.prop->defaultScale = glm::vec3(2.f);
  s.prop->halfSizeWhenCatch = true;
  // A handle modelled as a child collider belongs to the object; a loose part with a body of its
  // own and an interactable child do not.
  engine::GameObject* handle = s.w.world.CreateGameObject("Quai", &go.transform());
  auto* handleCollider = handle->AddComponent<engine::physics::SphereCollider>();
  engine::GameObject* loose = s.w.world.CreateGameObject("Nắp", &go.transform());
  auto* looseCollider = loose->AddComponent<engine::physics::SphereCollider>();
  // This body is what separates the lid from the cup: a child collider with its own Rigidbody must
  // stay enabled during the catch, while the handle above, which has none, is switched off.
  loose->AddComponent<Rigidbody>();
  auto& spoon = s.w.MakeProp("Thìa", {0.f, 1.f, 0.f}, true, &go.transform());
  engine::GameObject* glow = s.w.world.CreateGameObject("Glow", &go.transform());
  s.prop->glowEffectForAdsObject = glow;
  int carried = 0;
  // Counts calls, so the second catch below can show that the callback was dropped after its first
  // run.
  s.prop->OnCarryAction = [&] { ++carried; };

  s.TakeInHand();
  EXPECT_TRUE(s.prop->InUse);
  EXPECT_TRUE(s.prop->OnHand);
  EXPECT_TRUE(NearItem(go.transform().localScale(), glm::vec3(1.f)));
  EXPECT_TRUE(s.body->isKinematic);
  EXPECT_FALSE(s.body->useGravity);
  EXPECT_FALSE(s.prop->thisCollider()->enabled());
  EXPECT_FALSE(handleCollider->enabled());
  EXPECT_TRUE(looseCollider->enabled());
  EXPECT_TRUE(spoon.thisCollider()->enabled());
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_EQ(carried, 1);

  s.prop->Catch();  // the carry callback is one-shot
  EXPECT_EQ(carried, 1);

  s.LetGo();
  // A drop undoes the catch in two steps: colliders and glow come back inside the call, the full
  // scale only when the frame ends.
  s.prop->Drop({0.f, 0.f, 1.f}, false, false);
  EXPECT_TRUE(handleCollider->enabled());
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_TRUE(NearItem(go.transform().localScale(), glm::vec3(1.f)));  // the held scale lasts to the frame's end
  s.w.StepFrames(1);
  EXPECT_TRUE(NearItem(go.transform().localScale(), glm::vec3(2.f)));
}

// A body-less item placed on a spot still tells the spot it was taken away, and a pending return
// home still ends when it is taken again.
TEST(InteractableObjectTest, CatchWithoutABodyStillRunsTheCarryCallbackAndEndsAPendingReturn) {
  InteractWorld w;
  auto& cup = w.MakeProp("Cốc giấy", {0.f, 1.f, 0.f}, false);
  int carried = 0;
  cup.OnCarryAction = [&] { ++carried; };
  cup.Catch();
  EXPECT_TRUE(cup.InUse);
  EXPECT_EQ(carried, 1);

  // The flag has to be set before the drop, because it is the drop that starts the wait for the
  // return.
  cup.RespawnAfterDropFlag = true;
  cup.Drop({0.f, 0.f, 1.f}, true, false);
  // Moved well away from the start at {0, 1, 0}, so a return home could not be mistaken for
  // staying put. With no body, nothing else moves the cup.
  cup.transform().SetPosition({4.f, 1.f, 0.f});
  w.StepSeconds(1.0);
  cup.Catch();
  // The catch comes 1 s into the 5 s wait. By the end of this step 6 s have passed since the drop,
  // so a return that was still pending would have fired.
  w.StepSeconds(5.0);
  EXPECT_TRUE(NearItem(cup.transform().position(), {4.f, 1.f, 0.f}));  // not sent home while taken
}

TEST(InteractableObjectTest, RespawnAfterDropComesFiveSecondsLaterUnlessCaughtAgain) {
  ShelfProp s;
  int returned = 0;
  s.prop->OnRespawnAfterDropAction = [&] { ++returned; };
  s.prop->RespawnAfterDropFlag = true;

  s.TakeInHand();
  s.LetGo();
  s.prop->Drop({0.f, 0.f, 1.f}, false, false);
  // Just short of the 5 s deadline, so the prop must still be away from its shelf.
  s.w.StepSeconds(4.9);
  EXPECT_NE(s.prop->transform().parent(), &s.shelf->transform());
  s.TakeInHand();  // caught again: the pending return is off, the flag stays
  // Brings the time since the first drop to 5.9 s, past the old deadline, which shows that the
  // catch really ended that wait.
  s.w.StepSeconds(1.0);
  EXPECT_EQ(s.prop->transform().parent(), s.w.hands->carrySmallPos.Get());
  EXPECT_TRUE(s.prop->RespawnAfterDropFlag);
  EXPECT_EQ(returned, 0);

  s.LetGo();
  s.prop->Drop({0.f, 0.f, 1.f}, false, false);
  // The second drop starts a full new wait. The extra 0.02 s leaves room for the frame in which
  // the return runs.
  s.w.StepSeconds(5.02);
  EXPECT_EQ(s.prop->transform().parent(), &s.shelf->transform());
  EXPECT_TRUE(s.prop->InUse);  // back in its holder, not free to take
  EXPECT_FALSE(s.prop->RespawnAfterDropFlag);
  EXPECT_EQ(returned, 1);
}

// A loose prop whose scene sends it home after a drop used to come back marked busy, out of the
// player's aim for good, and only once.
TEST(InteractableObjectTest, ALoosePropSentHomeAfterADropComesBackFreeEveryTimeUnlessTakenUp) {
  // Unlike the shelf prop, the peel has no parent. That is the difference that lets it come back
  // free to take and keep its flag for the next drop.
  InteractWorld w;
  auto& peel = w.MakeProp("Vỏ chuối", {2.f, 0.2f, 0.f}, false);
  peel.RespawnAfterDropFlag = true;
  // Two rounds, because the second return depends on the first one leaving RespawnAfterDropFlag
  // set.
  for (int drop = 0; drop < 2; ++drop) {
    SCOPED_TRACE(drop);
    peel.Catch();
    peel.Drop({0.f, 0.f, 1.f}, false, false);
    peel.transform().SetPosition({6.f, 0.2f, 3.f});
    w.StepSeconds(5.1);
    EXPECT_TRUE(NearItem(peel.transform().position(), {2.f, 0.2f, 0.f}));
    EXPECT_FALSE(peel.InUse);
    EXPECT_TRUE(peel.RespawnAfterDropFlag);
  }
  // Put on a spot (busy) after its drop: it stays there.
  peel.Catch();
  peel.Drop({0.f, 0.f, 1.f}, true, false);
  peel.transform().SetPosition({6.f, 0.2f, 3.f});
  // Set by hand to play the part of a spot that took the peel during the wait. When the deadline
  // comes, a busy loose prop is left where it is.
  peel.InUse = true;
  w.StepSeconds(5.1);
  EXPECT_TRUE(NearItem(peel.transform().position(), {6.f, 0.2f, 3.f}));
}

// ---- Landings ----

struct Landing : ::testing::Test {
  InteractWorld w;
  InteractableObject* cup = nullptr;
  FakeNPC* father = nullptr;
  FakeNPC* mother = nullptr;
  engine::GameObject* wall = nullptr;
  engine::GameObject* taggedHand = nullptr;
  engine::GameObject* plainHat = nullptr;

  // The cup's name is part of the expected messages, so renaming it means changing both the
  // journaled names and the expectations.
  Landing() {
    w.MakePlayer();
    w.MakePool(&game::Spawner::starHitEffectPool, "Sao");
    w.Journal({"Ném trượt", "Ném Cốc trúng"});
    cup = &w.MakeProp("Cốc", {0.f, 1.f, 0.f});
    cup->dropType = DropType::AddForce;
    wall = &w.MakeWall("Tường", {0.f, 1.f, 5.f}, {4.f, 2.f, 0.2f});
    father = &w.MakeCharacter("Bố", {3.f, 0.f, 3.f});
    mother = &w.MakeCharacter("Mẹ", {-3.f, 0.f, 3.f});
    // The hand and the hat hang on the same character and differ only in the tag. Together they
    // show that the tag of the touched part decides, not that of its parent.
    taggedHand = w.world.CreateGameObject("Tay", &mother->transform());
    taggedHand->SetTag("NPC");
    plainHat = w.world.CreateGameObject("Mũ", &mother->transform());
  }

  // The pool's template is also a child called "Sao", but MakePool leaves it inactive, so only
  // stars in play are counted.
  size_t StarsOut() {
    auto* pool = game::Spawner::Instance()->starHitEffectPool.Get();
    size_t out = 0;
    for (engine::Transform* t : pool->transform().children())
      if (t->gameObject().activeSelf() && t->gameObject().name() == "Sao") ++out;
    return out;
  }
  int Anger() { return w.player->playerStat->angry(); }

  // Turns the cup into a breakable one: a hidden child with two loose pieces.
  engine::Transform& MakeBreakable() {
    engine::GameObject* broken = w.world.CreateGameObject("Cốc vỡ", &cup->transform());
    // One piece on each side of the centre, so the break test can tell from the sign of x which
    // way each should fly. They stay kinematic until the cup breaks.
    for (float x : {-0.1f, 0.1f}) {
      engine::GameObject* piece = w.world.CreateGameObject("Mảnh", &broken->transform());
      piece->transform().SetLocalPosition({x, 0.f, 0.f});
      piece->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.05f);
      piece->AddComponent<Rigidbody>()->isKinematic = true;
    }
    // Hidden only after the pieces are complete. As a child of the cup it must also leave the cup
    // when it breaks, or it would vanish along with it.
    broken->SetActive(false);
    cup->breakableObject = &broken->transform();
    return broken->transform();
  }
};

TEST_F(Landing, ThrowsAreJudgedByWhatTheyTouch) {
  struct Case {
    const char* what;
    engine::GameObject* touched;
    const char* message;
    const char* hit;  // expected note of the character, or ""
    int anger;
    size_t stars;
  };
  const Case cases[] = {
      {"a wall", wall, "Ném trượt|Cốc", "", 0, 0},
      {"an NPC-tagged character", &father->gameObject(), "Ném Cốc trúng|Bố", "hit Bố 1", 1, 1},
      {"an NPC-tagged part of a character", taggedHand, "Ném Cốc trúng|Mẹ", "hit Mẹ 1", 1, 1},
      {"an untagged part of a character", plainHat, "Ném trượt|Cốc", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one fixture, so journal, anger and stars are cleared first; otherwise a hit
    // on one row would count towards the next.
    w.messages.clear();
    w.log.clear();
    w.player->playerStat->SetAngry(0);
    for (auto* t : game::Spawner::Instance()->starHitEffectPool->transform().children())
      if (t->gameObject().activeSelf() && t->gameObject().name() == "Sao")
        game::Spawner::Instance()->starHitEffectPool->ReturnToPool(t->gameObject().GetComponent<game::ItemPool>());

    // Armed by hand in place of a throw. The first contact must clear it, which is why the
    // repeated contact below reports nothing.
    cup->dropChecking = true;
    cup->OnCollisionEnter(InteractWorld::Touch(*c.touched, {1.f, 2.f, 3.f}));
    EXPECT_FALSE(cup->dropChecking);
    EXPECT_EQ(w.messages, std::vector<std::string>{c.message});
    // An empty string in the row means that no character was struck, so the journal must be empty
    // too. For the hand, the entry names the mother: the blow goes to the character that owns the
    // part.
    EXPECT_EQ(w.log, *c.hit ? std::vector<std::string>{c.hit} : std::vector<std::string>{});
    EXPECT_EQ(Anger(), c.anger);
    EXPECT_EQ(StarsOut(), c.stars);

    // Only the first contact after the throw is a landing.
    w.messages.clear();
    cup->OnCollisionEnter(InteractWorld::Touch(*c.touched));
    EXPECT_TRUE(w.messages.empty());
  }
}

TEST_F(Landing, BreakableObjectsBreakAndOnlyReportHits) {
  for (bool atCharacter : {false, true}) {
    SCOPED_TRACE(atCharacter ? "at a character" : "at a wall");
    w.messages.clear();
    w.log.clear();
    // Breaking leaves the cup inactive, so the second round has to show it again before it can be
    // thrown.
    cup->gameObject().SetActive(true);
    // Made anew in each round, since the broken model from the round before has left the cup and
    // been destroyed.
    engine::Transform& broken = MakeBreakable();
    cup->dropChecking = true;
    cup->OnCollisionEnter(InteractWorld::Touch(atCharacter ? father->gameObject() : *wall));

    EXPECT_FALSE(cup->gameObject().activeSelf());
    EXPECT_TRUE(broken.gameObject().activeInHierarchy());
    // The model must have no parent: under the inactive cup it could not be active in the
    // hierarchy.
    EXPECT_EQ(broken.parent(), nullptr);
    const std::vector<std::string> hitMessage{"Ném Cốc trúng|Bố"};
    EXPECT_EQ(w.messages, atCharacter ? hitMessage : std::vector<std::string>{});
    EXPECT_EQ(w.log, atCharacter ? std::vector<std::string>{"hit Bố 1"} : std::vector<std::string>{});
    EXPECT_EQ(Anger(), 0);  // the breakable road stops before the anger
    EXPECT_EQ(StarsOut(), 0u);

    w.StepFrames(2);
    for (engine::Transform* piece : broken.children()) {
      auto* body = piece->gameObject().GetComponent<Rigidbody>();
      EXPECT_FALSE(body->isKinematic);
      // The product is positive only when a piece moves away from the centre: at x = -0.1 the
      // speed along x must be negative, at 0.1 positive.
      const float side = piece->localPosition().x;
      EXPECT_GT(body->velocity().x * side, 0.f) << "pieces fly apart";
      EXPECT_GT(body->velocity().y, 0.f) << "and up";
    }
    w.world.Destroy(&broken.gameObject());
    w.StepFrames(1);
  }
}

TEST_F(Landing, ThrownObjectsLandThroughThePhysicsWorld) {
  // The wall's near face is at z = 4.9 and the cup reaches to 3.65, which leaves 1.25 m of flight.
  cup->transform().SetPosition({0.f, 1.f, 3.5f});
  cup->Drop({0.f, 0.f, 1.f}, false, true);
  // Stops at the first landing. The limit of 100 frames turns a throw that never lands into a
  // failed check instead of an endless loop.
  for (int i = 0; i < 100 && cup->dropChecking; ++i) w.StepFrames(1);
  EXPECT_FALSE(cup->dropChecking);
  EXPECT_EQ(w.messages, std::vector<std::string>{"Ném trượt|Cốc"});
}

TEST_F(Landing, AHitThiefIsStillAHitCharacter) {
  engine::GameObject* go = w.world.CreateGameObject("Trộm");
  go->SetTag("NPC");
  auto* thief = &InteractWorld::GiveVoice(*go->AddComponent<FakeThief>());
  w.Journal({"Ném Cốc trúng"});
  cup->dropChecking = true;
  cup->OnCollisionEnter(InteractWorld::Touch(*go));
  EXPECT_EQ(thief->hits, 1);
  // Reads only the last entry, because the fixture already listens for this message and its own
  // entry may stand in the list as well.
  EXPECT_EQ(w.messages.back(), "Ném Cốc trúng|Trộm");
}

// ---- The stolen-object return ----

struct Stolen : Landing {
  int homecomings = 0;
  // The theft, the contact and the start of the wait all happen here, so each test body begins at
  // second 0 of the 120 s return.
  Stolen() {
    cup->gameObject().SetLayer(engine::Layers::NameToLayer("StolenObject"));
    cup->IsStolen = true;
    cup->OnRespawnFromStolenAction = [this] { ++homecomings; };
    // The ground's top is at y = 0 and it reaches from z = -15 to 25, so the cup rests in the
    // garden during the long wait instead of falling away.
    w.MakeWall("Sân", {0.f, -0.5f, 5.f}, {40.f, 1.f, 40.f});
    cup->transform().SetPosition({0.f, 0.2f, 10.f});  // out in the garden
    cup->dropChecking = true;
    // The contact is handed over directly, so it does not matter that the cup is 5 m beyond the
    // wall. It has to come after the layer and IsStolen are set.
    cup->OnCollisionEnter(InteractWorld::Touch(*wall));
  }
};

TEST_F(Stolen, ComesHome120SecondsAfterItsLanding) {
  EXPECT_EQ(cup->gameObject().layer(), engine::Layers::NameToLayer("Interactable"));
  EXPECT_EQ(w.messages, std::vector<std::string>{"Ném trượt|Cốc"});  // the landing goes on
  w.StepSeconds(119.9);
  EXPECT_TRUE(cup->IsStolen);
  EXPECT_EQ(homecomings, 0);
  // 119.9 s and then 0.2 s bracket the 120 s deadline: nothing has happened before it, everything
  // is done just after.
  w.StepSeconds(0.2);
  EXPECT_FALSE(cup->IsStolen);
  EXPECT_EQ(homecomings, 1);
  // The cup has a dynamic body and nothing beneath its start place. Falling for at most 0.1 s
  // takes it down about 5 cm, which the wider tolerance allows.
  EXPECT_TRUE(NearItem(cup->transform().position(), {0.f, 1.f, 0.f}, 0.1f));  // home, falling onto its place
}

TEST_F(Stolen, ACatchBringsItHomeAndCancelsTheReturn) {
  // Halfway through the wait. The 70 s after the catch bring the total to 130 s, past the
  // deadline, so a return still pending would pull the cup out of the hand.
  w.StepSeconds(60);
  cup->transform().SetParent(w.hands->carrySmallPos.Get(), false);
  cup->transform().SetLocalPosition(glm::vec3(0.f));
  cup->Catch();
  EXPECT_FALSE(cup->IsStolen);
  w.StepSeconds(70);
  EXPECT_EQ(cup->transform().parent(), w.hands->carrySmallPos.Get());  // still in the hand
  EXPECT_TRUE(cup->OnHand);
  // The catch clears IsStolen by itself, without running the action that belongs to the timed
  // return.
  EXPECT_EQ(homecomings, 0);
}

// ---- Balloon ----

// The shipped spawner's balloon lifts a shipped prop: the frost gun from the garden shed.
TEST(InteractableObjectTest, ShippedBalloonLiftsAShippedPropForFiveSecondsThenPops) {
  auto options = interact_test::InteractOptions();
  options.projectPhysics = true;  // the shipped layers
  InteractWorld w(std::move(options));
  w.MakePlayer();
  const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
  ASSERT_TRUE(spawner.status.ok) << spawner.status.message;
  const auto shed = engine::data::InstantiateTemplate("templates/garden/Shed.json");
  ASSERT_TRUE(shed.status.ok) << shed.status.message;
  game::ItemPoolManager* balloons = game::Spawner::Instance()->balloonObjectPool.Get();
  ASSERT_NE(balloons, nullptr);
  InteractableObject* gun = nullptr;
  // Passing true searches inactive children as well, so the gun is found even if the shed holds it
  // switched off.
  for (auto* io : shed.root->GetComponentsInChildren<InteractableObject>(true))
    if (io->name() == "Súng băng") gun = io;
  ASSERT_NE(gun, nullptr);
  InteractableObject& box = *gun;
  w.StepFrames(2);  // settled on its shelf
  Rigidbody* body = box.GetComponent<Rigidbody>();
  // Given a setting other than None, so that both the clearing while afloat and the restoring
  // afterwards can be seen.
  body->constraints = engine::physics::RigidbodyConstraints::FreezeRotation;

  box.AddBalloon();
  ASSERT_TRUE(box.isFloating);
  EXPECT_NE(box.GetComponent<engine::physics::HingeJoint>(), nullptr);
  EXPECT_EQ(body->constraints, engine::physics::RigidbodyConstraints::None);
  box.AddBalloon();  // already floating: nothing
  EXPECT_EQ(balloons->idleCount(), 0u);

  const float start = box.transform().position().y;
  struct Sample {
    double at;  // s since the balloon was tied
    bool floating;
  };
  double now = 0;
  // The times count from the tying of the balloon, and the loop steps only the difference: 1.0 s,
  // then 3.9 s, then 0.2 s. The last two fall on either side of the 5 s limit.
  for (Sample s : {Sample{1.0, true}, Sample{4.9, true}, Sample{5.1, false}}) {
    w.StepSeconds(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(box.isFloating, s.floating);
    EXPECT_EQ(box.isFallingFloat, !s.floating);
    // The joint ties the prop to the balloon, so it must exist exactly as long as the prop floats.
    EXPECT_EQ(box.GetComponent<engine::physics::HingeJoint>() != nullptr, s.floating);
    if (s.floating) {
      EXPECT_GT(box.transform().position().y, start + 0.5f);
    }
  }
  // One idle balloon also shows that the second AddBalloon took nothing: two balloons in use would
  // have left two here.
  EXPECT_EQ(balloons->idleCount(), 1u);  // the balloon went back to its pool
  // Its own constraints are back once the balloon is gone.
  EXPECT_EQ(body->constraints, engine::physics::RigidbodyConstraints::FreezeRotation);

  // Once the balloon pops the prop counts as falling until something touches it, so a contact is
  // handed over to end that state.
  box.OnCollisionEnter(InteractWorld::Touch(w.MakeWall("Sàn", {0.f, -1.f, 0.f}, {10.f, 0.2f, 10.f})));
  EXPECT_FALSE(box.isFallingFloat);
}

TEST(InteractableObjectTest, EffectsSkipObjectsTheyCannotLift) {
  InteractWorld w;
  w.MakePlayer();
  // The balloon template gets a body of its own, without gravity, as it is joined to the lifted
  // prop.
  w.MakePool(&game::Spawner::balloonObjectPool, "Bóng bay", true);
  struct Case {
    const char* what;
    const char* name;
    bool withBody;
    // Runs after the prop has been created, so each row changes only the flag it is about.
    void (*setup)(InteractableObject&);
    bool cannot;
  };
  const Case cases[] = {
      {"a plain prop", "Hộp", true, [](InteractableObject&) {}, false},
      {"without a body", "Tủ", false, [](InteractableObject&) {}, true},
      {"an interact object", "Vòi", true, [](InteractableObject& o) { o.isInteractObject = true; }, true},
      {"ad-locked", "Kẹo", true, [](InteractableObject& o) { o.InteractByAds = true; }, true},
      {"busy", "Bát", true, [](InteractableObject& o) { o.InUse = true; }, true},
      {"the tutorial pen", "Bút bi", true, [](InteractableObject&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& prop = w.MakeProp(c.name, {0.f, 1.f, 0.f}, c.withBody);
    c.setup(prop);
    EXPECT_EQ(prop.CannotInteractWithEffect(), c.cannot);
    prop.AddBalloon();
    // AddBalloon has to apply the same rule itself, because it is called without asking
    // CannotInteractWithEffect first.
    EXPECT_EQ(prop.isFloating, !c.cannot);
  }
}

TEST(InteractableObjectTest, FakeSetActiveHidesAtTheEndOfTheFrameAndShowsAtOnce) {
  InteractWorld w;
  auto& gun = w.MakeProp("Súng", {1.f, 2.f, 3.f});
  gun.GetComponent<Rigidbody>()->isKinematic = true;  // lying still, so where it was is where it is
  gun.FakeSetActive(false);
  // Hiding waits for the end of the frame, so code running later in the same frame still finds the
  // object in its place.
  EXPECT_TRUE(NearItem(gun.transform().position(), {1.f, 2.f, 3.f}));
  w.StepFrames(1);
  EXPECT_TRUE(NearItem(gun.transform().localPosition(), {9999.f, 0.f, 9999.f}));
  EXPECT_TRUE(gun.GetComponent<Rigidbody>()->isKinematic);
  EXPECT_TRUE(gun.gameObject().activeSelf());
  gun.FakeSetActive(true);
  EXPECT_TRUE(NearItem(gun.transform().localPosition(), {1.f, 2.f, 3.f}));
  // Showing ends with a dynamic body, although this test had made it kinematic before hiding.
  EXPECT_FALSE(gun.GetComponent<Rigidbody>()->isKinematic);
}

TEST(InteractableObjectTest, InteractionRulesReadTheFlagsAndTheAcceptedNames) {
  InteractWorld w;
  auto& pen = w.MakeProp("Bút bi");
  auto& cup = w.MakeProp("Cốc");
  struct Case {
    const char* what;
    bool isInteractObject;
    bool carriable;
    std::vector<std::string> accepts;
    bool useObject;
    bool takesPen;
  };
  // The rows separate two uses of a fixture. With no accepted names it is used in place; with
  // names it takes only a listed object. Being carriable rules out both, even when the pen is
  // listed.
  const Case cases[] = {
      {"a carried item", false, true, {}, false, false},
      {"a fixture used in place", true, false, {}, true, false},
      {"a carriable interact object", true, true, {}, false, false},
      {"a spot that takes the pen", true, false, {"Bút bi"}, false, true},
      {"a carriable spot", true, true, {"Bút bi"}, false, false},
      {"a spot for other items", true, false, {"Vỏ chuối"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new notebook for each row, so flags and names set for one row cannot leak into the next.
    auto& notebook = w.MakeProp("Vở ghi");
    notebook.isInteractObject = c.isInteractObject;
    notebook.IsCarriableInteractObject = c.carriable;
    notebook.interactWithObjectName = c.accepts;
    EXPECT_EQ(notebook.IsUseObject(), c.useObject);
    EXPECT_EQ(notebook.IsInteractWithObject(&pen), c.takesPen);
    // Depends on the list of names alone: the carriable spot still reports it although it will not
    // take the pen.
    EXPECT_EQ(notebook.IsRequiredObject(), !c.accepts.empty());
    // No row lists the cup, so it must be refused throughout, and a null object is answered with
    // false.
    EXPECT_FALSE(notebook.IsInteractWithObject(&cup));
    EXPECT_FALSE(notebook.IsInteractWithObject(nullptr));
  }
}

TEST(InteractableObjectTest, CanInteractSwitchesTheCollider) {
  InteractWorld w;
  auto& lamp = w.MakeProp("Đèn");
  EXPECT_TRUE(lamp.CanInteract());
  lamp.SetCanInteract(false);
  EXPECT_FALSE(lamp.CanInteract());
  // Checked apart from CanInteract, since the flag alone would not show that the collider is off
  // too.
  EXPECT_FALSE(lamp.thisCollider()->enabled());
}

}  // namespace
