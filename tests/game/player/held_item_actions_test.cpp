// What the shipped player's hands do with the held object: the target table (what a press does,
// what it spends, how long the buttons wait), the infinity reward's exemptions and its end, the
// melee table of the attack button with its reach and timing, and the gorilla's landing slam.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/physics/joint.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/props/economy/gloves.hpp"
#include "game/props/toys/dart.hpp"
#include "game/weapons/energy/siren.hpp"
#include "game/weapons/energy/vacuum.hpp"
#include "game/weapons/guns/bow.hpp"
#include "game/weapons/guns/electric_plier.hpp"
#include "game/weapons/guns/frost_gun.hpp"
#include "game/weapons/guns/hand_gun.hpp"
#include "game/weapons/guns/magazine_guns.hpp"
#include "game/weapons/guns/scale_gun.hpp"
#include "game/weapons/melee/melee_weapons.hpp"
#include "game/weapons/projectiles/bullet.hpp"
#include "tests/game/characters/reactions_scene.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"
#include "tests/game/player/player_hands.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using game::InteractableObject;
using game::PlayerInteraction;
using player_test::PlayerHandsTest;

class HeldItemTest : public PlayerHandsTest {
 public:
  HeldItemTest() {
    const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
    EXPECT_TRUE(spawner.status.ok) << spawner.status.message;
    hands->targetFillImage = world.CreateGameObject("TargetFill")->AddComponent<engine::ui::Image>();
    StepFrames(1);
  }

  // `item` into the hands at once.
  void Hold(InteractableObject& item) {
    hands->PlayCarryAnim(&item);
    StepSeconds(1);
    ASSERT_TRUE(hands->IsCarrying);
    ASSERT_EQ(hands->held(), &item);
  }
  template <class T>
  T& Place(const std::string& name) {
    return MakeProp<T>(name, glm::vec3(4.f, 0.2f, 4.f));
  }
  template <class T>
  T& HoldNew(const std::string& name) {
    T& item = Place<T>(name);
    Hold(item);
    return item;
  }
  void Press() { hands->OnTargetButton(); }
  void Attack() { hands->OnAttackButton(); }

  // A character on the view's line `distance` m ahead, with `shapes` collision shapes tagged "NPC".
  reactions_test::Reactor& Character(float distance, const std::string& name = "Mẹ", int shapes = 1) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetTag("NPC");
    go->SetLayer(engine::Layers::NameToLayer("NPC"));
    go->transform().SetPosition(OnAim(distance) - glm::vec3(0.f, 0.4f, 0.f));  // the first shape on the aim
    auto* body = go->AddComponent<engine::physics::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    for (int i = 0; i < shapes; ++i) {
      engine::GameObject* part = world.CreateGameObject("Phần", &go->transform());
      part->SetTag("NPC");
      part->SetLayer(engine::Layers::NameToLayer("NPC"));
      part->transform().SetLocalPosition({0.f, 0.4f + 0.5f * static_cast<float>(i), 0.f});
      part->AddComponent<engine::physics::SphereCollider>()->radius = 0.3f;
    }
    engine::GameObject* canvas = world.CreateGameObject("Canvas", &go->transform());
    go->AddComponent<engine::audio::AudioSource>();
    auto* voice = go->AddComponent<game::PlayerAudio>();
    auto* npc = go->AddComponent<reactions_test::Reactor>();
    npc->playerAudio = voice;
    npc->emojiCanvas = canvas->AddComponent<game::EmojiCanvas>();
    StepFrames(1);
    return *npc;
  }
  int Journaled(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log.Lines()) n += l.find(line) != std::string::npos ? 1 : 0;
    return n;
  }
  // A 0.3 m box prop `distance` m ahead on the aim.
  InteractableObject& PropOnAim(const std::string& name, float distance) { return MakeProp(name, OnAim(distance)); }
  // The shipped rope hand, in the hands.
  game::HandGun& HoldRopeHand() {
    const auto made = engine::data::InstantiateTemplate("templates/props/weapons/GunHand.json");
    EXPECT_TRUE(made.status.ok) << made.status.message;
    made.root->transform().SetPosition({4.f, 0.2f, 4.f});
    made.root->GetComponent<engine::physics::Rigidbody>()->isKinematic = true;
    auto* gun = made.root->GetComponent<game::HandGun>();
    Hold(*gun);
    return *gun;
  }
  static float Rope(const game::HandGun& gun) { return gun.ropeTf->localScale().z; }
  static float Fingers(const game::HandGun& gun) {
    const engine::render::SkinnedMeshRenderer& mesh = *gun.handSkinnedMeshRenderer;
    return mesh.GetBlendShapeWeight(mesh.sharedMesh()->GetBlendShapeIndex("Close_1"));
  }
  float Fill() const { return hands->targetFillImage ? hands->targetFillImage->fillAmount : -1.f; }
  int Rage() const { return player->playerStat->angry(); }

  test_support::LogCapture log;
};

// ---- The target table ----

TEST_F(HeldItemTest, TheTargetRowsAreTheTwentyTwoNamesInTheirOrder) {
  const std::vector<std::string> expected{
      "Vòi xịt",   "Cung",      "Máy hút bụi", "Bình cứu hỏa", "Bình tưới cây", "Súng phun lửa",
      "Súng điện", "Súng băng", "Súng nước",   "Kèn",          "Bubble Gun",    "Bazooka",
      "Glock",     "Revolver",  "ShortGun",    "Kìm điện",     "Alien Pistol",  "Balloon Gun",
      "Gun Hand",  "Disco Gun", "Wind Gun",    "Scale Gun"};
  EXPECT_EQ(PlayerInteraction::listSetActiveTargetButton(), expected);
  ASSERT_EQ(PlayerInteraction::targetRows().size(), expected.size());
}

// Each counted row: one press spends one, the buttons wait the row's cooldown (a press meanwhile
// spends nothing), then a press goes through again.
TEST_F(HeldItemTest, EachCountedRowSpendsOneAndIgnoresAPressDuringItsCooldown) {
  struct Row {
    const char* name;
    std::function<InteractableObject&(HeldItemTest&)> hold;
    std::function<float(InteractableObject&)> left;
    float cooldown;  // s
    bool fill;       // the target fill shows the wait
  };
  auto gun = [](auto tag, const char* name) {
    using Gun = typename decltype(tag)::type;
    return [name](HeldItemTest& t) -> InteractableObject& { return t.HoldNew<Gun>(name); };
  };
  auto shots = [](InteractableObject& i) { return dynamic_cast<game::FrostGun&>(i).numberOfBullet(); };
  const Row rows[] = {
      {"Cung", [](HeldItemTest& t) -> InteractableObject& { return t.HoldNew<game::Bow>("Cung"); },
       [](InteractableObject& i) { return dynamic_cast<game::Bow&>(i).numberOfBullet(); }, 0.36f, true},
      {"Súng băng", gun(std::type_identity<game::FrostGun>{}, "Súng băng"), shots, 0.36f + 0.02f, true},
      {"Glock", gun(std::type_identity<game::Glock>{}, "Glock"), shots, 0.36f, true},
      {"ShortGun", gun(std::type_identity<game::ShortGun>{}, "ShortGun"), shots, 1.f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InteractableObject& item = row.hold(*this);
    const float full = row.left(item);
    Press();
    StepFrames(2);
    EXPECT_EQ(row.left(item), full - 1.f);
    EXPECT_FALSE(hands->canPressTarget);
    if (row.fill) {
      EXPECT_GT(Fill(), 0.5f);
    }
    StepSeconds(row.cooldown * 0.6f);
    Press();
    StepFrames(1);
    EXPECT_EQ(row.left(item), full - 1.f) << "a press during the cooldown";
    StepSeconds(row.cooldown * 0.4f + 0.05f);
    EXPECT_TRUE(hands->canPressTarget);
    if (row.fill) {
      EXPECT_LT(Fill(), 0.05f);
    }
    Press();
    StepSeconds(row.cooldown + 0.1f);
    EXPECT_EQ(row.left(item), full - 2.f);
    hands->DropItem(false);
  }
}

// A shotgun blast: one shell, 8 pellets from the pellet pool at the muzzle, each within 15 degrees
// of the view.
TEST_F(HeldItemTest, AShotgunBlastSpendsOneShellForEightPelletsWithinFifteenDegrees) {
  auto& gun = HoldNew<game::ShortGun>("ShortGun");
  const float shells = gun.numberOfBullet();
  const glm::vec3 aim = view().forward();
  Press();
  int pellets = 0;
  for (game::Bullet* b : world.FindObjectsOfType<game::Bullet>()) {
    if (!b->gameObject().activeInHierarchy() || !b->IsShooting) continue;
    ++pellets;
    const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(b->transform().forward(), aim), -1.f, 1.f)));
    EXPECT_LE(angle, 15.5f);
  }
  EXPECT_EQ(pellets, game::ShortGun::kPellets);
  EXPECT_EQ(gun.numberOfBullet(), shells - 1.f);
}

// The shipped scale gun's row: every press spends a shot and opens the zone, with no cooldown;
// the infinity reward spares the shots; an empty gun shows its out-of-energy display and does not
// shoot.
TEST_F(HeldItemTest, TheScaleGunRowSpendsAShotPerPressWithoutACooldownAndNoneDuringInfinity) {
  const auto made = engine::data::InstantiateTemplate("templates/props/weapons/ScaleGun.json");
  ASSERT_TRUE(made.status.ok) << made.status.message;
  made.root->transform().SetPosition({4.f, 0.2f, 4.f});
  auto& gun = *made.root->GetComponent<game::ScaleGun>();
  gun.rechargeTimeText = world.CreateGameObject("Hồi")->AddComponent<engine::ui::Text>();
  gun.rechargeTimeText->gameObject().SetActive(false);
  Hold(gun);
  game::ScaleGunTrigger& zone = *gun.scaleGunTrigger;
  Press();
  EXPECT_TRUE(hands->canPressTarget);
  Press();
  StepFrames(1);
  EXPECT_EQ(gun.numberOfBullet(), 13.f) << "two presses in a row, both shot";
  EXPECT_TRUE(zone.active);
  EXPECT_EQ(Journaled("player: shoots Scale Gun"), 2);

  hands->IsInfinityBullet(true);
  Press();
  EXPECT_EQ(gun.numberOfBullet(), 13.f);
  EXPECT_EQ(Journaled("player: shoots Scale Gun"), 3);
  hands->IsInfinityBullet(false);

  gun.numberOfBullet(0.f);
  StepSeconds(0.6);
  ASSERT_FALSE(zone.active);
  Press();
  StepFrames(1);
  EXPECT_FALSE(zone.active) << "an empty gun does not shoot";
  EXPECT_TRUE(gun.rechargeTimeText->gameObject().activeSelf());
  EXPECT_EQ(gun.numberOfBullet(), 0.f);
  hands->DropItem(false);
}

// ---- Infinity ----

TEST_F(HeldItemTest, DuringInfinityTheGunsAndTheBowSpendNothingWhileTheGlovesStillDo) {
  hands->IsInfinityBullet(true);
  struct Case {
    const char* name;
    std::function<float(HeldItemTest&)> use;  // the count left after one use
    float expected;
  };
  const Case cases[] = {
      {"Cung",
       [](HeldItemTest& t) {
         auto& bow = t.HoldNew<game::Bow>("Cung");
         t.Press();
         return bow.numberOfBullet();
       },
       5.f},
      {"Glock",
       [](HeldItemTest& t) {
         auto& gun = t.HoldNew<game::Glock>("Glock");
         gun.numberOfBullet(0.f);  // empty, and it still shoots
         t.Press();
         return gun.numberOfBullet();
       },
       0.f},
      {"Găng tay",
       [](HeldItemTest& t) {
         auto& gloves = t.HoldNew<game::Gloves>("Găng tay");
         gloves.numberOfBullet = 3.f;
         t.Attack();
         return gloves.numberOfBullet;
       },
       2.f},
      {"Kìm điện",
       [](HeldItemTest& t) {
         auto& pliers = t.HoldNew<game::ElectricPlier>("Kìm điện");
         t.Press();
         return pliers.numberOfBullet();
       },
       14.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int shotsBefore = Journaled("player: shoots");
    EXPECT_EQ(c.use(*this), c.expected);
    StepSeconds(1.2);
    if (std::string(c.name) == "Glock") {
      EXPECT_EQ(Journaled("player: shoots"), shotsBefore + 1);
    }
    hands->DropItem(false);
  }
}

// The reward's countdown shows on both texts; at its end the marks go back and the item switched
// on during the reward is switched off, while one switched on before it keeps running.
TEST_F(HeldItemTest, TheInfinityCountdownEndsByStoppingWhatWasSwitchedOnDuringIt) {
  for (auto* mark : {&hands->infinityText, &hands->infinityText1, &hands->energyText, &hands->energyText1})
    *mark = world.CreateGameObject("Mark");
  for (auto* text : {&hands->inifinityTimeText, &hands->inifinityTimeText1})
    *text = world.CreateGameObject("Time")->AddComponent<engine::ui::Text>();
  bool before = false, during = false;
  hands->ToggleHeldItem(
      false, true, [&](bool) { before = true; }, [&] { before = false; }, [&] { before = false; }, [] {});
  ASSERT_TRUE(before);

  hands->IsInfinityBullet(true);
  StepFrames(1);
  EXPECT_EQ(hands->inifinityTimeText->text, "05:00");
  EXPECT_TRUE(hands->infinityText1->activeSelf());
  EXPECT_FALSE(hands->energyText->activeSelf());
  bool startedForInfinity = false;
  hands->ToggleHeldItem(
      false, false, [&](bool isInfinity) { during = startedForInfinity = isInfinity; }, [&] { during = false; },
      [&] { during = false; }, [] { ADD_FAILURE() << "no energy is asked for during the reward"; });
  ASSERT_TRUE(during && startedForInfinity);
  StepSeconds(1.05);
  EXPECT_EQ(hands->inifinityTimeText1->text, "04:59");

  StepSeconds(299.0);
  EXPECT_FALSE(hands->IsInfinityBullet());
  EXPECT_FALSE(during);
  EXPECT_TRUE(before);
  EXPECT_FALSE(hands->infinityText->activeSelf());
  EXPECT_TRUE(hands->energyText1->activeSelf());
  EXPECT_FALSE(hands->inifinityTimeText->gameObject().activeSelf());
  EXPECT_EQ(Journaled("player: the infinity reward ends"), 1);
}

// The form change disables the hands: the reward and a running cooldown go on from where they
// were cut off when the hands come back, rather than leaving infinite shots or dead buttons.
TEST_F(HeldItemTest, ADisableNeitherEndsTheRewardNorLeavesTheButtonsWaiting) {
  hands->IsInfinityBullet(true);
  StepSeconds(100.0);
  Attack();
  ASSERT_FALSE(hands->canPressTarget);
  hands->SetEnabled(false);
  StepSeconds(5.0);
  hands->SetEnabled(true);
  EXPECT_TRUE(hands->canPressTarget);
  EXPECT_TRUE(hands->IsInfinityBullet());
  StepSeconds(201.0);
  EXPECT_FALSE(hands->IsInfinityBullet());
}

// ---- The attack button's melee table ----

TEST_F(HeldItemTest, TheMeleeTableGivesEachHeldObjectItsBlowMessageAndRage) {
  struct Row {
    const char* held;  // empty: bare hands
    std::function<void(HeldItemTest&)> hold;
    std::string reaction;  // journaled by the character
    std::string message;
    int rage;  // the hands' own share
    int blow;  // the health it costs: the character adds a tenth of it to the player's anger
  };
  auto holdAs = [](auto tag, const char* name, int dame) {
    using T = typename decltype(tag)::type;
    return [name, dame](HeldItemTest& t) { t.HoldNew<T>(name).dame = dame; };
  };
  const int d = player->playerStat->dame();
  const Row rows[] = {
      {"", [](HeldItemTest&) {}, "Hit " + std::to_string(d), "Đấm:Mẹ", 2, d},
      {"Gậy bóng chày", holdAs(std::type_identity<game::BaseballBat>{}, "Gậy bóng chày", 7),
       "HitByExplosion " + std::to_string(d * 2), "Đấm:Mẹ", 5, d * 2},
      {"Kiếm Katana", holdAs(std::type_identity<game::Katana>{}, "Kiếm Katana", 33), "Hit 33", "Chém:Mẹ", 5, 33},
      {"Dao", holdAs(std::type_identity<game::Knife>{}, "Dao", 22), "Hit 22", "Chém:Mẹ", 5, 22},
      {"Chùy", holdAs(std::type_identity<game::Mace>{}, "Chùy", 44), "HitByExplosion 44", "Đập:Mẹ", 5, 44},
      {"Kìm điện", [](HeldItemTest& t) { t.HoldNew<game::ElectricPlier>("Kìm điện"); }, "Campuchia", "", 4, 0},
      {"Găng tay", [](HeldItemTest& t) { t.HoldNew<game::Gloves>("Găng tay").numberOfBullet = 3.f; },
       "HitByExplosion " + std::to_string(d * 12 / 10), "Đấm:Mẹ", 5, d * 12 / 10},
  };
  engine::quest::Messages(world).AddListener(
      "Đấm", "", [this](const engine::quest::MessageArgs& a) { messages.push_back(a.message + ":" + a.parameter); });
  for (const char* name : {"Chém", "Đập"})
    engine::quest::Messages(world).AddListener(
        name, "", [this](const engine::quest::MessageArgs& a) { messages.push_back(a.message + ":" + a.parameter); });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.held);
    row.hold(*this);
    auto& mother = Character(1.2f);
    messages.clear();
    const int rage = Rage();
    const int reactions = Journaled("reaction Mẹ: " + row.reaction);
    Attack();
    StepSeconds(0.6);
    EXPECT_EQ(Journaled("reaction Mẹ: " + row.reaction), reactions + 1);
    EXPECT_EQ(messages, row.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.message});
    EXPECT_EQ(Rage(), rage + row.rage + row.blow / 10);
    hands->DropItem(false);
    world.Destroy(&mother.gameObject());
    StepSeconds(0.5);
  }
}

// A ragdoll's limbs lie on the character's layer without its tag, often in front of its tagged
// shape: a blow that meets a limb first lands on the character.
TEST_F(HeldItemTest, ABlowReachesACharacterThroughTheLimbsOfItsRagdoll) {
  auto& mother = Character(1.2f);
  engine::GameObject* arm = world.CreateGameObject("LeftLowerArm", &mother.transform());
  arm->SetLayer(engine::Layers::NameToLayer("NPC"));
  arm->transform().SetPosition(OnAim(0.95f));
  arm->AddComponent<engine::physics::SphereCollider>()->radius = 0.1f;
  auto* limb = arm->AddComponent<engine::physics::Rigidbody>();
  limb->isKinematic = true;
  limb->useGravity = false;
  StepFrames(2);
  const int reactions = Journaled("reaction Mẹ: Hit");
  Attack();
  StepSeconds(0.6);
  EXPECT_EQ(Journaled("reaction Mẹ: Hit"), reactions + 1);
}

// A character kept for a later mission takes no blow from a weapon or the pliers: no reaction,
// no message, no anger.
TEST_F(HeldItemTest, ASwingAtACharacterOfALaterMissionDoesNothing) {
  const std::pair<const char*, std::function<void(HeldItemTest&)>> rows[] = {
      {"Kiếm Katana", [](HeldItemTest& t) { t.HoldNew<game::Katana>("Kiếm Katana"); }},
      {"Kìm điện", [](HeldItemTest& t) { t.HoldNew<game::ElectricPlier>("Kìm điện"); }},
  };
  for (const auto& [name, hold] : rows) {
    SCOPED_TRACE(name);
    hold(*this);
    auto& mother = Character(1.2f);
    mother.unlockedWhenReachMission = 5;
    messages.clear();
    const int rage = Rage();
    Attack();
    StepSeconds(0.6);
    EXPECT_EQ(Journaled("reaction Mẹ:"), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Rage(), rage);
    hands->DropItem(false);
    world.Destroy(&mother.gameObject());
    StepSeconds(0.5);
  }
}

// The katana reaches 3 m and lands 0.35 s after the press; a bat reaches 1.5 m after 0.2 s.
TEST_F(HeldItemTest, TheKatanaReachesThreeMetresLaterThanTheBatsOneAndAHalf) {
  struct Case {
    const char* held;
    std::function<void(HeldItemTest&)> hold;
    float distance;  // m to the character
    double lands;    // s after the press; < 0: it never reaches
  };
  const Case cases[] = {
      {"Kiếm Katana", [](HeldItemTest& t) { t.HoldNew<game::Katana>("Kiếm Katana").dame = 10; }, 2.6f, 0.35},
      {"Gậy bóng chày", [](HeldItemTest& t) { t.HoldNew<game::BaseballBat>("Gậy bóng chày"); }, 1.3f, 0.2},
      {"Gậy bóng chày", [](HeldItemTest& t) { t.HoldNew<game::BaseballBat>("Gậy bóng chày"); }, 2.6f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " at " + std::to_string(c.distance));
    c.hold(*this);
    auto& mother = Character(c.distance);
    const int swings = Count(game::StringConst::SOUND_BAT_SWING);
    const int before = Journaled("reaction Mẹ:");
    Attack();
    const double lands = c.lands < 0 ? 0.35 : c.lands;
    StepSeconds(lands - 0.04);
    EXPECT_EQ(Journaled("reaction Mẹ:"), before);
    StepSeconds(0.08);
    EXPECT_EQ(Journaled("reaction Mẹ:"), before + (c.lands < 0 ? 0 : 1));
    EXPECT_EQ(Count(game::StringConst::SOUND_BAT_SWING), swings + 1);
    hands->DropItem(false);
    world.Destroy(&mother.gameObject());
    StepSeconds(1.0);
  }
}

// ---- The weapons in the hands ----

// Each weapon logs one pick-up event by its name, none for a catch while already in the hands;
// dropped, the bat and the blades lie with the identity rotation whatever way they were held.
TEST_F(HeldItemTest, EachWeaponLogsOnePickUpByItsNameAndTheBladesAndBatLieStraight) {
  struct Row {
    const char* name;
    std::function<InteractableObject&(HeldItemTest&, const char*)> make;
    const char* event;
    bool liesStraight;
  };
  auto make = [](auto tag) {
    using T = typename decltype(tag)::type;
    return [](HeldItemTest& t, const char* name) -> InteractableObject& { return t.Place<T>(name); };
  };
  const Row rows[] = {
      {"Gậy bóng chày", make(std::type_identity<game::BaseballBat>{}), "ITEM_PICK_BaseballBat", true},
      {"Kiếm Katana", make(std::type_identity<game::Katana>{}), "ITEM_PICK_Kiếm Katana", true},
      {"Dao găm", make(std::type_identity<game::Knife>{}), "ITEM_PICK_Dao găm", true},
      {"Chùy", make(std::type_identity<game::Mace>{}), "ITEM_PICK_Mace", false},
      {"Kìm điện", make(std::type_identity<game::ElectricPlier>{}), "ITEM_PICK_ElectricPlier", false},
  };
  auto events = [this](const std::string& name) {
    int n = 0;
    for (const auto& r : sim().analyticsJournal()) n += r.name == name ? 1 : 0;
    return n;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InteractableObject& weapon = row.make(*this, row.name);
    Hold(weapon);
    weapon.Catch();  // already in the hands: no second event
    StepFrames(2);
    EXPECT_EQ(events(row.event), 1);
    weapon.transform().SetRotation(glm::quat(glm::vec3(0.4f, 1.1f, -0.7f)));
    hands->DropItem(false);
    StepFrames(1);
    if (row.liesStraight) {
      EXPECT_NEAR(std::abs(glm::dot(weapon.transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-4f);
    }
  }
}

// The bat's own animation stops while held; the knife shows its hand models while held, and only
// a karambit flourishes (action index 1) within 5 s of holding it.
TEST_F(HeldItemTest, TheBatsAnimationAndTheKnifesHandModelsFollowTheHands) {
  auto& bat = Place<game::BaseballBat>("Gậy bóng chày");
  auto* own = bat.gameObject().AddComponent<engine::animation::Animator>();
  bat.animator = own;
  Hold(bat);
  EXPECT_FALSE(own->enabled());
  hands->DropItem(false);
  EXPECT_TRUE(own->enabled());

  game::PlayerAnimation* anim = hands->playerAnimation();
  ASSERT_NE(anim, nullptr);
  for (const bool karambit : {false, true}) {
    SCOPED_TRACE(karambit ? "karambit" : "knife");
    auto& knife = Place<game::Knife>("Dao");
    knife.isKarambit = karambit;
    engine::GameObject* model = world.CreateGameObject("Dao trên tay");
    model->SetActive(false);
    knife.handKarambit = {engine::Ref<engine::GameObject>(model)};
    anim->SetActionIndex(0);
    Hold(knife);
    EXPECT_TRUE(model->activeSelf());
    StepSeconds(5.1);
    EXPECT_EQ(anim->animator()->GetInteger("ActionIndex"), karambit ? 1 : 0);
    hands->DropItem(false);
    EXPECT_FALSE(model->activeSelf());
    anim->SetActionIndex(0);
    StepSeconds(5.1);
    EXPECT_EQ(anim->animator()->GetInteger("ActionIndex"), 0) << "no flourish after the drop";
  }
}

// The knife's slash leaves its parent and plays at the slash point, 0.28 s after the press.
TEST_F(HeldItemTest, TheKnifesSlashPlaysAtItsSlashPointAndStaysThere) {
  auto& knife = Place<game::Knife>("Dao");
  engine::GameObject* point = world.CreateGameObject("Điểm chém", &knife.transform());
  point->transform().SetLocalPosition({0.f, 0.3f, 0.f});
  auto* slash = world.CreateGameObject("Vệt chém", &knife.transform())->AddComponent<engine::render::ParticleSystem>();
  slash->Stop(true, engine::render::ParticleStopBehavior::StopEmittingAndClear);
  knife.slashPosRef = &point->transform();
  knife.slashEffect = slash;
  Hold(knife);
  Attack();
  StepSeconds(0.24);
  EXPECT_FALSE(slash->isPlaying());
  StepSeconds(0.1);
  EXPECT_TRUE(slash->isPlaying());
  EXPECT_EQ(slash->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(slash->transform().position(), point->transform().position()), 0.f, 1e-4f);
}

// The pliers' sparks and reach: 4 m while held, 3 m after; a swing that misses still takes a
// charge, a swing at 0 takes nothing and strikes nothing; a respawn hides the sparks.
TEST_F(HeldItemTest, ThePliersLengthenTheReachAndSpendAChargeOnEverySwing) {
  auto& pliers = Place<game::ElectricPlier>("Kìm điện");
  engine::GameObject* sparks = world.CreateGameObject("Tia điện");
  sparks->SetActive(false);
  pliers.electricEffect = sparks;
  Hold(pliers);
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_EQ(hands->carryRange, 4.f);
  Attack();  // nobody in front
  StepSeconds(0.6);
  EXPECT_EQ(pliers.numberOfBullet(), 14.f);
  pliers.numberOfBullet(0.f);
  auto& mother = Character(1.2f);
  const int before = Journaled("reaction Mẹ:");
  Press();
  StepSeconds(0.6);
  EXPECT_EQ(pliers.numberOfBullet(), 0.f);
  EXPECT_EQ(Journaled("reaction Mẹ:"), before);
  hands->DropItem(false);
  EXPECT_FALSE(sparks->activeSelf());
  EXPECT_EQ(hands->carryRange, 3.f);
  sparks->SetActive(true);
  pliers.Respawn();
  EXPECT_FALSE(sparks->activeSelf());
  world.Destroy(&mother.gameObject());
}

// ---- The horn and the vacuum ----

// The horn's box reaches from 1 m behind it to 3 m ahead and half a metre to each side, in the
// horn's own axes (here turned a quarter to the right).
TEST_F(HeldItemTest, TheHornStartlesACharacterInItsBoxAndNoneOutside) {
  struct Case {
    const char* where;
    glm::vec3 local;  // the character's first shape, in the horn's axes
    bool startled;
  };
  const Case cases[] = {
      {"in front", {0.f, 0.f, 2.f}, true},       {"half a metre behind", {0.f, 0.f, -0.5f}, true},
      {"4 m in front", {0.f, 0.f, 4.5f}, false}, {"beside", {1.2f, 0.f, 1.f}, false},
      {"behind", {0.f, 0.f, -1.8f}, false},
  };
  auto& horn = Place<game::Siren>("Kèn");
  horn.Catch();  // held still, out of the physics
  horn.transform().SetPosition({20.f, 1.f, 20.f});
  horn.transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto& mother = Character(1.f);
    const glm::vec3 at = horn.transform().position() + horn.transform().rotation() * c.local;
    mother.transform().SetPosition(at - glm::vec3(0.f, 0.4f, 0.f) - horn.boxOffset);
    StepFrames(2);
    const int before = Journaled("reaction Mẹ: Startle");
    horn.Horn();
    EXPECT_EQ(Journaled("reaction Mẹ: Startle"), before + (c.startled ? 1 : 0));
    world.Destroy(&mother.gameObject());
    StepSeconds(0.2);
  }
}

// Three presses 2 s apart empty the horn and start one 60 s countdown at the first; a fourth
// opens the out-of-energy popup and blows nothing; the infinity reward does not spare it; at the
// countdown's end the horn is full and the countdown texts are empty.
TEST_F(HeldItemTest, TheHornSpendsAChargePerBlowAlsoDuringInfinityAndRefillsInSixtySeconds) {
  hands->IsInfinityBullet(true);
  auto& horn = HoldNew<game::Siren>("Kèn");
  auto* label = world.CreateGameObject("Số lần")->AddComponent<engine::ui::Text>();
  auto* refill = world.CreateGameObject("Hồi")->AddComponent<engine::ui::Text>();
  horn.numberOfBulletText = label;
  horn.refillTimeText = refill;
  for (int i = 0; i < 3; ++i) {
    Press();
    StepFrames(1);
    EXPECT_FALSE(hands->canPressTarget);
    Press();  // locked: nothing
    StepSeconds(2.05);
  }
  EXPECT_EQ(horn.numberOfBullet(), 0.f);
  EXPECT_EQ(label->text, "0/3");
  EXPECT_EQ(horn.counter().currentTimeRemaining(), 60 - 6);
  Press();
  StepFrames(1);
  EXPECT_EQ(horn.numberOfBullet(), 0.f);
  EXPECT_TRUE(hands->canPressTarget) << "an empty horn waits for nothing";
  StepSeconds(55.0);
  EXPECT_EQ(label->text, "3/3");
  EXPECT_EQ(refill->text, "");
}

// The vacuum's row switches it on and off; a drop always switches it off, and its suction volume
// is live only while it is on.
TEST_F(HeldItemTest, TheVacuumTogglesItsSuctionAndADropSwitchesItOff) {
  auto& vacuum = Place<game::Vacuum>("Máy hút bụi");
  auto* volume = world.CreateGameObject("Ống hút", &vacuum.transform())->AddComponent<engine::physics::BoxCollider>();
  volume->isTrigger = true;
  volume->SetEnabled(false);
  vacuum.trigger = volume;
  Hold(vacuum);
  Press();
  EXPECT_TRUE(vacuum.IsSucking);
  EXPECT_TRUE(volume->enabled());
  Press();
  EXPECT_FALSE(vacuum.IsSucking);
  EXPECT_FALSE(volume->enabled());
  Press();
  hands->DropItem(false);
  EXPECT_FALSE(vacuum.IsSucking);
  EXPECT_FALSE(volume->enabled());
}

// ---- The rope hand ----

// A shot of the shipped rope hand catches the prop or the free character on its way, closes the
// hand and pulls it back; the next press throws it, also with the magazine empty, and spends
// nothing. A busy prop or a blocked character is passed by, and the shot is spent all the same.
TEST_F(HeldItemTest, TheRopeHandGrabsWhatItTouchesAndTheNextPressLetsItGo) {
  struct Case {
    const char* what;
    std::function<InteractableObject*(HeldItemTest&)> put;  // on the aim, 2.5 m ahead
    bool grabbed;
  };
  const Case cases[] = {
      {"a prop", [](HeldItemTest& t) -> InteractableObject* { return &t.PropOnAim("Hộp", 2.5f); }, true},
      {"a character", [](HeldItemTest& t) -> InteractableObject* { return &t.Character(2.5f, "Anh trai"); }, true},
      {"nothing", [](HeldItemTest&) -> InteractableObject* { return nullptr; }, false},
      {"a prop in use",
       [](HeldItemTest& t) -> InteractableObject* {
         auto& prop = t.PropOnAim("Hộp", 2.5f);
         prop.InUse = true;
         return &prop;
       },
       false},
      {"a character on a jump link",
       [](HeldItemTest& t) -> InteractableObject* {
         auto& npc = t.Character(2.5f, "Anh trai");
         npc.isJumpingOnNavmesh = true;
         return &npc;
       },
       false},
  };
  game::HandGun& gun = HoldRopeHand();
  game::HandGunTrigger& hand = *gun.trigger;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InteractableObject* target = c.put(*this);
    StepFrames(2);
    const float shots = gun.numberOfBullet();
    const int grabSounds = Count("handgun-grab");
    Press();
    StepSeconds(0.1);
    EXPECT_GT(Rope(gun), 0.5f) << "the rope goes out";
    StepSeconds(0.5);
    EXPECT_NEAR(Rope(gun), 0.f, 1e-4f) << "and comes back";
    EXPECT_FALSE(hand.isCheckTrigger);
    EXPECT_EQ(gun.numberOfBullet(), shots - 1.f);
    EXPECT_EQ(gun.IsHolding, c.grabbed);
    EXPECT_EQ(Fingers(gun), c.grabbed ? 100.f : 0.f);
    EXPECT_EQ(hand.interactableObject.Get(), c.grabbed ? target : nullptr);
    EXPECT_EQ(Count("handgun-grab"), grabSounds + (c.grabbed ? 1 : 0));
    auto* npc = dynamic_cast<game::NPC*>(target);
    if (c.grabbed && npc) {
      EXPECT_TRUE(npc->isBeingGrabbed);
      auto* joint = dynamic_cast<engine::physics::FixedJoint*>(npc->fixedJoint.Get());
      ASSERT_NE(joint, nullptr);
      EXPECT_EQ(joint->connectedBody.Get(), hand.thisRigidBody.Get());
      EXPECT_LT(glm::distance(npc->transform().position(), hand.transform().position()), 1.f) << "pulled in";
    } else if (c.grabbed) {
      EXPECT_EQ(target->transform().parent(), hand.grabPos.Get());
      EXPECT_TRUE(target->OnHand);
    }
    if (c.grabbed) {
      gun.numberOfBullet(0.f);
      const int throws = Count("throw");
      Press();
      StepSeconds(0.5);
      EXPECT_EQ(gun.numberOfBullet(), 0.f) << "a throw spends nothing";
      EXPECT_EQ(Count("throw"), throws + 1);
      EXPECT_FALSE(gun.IsHolding);
      EXPECT_EQ(Fingers(gun), 0.f);
      EXPECT_EQ(hand.interactableObject.Get(), nullptr);
      EXPECT_NEAR(Rope(gun), 0.f, 1e-4f) << "a throw shoots no rope";
      if (npc) {
        EXPECT_FALSE(npc->isBeingGrabbed);
        EXPECT_EQ(Journaled("reaction Anh trai: released from the grab"), 1);
        EXPECT_EQ(npc->fixedJoint.Get(), nullptr);
      } else {
        EXPECT_EQ(target->transform().parent(), nullptr);
        EXPECT_FALSE(target->OnHand || target->InUse);
      }
      gun.numberOfBullet(15.f);
    }
    if (target) world.Destroy(&target->gameObject());
    StepSeconds(0.5);
  }
}

// An empty rope hand opens the out-of-energy popup and shoots nothing; a prop that meets the hand
// on its way back is not grabbed.
TEST_F(HeldItemTest, AnEmptyRopeHandShootsNothingAndTheRetractingHandGrabsNothing) {
  game::HandGun& gun = HoldRopeHand();
  gun.numberOfBullet(0.f);
  const int opened = Journaled("the out-of-energy popup");
  Press();
  StepSeconds(0.3);
  EXPECT_EQ(Journaled("the out-of-energy popup"), opened + 1);
  EXPECT_EQ(Rope(gun), 0.f);
  EXPECT_EQ(Count("hand-gun"), 0);

  gun.numberOfBullet(15.f);
  Press();
  StepSeconds(0.25);  // fully out, coming back
  ASSERT_GT(Rope(gun), 0.5f);
  auto& prop = MakeProp("Hộp", gun.trigger->transform().position());
  StepSeconds(0.3);
  EXPECT_EQ(gun.trigger->interactableObject.Get(), nullptr);
  EXPECT_FALSE(prop.OnHand);
}

// Dropped the frame after a shot, the gun's own shape comes back inside its outgoing hand: the
// hand does not grab the gun it belongs to.
TEST_F(HeldItemTest, ARopeHandDroppedAsItShootsDoesNotGrabItsOwnGun) {
  game::HandGun& gun = HoldRopeHand();
  Press();
  hands->DropItem(false);
  StepSeconds(0.6);
  EXPECT_EQ(gun.trigger->interactableObject.Get(), nullptr);
  EXPECT_FALSE(gun.IsHolding);
  EXPECT_EQ(gun.transform().parent(), nullptr);
}

// A held character is let go when the gun is dropped (thrown, the hand opens) and frees itself
// when a prank starts for it: the hand forgets it and opens, and the next press shoots again.
TEST_F(HeldItemTest, ARopeHandsCharacterIsFreedByADropOrByAPrankStart) {
  for (const bool byPrank : {false, true}) {
    SCOPED_TRACE(byPrank ? "a prank starts" : "the gun is dropped");
    game::HandGun& gun = HoldRopeHand();
    auto& npc = Character(2.5f, "Anh trai");
    StepFrames(2);
    Press();
    StepSeconds(0.6);
    ASSERT_TRUE(npc.isBeingGrabbed);
    if (byPrank) {
      npc.SetIsInPrankAction(true);
    } else {
      hands->DropItem(false);
    }
    EXPECT_FALSE(npc.isBeingGrabbed);
    EXPECT_EQ(npc.fixedJoint.Get(), nullptr);
    EXPECT_FALSE(gun.IsHolding);
    EXPECT_EQ(Fingers(gun), 0.f);
    EXPECT_EQ(gun.trigger->interactableObject.Get(), nullptr);
    if (byPrank) {
      const float shots = gun.numberOfBullet();
      Press();
      StepSeconds(0.1);
      EXPECT_GT(Rope(gun), 0.5f) << "a new shot, not a throw";
      EXPECT_EQ(gun.numberOfBullet(), shots - 1.f);
      StepSeconds(0.5);
      hands->DropItem(false);
    }
    world.Destroy(&npc.gameObject());
    world.Destroy(&gun.gameObject());
    StepSeconds(0.5);
  }
}

// ---- The gorilla ----

TEST_F(HeldItemTest, TheGorillasEmptyHandedPunchLandsOnlyWithItsClipsEvent) {
  player->isGorilla(true);
  PlayerInteraction* gorilla = player->gorillaPlayerInteraction.Get();
  ASSERT_NE(gorilla, nullptr);
  StepFrames(2);
  Character(1.2f);
  gorilla->OnAttackButton();
  EXPECT_FALSE(gorilla->canPressTarget);
  StepSeconds(0.15);
  EXPECT_EQ(Journaled("reaction Mẹ:"), 0) << "no ray of its own";
  StepSeconds(0.4);  // the punch clip raises RaycastHit
  EXPECT_EQ(Journaled("reaction Mẹ: Hit"), 1);
}

// Each character around the landing takes one blow, however many of its shapes lie within 3 m.
TEST_F(HeldItemTest, TheSlamHitsEachCharacterWithinThreeMetresOnce) {
  Character(1.5f, "Mẹ", 3);
  Character(2.f, "Bố", 1);
  auto& far = Character(6.f, "Ông", 2);
  hands->slamPos = &player->transform();
  hands->Slam_Fake();
  const std::string blow = "HitByExplosion " + std::to_string(player->playerStat->dame() * 2);
  EXPECT_EQ(Journaled("reaction Mẹ: " + blow), 1);
  EXPECT_EQ(Journaled("reaction Bố: " + blow), 1);
  EXPECT_EQ(Journaled("reaction " + far.name() + ":"), 0);
  EXPECT_EQ(Count(game::StringConst::SOUND_SLAM), 1);
}

// ---- The dart ----

TEST_F(HeldItemTest, AThrownDartDriftsATenthOfAMetreLeftOnTopOfItsFlightAndStopsWhereItStrikes) {
  struct Case {
    const char* name;
    float wall;  // m ahead on the view's line; 0 for open air
  };
  for (const Case& c : {Case{"open air", 0.f}, Case{"a wall 2.5 m ahead", 2.5f}}) {
    SCOPED_TRACE(c.name);
    const auto made = engine::data::InstantiateTemplate("templates/props/house/Dart.json");
    ASSERT_TRUE(made.status.ok) << made.status.message;
    auto* dart = made.root->GetComponent<game::Dart>();
    ASSERT_NE(dart, nullptr);
    dart->transform().SetPosition({4.f, 0.2f, 4.f});
    Hold(*dart);
    // A level view, so that the open-air throw meets nothing for a while.
    glm::vec3 ahead = view().forward();
    ahead.y = 0.f;
    view().LookAt(view().position() + glm::normalize(ahead));
    engine::GameObject* wall = nullptr;
    if (c.wall > 0.f) {
      wall = world.CreateGameObject("Tường");
      wall->transform().SetPosition(OnAim(c.wall));
      wall->transform().SetRotation(view().rotation());
      wall->AddComponent<engine::physics::BoxCollider>()->size = {3.f, 3.f, 0.1f};
      StepFrames(1);
    }
    const glm::vec3 right = view().right(), forward = view().forward();
    hands->ShootDart();
    const glm::vec3 start = dart->transform().position();
    const auto side = [&] { return glm::dot(dart->transform().position() - start, right); };
    if (c.wall == 0.f) {
      StepSeconds(0.3);
      ASSERT_TRUE(dart->isShooting);
      EXPECT_NEAR(side(), -game::Dart::kReleaseDrift, 0.005f);
      EXPECT_NEAR(glm::dot(dart->transform().position() - start, forward), game::Dart::kSpeed * 0.3f, 0.6f)
          << "the drift does not hold the flight back";
    } else {
      for (int i = 0; i < 30 && dart->isShooting; ++i) StepFrames(1);
      ASSERT_FALSE(dart->isShooting);
      const glm::vec3 struck = dart->transform().position();
      EXPECT_LT(side(), 0.f);
      EXPECT_GT(side(), -game::Dart::kReleaseDrift + 0.01f) << "struck before the drift was over";
      StepSeconds(0.3);
      EXPECT_LT(glm::distance(dart->transform().position(), struck), 1e-4f) << "the tip stays where it struck";
      world.Destroy(wall);
    }
    world.Destroy(made.root);
    StepFrames(1);
  }
}

}  // namespace
