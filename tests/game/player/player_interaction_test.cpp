/*
 * Exercises the player's hands from aim to release: what the aim ray offers, which gates and ads
 * stand before a press, how the hand action ends for each kind of object, and how a held item is
 * dropped or thrown. Tests enter either through the aim and the hand button or directly through
 * CheckCarryAction(), which needs no aim. Picking up small items and most releases wait for an
 * animation event, so tests step time between acting and checking. Table-driven tests reuse one
 * world, so a case destroys its props, and clears the journal where needed, before the next
 * begins.
 */
#include "game/player/player_interaction.hpp"

#include <cmath>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/interaction/cooldown_object.hpp"
#include "game/core/string_const.hpp"
#include "tests/game/player/player_hands.hpp"

namespace {

using engine::platform::ShowOutcome;
using game::DropType;
using game::InteractableObject;
using game::InteractableObjectSize;
using game::PickUpID;
using game::Prefs;
using game::UnlockRequirement;
using player_test::PlayerHandsTest;
using Strings = std::vector<std::string>;

class HandsTest : public PlayerHandsTest {
 protected:
  explicit HandsTest(double rewardedFillRate = 1.0) : PlayerHandsTest(player_test::HandsOptions(rewardedFillRate)) {}
  // Aims at `prop` (one frame of the aim ray) and presses the hand button.
  void AimAndPress() {
    // The aim ray runs within a frame, so a prop made just before would not be the target yet when
    // the button is pressed.
    StepFrames(1);
    hands->handButton->Press();
  }
  // Into the hands through the hand action, the pick-up clip run to its end.
  void Take(InteractableObject& prop) {
    // Bypasses the aim, so the prop may lie anywhere. The journal is cleared at the end, which
    // leaves a test with only the messages that follow the pick-up.
    hands->CheckCarryAction(&prop);
    StepSeconds(1);
    // A fatal assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(hands->IsCarrying);
    ASSERT_EQ(hands->targetInteractingObject.Get(), &prop);
    messages.clear();
  }
};

// A receiver that notes what it is given and which ending it chooses.
class Receiver final : public game::InteractableObject {
  LW_COMPONENT(Receiver, game::InteractableObject)
 public:
  std::function<void(Action, Action, Action)> choose;
  std::string given;
  void InteractWith(InteractableObject* item, Action release, Action despawn, Action both) override {
    given = item ? item->name() : "";
    // With no `choose` set, none of the three endings is called and the item stays in the hand, as
    // the "held, accepted" case expects.
    if (choose) choose(release, despawn, both);
  }
};
LW_REGISTER_COMPONENT(Receiver);

TEST_F(HandsTest, AimHighlightsAPropShowsTheHandButtonWithItsLabelAndLosesItBehindAWall) {
  auto& peel = MakeProp("Vỏ chuối");
  StepFrames(1);
  EXPECT_EQ(hands->interactingObject.Get(), &peel);
  EXPECT_TRUE(Highlighted(peel));
  EXPECT_TRUE(Shown(hands->handButton));
  EXPECT_TRUE(Shown(hands->grabTextGO));
  EXPECT_FALSE(Shown(hands->useTextGO));

  // A wall of a blocking layer between the view and the prop takes it out of the aim.
  engine::GameObject* wall = world.CreateGameObject("Tường");
  // At 1.2 m the wall stands between the eyes and the prop at 2 m.
  wall->transform().SetPosition(OnAim(1.2f));
  wall->AddComponent<engine::physics::BoxCollider>()->size = {3.f, 3.f, 0.2f};
  StepFrames(1);
  EXPECT_EQ(hands->interactingObject.Get(), nullptr);
  EXPECT_FALSE(Highlighted(peel));
  EXPECT_FALSE(Shown(hands->handButton));
  world.Destroy(wall);
  StepFrames(2);
  ASSERT_EQ(hands->interactingObject.Get(), &peel);

  // A use object shows the use label; a busy one is not offered.
  peel.isInteractObject = true;
  peel.IsCarriableInteractObject = false;
  // Forgetting the remembered item makes the next frame judge the prop afresh, with the flags
  // changed since it was first aimed at.
  hands->_closeItem = nullptr;
  StepFrames(1);
  EXPECT_TRUE(Shown(hands->useTextGO));
  EXPECT_FALSE(Shown(hands->grabTextGO));
  peel.InUse = true;
  hands->_closeItem = nullptr;
  StepFrames(1);
  EXPECT_EQ(hands->interactingObject.Get(), nullptr);
}

// The view holds still, so the aim asks the same rays frame after frame: a prop that leaves the
// line, or a wall that comes onto it, takes the prop out of the aim, and it is offered again once
// the line is clear.
TEST_F(HandsTest, WithTheViewStillAPropThatLeavesTheLineOrAWallThatComesOntoItEndsTheAim) {
  struct Case {
    const char* name;
    // clear: the prop on the line with nothing before it; otherwise the line is broken
    std::function<void(InteractableObject&, bool clear)> move;
  };
  const Case cases[] = {
      {"the prop moved aside by its Transform",
       [this](InteractableObject& prop, bool clear) {
         prop.transform().SetPosition(OnAim(2.f) + (clear ? glm::vec3(0.f) : view().right()));
       }},
      {"the prop carried aside by its parent",
       [this](InteractableObject& prop, bool clear) {
         engine::Transform* holder = prop.transform().parent();
         // The first call puts a holder at the prop's place and parents the prop to it. From then
         // on only the holder moves, so the prop's own local transform never changes.
         if (!holder) {
           holder = &world.CreateGameObject("Khay")->transform();
           holder->SetPosition(prop.transform().position());
           prop.transform().SetParent(holder);
         }
         holder->SetPosition(OnAim(2.f) + (clear ? glm::vec3(0.f) : view().up()));
       }},
      {"a wall slid onto the line by its Transform",
       [this](InteractableObject&, bool clear) {
         // Looked up by name, so that the three moves of a case act on one wall instead of leaving
         // a new one behind each time.
         engine::GameObject* wall = world.Find("Tường");
         if (!wall) {
           wall = world.CreateGameObject("Tường");
           wall->AddComponent<engine::physics::BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
         }
         wall->transform().SetPosition(OnAim(1.2f) + (clear ? 3.f * view().right() : glm::vec3(0.f)));
       }},
      {"a door body swung onto the line",
       [this](InteractableObject&, bool clear) {
         engine::GameObject* door = world.Find("Cửa");
         if (!door) {
           door = world.CreateGameObject("Cửa");
           door->AddComponent<engine::physics::BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
           // The kinematic body is what sets this case apart from the wall above, which is a bare
           // collider moved by its Transform.
           door->AddComponent<engine::physics::Rigidbody>()->isKinematic = true;
         }
         door->transform().SetPosition(OnAim(1.2f) + (clear ? 3.f * view().right() : glm::vec3(0.f)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& prop = MakeProp("Vỏ chuối");
    // Broken, clear, broken: the case covers a prop that is not offered at first, one that comes
    // into the aim, and one that is lost again.
    c.move(prop, false);
    StepFrames(3);
    EXPECT_EQ(hands->interactingObject.Get(), nullptr);
    c.move(prop, true);
    StepFrames(3);
    EXPECT_EQ(hands->interactingObject.Get(), &prop);
    EXPECT_TRUE(Shown(hands->handButton));
    c.move(prop, false);
    StepFrames(3);
    EXPECT_EQ(hands->interactingObject.Get(), nullptr);
    EXPECT_FALSE(Shown(hands->handButton));
    EXPECT_FALSE(Highlighted(prop));
    world.Destroy(&prop.gameObject());
    // A case creates at most one of these and Find() gives null for the rest. Leftovers would be
    // picked up by name in the next case or block its line.
    for (const char* name : {"Tường", "Cửa", "Khay"})
      if (engine::GameObject* go = world.Find(name)) world.Destroy(go);
    StepFrames(2);
  }
}

// Each form aims from its eyes, 3 m far: a wall close behind the player never comes between the
// view and a prop in front of the player.
TEST_F(HandsTest, EachFormAimsFromItsEyesThreeMetresAheadWithAWallAtItsBack) {
  struct Case {
    bool gorilla;
    float ahead;  // m in front of the player's body, on the view's line
    bool offered;
  };
  // 2.6 m and 3.4 m lie on either side of the 3 m reach, and 0.6 m shows that a near prop is not
  // skipped.
  const Case cases[] = {{false, 0.6f, true}, {false, 2.6f, true}, {false, 3.4f, false},
                        {true, 0.6f, true},  {true, 2.6f, true},  {true, 3.4f, false}};
  const engine::Transform& body = player->transform();
  engine::GameObject* wall = world.CreateGameObject("Tường");
  // The wall is 0.2 m thick and turned with the body, so its near face is 0.5 m behind the player.
  wall->transform().SetPosition(body.position() - body.forward() * 0.6f + glm::vec3(0.f, 1.f, 0.f));
  wall->transform().SetRotation(body.rotation());
  wall->AddComponent<engine::physics::BoxCollider>()->size = {4.f, 4.f, 0.2f};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gorilla ? "gorilla" : "monkey") + ", " + std::to_string(c.ahead) + " m ahead");
    player->isGorilla(c.gorilla);
    StepFrames(1);
    // The point of the view's line that lies `ahead` metres in front of the body.
    const float along = glm::dot(body.position() - view().position(), body.forward()) + c.ahead;
    // `along` is measured on the body's forward axis, while OnAim() wants metres on the tilted
    // line, hence the division by the cosine between them. With a view pitched 8 degrees, 2.6 m
    // along the axis is about 2.63 m along the line.
    auto& prop = MakeProp("Vỏ chuối", OnAim(along / glm::dot(view().forward(), body.forward())));
    // The gorilla aims with hands of its own, so the form in use is asked rather than the
    // fixture's `hands`.
    game::PlayerInteraction* aiming = player->playerInteraction();
    aiming->_closeItem = nullptr;
    StepFrames(1);
    EXPECT_EQ(aiming->interactingObject.Get() == &prop, c.offered);
    world.Destroy(&prop.gameObject());
    StepFrames(1);
  }
}

// Each form's view shows its own hands and the anchors that hold what they carry, wherever it looks.
TEST_F(HandsTest, EachFormSeesItsHandModelAndItsHandAnchorsWhereverItLooks) {
  for (const bool gorilla : {false, true}) {
    player->isGorilla(gorilla);
    StepFrames(1);
    game::PlayerInteraction* own = player->playerInteraction();
    ASSERT_TRUE(own->handModel && own->handModel->activeInHierarchy());
    // A camera component added just for its projection; it is removed again before the other
    // form's turn.
    auto* lens = player->currentCamera()->AddComponent<engine::render::Camera>();
    for (const float pitch : {-55.f, 0.f, 65.f}) {
      SCOPED_TRACE(std::string(gorilla ? "gorilla" : "monkey") + " at pitch " + std::to_string(pitch));
      player->cameraPitch->SetPitch(pitch);
      StepFrames(1);
      // Looking down is positive: at 65 degrees forward.y is about -0.906, and the negated arcsine
      // gives 65 back.
      EXPECT_NEAR(glm::degrees(-std::asin(view().forward().y)), pitch, 0.5f) << "the form's own view pitches";
      std::vector<glm::vec3> points;
      // Parts of the model more than 0.4 m ahead are taken as the hands. The count below makes
      // sure that this filter still finds exactly two.
      for (const engine::render::MeshPart& part : own->handModel->GetComponent<engine::render::MeshFilter>()->parts)
        if (part.position.z > 0.4f) points.push_back(own->handModel->transform().TransformPoint(part.position));
      EXPECT_EQ(points.size(), 2u) << "a right and a left hand";
      points.push_back(own->carrySmallPos->position());
      points.push_back(own->carrySmallPosLeft->position());
      for (const glm::vec3& p : points) {
        const glm::vec3 v = lens->WorldToViewportPoint(p);
        // A point is in view when x and y lie between 0 and 1 and its depth is beyond the near
        // plane.
        EXPECT_TRUE(v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f && v.z > lens->nearClipPlane)
            << v.x << " " << v.y << " " << v.z;
      }
    }
    world.Destroy(lens);
    player->cameraPitch->SetPitch(8.f);
    StepFrames(1);
  }
}

TEST_F(HandsTest, EachUnlockGateBlocksAloneAndTheyAreCheckedLevelMissionStrengthHealthIntellect) {
  struct Case {
    const char* gate;
    // A pointer to member lets one loop raise a different requirement in each case.
    int InteractableObject::*requirement;
    UnlockRequirement reported;
  };
  const Case cases[] = {
      {"level", &InteractableObject::unlockLevel, UnlockRequirement::Level},
      {"mission", &InteractableObject::unlockedWhenReachMission, UnlockRequirement::Mission},
      {"strength", &InteractableObject::unlockWhenReachDameLevel, UnlockRequirement::DameLevel},
      {"health", &InteractableObject::unlockWhenReachHPLevel, UnlockRequirement::HPLevel},
      {"intellect", &InteractableObject::unlockWhenReachIntellectLevel, UnlockRequirement::IntellectLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    auto& prop = MakeProp(std::string("Đồ ") + c.gate);
    // One requirement is raised to 9 and the others keep their defaults, so the reported gate can
    // only be this one.
    prop.*c.requirement = 9;
    hands->_closeItem = nullptr;
    AimAndPress();
    StepSeconds(1);
    EXPECT_EQ(game::PlayerInteraction::FirstFailedGate(prop), c.reported);
    EXPECT_FALSE(hands->IsCarrying);
    // A refused press must not mark the object busy, since a busy object is no longer offered by
    // the aim.
    EXPECT_FALSE(prop.InUse);
    EXPECT_TRUE(messages.empty());
    world.Destroy(&prop.gameObject());
    StepFrames(1);
  }

  // All five unmet: each met requirement uncovers the next one in the gates' order.
  auto& all = MakeProp("Đồ khóa");
  for (const Case& c : cases) all.*c.requirement = 2;
  // Mission 1 is below the required 2, so the mission gate is unmet at the start.
  Prefs::SAVE_MAIN_QUEST_ID(1);
  std::vector<UnlockRequirement> order;
  const std::function<void()> meet[] = {[] { Prefs::SAVE_LEVEL(2); }, [] { Prefs::SAVE_COMPLETE_MISSION_TIME(1); },
                                        [] { Prefs::SAVE_DAME(2); }, [] { Prefs::SAVE_MAX_HP(2); },
                                        [] { Prefs::SAVE_IQ(2); }};
  for (const auto& m : meet) {
    // The gate is read before the next requirement is met. The first pass, with nothing met, gives
    // Level; after SAVE_LEVEL(2) the second gives Mission, and so on. At least one gate is still
    // unmet at each read, so the optional holds a value.
    order.push_back(*game::PlayerInteraction::FirstFailedGate(all));
    m();
  }
  EXPECT_EQ(order, (std::vector<UnlockRequirement>{UnlockRequirement::Level, UnlockRequirement::Mission,
                                                   UnlockRequirement::DameLevel, UnlockRequirement::HPLevel,
                                                   UnlockRequirement::IntellectLevel}));
  EXPECT_FALSE(game::PlayerInteraction::FirstFailedGate(all)) << "the mission is waived by Complete.Mission.Time";
  // With the gates open, the same aim and press now takes the object.
  hands->_closeItem = nullptr;
  AimAndPress();
  StepSeconds(1);
  EXPECT_EQ(hands->targetInteractingObject.Get(), &all);
}

TEST_F(HandsTest, AnAdLockedDispenserWithTheAdGrantedNoAdLoadedOrClosedEarly) {
  struct Case {
    const char* name;
    std::function<void(engine::platform::ServiceSimulator&)> script;
    bool taken;
  };
  const Case cases[] = {
      {"granted", [](auto&) {}, true},
      {"closed early", [](auto& s) { s.ScriptShows("reward-normal", {ShowOutcome::CloseEarly}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script(sim());
    // The unlock is saved under the object's name, so each case has its own; with a shared name
    // the first case's grant would open the second case's box.
    auto& locked = MakeProp<game::CooldownObject>(std::string("Hộp ") + c.name);
    locked.InteractByAds = true;
    hands->_closeItem = nullptr;
    AimAndPress();
    StepSeconds(1.3);  // the ad plays, before the 1.5 s look would press again
    EXPECT_EQ(hands->targetInteractingObject.Get() == &locked, c.taken);
    EXPECT_EQ(Prefs::SAVE_UNLOCK_REWARD_ITEM_(locked.name()), c.taken);
    // Only the granted case leaves something in the hands; it is let go before its object is
    // destroyed.
    if (hands->IsCarrying) hands->DropItem(false);
    world.Destroy(&locked.gameObject());
    StepFrames(1);
  }
}

class HandsWithoutAdsTest : public HandsTest {
 protected:
  // No ad loads at this fill rate. It has to be a fixture of its own because the rate is fixed
  // when the world is built.
  HandsWithoutAdsTest() : HandsTest(0.0) {}
};

TEST_F(HandsWithoutAdsTest, AnAdLockedPressWithNoAdLoadedShowsTheNoticeAndNeverCallsBack) {
  auto& locked = MakeProp<game::CooldownObject>("Hộp quà");
  locked.InteractByAds = true;
  AimAndPress();
  // Longer than the 1.5 s look, so a press by looking has had its chance too and still must not
  // leave a callback waiting.
  StepSeconds(3);
  EXPECT_FALSE(ads->OnCompleteRewardMethod);
  EXPECT_EQ(hands->targetInteractingObject.Get(), nullptr);
  EXPECT_FALSE(locked.InUse);
  EXPECT_FALSE(Prefs::SAVE_UNLOCK_REWARD_ITEM_("Hộp quà"));
}

// The reward goes to the object pressed, not to whatever the aim has moved to while the ad played.
TEST_F(HandsTest, TheAdRewardTakesTheObjectPressedNotTheOneAimedAtWhenTheAdEnds) {
  auto& locked = MakeProp<game::CooldownObject>("Hộp quà");
  locked.InteractByAds = true;
  AimAndPress();
  ASSERT_TRUE(ads->OnCompleteRewardMethod);
  // Taking the callback out lets the test grant the reward itself, at a moment when the aim
  // already rests on another prop.
  auto reward = std::move(ads->OnCompleteRewardMethod);
  locked.transform().SetPosition({20.f, 0.f, 20.f});
  auto& other = MakeProp("Cục xương");
  StepFrames(2);
  ASSERT_EQ(hands->interactingObject.Get(), &other);
  reward(true);
  StepSeconds(1);
  EXPECT_EQ(hands->targetInteractingObject.Get(), &locked);
  EXPECT_FALSE(other.InUse);
  // The saved unlock also belongs to the pressed object and not to the one in view.
  EXPECT_TRUE(Prefs::SAVE_UNLOCK_REWARD_ITEM_("Hộp quà"));
  EXPECT_FALSE(Prefs::SAVE_UNLOCK_REWARD_ITEM_("Cục xương"));
}

TEST_F(HandsTest, TheTutorialPointersShowOnlyForTheirCharacterOrItemInTheirMission) {
  // The conditional yields the slot itself, not a copy, so the new object is assigned to the slot
  // chosen by name.
  for (const char* slot : {"pee", "shoot", "hand"})
    (std::string(slot) == "pee"     ? hands->peeHandTutObject
     : std::string(slot) == "shoot" ? hands->shootHandTutObject
                                    : hands->handTutObject) = world.CreateGameObject(slot);
  struct Case {
    const char* name;
    bool character;  // aimed at a part tagged "NPC" under the character's object
    int mission;
    bool pee, shoot, hand;
  };
  // The same name is tried in its own mission and in another: "Bố" shows the pee pointer in
  // mission 5 and nothing in mission 4.
  const Case cases[] = {
      {"Bố", true, 5, true, false, false},       {"Bố", true, 4, false, false, false},
      {"Mẹ", true, 2, false, true, false},       {"Mẹ", true, 5, false, false, false},
      {"Bút bi", false, 1, false, false, true},  {"Vở ghi", false, 1, false, false, true},
      {"Vở ghi", false, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in mission " + std::to_string(c.mission));
    Prefs::SAVE_MAIN_QUEST_ID(c.mission);
    engine::GameObject* root = nullptr;
    if (c.character) {
      root = world.CreateGameObject(c.name);
      // The interactable sits on the root while the collider and the tag sit on the child, so the
      // aim has to find its way from the part it hits up to the parent.
      root->AddComponent<InteractableObject>();
      engine::GameObject* body = world.CreateGameObject("Thân", &root->transform());
      body->SetTag("NPC");
      body->SetLayer(engine::Layers::NameToLayer("NPC"));
      body->transform().SetPosition(OnAim(2.f));
      body->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.6f);
    } else {
      root = &MakeProp(c.name).gameObject();
    }
    hands->_closeItem = nullptr;
    StepFrames(1);
    EXPECT_EQ(hands->interactingObject.Get(), root->GetComponent<InteractableObject>());
    EXPECT_EQ(Shown(hands->peeHandTutObject), c.pee);
    EXPECT_EQ(Shown(hands->shootHandTutObject), c.shoot);
    EXPECT_EQ(Shown(hands->handTutObject), c.hand);
    world.Destroy(root);
    StepFrames(2);
    EXPECT_FALSE(Shown(hands->peeHandTutObject) || Shown(hands->shootHandTutObject)) << "hidden once the aim leaves";
  }
}

TEST_F(HandsTest, ALookAtAnAdLockedDispenserOpensTheAdAndANotOneTimeOneAsksOnEveryPress) {
  auto& locked = MakeProp<game::CooldownObject>("Hộp quà");
  locked.InteractByAds = true;
  locked.IsOneTimeAds = false;
  // No button is pressed from here to the reward: 1.0 s is short of the 1.5 s look, and the next
  // 0.6 s brings it to 1.6 s.
  StepSeconds(1.0);
  EXPECT_FALSE(ads->OnCompleteRewardMethod) << "not before the 1.5 s look";
  StepSeconds(0.6);
  EXPECT_TRUE(ads->OnCompleteRewardMethod) << "the look pressed the hand button";
  StepSeconds(1.5);  // the ad plays to its end: the reward takes the dispenser
  ASSERT_EQ(hands->targetInteractingObject.Get(), &locked);
  EXPECT_FALSE(Prefs::SAVE_UNLOCK_REWARD_ITEM_("Hộp quà")) << "not one-time: nothing saved";
  StepSeconds(1.0);
  hands->DropItem(false);
  EXPECT_FALSE(locked.IsUnlocked) << "its unlock lasts one carry";
  // Put back on the line and held still, as MakeProp() first left it, because the drop has
  // released it from the hand.
  locked.transform().SetPosition(OnAim(2.f));
  auto* body = locked.RigidBodyComponent();
  body->isKinematic = true;
  body->useGravity = false;
  hands->_closeItem = nullptr;
  AimAndPress();
  EXPECT_TRUE(ads->OnCompleteRewardMethod) << "asked again";
}

TEST_F(HandsTest, EveryEndingOfTheHandAction) {
  struct Case {
    const char* name;
    std::function<void(InteractableObject& acted)> shape;  // the acted-on object's flags
    bool holding;                                          // a plain "Cốc" is held first
    bool lockHeld;
    Strings expected;       // quest messages
    const char* heldAfter;  // name, or "" for empty hands
    int errors;             // "btn_error" sounds
  };
  // An object that is used where it stands and is not picked up.
  const auto useObject = [](InteractableObject& a) {
    a.isInteractObject = true;
    a.IsCarriableInteractObject = false;
  };
  // Builds on the use object and asks for an item that neither of this test's props is named
  // after.
  const auto needsOther = [&](InteractableObject& a) {
    useObject(a);
    a.interactWithObjectName = {"Bút bi"};
  };
  // A row reads: name, flags of the acted-on object, whether a cup is held, whether it is locked,
  // messages in order, what is held afterwards, error sounds. The two refusals for a wrong or
  // absent item give a sound and no message; the locked cup gives neither.
  const Case cases[] = {
      {"empty, plain", [](auto&) {}, false, false, {"Nhặt:Đồ", "counter 1"}, "Đồ", 0},
      {"empty, use object", useObject, false, false, {"Dùng:Đồ"}, "", 0},
      {"empty, needs an item", needsOther, false, false, {}, "", 1},
      {"held, accepted",
       [&](InteractableObject& a) {
         useObject(a);
         a.interactWithObjectName = {"Cốc"};
       },
       true,
       false,
       {"Tương tác:Đồ Cốc"},
       "Cốc",
       0},
      {"held, swap",
       [](auto&) {},
       true,
       false,
       {"Force Drop:Cốc", "Vứt:Cốc", "counter 0", "Nhặt:Đồ", "counter 1"},
       "Đồ",
       0},
      {"held and locked, no swap", [](auto&) {}, true, true, {}, "Cốc", 0},
      {"held, needs another item", needsOther, true, false, {}, "Cốc", 1},
      {"held, needs empty hands",
       [&](InteractableObject& a) {
         useObject(a);
         a.IsRequireEmptyHand = true;
       },
       true,
       false,
       {"Force Drop:Cốc", "Vứt:Cốc", "counter 0", "Dùng:Đồ"},
       "",
       0},
      {"held, use object", useObject, true, false, {"Dùng:Đồ"}, "Cốc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both props lie about 7 m from the player, out of reach of the aim, so nothing but the direct
    // calls acts on them.
    auto& cup = MakeProp("Cốc", glm::vec3(5.f, 0.5f, 5.f));
    auto& acted = MakeProp<Receiver>("Đồ", glm::vec3(-5.f, 0.5f, 5.f));
    c.shape(acted);
    if (c.holding) {
      cup.IsLockDropAfterCarry = c.lockHeld;
      Take(cup);
    }
    // The sound journal is not cleared between cases, so errors are counted as a difference.
    const int errorsBefore = Count(game::StringConst::SOUND_BUTTON_ERROR);
    hands->CheckCarryAction(&acted);
    // Time for the pick-up clip, whose event completes the "Nhặt" cases.
    StepSeconds(1);
    EXPECT_EQ(messages, c.expected);
    EXPECT_EQ(Count(game::StringConst::SOUND_BUTTON_ERROR) - errorsBefore, c.errors);
    InteractableObject* held = hands->IsCarrying ? hands->targetInteractingObject.Get() : nullptr;
    EXPECT_EQ(held ? held->name() : std::string(), c.heldAfter);
    if (std::string(c.name) == "held, accepted") {
      EXPECT_EQ(acted.given, "Cốc");
    }
    // Nothing is left marked busy outside the hands.
    for (InteractableObject* o : {static_cast<InteractableObject*>(&cup), static_cast<InteractableObject*>(&acted)})
      EXPECT_EQ(o->InUse, o == held) << o->name();
    // The lock is lifted before the clean-up drop, which must leave the hands empty for the next
    // case.
    cup.IsLockDropAfterCarry = false;
    hands->DropItem(false);
    world.Destroy(&cup.gameObject());
    world.Destroy(&acted.gameObject());
    StepFrames(1);
    // The clean-up drop may have written messages of its own, which would spoil the next case's
    // comparison.
    messages.clear();
  }
}

TEST_F(HandsTest, TheEndingsAnObjectChoosesLetTheItemGoWithoutAQuestDropMessage) {
  struct Case {
    const char* name;
    int pick;  // 0 release, 1 despawn, 2 both
    // Whether the item is back where it was created. A despawned item returns there switched off;
    // a released one stays active and its place is not checked.
    bool atHome;
    bool active;
  };
  for (const Case& c : {Case{"release", 0, false, true}, Case{"despawn", 1, true, false},
                        Case{"release and despawn", 2, true, false}}) {
    SCOPED_TRACE(c.name);
    auto& pen = MakeProp("Bút bi", glm::vec3(5.f, 0.5f, 5.f));
    auto& book = MakeProp<Receiver>("Vở ghi", glm::vec3(-5.f, 0.5f, 5.f));
    book.isInteractObject = true;
    book.IsCarriableInteractObject = false;
    book.interactWithObjectName = {"Bút bi"};
    book.choose = [&](auto release, auto despawn, auto both) {
      (c.pick == 0 ? release : c.pick == 1 ? despawn : both)();
    };
    Take(pen);
    hands->CheckCarryAction(&book);
    StepSeconds(1);
    // The whole journal is compared, so these endings send neither "Vứt" nor a "counter 0", unlike
    // a drop by the player.
    EXPECT_EQ(messages, (Strings{"Tương tác:Vở ghi Bút bi"}));
    EXPECT_FALSE(hands->IsCarrying);
    EXPECT_EQ(hands->targetInteractingObject.Get(), nullptr);
    EXPECT_EQ(pen.gameObject().activeSelf(), c.active);
    if (c.atHome) {
      EXPECT_NEAR(glm::distance(pen.transform().position(), glm::vec3(5.f, 0.5f, 5.f)), 0.f, 1e-3f);
    }
    world.Destroy(&pen.gameObject());
    world.Destroy(&book.gameObject());
    StepFrames(1);
    messages.clear();
  }
}

// A second press while the one-hand pick-up clip runs used to leave the first object marked busy
// and out of the aim for good.
TEST_F(HandsTest, ASecondPressDuringThePickUpClipFreesTheFirstObject) {
  auto& first = MakeProp("Cốc", glm::vec3(5.f, 0.5f, 5.f));
  auto& second = MakeProp("Đĩa", glm::vec3(-5.f, 0.5f, 5.f));
  hands->CheckCarryAction(&first);
  // Two frames start the clip without reaching its event: the object is already busy but not yet
  // carried.
  StepFrames(2);
  ASSERT_FALSE(hands->IsCarrying) << "the clip's event has not come yet";
  ASSERT_TRUE(first.InUse);
  hands->CheckCarryAction(&second);
  StepSeconds(1);
  EXPECT_EQ(hands->targetInteractingObject.Get(), &second);
  EXPECT_TRUE(hands->IsCarrying);
  EXPECT_FALSE(first.InUse);
  // The replaced object must also be detached from the hand, or it would go on moving with the
  // player.
  EXPECT_EQ(first.transform().parent(), nullptr);
  // There is no "Nhặt:Cốc" here: the pick-up is reported at the clip's event, which the first
  // object did not reach.
  EXPECT_EQ(messages, (Strings{"Nhặt:Đĩa", "counter 1"}));

  // Letting go while a pick-up waits for its clip frees the object and reports nothing.
  hands->DropItem(false);
  messages.clear();
  hands->CheckCarryAction(&first);
  StepFrames(2);
  // A drop between the press and the clip's event cancels the pick-up, so the later second must
  // not bring the object into the hand.
  hands->DropItem(false);
  StepSeconds(1);
  EXPECT_FALSE(first.InUse);
  EXPECT_FALSE(hands->IsCarrying);
  EXPECT_EQ(hands->targetInteractingObject.Get(), nullptr);
  EXPECT_TRUE(messages.empty());

  // So does a change of form while the clip runs (the monkey's hands are switched off).
  hands->CheckCarryAction(&first);
  StepFrames(2);
  hands->SetEnabled(false);
  // Checked without another frame: switching the hands off releases the pending object within the
  // call.
  EXPECT_FALSE(first.InUse);
  EXPECT_EQ(hands->targetInteractingObject.Get(), nullptr);
}

// A fill-to-use dispenser is used by looking at it for 1.5 s, once; looking away earlier stops the fill.
TEST_F(HandsTest, LookingAtAFillToUseDispenserForOneAndAHalfSecondsUsesItOnce) {
  auto& stand = MakeProp<game::CooldownObject>("Quầy nước");
  stand.isInteractObject = true;
  stand.IsCarriableInteractObject = false;
  stand.UseFillToUse = true;
  stand.IsCarryObject = false;
  // The object that the stand cools down lies far off the aim, so only the stand itself is looked
  // at.
  auto& tap = MakeProp("Vòi nước", glm::vec3(5.f, 0.5f, 5.f));
  stand.objectToCooldown = &tap;
  StepSeconds(1.0);
  ASSERT_EQ(hands->interactingObject.Get(), &stand);
  EXPECT_TRUE(messages.empty());
  // 1.0 s and 0.6 s make 1.6 s, just past the full look.
  StepSeconds(0.6);
  EXPECT_EQ(messages, (Strings{"Dùng:Quầy nước"}));
  // Time for two more full looks: an aim that stays on the stand must not fill again.
  StepSeconds(3.0);
  EXPECT_EQ(messages.size(), 1u) << "used again only after the aim leaves and comes back";

  // Looking away before the fill is full: nothing.
  messages.clear();
  const glm::vec3 at = stand.transform().position();
  // Out of reach for two frames, so the aim lets go and the next look begins from nothing. The
  // cooldown and busy flags are then reset by hand to make the stand ready.
  stand.transform().SetPosition({20.f, 0.5f, 20.f});
  StepFrames(2);
  stand.isCountdowning = false;  // ready again
  stand.InUse = false;
  stand.transform().SetPosition(at);
  StepSeconds(1.0);
  stand.transform().SetPosition({20.f, 0.5f, 20.f});
  // 1.0 s of looking and 1.0 s away exceed 1.5 s together, so a fill that kept running after the
  // aim left would show up here.
  StepSeconds(1.0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(HandsTest, EachSizeGoesToItsHandAndANoneSizeObjectIsTakenAtOnce) {
  struct Case {
    InteractableObjectSize size;
    bool left;
    bool atOnce;
    bool handModelShown;
  };
  engine::GameObject* handModel = hands->handModel.Get();  // the template's first-person hands
  ASSERT_NE(handModel, nullptr);
  ASSERT_TRUE(handModel->activeInHierarchy()) << "in view";
  // Small sizes wait for the clip's event, while Heavy, Baby and None are carried as soon as the
  // call returns. Baby alone hides the first-person hands, and SmallLeft alone goes to the left
  // anchor.
  for (const Case& c :
       {Case{InteractableObjectSize::Small, false, false, true},
        Case{InteractableObjectSize::SmallLeft, true, false, true},
        Case{InteractableObjectSize::Heavy, false, true, true}, Case{InteractableObjectSize::Baby, false, true, false},
        Case{InteractableObjectSize::None, false, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.size));
    auto& prop = MakeProp("Đồ", glm::vec3(5.f, 0.5f, 5.f));
    prop.size = c.size;
    hands->CheckCarryAction(&prop);
    // Checked before a frame is stepped; this is what tells the sizes taken at once from those
    // that wait for the clip.
    EXPECT_EQ(hands->IsCarrying, c.atOnce);
    StepSeconds(1);
    EXPECT_TRUE(hands->IsCarrying);
    EXPECT_EQ(prop.transform().parent(), c.left ? hands->carrySmallPosLeft.Get() : hands->carrySmallPos.Get());
    EXPECT_EQ(handModel->activeSelf(), c.handModelShown);
    hands->DropItem(false);
    // Dropping must bring the hand model back, which matters after Baby has hidden it.
    EXPECT_TRUE(handModel->activeSelf());
    EXPECT_FALSE(prop.InUse);
    world.Destroy(&prop.gameObject());
    StepFrames(1);
  }
}

TEST_F(HandsTest, TheImmediateDropIdsLeaveTheHandAtOnceOthersAtTheReleaseClipsEvent) {
  const PickUpID atOnce[] = {PickUpID::CanCau,  PickUpID::Dia,   PickUpID::CayLauSan,
                             PickUpID::SandBag, PickUpID::Broom, PickUpID::BinhCuuHoa};
  // Comparing vectors pins the order of the list as well as its contents.
  EXPECT_EQ(game::PlayerInteraction::dropImmediately(), std::vector<PickUpID>(std::begin(atOnce), std::end(atOnce)));
  // The last two ids, Chung and Food, are not in the list and stand for items that wait for the
  // release clip.
  for (PickUpID id : {PickUpID::CanCau, PickUpID::Dia, PickUpID::CayLauSan, PickUpID::SandBag, PickUpID::Broom,
                      PickUpID::BinhCuuHoa, PickUpID::Chung, PickUpID::Food}) {
    const bool immediate = std::find(std::begin(atOnce), std::end(atOnce), id) != std::end(atOnce);
    SCOPED_TRACE(static_cast<int>(id));
    auto& prop = MakeProp("Đồ", glm::vec3(5.f, 0.5f, 5.f));
    prop.pickUpID = id;
    Take(prop);
    hands->OnThrowButton();
    // Read right after the button and before a frame, so only the listed ids have left the hand
    // yet.
    EXPECT_EQ(hands->IsCarrying, !immediate);
    StepSeconds(1.5);
    EXPECT_FALSE(hands->IsCarrying) << "the release clip lets go";
    // Both ways of letting go report the same two entries, once each.
    EXPECT_EQ(messages, (Strings{"Vứt:Đồ", "counter 0"}));
    world.Destroy(&prop.gameObject());
    StepFrames(1);
  }
}

TEST_F(HandsTest, AThrowFliesAlongTheViewWithTheImpulseAndLandsWithTheMissMessage) {
  // The miss message is not among the names the fixture journals, so this test adds it in the same
  // form.
  engine::quest::Messages(world).AddListener("Ném trượt", "", [this](const engine::quest::MessageArgs& a) {
    messages.push_back(a.message + ":" + a.parameter);
  });
  auto& bone = MakeProp("Cục xương", glm::vec3(5.f, 0.5f, 5.f));
  bone.dropType = DropType::AddForce;
  bone.size = InteractableObjectSize::Heavy;
  auto* body = bone.RigidBodyComponent();
  // MakeProp() leaves the body kinematic, and a kinematic body does not answer to an impulse.
  body->isKinematic = false;
  body->useGravity = true;
  bone.Awake();  // records the dynamic body as its start settings
  Take(bone);
  EXPECT_TRUE(Shown(hands->throwButton));
  EXPECT_FALSE(Shown(hands->dropButton));
  // Saved before the throw, so the flight is compared with the direction the view had at that
  // moment.
  const glm::vec3 forward = view().forward();
  hands->Drop(false);
  StepFrames(1);
  const glm::vec3 v = body->velocity();
  // The dot product of two unit vectors above 0.9 keeps the flight within about 26 degrees of the
  // view.
  EXPECT_GT(glm::dot(glm::normalize(v), forward), 0.9f);
  // Speed times mass is the momentum the impulse gave: a body of mass 2, for example, would leave
  // at about 6 m/s. The tolerance leaves room for the frame already simulated.
  EXPECT_NEAR(glm::length(v) * body->mass, 12.f, 1.5f) << "an impulse of 12";
  StepSeconds(3);
  EXPECT_EQ(messages, (Strings{"Vứt:Cục xương", "counter 0", "Ném trượt:Cục xương"}));
  EXPECT_FALSE(bone.InUse);
}

TEST_F(HandsTest, TheHeldItemChoosesItsButtons) {
  // The fixture leaves these two slots alone, so this test fills them before the item is taken.
  hands->targetButton = world.CreateGameObject("Target")->AddComponent<engine::ui::Button>();
  hands->attackButton = world.CreateGameObject("Attack")->AddComponent<engine::ui::Button>();
  // Apart from its name this is a plain prop, made like the cups and plates of the other tests.
  auto& gun = MakeProp("Súng nước", glm::vec3(5.f, 0.5f, 5.f));
  Take(gun);
  EXPECT_TRUE(Shown(hands->targetButton));
  EXPECT_FALSE(hands->activeAttackButtonByItem);
  EXPECT_TRUE(Shown(hands->dropButton));
  hands->DropItem(false);
  EXPECT_FALSE(Shown(hands->targetButton));
  EXPECT_FALSE(Shown(hands->dropButton));
  // With the hands empty again the attack button is back, while the target and drop buttons are
  // gone.
  EXPECT_TRUE(Shown(hands->attackButton));
}

}  // namespace
