// Prank objects and prank spots: the prank shape from a prop's trigger, the prank-done sequence in its order, the spots
// shown only while their item is held, placing on a spot that the placed item's drop would hide, and the reset of a
// spot whatever it holds. The spot tests use the shipped Game scene's peel and bone.
#include "game/core/interaction/prank_object.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/quest/message_system.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/prefs.hpp"
#include "game/family/father.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/markers/indicator.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"
#include "tests/support/test_world.hpp"

namespace {

using Steps = std::vector<std::string>;

// Finds an object by name and component type together, since several objects may share a name.
// Hidden objects are found too, which the spot tests need because the spots start inactive. Gives
// null when nothing matches, so the callers assert the result before using it.
template <class T>
T* FindPrankPart(engine::World& world, const std::string& name) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    // The visit has no early stop, so the test on found keeps the first match and lets later ones
    // pass.
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}

// ---- The prank-done sequence, recorded ----

// What each step of the sequence sees of the others.
struct Snapshot {
  bool inPrank = false;
  bool cameraOn = false;
  bool itemBusy = false;
  // In percent of full health; the log prints it cut to a whole number.
  float hp = 0.f;
};

// A family member whose chase is replaced by a log entry, so the sequence can be checked without
// the chase itself running.
class RecordingMember final : public game::NPC {
  LW_COMPONENT(RecordingMember, game::NPC)

 public:
  // Borrowed from the test and not checked for null, so it has to be set before anything can start
  // a chase.
  Steps* steps = nullptr;
  std::function<Snapshot()> look;
  void ChasePlayer() override { steps->push_back("chase " + Describe(look())); }
  // Static so that the other recorders write the same format. A member out of the prank, with the
  // camera off, the item free and 80 percent health, reads "free nocam idle hp80".
  static std::string Describe(const Snapshot& s) {
    return std::string(s.inPrank ? "inPrank" : "free") + (s.cameraOn ? " cam" : " nocam") +
           (s.itemBusy ? " busy" : " idle") + " hp" + std::to_string(static_cast<int>(s.hp));
  }
};

// Writes its entry before running the real reset. An "idle" in that entry therefore shows that the
// item was freed by an earlier step, not by the reset.
class RecordingPeel final : public game::PrankPlaceableObject {
  LW_COMPONENT(RecordingPeel, game::PrankPlaceableObject)

 public:
  Steps* steps = nullptr;
  std::function<Snapshot()> look;
  void ResetPrankObject() override {
    steps->push_back("reset " + RecordingMember::Describe(look()));
    game::PrankPlaceableObject::ResetPrankObject();
  }
};

// Notes when the prank camera is switched off.
class CameraWatch final : public engine::Component {
  LW_COMPONENT(CameraWatch, engine::Component)

 public:
  Steps* steps = nullptr;
  std::function<Snapshot()> look;
  // Does nothing until a log is set. Once there is one, look must be set as well, because calling
  // an empty std::function throws.
  void OnDisable() override {
    if (steps) steps->push_back("camera back " + RecordingMember::Describe(look()));
  }
};

// A prop of the prank shape: marked in use and recorded at its trigger, the presentation asked
// for, the member's entry recorded, the common closing.
class RecordingProp final : public game::PrankAtPlaceObject {
  LW_COMPONENT(RecordingProp, game::PrankAtPlaceObject)

 public:
  Steps* steps = nullptr;
  std::function<Snapshot()> look;
  void Use() override {
    // Set before the entry is written, so the lead-in is logged as "busy".
    InUse = true;
    steps->push_back("lead-in " + RecordingMember::Describe(look()));
    // The callbacks run seconds later, so they hold a Ref instead of the bare pointer. They use
    // Get() without a check, so the prop has to stay alive until the entry has run.
    engine::Ref<RecordingProp> self(this);
    RequestPrank([self] {
      RecordingProp* p = self.Get();
      p->steps->push_back("opening " + RecordingMember::Describe(p->look()));
      // The opening is logged just before this call and the entry inside its callback. What
      // differs between the two entries, "free nocam" against "inPrank cam", is the work
      // StartPrankOn does before it hands over the member.
      p->StartPrankOn([self](game::NPC&) {
        self.Get()->steps->push_back("entry " + RecordingMember::Describe(self.Get()->look()));
      });
    });
  }
  void OnPrankDone() override { ClosePrank("Shape"); }
  void ResetPrankObject() override {
    steps->push_back("reset " + RecordingMember::Describe(look()));
    game::PrankAtPlaceObject::ResetPrankObject();
  }
  std::string PrankName() const override { return "Shape"; }
};

LW_REGISTER_COMPONENT(RecordingProp);
LW_REGISTER_COMPONENT(RecordingMember);
LW_REGISTER_COMPONENT(RecordingPeel);
LW_REGISTER_COMPONENT(CameraWatch);

// Builds one member, one item, one spot and one prank camera, wired so that a prank can be closed
// from the item or from the spot with the same expected result.
class PrankDoneTest : public ::testing::Test, protected interact_test::InteractWorld {
 protected:
  void SetUp() override {
    MakePlayer();
    world.CreateGameObject("FlyExp")->AddComponent<game::FlyExp>();
    member = &MakeCharacter<RecordingMember>("Bố");
    member->steps = &steps;
    item = &MakeProp<RecordingPeel>("Vỏ chuối");
    item->steps = &steps;
    engine::GameObject* cam = world.CreateGameObject("Cam Prank");
    watch = cam->AddComponent<CameraWatch>();
    watch->steps = &steps;
    // Health is kept by a character with its overhead canvas.
    engine::GameObject* canvas = world.CreateGameObject("Canvas", &member->transform());
    member->emojiCanvas = canvas->AddComponent<game::EmojiCanvas>();
    spot = &MakeProp<game::PrankNeighbourPos>("Vỏ chuối Pos", {2.f, 0.f, 0.f}, false);
    // The item and the spot get the same member and camera, so one expected log fits both ways of
    // closing.
    item->targetNPC = member;
    item->camPrank = cam;
    spot->targetNPC = member;
    spot->camPrank = cam;
    // Reads the live objects each time it is called, so every entry shows the state at that very
    // step.
    const auto look = [this] {
      return Snapshot{member->IsInPrankAction(), watch->gameObject().activeSelf(), item->InUse, member->hpPercent()};
    };
    member->look = item->look = watch->look = look;
    StepFrames(1);
  }
  Steps steps;
  RecordingMember* member = nullptr;
  RecordingPeel* item = nullptr;
  CameraWatch* watch = nullptr;
  game::PrankNeighbourPos* spot = nullptr;
};

// The order is read from the state in each entry. The chase still sees the member in the prank;
// the camera goes off after the member is freed but before health is taken (hp100); the reset
// comes last, with the item idle and health at 80.
TEST_F(PrankDoneTest, TheSequenceFadesThenChasesFreesTheCameraTakesTwentyHealthPaysTwoAndResets) {
  struct Case {
    const char* who;
    std::function<void()> done;
  };
  const Case cases[] = {
      {"the prank object", [this] { item->OnPrankDone(); }},
      {"the prank spot holding the item", [this] { spot->OnPrankDone(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // The first row leaves the member at 80 percent, the camera off and the item free, so every
    // row sets the full starting state again.
    steps.clear();
    member->SetHpPercent(100.f);
    member->SetIsInPrankAction(true);
    watch->gameObject().SetActive(true);
    item->InUse = true;
    spot->InUse = true;
    // The spot reaches the item through this reference, which is how closing from the spot also
    // ends in the item's reset entry.
    spot->interactingObject = item;
    // Read anew for each row, because the two points paid in the first row stay in the saved
    // total.
    const int xp = game::Prefs::SAVE_XP();
    c.done();
    // 0.96 s and then 0.1 s more bracket the 1 s transition: nothing at 0.96 s, the whole sequence
    // by 1.06 s.
    StepSeconds(0.96);
    EXPECT_TRUE(steps.empty()) << "nothing before the 1 s transition";
    StepSeconds(0.1);
    EXPECT_EQ(steps, (Steps{"chase inPrank cam busy hp100", "camera back free nocam busy hp100",
                            "reset free nocam idle hp80"}));
    // The experience is added when the icons land, not before.
    EXPECT_EQ(game::Prefs::SAVE_XP(), xp);
    StepSeconds(3);
    EXPECT_EQ(game::Prefs::SAVE_XP(), xp + 2);
  }
}

// The whole shape from the trigger: the lead-in marks the prop in use at once, the presentation
// waits 3.6 s and the 1 s transition, the opening cuts to the prank camera and flags the member
// before its entry runs, and the member's one callback runs the closing to the reset.
TEST_F(PrankDoneTest, APropsPrankRunsLeadInPresentationOpeningEntryAndClosingInOrder) {
  auto& prop = MakeProp<RecordingProp>("Đạo cụ", {4.f, 0.f, 0.f}, false);
  prop.targetNPC = member;
  prop.camPrank = &watch->gameObject();
  prop.steps = &steps;
  // Reports this prop's InUse in place of the peel's.
  prop.look = [this, &prop] {
    return Snapshot{member->IsInPrankAction(), watch->gameObject().activeSelf(), prop.InUse, member->hpPercent()};
  };
  // The member and the camera watch take the prop's view too; with the fixture's own, their "busy"
  // would describe the peel.
  member->look = watch->look = prop.look;
  watch->gameObject().SetActive(false);
  member->SetHpPercent(100.f);
  // Cleared after the camera is switched off, since that switch itself writes a "camera back"
  // entry.
  steps.clear();
  prop.Use();
  EXPECT_EQ(steps, Steps{"lead-in free nocam busy hp100"});
  // Stops at 4.5 s, just short of the 4.6 s total; the 0.2 s step below goes to 4.7 s, so the
  // opening and the entry fall between the two checks.
  StepSeconds(3.6 + 1.0 - 0.1);
  EXPECT_EQ(steps.size(), 1u) << "the presentation's lead-in and transition come first";
  StepSeconds(0.2);
  EXPECT_EQ(steps,
            (Steps{"lead-in free nocam busy hp100", "opening free nocam busy hp100", "entry inPrank cam busy hp100"}));
  // Calling an empty function would throw, so the test stops here if the opening left the member
  // no callback.
  ASSERT_TRUE(member->OnPrankDoneAction.get());
  steps.clear();
  // The first call fetches the stored action and the second runs it, standing in for the member
  // finishing its part of the prank.
  member->OnPrankDoneAction.get()();
  StepSeconds(1.1);
  EXPECT_EQ(steps,
            (Steps{"chase inPrank cam busy hp100", "camera back free nocam busy hp100", "reset free nocam idle hp80"}));
}

// ---- The spots of the shipped scene ----

class PrankSpotTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  // The world starts without a scene, so that SetUp can load the scene itself and check the load
  // status.
  PrankSpotTest() : TestWorld(test_support::NoSceneOptions()) {}
  void SetUp() override {
    const engine::data::LoadStatus loaded = engine::data::LoadScene("Game");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the pointers
    // found below without checking them again.
    ASSERT_TRUE(loaded.ok) << loaded.message;
    StepFrames(1);
    peel = FindPrankPart<game::PrankPlaceableObject>(world, "Vỏ chuối");
    bone = FindPrankPart<game::PrankPlaceableObject>(world, "Cục xương");
    peelSpot = FindPrankPart<game::PrankNeighbourPos>(world, "Vỏ chuối Pos");
    boneSpot = FindPrankPart<game::PrankNeighbourPos>(world, "Cục xương Pos");
    ASSERT_TRUE(peel && bone && peelSpot && boneSpot);
    // Both spots are checked against this one indicator, so the first item's drop must release it
    // before the second item is tried.
    marker = game::GameManager::Instance()->PrankIndicator.Get();
    ASSERT_TRUE(marker);
  }
  static void LetGo(game::InteractableObject& item) { item.Drop(glm::vec3(0.f, 0.f, 1.f), true, false); }

  game::PrankPlaceableObject* peel = nullptr;
  game::PrankPlaceableObject* bone = nullptr;
  game::PrankNeighbourPos* peelSpot = nullptr;
  game::PrankNeighbourPos* boneSpot = nullptr;
  game::Indicator* marker = nullptr;
};

TEST_F(PrankSpotTest, ASpotIsShownAndMarkedOnlyWhileItsItemIsHeld) {
  struct Case {
    game::PrankPlaceableObject* item;
    game::PrankNeighbourPos* spot;
    const char* pick;
  };
  for (const Case& c : {Case{peel, peelSpot, "PRANK_PICK_BananaPeel"}, Case{bone, boneSpot, "PRANK_PICK_Bone"}}) {
    SCOPED_TRACE(c.item->name());
    EXPECT_FALSE(c.spot->gameObject().activeSelf()) << "hidden at the start";
    c.item->Catch();
    c.item->Catch();  // a second catch of the item already in the hands
    // Two catches, one event: catching an item already in the hands must not be logged as another
    // pick.
    EXPECT_EQ(AnalyticsCount(c.pick), 1u);
    EXPECT_TRUE(c.spot->gameObject().activeSelf());
    EXPECT_TRUE(c.spot->highlightInside.Get()->highlighted);
    EXPECT_EQ(marker->target(), &c.spot->transform());
    LetGo(*c.item);
    EXPECT_FALSE(c.spot->gameObject().activeSelf());
    EXPECT_FALSE(c.spot->highlightInside.Get()->highlighted);
    EXPECT_EQ(marker->target(), nullptr);
    EXPECT_FALSE(c.item->InUse) << "dropped unused, it is free at once";
  }
}

// The spot calls back to make the hands let go of the peel, and a drop normally hides the item's
// spot. This spot is in the middle of placing the peel and must stay active, because the prank
// later starts from it and ends through it.
TEST_F(PrankSpotTest, TheSpotThatPlacesTheItemKeepsWorkingThoughTheItemsDropHidesTheSpots) {
  for (bool halfScale : {false, true}) {
    SCOPED_TRACE(halfScale ? "with the scale fix" : "without the scale fix");
    peelSpot->IsSetHalfScaleAfterPlace = halfScale;
    // Starts away from 1, so that the scale fix has a visible effect when it runs.
    peel->transform().SetLocalScale(glm::vec3(0.5f));
    peel->Catch();
    // The first callback does the drop, so the peel leaves the hands during this call and not
    // before it.
    peelSpot->InteractWith(peel, [this] { LetGo(*peel); }, {}, {});
    EXPECT_TRUE(peelSpot->gameObject().activeSelf()) << "the item's drop leaves the spot that places it";
    EXPECT_TRUE(peel->InUse) << "busy on the spot until the prank is done";
    EXPECT_TRUE(peelSpot->IsHolding(*peel));
    EXPECT_LT(glm::distance(peel->transform().position(), peelSpot->placePos.Get()->position()), 1e-3f);
    // The scale fix does not have to be done when InteractWith returns; it is checked two frames
    // later.
    StepFrames(2);
    if (halfScale) {
      EXPECT_EQ(peel->transform().localScale(), glm::vec3(1.f)) << "the scale fix ran";
    }
    // The presentation runs its lead-in and then the spot's start: the prank camera and Father.
    StepSeconds(4.7);
    // By now 4.7 s have passed, just over the 3.6 s lead-in plus the 1 s transition, so the spot
    // has started Father on the prank.
    game::Father* father = FindPrankPart<game::Father>(world, "Bố");
    ASSERT_TRUE(father);
    EXPECT_TRUE(father->IsInPrankAction());
    EXPECT_TRUE(peelSpot->camPrank.Get()->activeSelf());
    EXPECT_EQ(father->currentActivity, game::NPCActivity::BananaPeel);
    EXPECT_TRUE(peelSpot->gameObject().activeSelf()) << "still there to be called back";
    // Back to the start for the next case.
    father->StopAllRoutines();
    // Emptied so that the closing set up in this round can't be called in the next one.
    father->OnPrankDoneAction = game::NPC::Action();
    father->SetIsInPrankAction(false);
    // Switched off again, or the next round would find the camera active without the prank having
    // turned it on.
    game::GameManager::Instance()->SetActiveCameraFollow(peelSpot->camPrank.Get(), false);
    // Hides the spot and frees the peel, so the next round can catch it again.
    peelSpot->ResetPrankObject();
    StepFrames(1);
  }
  // One for each round: placing with the scale fix or without it logs the same single event.
  EXPECT_EQ(AnalyticsCount("PRANK_INTERACT_BananaPeel"), 2u);
}

// The reset has to cope with no item, with one that is looked up only as a plain interactable, and
// with the spot's own prank item. The rows for the empty spot and the food check only that the
// spot ends hidden.
TEST_F(PrankSpotTest, ResettingASpotFreesWhateverItHoldsAndHidesIt) {
  game::InteractableObject* food = FindPrankPart<game::InteractableObject>(world, "Thức ăn cho thú cưng");
  ASSERT_TRUE(food);
  struct Case {
    const char* what;
    game::InteractableObject* placed;
  };
  for (const Case& c :
       {Case{"an empty spot", nullptr}, Case{"an item of another kind", food}, Case{"its prank item", peel}}) {
    SCOPED_TRACE(c.what);
    // Each reset hides the spot, so it is shown again for the next row.
    peelSpot->gameObject().SetActive(true);
    peelSpot->interactingObject = engine::Ref<game::InteractableObject>(c.placed);
    // Placing moves the peel away from its start; without it the position check after the loop
    // would prove nothing.
    if (c.placed) peelSpot->PlaceObject(c.placed);
    peelSpot->ResetPrankObject();
    EXPECT_FALSE(peelSpot->gameObject().activeSelf());
  }
  // The peel is the last row, so these two checks see the result of its reset.
  EXPECT_LT(glm::distance(peel->transform().position(), peel->defaultPos), 1e-3f) << "the peel is back at its start";
  EXPECT_FALSE(peel->InUse);
}

}  // namespace

namespace {

// The message goes out at both levels; only the tutorial event depends on the level.
TEST_F(PrankSpotTest, ThePenTellsTheNotebookAndLogsTheTutorialStepOnlyAtLevelOne) {
  auto* pen = FindPrankPart<game::PenBook>(world, "Bút bi");
  ASSERT_TRUE(pen && pen->notebook);
  std::vector<std::string> messages;
  engine::quest::Messages(world).AddListener(
      "Tương tác", "", [&](const engine::quest::MessageArgs& a) { messages.push_back(a.message + ":" + a.parameter); });
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    messages.clear();
    // Saved before the catch, so that the catch happens under the level being tested.
    game::Prefs::SAVE_LEVEL(level);
    // The count keeps growing over the rounds, so the difference is compared: one more at level 1,
    // none at level 2.
    const size_t before = AnalyticsCount("TUT_INT_BOOK");
    pen->Catch();
    StepFrames(1);
    EXPECT_EQ(messages, (std::vector<std::string>{"Tương tác:Vở ghi Bút bi"}));
    EXPECT_EQ(AnalyticsCount("TUT_INT_BOOK") - before, level == 1 ? 1u : 0u);
    // Puts the pen down so that the next round's catch starts from empty hands.
    pen->Drop(glm::vec3(0.f, 0.f, 1.f), true, false);
  }
}

}  // namespace

namespace {

// ---- The other spots, on a small fixture ----

test_support::TestWorldOptions WithServices() {
  test_support::TestWorldOptions options = interact_test::InteractOptions();
  options.services = test_support::QuickServices();
  return options;
}

class SpotTest : public ::testing::Test, protected interact_test::InteractWorld {
 protected:
  // The options go through the constructor because the world, a base class, is built before SetUp
  // runs.
  SpotTest() : InteractWorld(WithServices()) {}
  void SetUp() override {
    MakePlayer();
    // Names the quest messages to record. They are compared as name and parameter joined by a bar,
    // such as "Tăng|Tiến trình chính".
    Journal({"Prank", "Tăng"});
    item = &MakeProp<game::InteractableObject>("Hộp", {0.f, 1.f, 0.f});
  }
  template <class T>
  T& MakeSpot(const std::string& name) {
    T& spot = MakeProp<T>(name, {2.f, 0.f, 0.f}, false);
    // The word template is needed because the type of spot depends on T; without it the compiler
    // would read the angle bracket as less-than.
    spot.highlightInside = spot.gameObject().template AddComponent<engine::render::HighlightEffect>();
    engine::GameObject* at = world.CreateGameObject("Chỗ đặt", &spot.transform());
    // Raised 0.1 from the spot's own origin, far more than the 1e-3 tolerance, so an item put at
    // the origin by mistake would fail the check.
    at->transform().SetLocalPosition({0.f, 0.1f, 0.f});
    spot.placePos = &at->transform();
    return spot;
  }
  void LetGo() { item->Drop(glm::vec3(0.f, 0.f, 1.f), true, false); }
  game::InteractableObject* item = nullptr;
};

// Unlike a prank spot, which keeps its item busy until the prank is done, this one marks only
// itself as in use. Because the item stays free, it can be caught again, and that catch has to
// release the spot.
TEST_F(SpotTest, APlaceOnlySpotLetsTheItemGoFreeAndIsFreedWhenTheItemIsTakenAgain) {
  auto& spot = MakeSpot<game::PlaceObjectPosOnly>("Kệ");
  spot.IsSetHalfScaleAfterPlace = true;
  StepFrames(1);
  item->Catch();
  // Half size at the moment of placing, so the later check for 1 can only pass if the fix ran.
  item->transform().SetLocalScale(glm::vec3(0.5f));
  spot.InteractWith(item, [this] { LetGo(); }, {}, {});
  EXPECT_TRUE(spot.InUse);
  EXPECT_FALSE(item->InUse) << "free at once";
  EXPECT_LT(glm::distance(item->transform().position(), spot.placePos.Get()->position()), 1e-3f);
  StepFrames(2);
  EXPECT_EQ(item->transform().localScale(), glm::vec3(1.f)) << "local scale 1, not the start scale";
  item->Catch();
  EXPECT_FALSE(spot.InUse) << "taking the item frees the spot";
}

TEST_F(SpotTest, AMissionSpotShowsDuringItsMissionOnlyAndSwapsInItsObjectOnce) {
  // Saved before the spot is made, so that the spot finds its mission running in its first frame
  // and shows itself.
  game::Prefs::SAVE_MAIN_QUEST_ID(3);
  auto& spot = MakeSpot<game::PlaceObjectPosSpawn>("Chỗ nhiệm vụ");
  spot.questIDToChange = 3;
  engine::GameObject* replace = world.CreateGameObject("Đồ thay");
  replace->SetActive(false);
  spot.replaceObject = replace;
  StepFrames(1);
  EXPECT_TRUE(spot.gameObject().activeSelf());
  EXPECT_TRUE(spot.highlightInside.Get()->highlighted);
  // Leaving the mission hides the spot but must not swap in the replacement; only an interaction
  // does that.
  spot.OnQuestChange(4);
  EXPECT_FALSE(spot.gameObject().activeSelf());
  EXPECT_FALSE(replace->activeSelf()) << "left as it is";
  spot.OnQuestChange(3);
  item->Catch();
  // The drop callback fails the test if it is run, because this spot must leave the item in the
  // hands.
  spot.InteractWith(item, [] { FAIL() << "the spot takes nothing"; }, {}, {});
  EXPECT_TRUE(replace->activeSelf());
  EXPECT_FALSE(spot.gameObject().activeSelf());
  EXPECT_TRUE(item->OnHand) << "the item stays in the hands";
  // A single entry also shows that the two mission changes above sent nothing.
  EXPECT_EQ(messages, (std::vector<std::string>{"Tăng|Tiến trình chính"}));
}

// The name of the spot selects what is sent. "ToOng Pos" logs a completion but sends no quest
// message, and a name outside the known ones does neither, so the two outputs are expected
// separately.
TEST_F(SpotTest, ANamedPrankSpotSendsItsMessageAndCompletionAtOnceWhenThePrankIsDone) {
  struct Case {
    const char* spot;
    const char* quest;     // empty: none
    const char* complete;  // empty: none
  };
  const Case cases[] = {
      {"Vỏ chuối Pos", "Prank|BananaPeel", "PRANK_COMPLETE_BananaPeel"},
      {"Cào Pos", "Prank|Rake", "PRANK_COMPLETE_Rake"},
      {"Cục xương Pos", "Prank|Bone", "PRANK_COMPLETE_Bone"},
      {"RockPos", "Prank|Rockball", "PRANK_COMPLETE_Rockball"},
      {"ToOng Pos", "", "PRANK_COMPLETE_BeeHive"},
      {"Chỗ khác", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    messages.clear();
    auto& spot = MakeSpot<game::PrankNeighbourPos>(c.spot);
    StepFrames(1);
    spot.OnPrankDone();
    // Without a quest the list itself must be empty, which is not the same as holding one empty
    // entry.
    EXPECT_EQ(messages, c.quest[0] ? std::vector<std::string>{c.quest} : std::vector<std::string>{});
    if (c.complete[0]) {
      EXPECT_EQ(AnalyticsCount(c.complete), 1u) << "before the transition";
    }
    // Lets the 1 s transition run out before the spot is destroyed, so the closing still finds it.
    // The test gives the spot no member, camera or item, so the closing also has to manage without
    // them.
    StepSeconds(1.1);
    world.Destroy(&spot.gameObject());
  }
}

TEST_F(SpotTest, ASpotWithAParentCarriesThePlacedItemWithIt) {
  auto& spot = MakeSpot<game::SetParentPrankNeighbourPos>("Xe đẩy");
  engine::GameObject* cart = world.CreateGameObject("Xe");
  spot.targetParent = &cart->transform();
  StepFrames(1);
  spot.PlaceObject(item);
  // Taken after the item got its new parent and before the cart moves, so the check below measures
  // only the cart's shift of 1 along x.
  const glm::vec3 placed = item->transform().position();
  EXPECT_EQ(item->transform().parent(), &cart->transform());
  cart->transform().SetPosition({1.f, 0.f, 0.f});
  EXPECT_LT(glm::distance(item->transform().position(), placed + glm::vec3(1.f, 0.f, 0.f)), 1e-3f);
}

}  // namespace

namespace {

// Two separate types offer the same enter and leave steps. Each row wraps one of them in closures,
// so a single body checks both.
TEST_F(SpotTest, APoseSpotMovesThePlayerOntoItsPointThenCallsBackAndTheResetBringsItBack) {
  struct Case {
    const char* what;
    std::function<void(engine::Transform&, std::function<void()>)> enter;
    std::function<void()> leave;
  };
  auto& pose = MakeProp<game::SetPosInteractableObject>("Ghế", {3.f, 0.f, 0.f}, false);
  auto& fixture = MakeProp<game::SetPosPrankAtPlaceObject>("Bàn", {-3.f, 0.f, 0.f}, false);
  const Case cases[] = {
      {"a spot",
       [&](engine::Transform& at, std::function<void()> cb) {
         // The target point has to be set first, since SetPlayerToPos takes only the callback.
         pose.interactPos = &at;
         pose.SetPlayerToPos(std::move(cb));
       },
       [&] { pose.ResetPlayerPos(); }},
      {"a prank fixture",
       [&](engine::Transform& at, std::function<void()> cb) {
         fixture.interactPos = &at;
         fixture.SetPlayerToPos(std::move(cb));
       },
       [&] { fixture.ResetPlayerPos(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* at = world.CreateGameObject("Điểm");
    at->transform().SetPosition({4.f, 0.f, 2.f});
    StepFrames(1);
    // Taken after a frame has passed and before the move, as the place the player must come back
    // to.
    const glm::vec3 start = player->transform().position();
    int called = 0;
    c.enter(at->transform(), [&] { ++called; });
    // 0.2 s and then 0.4 s bracket the 0.3 s move, and the count of 1 also shows that the callback
    // did not run twice.
    StepSeconds(0.2);
    EXPECT_EQ(called, 0) << "the move takes 0.3 s";
    StepSeconds(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_LT(glm::distance(player->transform().position(), at->transform().position()), 1e-3f);
    EXPECT_FALSE(player->playerInteraction()->inputEnable) << "input off while posed";
    c.leave();
    StepSeconds(0.4);
    // Back where it stood (it then falls under its own movement: the fixture has no floor).
    const glm::vec3 back = player->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(back.x, back.z), glm::vec2(start.x, start.z)), 1e-3f);
    EXPECT_TRUE(player->playerInteraction()->inputEnable);
  }
}

}  // namespace
