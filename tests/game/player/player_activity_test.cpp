/*
 * Presses the pee and poop buttons of PlayerActivity and checks what follows: saved charges, count
 * and ad badges, "Spawn" messages, sounds and robot targets. The fixture fills the button, badge
 * and text slots, adds its listeners and calls Start() last, so a press in a test runs the wired
 * handlers. Results arrive by two recorded paths: messages go into the journal inherited from
 * PlayerHandsTest, announced transforms into RobotProbe. Charges are read back from Prefs, and the
 * stream and the ads need StepSeconds to run their course.
 */
#include "game/player/player_activity.hpp"

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/props/bathroom/shit.hpp"
#include "tests/game/player/player_hands.hpp"

namespace {

using game::Prefs;
using Strings = std::vector<std::string>;

// Notes the robot targets announced.
class RobotProbe final : public engine::Component {
  LW_COMPONENT(RobotProbe, engine::Component)
 public:
  // Raw pointers that own nothing, in the order announced; they must not be read once the
  // announced object is destroyed.
  std::vector<engine::Transform*> targets;
  void On(engine::Transform* t) { targets.push_back(t); }
};
LW_REGISTER_COMPONENT(RobotProbe);

class PeeAndPoopTest : public player_test::PlayerHandsTest {
 protected:
  PeeAndPoopTest() {
    const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(spawner.status.ok) << spawner.status.message;
    activity = player->GetComponent<game::PlayerActivity>();
    // The loop walks over addresses so that it assigns the slots themselves; a loop over values
    // would fill copies.
    for (auto* slot : {&activity->peeButton, &activity->shitButton})
      *slot = world.CreateGameObject("Button")->AddComponent<engine::ui::Button>();
    for (auto* slot : {&activity->peeCountObject, &activity->shitCountObject, &activity->peeCountAdsObject,
                       &activity->shitCountAdsObject})
      *slot = world.CreateGameObject("Badge");
    activity->peeCountText = world.CreateGameObject("Count")->AddComponent<engine::ui::Text>();
    activity->shitCountText = world.CreateGameObject("Count")->AddComponent<engine::ui::Text>();
    // "Spawn" is not among the names the base fixture journals, so it is added here in the same
    // "message:parameter" form.
    for (const char* name : {"Spawn"})
      engine::quest::Messages(world).AddListener(
          name, "", [this](const engine::quest::MessageArgs& a) { messages.push_back(a.message + ":" + a.parameter); });
    robot = world.CreateGameObject("Robot")->AddComponent<RobotProbe>();
    game::Observer::Instance()->AddObserver(game::ObserverKey::SpawnRobotTarget, robot, &RobotProbe::On);
    activity->Start();  // wires the buttons given above
  }
  game::PlayerActivity* activity = nullptr;
  RobotProbe* robot = nullptr;
};

TEST_F(PeeAndPoopTest, PeeWhileBusySpendsOneChargeAndLeavesOnePuddleOnTheGroundAfterTwoSeconds) {
  EXPECT_EQ(activity->peeCountText->text, "3");
  player->TeleportTo({0.f, 1.5f, 0.f});  // the puddle lies on the ground whatever the height
  activity->peeButton->Press();
  StepSeconds(1);
  activity->peeButton->Press();  // still peeing: ignored
  // The charge is taken at the press, before the puddle exists: 3 less the one accepted press is
  // 2. Had the second press counted, this would read 1.
  EXPECT_EQ(Prefs::SAVE_PISS(), 2);
  EXPECT_TRUE(activity->peeFlow->activeSelf());
  EXPECT_TRUE(messages.empty());
  // 1 s and 1.05 s make 2.05 s, just past the end of the two-second stream.
  StepSeconds(1.05);
  EXPECT_FALSE(activity->isPeeing);
  EXPECT_FALSE(activity->peeFlow->activeSelf());
  EXPECT_EQ(messages, (Strings{"Spawn:nước đéi"}));
  ASSERT_EQ(robot->targets.size(), 1u);
  EXPECT_NEAR(robot->targets[0]->position().y, game::PlayerActivity::kPuddleHeight, 1e-4f);
  EXPECT_EQ(activity->peeCountText->text, "2");
  EXPECT_EQ(Count(game::StringConst::SOUND_PISS), 1);
}

// The end of the stream used to stop every looping sound in the game.
TEST_F(PeeAndPoopTest, TheEndOfTheStreamStopsOnlyItsOwnLoop) {
  game::SoundManager* sound = game::SoundManager::Instance();
  // Started before the stream on the same manager, so that stopping loops without regard to their
  // clip would end this one too.
  sound->PlaySoundFx(game::StringConst::SOUND_VACUUM_LOOP, true);
  activity->peeButton->Press();
  StepSeconds(2.1);
  int vacuum = 0, pee = 0;
  for (auto& ref : sound->listLoopAudioSource) {
    engine::audio::AudioSource* s = ref.Get();
    // An entry counts only while its source exists, has a clip and is playing, so a stopped source
    // still in the list adds nothing.
    if (!s || !s->clip() || !s->isPlaying()) continue;
    vacuum += s->clip()->name == game::StringConst::SOUND_VACUUM_LOOP;
    pee += s->clip()->name == game::StringConst::SOUND_PISS;
  }
  EXPECT_EQ(vacuum, 1);
  EXPECT_EQ(pee, 0);
}

TEST_F(PeeAndPoopTest, PoopDropsOneNamedDroppingPerChargeThenOffersTheAdThatRefillsThree) {
  // No frame is stepped between the presses: unlike peeing, a drop has no busy time that swallows
  // the next press.
  for (int i = 0; i < 3; ++i) activity->shitButton->Press();
  EXPECT_EQ(messages, (Strings{"Spawn:Cục cít", "Spawn:Cục cít", "Spawn:Cục cít"}));
  EXPECT_EQ(robot->targets.size(), 3u);
  for (engine::Transform* t : robot->targets) {
    EXPECT_EQ(t->gameObject().name(), "Cục cít");
    EXPECT_NE(t->GetComponent<game::Shit>(), nullptr);
  }
  EXPECT_EQ(Prefs::SAVE_SHIT(), 0);
  EXPECT_FALSE(activity->shitCountObject->activeSelf());
  EXPECT_TRUE(activity->shitCountAdsObject->activeSelf());
  EXPECT_EQ(activity->shitCountText->text, "0");

  // Without a charge: no dropping, the ad; closed early it grants nothing.
  sim().ScriptShows("reward-normal", {engine::platform::ShowOutcome::CloseEarly});
  // The script holds a single early close, so it covers this show; the next press gets the default
  // ending, which grants the reward and refills 0 to 3.
  activity->shitButton->Press();
  StepSeconds(2);
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_EQ(Prefs::SAVE_SHIT(), 0);
  activity->shitButton->Press();
  StepSeconds(2);
  EXPECT_EQ(Prefs::SAVE_SHIT(), 3);
  EXPECT_TRUE(activity->shitCountObject->activeSelf());
  EXPECT_FALSE(activity->shitCountAdsObject->activeSelf());
  EXPECT_EQ(activity->shitCountText->text, "3");
  EXPECT_EQ(messages.size(), 3u) << "the refill drops nothing";
}

}  // namespace
