// What the shipped player's hands do with the held object: the target table (what a press does,
// what it spends, how long the buttons wait), the infinity reward's exemptions and its end, the
// melee table of the attack button with its reach and timing, and the gorilla's landing slam.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/props/economy/gloves.hpp"
#include "game/weapons/guns/bow.hpp"
#include "game/weapons/guns/frost_gun.hpp"
#include "game/weapons/guns/magazine_guns.hpp"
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
  T& HoldNew(const std::string& name) {
    T& item = MakeProp<T>(name, glm::vec3(4.f, 0.2f, 4.f));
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

// The rows whose items are not in the game stop a test loudly, naming what is missing.
TEST_F(HeldItemTest, RowsOfItemsNotInTheGameFailLoudly) {
  const std::pair<const char*, const char*> rows[] = {{"Máy hút bụi", "vacuum"},
                                                      {"Kèn", "horn"},
                                                      {"Kìm điện", "electric pliers"},
                                                      {"Gun Hand", "hand gun"},
                                                      {"Scale Gun", "scale gun"}};
  for (const auto& [name, what] : rows) {
    SCOPED_TRACE(name);
    HoldNew<InteractableObject>(name);
    interact_test::ExpectNotBuilt([&] { Press(); }, what);
    hands->DropItem(false);
  }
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
      {"Chùy", holdAs(std::type_identity<game::Mace>{}, "Chùy", 44), "HitByExplosion 44", "Đập:Mẹ", 5, 44},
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
    EXPECT_EQ(messages, std::vector<std::string>{row.message});
    EXPECT_EQ(Rage(), rage + row.rage + row.blow / 10);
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

}  // namespace
