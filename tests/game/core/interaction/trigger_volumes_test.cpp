/*
 * Checks the trigger volumes: water, indoor areas, the mower blade and several kinds of mission
 * volume. Except for one test that lets the physics world report the overlap, the tests call
 * OnTriggerEnter and OnTriggerExit themselves, which gives them full control over the order and
 * over repeated calls. Results are read from the characters, from the pools, from a Bell that
 * records the event calls it gets, and from the messages and log kept by InteractWorld. The
 * fixtures wire by hand the references that the volumes use.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/indoor_trigger.hpp"
#include "game/core/interaction/lawn_mower_trigger.hpp"
#include "game/core/interaction/mission_trigger.hpp"
#include "game/core/interaction/water_trigger.hpp"
#include "game/family/granny.hpp"
#include "game/characters/animation/grand_parent_animation.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/props/pranks/lawn_mower.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace {

using engine::Collider;
using engine::physics::BoxCollider;
using engine::physics::SphereCollider;
using interact_test::ExpectNotBuilt;
using interact_test::FakeNPC;
using interact_test::InteractWorld;

// Counts the active direct children of the pool, since idle ones are inactive. An object moved to
// another parent is not counted, even while it is in use.
size_t Out(game::ItemPoolManager& pool) {
  size_t n = 0;
  for (engine::Transform* t : pool.transform().children())
    if (t->gameObject().activeSelf()) ++n;
  return n;
}

// Notes the authored calls it receives.
class Bell final : public engine::Component {
  LW_COMPONENT(Bell, engine::Component)

 public:
  std::vector<std::string> heard;
  void Ring() { heard.push_back("ring"); }
  // The id is resolved at call time. An id that no longer resolves, or belongs to something other
  // than a game object, is noted as "?" instead of being dereferenced.
  void Gone(engine::ObjectId id) {
    auto* go = dynamic_cast<engine::GameObject*>(engine::ResolveObject(id));
    heard.push_back("gone " + (go ? go->name() : std::string("?")));
  }
  // Event calls name their method as a string, so a method has to be registered here before CallOn
  // can refer to it.
  static void RegisterMethods(engine::MethodBuilder<Bell>& m) {
    m.Method("Ring", &Bell::Ring).Method("Gone", &Bell::Gone);
  }
};

// Builds one entry for an event's call list. The method string must match a name from
// RegisterMethods exactly.
engine::EventCall CallOn(Bell& bell, const char* method) {
  engine::EventCall call;
  call.target = engine::Ref<engine::Component>(&bell);
  call.method = method;
  return call;
}

// ---- Water ----

struct Water : ::testing::Test {
  InteractWorld w;
  game::ItemPoolManager* splashes = nullptr;
  game::WaterTrigger* pond = nullptr;
  FakeNPC* grandpa = nullptr;
  Collider* body = nullptr;
  Collider* leg = nullptr;
  Collider* hat = nullptr;

  Water() {
    splashes = &w.MakePool(&game::Spawner::waterSplashSharpPool, "Bọt nước");
    engine::GameObject* water = w.world.CreateGameObject("Ao");
    water->AddComponent<BoxCollider>()->isTrigger = true;
    pond = water->AddComponent<game::WaterTrigger>();
    grandpa = &w.MakeCharacter("Ông");
    body = grandpa->GetComponent<Collider>();
    // The leg is a child object with its own tag and collider, so the pond has to find the
    // character through the parent and count both colliders for the same one.
    engine::GameObject* legObject = w.world.CreateGameObject("Chân", &grandpa->transform());
    legObject->SetTag("NPC");
    leg = legObject->AddComponent<SphereCollider>();
    hat = w.world.CreateGameObject("Mũ", &grandpa->transform())->AddComponent<SphereCollider>();  // untagged
  }
};

TEST_F(Water, ACharacterSwimsFromItsFirstColliderInUntilItsLastIsOutAndSplashesOncePerEntry) {
  struct Step {
    const char* what;
    bool enter;
    // A pointer to a fixture member, so the table can name a collider; this->* in the loop turns
    // it into the collider of the running fixture.
    Collider* Water::*collider;
    bool swimming;
    size_t inWater;  // colliders the volume holds for the character
    size_t splashes;
  };
  // The count goes 1, 2, stays 2 when the leg is reported again and when the hat enters, then 1,
  // stays 1 on the repeated exit, and 0 when the leg leaves. So colliders are held as a set, not
  // tallied per call. A splash belongs to the change from 0 to 1, which happens twice: at the
  // first row and at the last.
  const Step steps[] = {
      {"the body wades in", true, &Water::body, true, 1, 1},
      {"then a leg", true, &Water::leg, true, 2, 1},
      {"the leg again", true, &Water::leg, true, 2, 1},
      {"an untagged hat", true, &Water::hat, true, 2, 1},
      {"the body comes out", false, &Water::body, true, 1, 1},
      {"the body again", false, &Water::body, true, 1, 1},
      {"the last leg out", false, &Water::leg, false, 0, 1},
      {"back in", true, &Water::leg, true, 1, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Collider& c = *(this->*s.collider);
    if (s.enter)
      pond->OnTriggerEnter(c);
    else
      pond->OnTriggerExit(c);
    EXPECT_EQ(grandpa->IsSwimming(), s.swimming);
    // Null means the pond holds nothing for this character and is read as a count of 0.
    const auto* inside = pond->CollidersOf(*grandpa);
    EXPECT_EQ(inside ? inside->size() : 0u, s.inWater);
    // No frame is stepped in this loop, so the first splash is still out when the second one joins
    // it.
    EXPECT_EQ(Out(*splashes), s.splashes);
  }
}

TEST_F(Water, ThePhysicsWorldReportsCharactersWadingIn) {
  // Kinematic, so gravity and contacts do not move the character and it stays where SetPosition
  // puts it.
  grandpa->gameObject().AddComponent<engine::physics::Rigidbody>()->isKinematic = true;
  grandpa->transform().SetPosition({0.f, 0.f, 5.f});
  w.StepFrames(2);
  EXPECT_FALSE(grandpa->IsSwimming());
  grandpa->transform().SetPosition({0.f, 0.f, 0.f});
  // Frames are needed here because the physics step reports the overlap; moving the transform
  // alone calls nothing.
  w.StepFrames(2);
  EXPECT_TRUE(grandpa->IsSwimming());
  EXPECT_EQ(Out(*splashes), 1u);
  grandpa->transform().SetPosition({0.f, 0.f, 5.f});
  w.StepFrames(2);
  EXPECT_FALSE(grandpa->IsSwimming());
}

// ---- Indoors ----

TEST(IndoorTriggerTest, IndoorWhileInsideAnyIndoorVolume) {
  InteractWorld w;
  engine::GameObject* player = w.world.CreateGameObject("Khỉ");
  auto* animation = player->AddComponent<game::PlayerAnimation>();
  // The counter sits on the player and receives the areas as colliders, the reverse of the pond,
  // which receives the characters.
  auto* counter = player->AddComponent<game::IndoorTrigger>();
  counter->playerAnimation = animation;
  auto volume = [&](const char* name, const char* tag) -> Collider& {
    engine::GameObject* go = w.world.CreateGameObject(name);
    go->SetTag(tag);
    return *go->AddComponent<BoxCollider>();
  };
  Collider& kitchen = volume("Bếp", "Indoor");
  Collider& hall = volume("Hành lang", "Indoor");
  Collider& garden = volume("Vườn", "Untagged");
  EXPECT_TRUE(animation->indoor);  // the player starts in the house

  struct Step {
    const char* what;
    bool enter;
    Collider* volume;
    bool indoor;
  };
  // Leaving a kitchen that was never entered must not change the starting state. Kitchen and hall
  // then overlap, so leaving the kitchen keeps the player indoors until the hall is left too. The
  // repeated exit must not count below zero: from -1, the last entry would only get back to 0 and
  // the player would stay outdoors. The garden has another tag and changes nothing.
  const Step steps[] = {
      {"out of the kitchen, never entered", false, &kitchen, true},
      {"into the kitchen", true, &kitchen, true},
      {"into the hall too", true, &hall, true},
      {"out of the kitchen", false, &kitchen, true},
      {"through the garden", true, &garden, true},
      {"out of the hall", false, &hall, false},
      {"out of the hall again", false, &hall, false},
      {"out of the garden", false, &garden, false},
      {"back into the hall", true, &hall, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.enter)
      counter->OnTriggerEnter(*s.volume);
    else
      counter->OnTriggerExit(*s.volume);
    EXPECT_EQ(animation->indoor, s.indoor);
  }
}

// ---- The lawn mower ----

struct Mower : ::testing::Test {
  InteractWorld w;
  game::LawnMower* mower = nullptr;
  game::LawnMowerTrigger* blade = nullptr;
  game::ItemPoolManager* stars = nullptr;
  engine::render::ParticleSystem* leaves = nullptr;

  Mower() {
    w.MakePlayer();
    stars = &w.MakePool(&game::Spawner::starHitEffectPool, "Sao");
    mower = &w.MakeProp<game::LawnMower>("Máy cắt cỏ", {4.f, 0.f, 4.f}, false);
    engine::GameObject* bladeObject = w.world.CreateGameObject("Lưỡi", &mower->transform());
    bladeObject->AddComponent<BoxCollider>()->isTrigger = true;
    blade = bladeObject->AddComponent<game::LawnMowerTrigger>();
    blade->lawnMower = mower;
    // The name the blade looks for; Plant gives it to planted and wild plants alike.
    blade->missionObjectName = "Cây hoa";
    engine::GameObject* leafObject = w.world.CreateGameObject("Lá", &mower->transform());
    leaves = leafObject->AddComponent<engine::render::ParticleSystem>();
    leaves->playOnAwake = false;
    // Cleared and stopped from the start, so if isPlaying is true later, a cut has started the
    // leaves.
    leaves->Stop(true, engine::render::ParticleStopBehavior::StopEmittingAndClear);
    blade->leafEffect = leaves;
  }
  // Both kinds have the same name and collider and differ only in having a plot as parent. That
  // parent is what makes a plant count as planted.
  engine::GameObject& Plant(bool planted) {
    engine::GameObject* plot = w.world.CreateGameObject("Luống");
    engine::GameObject* plant = planted ? w.world.CreateGameObject("Cây hoa", &plot->transform())
                                        : w.world.CreateGameObject("Cây hoa");
    plant->AddComponent<SphereCollider>();
    return *plant;
  }
};

// isMoving is left at its default here. The player, a character and a planted plant all enter the
// blade, so each kind of target is shown to depend on the mower driving.
TEST_F(Mower, AStandingMowerHurtsNobodyAndCutsNothing) {
  auto& father = w.MakeCharacter("Bố");
  engine::GameObject& plant = Plant(true);
  blade->OnTriggerEnter(*w.player->gameObject().AddComponent<engine::physics::CapsuleCollider>());
  blade->OnTriggerEnter(*father.GetComponent<Collider>());
  blade->OnTriggerEnter(*plant.GetComponent<Collider>());
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(Out(*stars), 0u);
  EXPECT_TRUE(plant.activeSelf());
}

TEST_F(Mower, ADrivingMowerKnocksCharactersAndCutsPlantedPlantsOnly) {
  mower->isMoving = true;
  auto& father = w.MakeCharacter("Bố");
  blade->OnTriggerEnter(*father.GetComponent<Collider>());
  EXPECT_EQ(Out(*stars), 1u);
  for (engine::Transform* t : stars->transform().children()) {
    // The pool also keeps its idle stars as children, so the height is checked only on the star
    // that was handed out.
    if (t->gameObject().activeSelf()) {
      EXPECT_NEAR(t->position().y, 0.36f, 1e-4f);
    }
  }
  EXPECT_TRUE(w.log.empty());  // the blade hits nobody but Granny

  engine::GameObject& wild = Plant(false);
  engine::GameObject& planted = Plant(true);
  // The name matches but there is no plot above it, so the plant must stay and no leaves may fly.
  blade->OnTriggerEnter(*wild.GetComponent<Collider>());
  EXPECT_TRUE(wild.activeSelf());
  EXPECT_FALSE(leaves->isPlaying());
  blade->OnTriggerEnter(*planted.GetComponent<Collider>());
  EXPECT_FALSE(planted.activeSelf());
  EXPECT_TRUE(leaves->isPlaying());
}

// The blow the blade deals a player facing +X (world): 10 damage, pushed to its left, +Z.
TEST_F(Mower, TheBladeHitsThePlayerForTenPushingItToItsLeft) {
  game::Player& player = *w.player;
  // A turn of 90 degrees about Y takes forward from +Z to +X and right from +X to -Z, so the
  // player's left is +Z, the push direction expected below. Facing +X also separates the player's
  // left from the world's -X.
  player.playerMovement->rotateTransform->SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  ASSERT_NEAR(glm::length(player.playerMovement->rotateTransform->forward() - glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
  // BlowTo only works out the damage and direction from the player, so it can be checked without a
  // moving mower or a collider.
  const auto blow = game::LawnMowerTrigger::BlowTo(player);
  EXPECT_EQ(blow.dame, 10);
  EXPECT_NEAR(glm::length(blow.direction - glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-4f);
}

TEST_F(Mower, TheBladeReachesThePlayersHitAndGrannysHitRoutine) {
  mower->isMoving = true;
  auto* playerCollider = w.player->gameObject().AddComponent<engine::physics::CapsuleCollider>();
  game::PlayerStat* stat = w.player->playerStat.Get();
  // Read before the blow, so the test checks the loss of 10 and does not depend on the starting
  // health.
  const float before = stat->hp();
  blade->OnTriggerEnter(*playerCollider);
  EXPECT_FLOAT_EQ(stat->hp(), before - 10.f);
  game::PlayerMovement* movement = w.player->playerMovement.Get();
  EXPECT_TRUE(movement->beingPushed);
  EXPECT_LT(glm::distance(movement->forceDirection, -movement->rotateTransform->right()), 1e-4f) << "to its left";

  auto& granny = w.MakeCharacter<game::Granny>("Bà");
  // The blade meets the arm, not Granny's own object, so her hit has to be found through the arm's
  // parent.
  engine::GameObject* arm = w.world.CreateGameObject("Tay", &granny.transform());
  arm->SetTag("NPC");
  auto* armCollider = arm->AddComponent<SphereCollider>();
  // Animator and animation are attached and linked by hand before the blow, so that her hit
  // routine has them when it starts.
  granny.gameObject().AddComponent<engine::animation::Animator>();
  granny.npcAnimation = engine::Ref<game::NPCAnimation>(granny.gameObject().AddComponent<game::GrandParentAnimation>());
  blade->OnTriggerEnter(*armCollider);
  EXPECT_TRUE(granny.IsRoutineRunning(granny.corHitByLawnMower)) << "her hit routine";
  // One star in total after both blows, the player's and Granny's.
  EXPECT_EQ(Out(*stars), 1u);
}

// ---- Mission volumes ----

struct Missions : ::testing::Test {
  InteractWorld w;
  Bell* bell = nullptr;
  Missions() {
    w.MakePlayer();
    // These are the words that stand before the colon in the mission messages below. The part
    // after it arrives as the payload, so "Mang:Quả bóng" is read back as "Mang|Quả bóng".
    w.Journal({"Mang", "Dọn", "Đến"});
    bell = w.world.CreateGameObject("Chuông")->AddComponent<Bell>();
  }
  // Works for any volume type with these three members. Each one gets a ring call, even the
  // vacuum, so that a silent bell there says something about the vacuum and not about a missing
  // call.
  template <class T>
  T& Volume(const char* awaited, const char* message) {
    engine::GameObject* go = w.world.CreateGameObject("Vùng");
    go->AddComponent<BoxCollider>()->isTrigger = true;
    T* t = go->AddComponent<T>();
    t->missionObjectName = awaited;
    t->missionMessage = message;
    t->OnTrigger.calls.push_back(CallOn(*bell, "Ring"));
    return *t;
  }
  // The name and the tag are set separately because the volumes test them separately.
  engine::GameObject& Thing(const char* name, const char* tag) {
    engine::GameObject* go = w.world.CreateGameObject(name);
    go->SetTag(tag);
    go->AddComponent<SphereCollider>();
    return *go;
  }
};

TEST_F(Missions, AMissionVolumeWaitsForItsTaggedObjectByName) {
  auto& goal = Volume<game::MissionTrigger>("Quả bóng", "Mang:Quả bóng");
  struct Case {
    const char* name;
    const char* tag;
    bool counts;
  };
  // Tag and name must both fit, and the name must be equal: "Quả bóng to" has the right tag and
  // begins with the awaited name, yet does not count.
  for (Case c : {Case{"Quả bóng", "Untagged", false}, Case{"Quả bóng to", "MissionObject", false},
                 Case{"Quả bóng", "MissionObject", true}}) {
    SCOPED_TRACE(::testing::Message() << c.name << " " << c.tag);
    // Cleared for each case, so after the loop the list holds the message of the last case alone.
    w.messages.clear();
    bell->heard.clear();
    goal.OnTriggerEnter(*Thing(c.name, c.tag).GetComponent<Collider>());
    EXPECT_EQ(bell->heard.size(), c.counts ? 1u : 0u);
    EXPECT_EQ(w.messages.size(), c.counts ? 1u : 0u);
  }
  EXPECT_EQ(w.messages, std::vector<std::string>{"Mang|Quả bóng"});

  // Here the bell rings while no message is sent, so the event does not depend on the message.
  auto& silent = Volume<game::MissionTrigger>("Quả bóng", "");
  bell->heard.clear();
  w.messages.clear();
  silent.OnTriggerEnter(*Thing("Quả bóng", "MissionObject").GetComponent<Collider>());
  EXPECT_EQ(bell->heard.size(), 1u);
  EXPECT_TRUE(w.messages.empty());
}

TEST_F(Missions, ADespawnVolumeReturnsFreePooledObjectsAndLeavesHeldOnes) {
  auto& pool = w.MakePool(&game::Spawner::shitPool, "Cục cít");
  auto& bin = Volume<game::TriggerDespawnObject>("Cục cít", "Dọn:Cục cít");

  // An interactable handed out by a pool: free, then held.
  auto& dropping = w.MakeProp("Cục cít", {0.f, 1.f, 0.f}, false);
  dropping.gameObject().SetTag("MissionObject");
  // Ties the prop to the pool it should go back to, as if the pool had handed it out.
  dropping.SetOrgin(&pool);
  dropping.InUse = true;
  // InUse means somebody holds the object, so the volume may not take it away.
  bin.OnTriggerEnter(*dropping.thisCollider());
  EXPECT_TRUE(dropping.gameObject().activeSelf());
  EXPECT_EQ(bell->heard.size(), 1u);  // the event runs either way

  dropping.InUse = false;
  // The same object enters again, now free: it is switched off and moved under its pool.
  bin.OnTriggerEnter(*dropping.thisCollider());
  EXPECT_FALSE(dropping.gameObject().activeSelf());
  EXPECT_EQ(dropping.transform().parent(), &pool.transform());
  EXPECT_EQ(bell->heard.size(), 2u);
  // Two entries give two messages, although only the second one put the object away.
  EXPECT_EQ(w.messages, (std::vector<std::string>{"Dọn|Cục cít", "Dọn|Cục cít"}));
}

TEST_F(Missions, TheVacuumReturnsPooledObjectsToTheirPoolAndHidesOthers) {
  auto& pool = w.MakePool(&game::Spawner::shitPool, "Cục cít");
  auto& vacuum = Volume<game::VacuumTrigger>("Cục cít", "Dọn:Cục cít");

  auto* pooled = pool.GetInstance();
  pooled->gameObject().SetTag("MissionObject");
  pooled->gameObject().AddComponent<SphereCollider>();
  // Moved out from under the pool, so the vacuum cannot rely on the parent to learn where the
  // object belongs.
  pooled->transform().SetParent(nullptr, true);
  // Read after one object was taken out, so the return must raise it by exactly one.
  const size_t idle = pool.idleCount();
  vacuum.OnTriggerEnter(*pooled->GetComponent<Collider>());
  EXPECT_EQ(pool.idleCount(), idle + 1);  // back in its pool, ready to be handed out again
  EXPECT_FALSE(pooled->gameObject().activeSelf());

  engine::GameObject& placed = Thing("Cục cít", "MissionObject");  // placed in the scene, no pool
  vacuum.OnTriggerEnter(*placed.GetComponent<Collider>());
  EXPECT_FALSE(placed.activeSelf());

  EXPECT_TRUE(bell->heard.empty());  // the vacuum runs no event
  EXPECT_EQ(w.messages, (std::vector<std::string>{"Dọn|Cục cít", "Dọn|Cục cít"}));
}

// Both objects enter, and the single message belongs to the second one, tagged Player.
TEST_F(Missions, APlayerVolumeReportsOnlyThePlayer) {
  engine::GameObject* go = w.world.CreateGameObject("Cổng");
  auto* gate = go->AddComponent<game::MissionTriggerPlayer>();
  gate->missionMessage = "Đến:Cổng";
  gate->OnTriggerEnter(*Thing("Bố", "NPC").GetComponent<Collider>());
  gate->OnTriggerEnter(*Thing("Khỉ", "Player").GetComponent<Collider>());
  EXPECT_EQ(w.messages, std::vector<std::string>{"Đến|Cổng"});
}

TEST_F(Missions, AByNameVolumeRunsItsEventsAndHandsTheLeavingObjectOver) {
  engine::GameObject* go = w.world.CreateGameObject("Chuồng");
  auto* pen = go->AddComponent<game::TriggerByName>();
  // This volume takes a list of names and ignores tags: the pig below is untagged and still
  // counts.
  pen->missionObjectName = {"Lợn", "Gà"};
  pen->OnTrigger.calls.push_back(CallOn(*bell, "Ring"));
  // The exit event passes the id of the leaving object, which Gone resolves to a name.
  pen->OnTriggerExitEvent.calls.push_back(CallOn(*bell, "Gone"));
  engine::GameObject& pig = Thing("Lợn", "Untagged");
  engine::GameObject& dog = Thing("Chó", "Untagged");
  pen->OnTriggerEnter(*pig.GetComponent<Collider>());
  pen->OnTriggerEnter(*dog.GetComponent<Collider>());
  pen->OnTriggerExit(*dog.GetComponent<Collider>());
  pen->OnTriggerExit(*pig.GetComponent<Collider>());
  // The dog is on no list, so neither its entry nor its exit leaves a trace.
  EXPECT_EQ(bell->heard, (std::vector<std::string>{"ring", "gone Lợn"}));
}

}  // namespace
