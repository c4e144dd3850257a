// Fire as the Game scene ships it: the pooled flame and its ways of going out, the fire sources
// lighting each class of object, the extinguisher's ray and the plant pot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/family/father.hpp"
#include "game/props/fire/fire_extinguisher.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/props/garden/state_tree_pot.hpp"
#include "game/props/pranks/brother_table.hpp"
#include "game/props/pranks/gas_oven.hpp"
#include "game/weapons/energy/hit_zones.hpp"
#include "game/weapons/fire/fire_sources.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace {

using game::FireSource;
using game::FlameOven;
using test_support::Find;

// Counts the flames announced out on "TriggerFireObject".
class FlameEar : public engine::Component {
  LW_COMPONENT(FlameEar, engine::Component)

 public:
  // Holds one entry per announcement, duplicates kept, so a flame announced out twice counts as 2
  // and a test can tell "once" from "at least once". The pointers are only compared.
  std::vector<const FlameOven*> out;
  void Heard(const game::FlameOvenData& d) {
    if (!d.isAdd) out.push_back(d.triggerFlameOven);
  }
  size_t OutCount(const FlameOven* f) const { return static_cast<size_t>(std::count(out.begin(), out.end(), f)); }
};

// The scene is loaded anew for each test, so the props a test lights, renames or moves do not
// carry over to the next one.
class FireTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  FireTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    ASSERT_TRUE(loaded.ok) << loaded.message;
    log = std::make_unique<test_support::TimedLog>();
    ear = world.CreateGameObject("Tai")->AddComponent<FlameEar>();
    // The ear listens before the first frames are stepped. TearDown must pass the same key, object
    // and method to take it off again.
    game::Observer::Instance()->AddObserver(game::ObserverKey::TriggerFlameOven, ear, &FlameEar::Heard);
    StepFrames(2);
    // Looked up once, while nothing burns yet: lighting renames the box to "Đồ đang cháy", after
    // which a search for this name would miss it. Tests go through the pointer instead.
    boxObject = world.Find(box);
    ASSERT_TRUE(boxObject);
  }
  void TearDown() override {
    game::Observer::Instance()->RemoveObserver(game::ObserverKey::TriggerFlameOven, ear, &FlameEar::Heard);
  }
  // Steps the world, then moves the new journal entries into lines. Take appends, so lines grows
  // over the whole test.
  void Run(double seconds) {
    StepSeconds(seconds);
    log->Take(world.time().time, lines);
  }
  // Drains the journal first, so entries written since the last Run count too. The text must match
  // exactly, and a line from any earlier point of the test also matches.
  bool Logged(const std::string& text) {
    log->Take(world.time().time, lines);
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
  }
  // Null means either that no object has the name or that the object lacks a T.
  template <class T>
  T* Named(const std::string& name) {
    engine::GameObject* go = world.Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Reads the box's current flame on every call, so call it again after each lighting. The box
  // must carry its TriggerFireObject.
  FlameOven* BoxFlame() { return boxObject->GetComponent<game::TriggerFireObject>()->flameOven.Get(); }

  std::string box = "Đồ cháy";
  engine::GameObject* boxObject = nullptr;  // the mission box, however it is named
  FlameEar* ear = nullptr;
  std::unique_ptr<test_support::TimedLog> log;
  std::vector<test_support::TimedLine> lines;
};

enum class Water { Watering, AddWater, Pee };

// Returns void because ASSERT_TRUE needs that, and a failed assert leaves only this function, not
// the calling test. The fixture's Run is protected, so time is stepped through the callback.
void PutOut(FlameOven& flame, Water way, engine::World& world, const std::function<void(double)>& run) {
  switch (way) {
    case Water::Watering:
      // This water works over time, at 1 per second: a full flame of fireness 1 needs about 1 s,
      // and the 1.2 s run leaves a margin. The other two ways act within their calls, with no time
      // stepped.
      flame.StartWatering(1.f);
      run(1.2);
      break;
    case Water::AddWater: flame.AddWater(1.f); break;
    case Water::Pee: {
      auto* pee = Find<game::PissCollision>(world);
      ASSERT_TRUE(pee) << "the monkey's pee stream carries its particle hits";
      for (int i = 0; i < 101; ++i) pee->OnParticleCollision(flame.gameObject());
      break;
    }
  }
}

// However the water comes, a flame goes out once, says so once and frees its object; water on a
// flame that is out, or on one handed out again since, reaches no fire.
TEST_F(FireTest, AFlameGoesOutOnceAndSaysSoHoweverTheWaterCame) {
  struct Row {
    const char* what;
    Water way;
  };
  const Row rows[] = {
      {"watered frame by frame", Water::Watering}, {"drowned at once", Water::AddWater}, {"peed on", Water::Pee}};
  auto run = [this](double s) { Run(s); };
  auto* father = Find<game::Father>(world);
  auto* table = Find<game::BrotherTable>(world);
  ASSERT_TRUE(father && table);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    game::LightTouched(*boxObject, FireSource::Petrol);
    FlameOven* flame = BoxFlame();
    ASSERT_TRUE(flame && flame->IsBurning());
    int disappeared = 0;
    // The action already on the flame is kept and called from the counting one. Replacing it
    // outright would drop whatever the lighting had hooked to the flame's end.
    game::InteractableObject::Action lit = flame->OnDisappearAction.get();
    flame->OnDisappearAction = game::InteractableObject::Action([&disappeared, lit] {
      ++disappeared;
      lit();
    });
    EXPECT_NE(std::find(father->listFlameOven.begin(), father->listFlameOven.end(), engine::Ref<FlameOven>(flame)),
              father->listFlameOven.end())
        << "Father heard of the fire";
    // A prop still holding this flame from an earlier fire of its own.
    table->flameOven = game::HeldFlame(flame);

    PutOut(*flame, r.way, world, run);
    EXPECT_FALSE(flame->IsBurning());
    EXPECT_EQ(ear->OutCount(flame), 1u) << "its end is announced";
    EXPECT_EQ(disappeared, 1);
    EXPECT_TRUE(boxObject->GetComponent<game::TriggerFireObject>()->CanBeFire) << "the box can burn again";
    EXPECT_EQ(std::find(father->listFlameOven.begin(), father->listFlameOven.end(), engine::Ref<FlameOven>(flame)),
              father->listFlameOven.end())
        << "Father forgets it";

    // The same water again, so both counters must stay at 1; a second announcement would make
    // OutCount 2.
    PutOut(*flame, r.way, world, run);
    EXPECT_EQ(ear->OutCount(flame), 1u) << "water on a flame that is out does nothing";
    EXPECT_EQ(disappeared, 1);

    game::LightTouched(*boxObject, FireSource::Petrol);
    // The stale-handle check below means something only if the pointer is the same one. The table
    // took its HeldFlame during the previous fire, so an equal address must not be enough for it
    // to put out this fire.
    ASSERT_EQ(BoxFlame(), flame) << "the pool hands the same flame out for the next fire";
    table->RemoveFlameOven();
    EXPECT_TRUE(flame->IsBurning()) << "the table's old flame is not this new fire";
    // Ends the second fire too, so the next row starts with a box that can be lit.
    flame->AddWater(1.f);
    Run(0.1);
    // The pool returns the same pointer in the next row. Without clearing, the two fires of this
    // row would already count 2 and the next row's first check would read 3 instead of 1.
    ear->out.clear();
  }
}

TEST_F(FireTest, AFlameAtExactlyNoFireGoesOutUnderWaterAndAReusedFlameShowsItsBarAgain) {
  game::LightTouched(*boxObject, FireSource::Flame);
  FlameOven* flame = BoxFlame();
  ASSERT_TRUE(flame);
  ASSERT_TRUE(flame->fireCanvasObject.Get());
  EXPECT_TRUE(flame->fireCanvasObject->activeSelf());
  // Setting the value does not put the flame out by itself; the water that follows has to. This
  // pins the boundary: a test for fireness below 0 alone would miss a flame standing at exactly 0.
  flame->set_fireness(0.f);
  flame->StartWatering(1.f);
  Run(0.1);
  EXPECT_FALSE(flame->IsBurning()) << "a fireness of exactly 0 goes out under water";
  EXPECT_FALSE(flame->fireCanvasObject->activeSelf());
  // Going out restores full fireness, so the flame is ready for its next fire.
  EXPECT_FLOAT_EQ(flame->fireness(), 1.f);
  game::LightTouched(*boxObject, FireSource::Flame);
  ASSERT_EQ(BoxFlame(), flame);
  EXPECT_TRUE(flame->fireCanvasObject->activeSelf()) << "the new fire shows its bar";
}

// The two sources light by the class of what they touch.
TEST_F(FireTest, LightingActsByTheClassOfWhatCatchesFire) {
  struct Row {
    const char* what;
    const char* object;
    FireSource source;
    const char* renamed;                 // the name after lighting
    std::vector<std::string> expected;   // journal lines that follow the lighting
    std::vector<std::string> notLogged;  // and lines that do not
  };
  // The names in the lines show the order of events. The box is renamed before its fire and quest
  // lines are written, so "Đồ cháy burns" must not appear, while the pot's quest line still
  // carries its fresh name.
  const Row rows[] = {
      {"the mission box by the flame",
       "Đồ cháy",
       FireSource::Flame,
       "Đồ đang cháy",
       {"fire: Đồ đang cháy burns", "quest: Tăng:Tiến trình chính", "quest: Đốt:Đồ đang cháy"},
       {"fire: Đồ cháy burns"}},
      {"the kitchen's mission towel by petrol",
       "Đồ cháy bếp",
       FireSource::Petrol,
       "Đồ bếp đang cháy",
       {"quest: Tăng:Tiến trình chính", "quest: Đốt:Đồ bếp đang cháy"},
       {}},
      {"the plant pot by the flame withers",
       "Chậu cây tươi",
       FireSource::Flame,
       "Chậu cây héo",
       {"quest: Đốt:Chậu cây tươi"},
       {}},
      {"one gas burner only burns",
       "Bếp ga 1",
       FireSource::Petrol,
       "Bếp ga 1",
       {"fire: Bếp ga 1 burns"},
       {"quest: Đốt:Bếp ga 1"}},
      {"the study table by the flame asks for its prank",
       "Bàn học",
       FireSource::Flame,
       "Bàn học",
       {"fire: Bàn học burns", "quest: Đốt:Bàn học"},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    engine::GameObject* go = world.Find(r.object);
    ASSERT_TRUE(go);
    game::LightTouched(*go, r.source);
    for (const auto& want : r.expected) EXPECT_TRUE(Logged(want)) << want;
    for (const auto& not_ : r.notLogged) EXPECT_FALSE(Logged(not_)) << not_;
    EXPECT_EQ(go->name(), r.renamed);
    // Logged has already drained the journal, as each row expects at least one line, so this size
    // is a clean baseline. The second touch is followed by another Take, and a single new line
    // would make the sizes differ.
    const size_t before = lines.size();
    game::LightTouched(*go, r.source);
    log->Take(world.time().time, lines);
    EXPECT_EQ(lines.size(), before) << "a burning object is not lit again";
  }
  // The loop touched the table twice, yet the prank counts once, since the second touch found it
  // burning.
  EXPECT_EQ(AnalyticsCount("PRANK_INTERACT_BrotherTable"), 1u);
  auto* father = Find<game::Father>(world);
  game::LightTouched(father->gameObject(), FireSource::Flame);
  EXPECT_TRUE(Logged("reaction Bố: BeFired")) << "a character burns through its own reaction";
  EXPECT_FALSE(Logged("fire: Bố burns"));
}

// The extinguisher's ray waters the first flame it meets; once that flame is out the next one
// behind it is watered, and lifting the ray off every flame stops the water.
TEST_F(FireTest, TheExtinguisherWatersTheFirstFlameItMeetsThenTheNextOnceThatOneIsOut) {
  auto* tool = Find<game::FireExtinguisher>(world);
  ASSERT_TRUE(tool);
  // This local hides the fixture's string of the same name for the rest of the test.
  auto* box = boxObject->GetComponent<game::TriggerFireObject>();
  // Found by name before it is lit, because lighting renames the towel to "Đồ bếp đang cháy".
  auto* towel = Named<game::TriggerFireObject>("Đồ cháy bếp");
  game::LightTouched(box->gameObject(), FireSource::Flame);
  game::LightTouched(towel->gameObject(), FireSource::Petrol);
  FlameOven* first = box->flameOven.Get();
  FlameOven* second = towel->flameOven.Get();
  ASSERT_TRUE(first && second);
  // Both flames in a line along +x, the tool 1 m before the first.
  first->transform().SetPosition({30.f, 0.f, 30.f});
  // The flames stand at x = 30 and 31.2 on the same line, so a ray from x = 29 along +x meets the
  // first before the second.
  second->transform().SetPosition({31.2f, 0.f, 30.f});
  tool->transform().SetParent(nullptr, true);
  tool->InUse = true;
  // Origin and target share the height 0.4, which keeps the ray level.
  tool->raycastPos->SetPosition({29.f, 0.4f, 30.f});
  tool->raycastPos->LookAt({40.f, 0.4f, 30.f});
  // Kinematic, so gravity does not pull the tool and its ray down while time is stepped.
  tool->GetComponent<engine::physics::Rigidbody>()->isKinematic = true;
  tool->StartSpray();
  Run(0.3);
  EXPECT_EQ(tool->flame(), first);
  EXPECT_TRUE(first->isWatering);
  EXPECT_FALSE(second->isWatering);
  // With the 0.3 s before, the first flame has had up to 1.3 s of water, more than the 1 s it
  // needs. The second must not have been watered during the first 0.3 s.
  Run(1.0);
  EXPECT_FALSE(first->IsBurning()) << "watered at 1 per second";
  Run(0.1);
  EXPECT_EQ(tool->flame(), second) << "the flame behind it is watered next";
  // The origin is (29, 0.4, 30), so this target lies straight above it and the ray points away
  // from both flames.
  tool->raycastPos->LookAt({29.f, 5.f, 30.f});
  Run(0.1);
  EXPECT_FALSE(second->isWatering) << "off every flame the water stops";
  EXPECT_EQ(tool->flame(), nullptr);
}

// A pot withered by fire turns fresh when its flame goes out; the can's scripted watering turns a
// withered pot fresh in a second.
TEST_F(FireTest, APotWitheredByFireTurnsFreshWhenItsFlameGoesOut) {
  auto* pot = Find<game::StateTreePot>(world);
  ASSERT_TRUE(pot);
  game::LightTouched(pot->gameObject(), FireSource::Flame);
  // The lighting is given 1.2 s before the checks, and the same time passes after the flame goes
  // out, so both changes of the pot have finished when its name and trees are read.
  Run(1.2);
  EXPECT_EQ(pot->gameObject().name(), "Chậu cây héo");
  EXPECT_FLOAT_EQ(pot->driness(), 1.f);
  EXPECT_FALSE(pot->freshTree->gameObject().activeSelf());
  // A full dose ends the fire within the call; the driness was 1 while withered and must still be
  // 1 afterwards.
  pot->flameOven->AddWater(1.f);
  Run(1.2);
  EXPECT_EQ(pot->gameObject().name(), "Chậu cây tươi");
  EXPECT_TRUE(pot->freshTree->gameObject().activeSelf());
  EXPECT_FALSE(pot->witheredTree->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(pot->driness(), 1.f) << "the flame going out leaves the driness";
}

}  // namespace
