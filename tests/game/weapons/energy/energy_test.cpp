// The energy items as they ship: the energy counter of each (drain per kind, the infinity
// reward, the clamp below 0 with the popup, the recharge and the refill), the alien pistol's zone
// over a frame script, and the water beam on characters and on a flame behind a wall.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/props/economy/monkey_house_item.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/weapons/energy/beam_guns.hpp"
#include "game/weapons/energy/brel_laser.hpp"
#include "game/weapons/energy/fire_gun.hpp"
#include "game/weapons/energy/hit_zones.hpp"
#include "game/weapons/energy/stink_spray.hpp"
#include "tests/support/prop_world.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using game::EnergyCounter;

// Checks energy items by switching them on, stepping the simulated world a known time and
// comparing counters, labels and logged messages with exact figures. The first two tests run on
// the "Game" scene that the fixture loads, so they find items by their scene names and share one
// UI manager and one analytics log. The zone and beam tests instead build a small world around a
// single item and move characters by hand between steps. Their counts add up over the whole test,
// so the order of the steps matters.
class EnergyTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  EnergyTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    // The load is checked here and not in the constructor because a fatal gtest assertion returns
    // from its function, which a constructor does not allow. A failed load then ends the test
    // before its body runs.
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    StepFrames(2);
  }
};

// The target and spray buttons' calls, per item.
struct EnergyRow {
  // Serves as the lookup key as well as the trace label, so it must match the object's name in the
  // scene exactly, accents included.
  const char* name;
  // Energy units per second out of a full 100, while switched on without the infinity reward.
  float drainPerSecond;
  // Takes the game object, not a component, so that item classes with different switch-on methods
  // fit in one table.
  std::function<void(engine::GameObject&, bool isInfinity)> on;
  std::function<void(engine::GameObject&)> off;
};

// Builds a row for a class switched through SetActiveEffect(on, infinity), draining 6 per second.
// The lambdas look the component up at each call, so a row holds no pointer into the scene.
template <class T>
EnergyRow FlameFamily(const char* name) {
  return {name, 6.f, [](engine::GameObject& go, bool inf) { go.GetComponent<T>()->SetActiveEffect(true, inf); },
          [](engine::GameObject& go) { go.GetComponent<T>()->SetActiveEffect(false, false); }};
}
// The same for classes with a Spray and StopSpray pair, at 4 per second.
template <class T>
EnergyRow Sprayer(const char* name) {
  return {name, 4.f, [](engine::GameObject& go, bool inf) { go.GetComponent<T>()->Spray(inf); },
          [](engine::GameObject& go) { go.GetComponent<T>()->StopSpray(); }};
}

TEST_F(EnergyTest, EachItemDrainsByItsKindSparesInfinityClampsBelowZeroAndIsRecharged) {
  // The last row is written out because its class starts with StartSpray, which the Sprayer helper
  // does not call.
  const EnergyRow rows[] = {
      FlameFamily<game::FireGun>("Súng phun lửa"),
      FlameFamily<game::AlienPistol>("Alien Pistol"),
      FlameFamily<game::WindGun>("Wind Gun"),
      Sprayer<game::ElectricGun>("Súng điện"),
      Sprayer<game::WaterGun>("Súng nước"),
      Sprayer<game::SprayNozzle>("Vòi xịt"),
      {"Xịt thúi", 4.f, [](engine::GameObject& go, bool inf) { go.GetComponent<game::StinkSpray>()->StartSpray(inf); },
       [](engine::GameObject& go) { go.GetComponent<game::StinkSpray>()->StopSpray(); }},
  };
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_TRUE(ui && ui->popupOutOfEnergy.Get());
  for (const EnergyRow& r : rows) {
    SCOPED_TRACE(r.name);
    engine::GameObject* go = nullptr;
    // The name alone is not enough: an object counts only if it also carries an energy counter.
    // The first match is kept and later ones are ignored.
    world.ForEachObject([&](engine::GameObject& o) {
      if (!go && o.name() == r.name && o.GetComponent<EnergyCounter>()) go = &o;
    });
    ASSERT_TRUE(go) << "the shipped item carries its energy counter";
    // A weapon of the gacha shelf is locked in its place until a draw unlocks it.
    if (engine::Transform* at = go->transform().parent())
      if (auto* place = at->gameObject().GetComponent<game::MonkeyHouseItem>()) place->Unlock();
    ASSERT_TRUE(go->activeInHierarchy());
    EnergyCounter& energy = *go->GetComponent<EnergyCounter>();
    auto* item = dynamic_cast<game::EnergyItem*>(go->GetComponent<game::InteractableObject>());
    ASSERT_TRUE(item);
    EXPECT_EQ(energy.count().Label(), "100%");

    r.on(*go, false);
    // A single frame is enough to start the countdown: at 6 per second it takes 0.12 off the full
    // 100.
    StepFrames(1);
    EXPECT_EQ(energy.count().CountdownText(), "07:00") << "the first drop below full starts the countdown";
    StepSeconds(1.0);
    // The frame stepped above counts too, hence 1.02 s of drain: 100 - 6 * 1.02 = 93.88 for the
    // flame family, 100 - 4 * 1.02 = 95.92 for the sprayers.
    EXPECT_NEAR(energy.energy(), 100.f - r.drainPerSecond * 1.02f, 0.05f);
    EXPECT_EQ(energy.count().CountdownText(), "06:59");
    r.off(*go);

    const float before = energy.energy();
    r.on(*go, true);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(energy.energy(), before) << "switched on during the infinity reward it does not drain";
    r.off(*go);

    // Less than one frame's drain (0.08 at 4 per second, 0.12 at 6), so the first frame would
    // carry the energy below 0 and the clamp has to act.
    energy.set_energy(0.05f);
    r.on(*go, false);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(energy.energy(), 0.f);
    EXPECT_EQ(energy.count().Label(), "0%");
    EXPECT_FALSE(item->IsOn()) << "running empty switches it off";
    EXPECT_EQ(ui->activeType(), game::UIType::OutOfEnergy);
    // The log keeps the events of earlier rows, so the check below compares with this count and
    // not with 1.
    const size_t rewards = AnalyticsCount("REWARD_ENERGY");
    // Runs the popup's stored action directly, without a button click. The action must belong to
    // the item that has just run empty, since the next check reads that item's counter.
    ui->popupOutOfEnergy->OnRechargeAction.get()();
    StepFrames(2);
    EXPECT_FLOAT_EQ(energy.energy(), 100.f) << "the rewarded recharge fills it";
    EXPECT_EQ(energy.count().CountdownText(), "") << "and ends the countdown";
    EXPECT_EQ(AnalyticsCount("REWARD_ENERGY"), rewards + 1);
    StepSeconds(1.0);
  }
}

TEST_F(EnergyTest, ACountdownEndsInAFullRefillOnRealTime) {
  engine::GameObject* go = world.Find("Súng phun lửa");
  ASSERT_TRUE(go);
  auto* gun = go->GetComponent<game::FireGun>();
  gun->SetActiveEffect(true, false);
  // Two seconds at 6 per second leave about 88, clearly below the 90 checked next, and the
  // countdown is already running.
  StepSeconds(2.0);
  gun->SetActiveEffect(false, false);
  EnergyCounter& energy = gun->energyCounter();
  EXPECT_LT(energy.energy(), 90.f);
  world.time().timeScale = 0.0;  // a paused game keeps counting
  // 420 s is the whole 07:00 countdown, and part of it has already passed. On scaled time nothing
  // would advance here and the energy would stay near 88.
  StepSeconds(420.0);
  EXPECT_FLOAT_EQ(energy.energy(), 100.f);
  EXPECT_EQ(energy.count().Label(), "100%");
  EXPECT_EQ(energy.count().CountdownText(), "");
}

// ---- The alien pistol's zone ----

class CountingNPC : public interact_test::FakeNPC {
  LW_COMPONENT(CountingNPC, interact_test::FakeNPC)

 public:
  // Running totals that are not reset between steps. Both overrides still call the base, so the
  // character reacts as usual while being counted.
  int slowed = 0;
  int released = 0;
  void SlowDown() override {
    ++slowed;
    FakeNPC::SlowDown();
  }
  void StopSlowDown() override {
    ++released;
    FakeNPC::StopSlowDown();
  }
};

TEST(AlienZoneTest, TwoCharactersAreSlowedPerShapeAndReleasedWhenTheirLastShapeLeavesOrTheZoneGoes) {
  test_support::PropWorld w;
  w.MakePlayer();
  w.Journal({"Slow"});
  auto* pistol = w.LoadProp<game::AlienPistol>("props/weapons/AlienPistol.json", {0.f, 1.f, 0.f});
  ASSERT_TRUE(pistol);
  // Kinematic, so the pistol does not fall and the zone position computed below stays valid.
  pistol->GetComponent<engine::physics::Rigidbody>()->isKinematic = true;
  // The zone sits 1.5 m ahead of the muzzle; each character has a body and a tagged arm.
  auto make = [&](const char* name) {
    // Starts 20 m away, well outside the zone, so that shapes enter only when a step moves them.
    auto& npc = w.MakeCharacter<CountingNPC>(name, {0.f, 0.f, 20.f});
    npc.gameObject().AddComponent<engine::physics::Rigidbody>()->isKinematic = true;
    engine::GameObject* arm = w.world.CreateGameObject("Tay", &npc.transform());
    arm->SetTag("NPC");
    arm->AddComponent<engine::physics::SphereCollider>()->radius = 0.2f;
    arm->transform().SetLocalPosition({0.f, 1.f, 0.f});
    return &npc;
  };
  CountingNPC* a = make("Mẹ");
  CountingNPC* b = make("Ông");
  // Lowered by 1 m because the arm sits 1 m above the character's origin: placed here, the arm is
  // at the zone's centre.
  const glm::vec3 inZone = pistol->alienPistolTrigger->transform().position() - glm::vec3(0.f, 1.f, 0.f);
  // The expected slowed and released values are totals since the start of the test, while the
  // inside values are the shapes in the zone at that moment.
  struct Step {
    const char* what;
    std::function<void()> act;
    int aSlowed, aReleased, bSlowed, bReleased;
    size_t aInside, bInside;
  };
  const Step script[] = {
      {"A walks into the zone while the pistol is off", [&] { a->transform().SetPosition(inZone); }, 0, 0, 0, 0, 0, 0},
      {"switched on, the zone grows over A: two shapes enter", [&] { pistol->SetActiveEffect(true, false); }, 2, 0, 0,
       0, 2, 0},
      {"B walks in", [&] { b->transform().SetPosition(inZone + glm::vec3(0.3f, 0.f, 0.f)); }, 2, 0, 2, 0, 2, 2},
      {"A's arm leaves",
       [&] {
         // Only the arm goes up 30 m while the body stays. The inside count falls from 2 to 1 and
         // no release is expected yet.
         a->transform().Find("Tay")->SetLocalPosition({0.f, 30.f, 0.f});
       },
       2, 0, 2, 0, 1, 2},
      {"A walks out",
       [&] {
         a->transform().SetPosition({0.f, 0.f, 20.f});
       },
       2, 1, 2, 0, 0, 2},
      {"switched off, B is let go at once", [&] { pistol->SetActiveEffect(false, false); }, 2, 1, 2, 1, 0, 0},
      {"switched on again over B", [&] { pistol->SetActiveEffect(true, false); }, 2, 1, 4, 1, 0, 2},
  };
  for (const Step& s : script) {
    SCOPED_TRACE(s.what);
    s.act();
    // Gives the zone time to grow or vanish and the physics time to report contacts before the
    // counts are read.
    w.StepSeconds(1.2);
    EXPECT_EQ(a->slowed, s.aSlowed);
    EXPECT_EQ(a->released, s.aReleased);
    EXPECT_EQ(b->slowed, s.bSlowed);
    EXPECT_EQ(b->released, s.bReleased);
    EXPECT_EQ(pistol->alienPistolTrigger->CollidersInside(*a), s.aInside);
    EXPECT_EQ(pistol->alienPistolTrigger->CollidersInside(*b), s.bInside);
  }
  EXPECT_EQ(std::count(w.messages.begin(), w.messages.end(), "Slow|Mẹ"), 2) << "one message per entering shape";
  // B enters twice with two shapes each time, 2 * 2 = 4. Switching off must therefore forget the
  // shapes inside, or the second switch-on would report no new entries.
  EXPECT_EQ(std::count(w.messages.begin(), w.messages.end(), "Slow|Ông"), 4);
}

// ---- The water beam ----

TEST(WaterBeamTest, TheBeamSoaksOneCharacterAtATimeAndWatersAFlameBehindAWall) {
  test_support::TestWorldOptions options = interact_test::InteractOptions();
  options.projectPhysics = true;  // the flames' layer
  test_support::PropWorld w(options);
  w.MakePlayer();
  w.Journal({"Phun nước"});
  auto* gun = w.LoadProp<game::WaterGun>("props/weapons/WaterGun.json", {0.f, 0.5f, 0.f});
  ASSERT_TRUE(gun);
  gun->GetComponent<engine::physics::Rigidbody>()->isKinematic = true;
  gun->transform().SetEulerAngles({0.f, -90.f, 0.f});  // the muzzle faces +z
  auto& mother = w.MakeCharacter("Mẹ", {0.f, 0.f, 3.f});
  auto& grandpa = w.MakeCharacter("Ông", {0.f, 0.f, 20.f});
  mother._hpPercent = grandpa._hpPercent = 1.f;  // in health, so nothing blocks the hit
  gun->Spray(false);
  // Matches the whole journal entry, message and character name, so one character's reactions are
  // not counted for the other.
  auto starts = [&](const std::string& who) {
    return std::count(w.messages.begin(), w.messages.end(), "Phun nước|" + who);
  };
  w.StepSeconds(1.0);
  EXPECT_EQ(starts("Mẹ"), 1) << "held on a character, the reaction starts once";
  game::Brel_Laser* beam = gun->beam.LaserScript.Get();
  ASSERT_TRUE(beam);
  EXPECT_EQ(beam->hitCharacter(), &mother);
  // Both moves happen between two frames, so the beam never sees an empty frame: it has to swap
  // its character without first losing one.
  mother.transform().SetPosition({0.f, 0.f, 30.f});
  grandpa.transform().SetPosition({0.f, 0.f, 3.f});
  w.StepSeconds(0.2);
  EXPECT_EQ(beam->hitCharacter(), &grandpa) << "crossing straight to another character";
  EXPECT_EQ(starts("Ông"), 1);

  grandpa.transform().SetPosition({0.f, 0.f, 30.f});
  engine::GameObject* wall = w.world.CreateGameObject("Tường");
  // Stands between the gun and the flame: 0.1 m thick at z = 2, with the flame at z = 3. The box
  // spans y from -0.43 to 1.57.
  wall->transform().SetPosition({0.f, 0.57f, 2.f});
  wall->AddComponent<engine::physics::BoxCollider>()->size = {2.f, 2.f, 0.1f};
  auto* flame = w.LoadProp<game::FlameOven>("world/pooled/Fire.json", {0.f, 0.2f, 3.f});
  ASSERT_TRUE(flame);
  w.StepSeconds(0.2);
  EXPECT_EQ(beam->hitCharacter(), nullptr);
  EXPECT_EQ(beam->flame(), flame) << "the flame ray finds the flame behind the wall";
  // With the 0.2 s before, the flame has had up to 1.6 s of water, about 1.1 at the rate of 0.7
  // per second.
  w.StepSeconds(1.4);
  EXPECT_FALSE(flame->IsBurning()) << "watered at 0.7 per second";
  gun->StopSpray();
  // The beam instance is checked 1.2 s after the stop, so it need not disappear in the same frame.
  w.StepSeconds(1.2);
  EXPECT_EQ(gun->beam.Instance.Get(), nullptr);
}

}  // namespace
