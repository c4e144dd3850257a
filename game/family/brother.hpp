#pragma once
// Brother, the son: the family routine with his own anchors (looking around, his bed, breakfast,
// the garden swing, dancing before the television, his football, the handheld console with its
// game on screen, the piano, the toilet and three activities at his study desk), watching Grandpa
// fish, and the five pranks that end on him (the alarm clock, the doodle in his notebook, the rock
// ball, his burning table, a banana peel).
#include <functional>
#include <vector>

#include "engine/video/video_player.hpp"
#include "game/characters/animation/brother_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class Clock;
class Football;
class NintendoSwitch;
class Piano;
class SwingChair;

class Father;
class Grandpa;

class Brother : public FamilyMember {
  LW_COMPONENT(Brother, FamilyMember)

 public:
  static constexpr double kIdleSeconds = 4;
  static constexpr double kSleepSeconds = 30;
  static constexpr double kEatSeconds = 10;
  static constexpr double kSwingSeconds = 10;
  static constexpr double kDanceSeconds = 15;
  static constexpr double kKickSeconds = 3;
  static constexpr double kGameSeconds = 10;
  static constexpr double kPianoSeconds = 15;
  static constexpr double kPhoneSeconds = 20;
  static constexpr double kReadSeconds = 15;
  static constexpr double kWriteSeconds = 10;

  engine::Ref<BrotherAnimation> _brotherAnimation;                // cache behind brotherAnimation()
  std::vector<engine::Ref<SwingChair>> swingChairs;               // scene: tried in order
  std::vector<engine::Ref<engine::GameObject>> tears;             // scene: shown and hidden together
  engine::Ref<SwingChair> currentSwingChair;                      // the chair he sits on
  bool IsSleeping = false;                                        // his sleep routine runs
  engine::Ref<Father> father;                                     // scene: the burning table's firefighter
  engine::Ref<engine::GameObject> sleepFX;                        // scene: shown while he sleeps
  engine::Ref<Football> football;                                 // scene: his ball
  engine::Ref<engine::Transform> footballRef;                     // scene: his foot, where the kicked ball appears
  engine::Ref<NintendoSwitch> nintendoSwitch;                     // scene: the console the player can also take
  engine::Ref<engine::video::VideoPlayer> videoPlayer;            // scene: the console game's screen
  engine::Ref<Piano> piano;                                       // scene
  engine::NotCopied<std::function<void(bool)>> OnReadBookAction;  // set by the notebook: true while at his desk
  engine::Ref<Grandpa> grandpa;                                   // scene: his fishing partner
  engine::NotCopied<Action> OnMoveToBurnTablePos;                 // set by the burning table
  engine::Ref<Clock> clock;                                       // set by the alarm clock before its prank
  engine::Ref<BrotherPosition> _brotherPos;                       // cache behind brotherPos()

  static const FamilyVoices kVoices;
  const FamilyVoices& Voices() const override { return kVoices; }

  static void Describe(engine::Fields<Brother>& f);
  static void RegisterMethods(engine::MethodBuilder<Brother>& m);

  BrotherAnimation* brotherAnimation();
  BrotherPosition* brotherPos();

  void Start() override;
  void InitActivitySelector() override;
  void InitActivitySelectorWithExcept() override;
  void RandomAction() override;
  void UpdateBlink() override;
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHaveShit() override;
  // The laser's end is not held off by an attack.
  void StopLaserHit() override;
  void ResetAction() override;
  void ResetAnimation() override;

  // The kick animation's event: the ball shows at his foot and flies away from him.
  void KickFootball();
  // Grandpa starts fishing: Brother comes to watch.
  void MoveToWathFishing();
  // Grandpa's cast (2), catch (3) or miss (1).
  void Reaction(int reactionIndex);
  void ReleaseFromSwing();
  void SetActiveTears(bool active);

  // Prank entries, by the props that start them.
  void SleepThenWakeUp();
  void DoodleReact();
  void KickRockBall();
  void BurnTable();
  void SlipBananaPeel();

  engine::Routine IEIdle();
  engine::Routine IESleep();
  engine::Routine IEEat();
  engine::Routine IEPlaySwing();
  engine::Routine IEDance();
  engine::Routine IEPlayFootball();
  engine::Routine IEPlayGame();
  engine::Routine IEPlayPiano();
  engine::Routine IEUsePhone();
  engine::Routine IEWorking();
  engine::Routine IEWriting();
  engine::Routine IEResetState(NPCActivity activity);

  engine::Routine IESleepThenWakeUp();
  engine::Routine IEShockThenCry();
  engine::Routine IEKickRockball();
  engine::Routine IEBurnTable();
  engine::Routine IEPeel();

 private:
  void ToggleTivi(bool state, int channel);
  void ReadBook(bool reading);
  void StopVoice();
  // A prank entry of the family shape: placed at the start, walking to the target.
  void EnterPrank(NPCActivity state, engine::Transform& start, engine::Transform& target);
  bool consoleHidden_ = false;   // he hid the console for his game
  bool footballHidden_ = false;  // he hid the ball for his kick
};

}  // namespace game
