/*
 * The brother's day is a loop: a weighted draw picks an activity, he walks to its anchor, and on
 * arrival a routine plays the pose, sound and props for a set time and draws again.
 * currentActivity carries the choice from the draw to the arrival and on to the clean-up. Pranks
 * replace the activity and use the same walk and arrival, except the alarm clock, whose routine
 * starts on the spot. What he hides, claims or locks is given back at the routine's end or, when
 * he is interrupted, by ResetAction.
 */
#include "game/family/brother.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/father.hpp"
#include "game/family/grandpa.hpp"
#include "game/family/prank_effects.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/house/swing_chair.hpp"
#include "game/props/house/television.hpp"
#include "game/props/pranks/clock.hpp"
#include "game/props/seats/piano.hpp"
#include "game/props/toys/football.hpp"
#include "game/props/toys/nintendo_switch.hpp"

namespace game {

LW_REGISTER_COMPONENT(Brother);

// The values follow the field order of FamilyVoices, so each place has its own use although four
// of them hold the same scream.
const FamilyVoices Brother::kVoices = {StringConst::SOUND_MAN_HIT,
                                       StringConst::SOUND_SON_SCREAM,
                                       StringConst::SOUND_SON_SCREAM,
                                       StringConst::SOUND_SON_SCREAM,
                                       StringConst::SOUND_MAN_STAND,
                                       StringConst::SOUND_SON_SCREAM,
                                       false,
                                       "brother_angry"};

namespace {
// These are the last three rows of the table in InitActivitySelector, so a new activity belongs
// above them.
constexpr size_t kLeftOutInTheFirstMission = 3;  // UsePhone, Working, Writing
constexpr int kFirstMission = 1;
constexpr double kAfterRelease = 0.2;  // s between the last pose and letting go of the desk, the bed, the piano
constexpr double kAfterBreakfast = 1;

// The activities that share studyPos and the notebook. RandomAction locks it for them, and the
// routine's end, OnHasNoPath or ResetAction unlocks it.
bool AtDesk(NPCActivity a) {
  return a == NPCActivity::UsePhone || a == NPCActivity::Working || a == NPCActivity::Writing;
}

// The prank states in which tears or the crying loop may be on, for ResetAction to switch off.
// BananaPeel counts because its routine goes on into IEShockThenCry.
bool CriesInPrank(NPCActivity a) {
  using A = NPCActivity;
  return a == A::Alarm || a == A::DoodleReaction || a == A::KickRockball || a == A::BurnTable || a == A::BananaPeel;
}

void PlayLoop(const char* sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, true);
}

void StopEveryLoop() {
  if (SoundManager* s = SoundManager::Instance()) s->StopLoopSoundFx();
}
}  // namespace

void Brother::Describe(engine::Fields<Brother>& f) {
  f("swingChairs", &Brother::swingChairs)("tears", &Brother::tears)("father", &Brother::father)(
      "sleepFX", &Brother::sleepFX)("football", &Brother::football)("footballRef", &Brother::footballRef)(
      "nintendoSwitch", &Brother::nintendoSwitch)("videoPlayer", &Brother::videoPlayer)("piano", &Brother::piano)(
      "grandpa", &Brother::grandpa);
}

// Makes these callable by name. OnReachTarget passes "IEBurnTable" and "IEPeel" to PrankAction as
// strings, so those names must stay the same in both places.
void Brother::RegisterMethods(engine::MethodBuilder<Brother>& m) {
  m.Method("MoveToWathFishing", &Brother::MoveToWathFishing)
      .Method("Reaction", &Brother::Reaction)
      .Method("SleepThenWakeUp", &Brother::SleepThenWakeUp)
      .Method("DoodleReact", &Brother::DoodleReact)
      .Method("KickRockBall", &Brother::KickRockBall)
      .Method("BurnTable", &Brother::BurnTable)
      .Method("SlipBananaPeel", &Brother::SlipBananaPeel)
      .Routine("IEIdle", &Brother::IEIdle)
      .Routine("IESleep", &Brother::IESleep)
      .Routine("IEPlayPiano", &Brother::IEPlayPiano)
      .Routine("IEBurnTable", &Brother::IEBurnTable)
      .Routine("IEPeel", &Brother::IEPeel);
}

// The base keeps the driver under its general type; the typed pointer is cached in
// _brotherAnimation. The helper returns a reference, so callers use the result without a null
// check.
BrotherAnimation* Brother::brotherAnimation() {
  return &family::CachedAs(_brotherAnimation, npcAnimation,
                           "Brother's animation driver is a BrotherAnimation set on the scene");
}

BrotherPosition* Brother::brotherPos() {
  return &family::CachedAs(_brotherPos, pos, "Brother's anchors are a BrotherPosition set on the scene");
}

void Brother::Start() {
  NPC::Start();
  family::FirstFrame(*this);
  // The animation decides when the ball leaves: it calls back during the kick, and KickFootball
  // then shows the ball that IEPlayFootball hid.
  brotherAnimation()->OnKickFootball = [this] { KickFootball(); };
  // Prepared well ahead of IEPlayGame, which calls Play without waiting for the video itself.
  if (engine::video::VideoPlayer* screen = videoPlayer.Get()) screen->Prepare();
  // Only a member still in Ready draws his first activity; one that already has an activity keeps
  // it and just gets his agent switched on.
  if (currentActivity == NPCActivity::Ready)
    RandomAction();
  else
    SetActiveAgent(true);
}

// The weights add up to 66, so a plain weighted pick gives Idle 15 in 66 (about 23%), each
// activity of weight 5 about 8% and the toilet about 1.5%. The order matters as well, because the
// reduced table leaves out rows by count.
void Brother::InitActivitySelector() {
  using A = NPCActivity;
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15},
                                         {A::Sleep, 5},
                                         {A::Eat, 5},
                                         {A::PlaySwing, 5},
                                         {A::Dance, 5},
                                         {A::PlayFootball, 5},
                                         {A::PlayGame, 5},
                                         {A::PlayPiano, 5},
                                         {A::HaveShit, 1},
                                         {A::UsePhone, 5},
                                         {A::Working, 5},
                                         {A::Writing, 5}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

// Built from the full table, so InitActivitySelector has to run first. Without the three desk rows
// the weights add up to 51, and Idle rises to 15 in 51, about 29%.
void Brother::InitActivitySelectorWithExcept() {
  nPCActivityPickUpWithExcept = ReducedTable(nPCActivityPickUp, kLeftOutInTheFirstMission);
  nPCActivitySelectorWithExcept = WeightedSelector(nPCActivityPickUpWithExcept);
}

void Brother::ToggleTivi(bool state, int channel) {
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::ToggleTivi, ToggleTVData{state, channel});
}

// True locks the notebook and false unlocks it. With no listener set the call does nothing.
void Brother::ReadBook(bool reading) {
  if (OnReadBookAction.get()) OnReadBookAction.get()(reading);
}

void Brother::StopVoice() { playerAudio->StopAudio(); }

// ---- The draw ----

void Brother::RandomAction() {
  NPC::RandomAction();
  BrotherPosition& p = *brotherPos();
  using A = NPCActivity;
  // The flag is true in mission 1, when the desk activities are left out. An activity without a
  // case here starts no walk.
  switch (family::Draw(*this, Prefs::SAVE_MAIN_QUEST_ID() == kFirstMission)) {
    case A::Idle: WalkToOneOf(p.listLookArroundPos, "listLookArroundPos"); break;
    case A::Sleep: WalkTo(p.sleepPos, "sleepPos"); break;
    case A::Eat: WalkTo(p.eatPos, "eatPos"); break;
    case A::PlaySwing: WalkTo(p.playSwingPos, "playSwingPos"); break;
    case A::Dance: WalkTo(p.dancePos, "dancePos"); break;
    case A::PlayFootball: WalkTo(p.footballPos, "footballPos"); break;
    case A::PlayGame: WalkTo(p.playGamePos, "playGamePos"); break;
    case A::PlayPiano: WalkTo(p.playPianoPos, "playPianoPos"); break;
    case A::HaveShit: WalkTo(p.shitPos, "shitPos"); break;
    case A::UsePhone:
    case A::Working:
    case A::Writing:
      // The notebook is locked before he sets off for his desk.
      ReadBook(true);
      WalkTo(p.studyPos, "studyPos");
      break;
    default: break;
  }
}

// The agent is switched on before the base is given the destination, because activities such as
// the swing leave it off.
void Brother::MoveTo(glm::vec3 position) {
  SetActiveAgent(true);
  NPC::MoveTo(position);
  brotherAnimation()->Move(true);
}

// A walk given up (no way to the anchor): he does something else, and a desk he never reached
// does not keep the notebook locked.
void Brother::OnHasNoPath() {
  if (AtDesk(currentActivity)) ReadBook(false);
  RandomAction();
}

// ---- Arrivals ----

void Brother::OnReachTarget() {
  NPC::OnReachTarget();
  using A = NPCActivity;
  // The rock-ball run goes straight into the kick, still running.
  if (currentActivity != A::KickRockball) brotherAnimation()->Move(false);
  BrotherPosition& p = *brotherPos();
  // Picks what to do from currentActivity, which was set before the walk. When a seat or device is
  // taken he draws again at once; otherwise he is usually snapped to the anchor first, so that the
  // pose lines up with the furniture.
  switch (currentActivity) {
    case A::Idle: StartRoutine(IEIdle()); break;
    case A::Sleep:
      Snap(p.sleepPos, "sleepPos");
      StartRoutine(IESleep());
      break;
    case A::Eat:
      Snap(p.eatPos, "eatPos");
      StartRoutine(IEEat());
      break;
    case A::PlaySwing:
      // The chair is remembered so that ReleaseFromSwing can give it up later. With none free he
      // is put at the anchor and draws something else.
      if (SwingChair* chair = family::SitOnFreeSwing(*this, swingChairs)) {
        currentSwingChair = engine::Ref<SwingChair>(chair);
        StartRoutine(IEPlaySwing());
      } else {
        Snap(p.playSwingPos, "playSwingPos");
        RandomAction();
      }
      break;
    case A::Dance:
      Snap(p.dancePos, "dancePos");
      StartRoutine(IEDance());
      // Switched on here and off at the end of IEDance or, if he is interrupted, in ResetAction.
      ToggleTivi(true, 1);
      break;
    case A::PlayFootball:
      Snap(p.footballPos, "footballPos");
      StartRoutine(IEPlayFootball());
      break;
    case A::PlayGame:
      // Checked on arrival rather than at the draw, since the console can be taken while he walks.
      if (NintendoSwitch* console = nintendoSwitch.Get(); console && console->InUse) {
        RandomAction();
      } else {
        Snap(p.playGamePos, "playGamePos");
        StartRoutine(IEPlayGame());
      }
      break;
    case A::PlayPiano:
      if (Piano* keys = piano.Get(); keys && keys->InUse) {
        RandomAction();
      } else {
        Snap(p.playPianoPos, "playPianoPos");
        StartRoutine(IEPlayPiano());
      }
      break;
    case A::UsePhone:
      Snap(p.studyPos, "studyPos");
      StartRoutine(IEUsePhone());
      break;
    case A::Working:
      Snap(p.studyPos, "studyPos");
      StartRoutine(IEWorking());
      break;
    case A::Writing:
      Snap(p.studyPos, "studyPos");
      StartRoutine(IEWriting());
      break;
    case A::HaveShit:
      // A false result means the arrival did not lead to using the toilet, so he draws something
      // else.
      if (!family::ArriveAtToilet(*this)) RandomAction();
      break;
    case A::Fishing:
      Snap(p.watchFishingPos, "watchFishingPos");
      // No routine starts here: he stands idle at the pond with the flag set until another call
      // moves him on.
      isAtTalkingPos = true;
      brotherAnimation()->ForceIdle();
      break;
    case A::ChasePlayer: family::ChaseArrival(*this); break;
    case A::DoodleReaction: StartRoutine(IEShockThenCry()); break;
    case A::KickRockball:
      Snap(p.footballPos, "footballPos");
      StartRoutine(IEKickRockball());
      break;
    // Index 1 is the end of the run, the same anchor EnterPrank sent him to; index 0 is where he
    // was put at the start.
    case A::BurnTable: PrankAction(family::AnchorAt(p.burnTablePos, 1, "burnTablePos"), "IEBurnTable"); break;
    case A::BananaPeel: PrankAction(family::AnchorAt(p.bananaPos, 1, "bananaPos"), "IEPeel"); break;
    default: break;
  }
}

// ---- Routines ----

engine::Routine Brother::IEIdle() {
  co_await engine::Seconds{kIdleSeconds};
  RandomAction();
}

engine::Routine Brother::IESleep() {
  // ResetAction reads this flag to stop the sleeping sound when the sleep is cut short.
  IsSleeping = true;
  playerAudio->PlayAudio(StringConst::SOUND_SON_SLEEP, true);
  if (engine::GameObject* fx = sleepFX.Get()) fx->SetActive(true);
  brotherAnimation()->Sleep();
  co_await engine::Seconds{kSleepSeconds};
  brotherAnimation()->Release();
  IsSleeping = false;
  StopVoice();
  if (engine::GameObject* fx = sleepFX.Get()) fx->SetActive(false);
  co_await engine::Seconds{kAfterRelease};
  RandomAction();
}

engine::Routine Brother::IEEat() {
  brotherAnimation()->HaveBreakfast();
  co_await engine::Seconds{kEatSeconds};
  brotherAnimation()->Release();
  co_await engine::Seconds{kAfterBreakfast};
  RandomAction();
}

engine::Routine Brother::IEPlaySwing() {
  brotherAnimation()->Swing();
  // Off while he sits, so that the agent does not hold him to the navigation mesh. It goes on
  // again before the next draw, which starts a walk.
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(false);
  co_await engine::Seconds{kSwingSeconds};
  brotherAnimation()->Release();
  if (currentSwingChair.Get()) brotherAnimation()->Release();
  ReleaseFromSwing();
  SetActiveAgent(true);
  RandomAction();
}

engine::Routine Brother::IEDance() {
  brotherAnimation()->Dance();
  co_await engine::Seconds{kDanceSeconds};
  ToggleTivi(false, 0);
  brotherAnimation()->Release();
  RandomAction();
}

engine::Routine Brother::IEPlayFootball() {
  // The real ball is hidden during the animation. footballHidden_ tells ResetAction to show it
  // again if the kick is cut short before KickFootball runs.
  if (Football* ball = football.Get()) {
    ball->gameObject().SetActive(false);
    footballHidden_ = true;
  }
  brotherAnimation()->Kick();
  PlayAudio(StringConst::SOUND_BALL_IMPACT);
  co_await engine::Seconds{kKickSeconds};
  RandomAction();
}

// Clearing the flag leaves ResetAction nothing to restore. The ball is moved to the foot before
// the force is applied, so it flies from there; without footballRef it starts from where it was
// hidden.
void Brother::KickFootball() {
  Football* ball = football.Get();
  if (!ball) return;
  ball->gameObject().SetActive(true);
  footballHidden_ = false;
  if (engine::Transform* foot = footballRef.Get()) {
    ball->transform().SetPosition(foot->position());
    ball->transform().SetRotation(foot->rotation());
  }
  ball->AddForce(transform());
}

engine::Routine Brother::IEPlayGame() {
  if (NintendoSwitch* console = nintendoSwitch.Get()) {
    console->gameObject().SetActive(false);
    // Records that he is the one who hid the console, which is how ResetAction knows to show it
    // again.
    consoleHidden_ = true;
  }
  engine::video::VideoPlayer* screen = videoPlayer.Get();
  LW_ASSERT(screen, "Brother's console game has its video player set on the scene");
  screen->Play();
  brotherAnimation()->PlayGame();
  co_await engine::Seconds{kGameSeconds};
  brotherAnimation()->Release();
  // Looked up again instead of using `screen`, because kGameSeconds have passed and the player may
  // be gone.
  if (engine::video::VideoPlayer* s = videoPlayer.Get()) s->Stop();
  if (NintendoSwitch* console = nintendoSwitch.Get()) console->gameObject().SetActive(true);
  consoleHidden_ = false;
  RandomAction();
}

engine::Routine Brother::IEPlayPiano() {
  // Claims the piano for the check made in OnReachTarget. If he is interrupted, ResetAction clears
  // it.
  if (Piano* keys = piano.Get()) keys->InUse = true;
  brotherAnimation()->PlayPiano();
  playerAudio->PlayAudio(StringConst::SOUND_PIANO, true);
  co_await engine::Seconds{kPianoSeconds};
  StopVoice();
  brotherAnimation()->Release();
  co_await engine::Seconds{kAfterRelease};
  // Freed only after the pause, so that the seat is not offered while he is still getting up.
  if (Piano* keys = piano.Get()) keys->InUse = false;
  RandomAction();
}

engine::Routine Brother::IEUsePhone() {
  // The reading pose, not the phone: the phone trigger is his toilet pose.
  brotherAnimation()->ReadBook();
  co_await engine::Seconds{kPhoneSeconds};
  brotherAnimation()->Release();
  co_await engine::Seconds{kAfterRelease};
  // Ends the lock taken at the draw, after he has let go of the desk; IEWorking and IEWriting end
  // the same way.
  ReadBook(false);
  RandomAction();
}

engine::Routine Brother::IEWorking() {
  playerAudio->PlayAudio(StringConst::SOUND_SON_READING, true);
  brotherAnimation()->ReadBook();
  co_await engine::Seconds{kReadSeconds};
  StopVoice();
  brotherAnimation()->Release();
  co_await engine::Seconds{kAfterRelease};
  ReadBook(false);
  RandomAction();
}

engine::Routine Brother::IEWriting() {
  brotherAnimation()->Write();
  playerAudio->PlayAudio(StringConst::SOUND_SON_WRITING, true);
  co_await engine::Seconds{kWriteSeconds};
  StopVoice();
  brotherAnimation()->Release();
  co_await engine::Seconds{kAfterRelease};
  ReadBook(false);
  RandomAction();
}

// Wraps the base's routine: the pose goes on before it, and awaiting it keeps the release and the
// next draw until it has finished.
engine::Routine Brother::IEHaveShit() {
  brotherAnimation()->UsePhone();
  co_await NPC::IEHaveShit();
  brotherAnimation()->Release();
  RandomAction();
}

// ---- Watching Grandpa fish ----

void Brother::MoveToWathFishing() {
  // Routines are stopped and the state is reset before Fishing is set, so that the reset still
  // finds the activity he is leaving in currentActivity.
  StopAllRoutines();
  ResetState();
  SetActiveAgent(false);
  SetActivity(NPCActivity::Fishing);
  WalkTo(brotherPos()->watchFishingPos, "watchFishingPos");
}

void Brother::Reaction(int reactionIndex) { brotherAnimation()->Reaction(reactionIndex); }

void Brother::ReleaseFromSwing() { family::LeaveSwing(*this, currentSwingChair); }

void Brother::SetActiveTears(bool active) {
  for (auto& tear : tears)
    if (engine::GameObject* t = tear.Get()) t->SetActive(active);
}

// ---- Clean-up ----

void Brother::ResetAction() {
  // The activity being left is still in currentActivity here.
  NPC::ResetAction();
  using A = NPCActivity;
  // Copied because IEResetState uses it at the end of the frame, when a new activity may already
  // be set.
  const A activity = currentActivity;
  switch (activity) {
    case A::PlaySwing: ReleaseFromSwing(); break;
    case A::Dance: ToggleTivi(false, 0); break;
    case A::PlayPiano:
      if (Piano* keys = piano.Get()) keys->InUse = false;
      StopVoice();
      break;
    case A::HaveShit:
      StopVoice();
      if (Toilet* t = toilet.Get()) t->InUse = false;
      break;
    default: break;
  }
  if (engine::GameObject* fx = sleepFX.Get()) fx->SetActive(false);
  // Sleeping, working and writing play looped sounds through his own audio, which StopVoice ends.
  // UsePhone is absent because its routine starts no sound.
  if (IsSleeping || activity == A::Working || activity == A::Writing) {
    IsSleeping = false;
    StopVoice();
  }
  // What the routines give back only at their normal end: the console and its game, the ball
  // hidden for a kick, the notebook locked from the draw of a desk activity.
  if (activity == A::PlayGame || consoleHidden_) {
    if (engine::video::VideoPlayer* screen = videoPlayer.Get()) screen->Stop();
    if (consoleHidden_)
      if (NintendoSwitch* console = nintendoSwitch.Get()) console->gameObject().SetActive(true);
    consoleHidden_ = false;
  }
  if (footballHidden_) {
    if (Football* ball = football.Get()) ball->gameObject().SetActive(true);
    footballHidden_ = false;
  }
  // Applies during the walk to the desk too, because the notebook is locked from the draw on.
  if (AtDesk(activity)) ReadBook(false);
  // A prank routine stopped before its end leaves neither his tears nor his crying behind.
  if (CriesInPrank(activity)) {
    SetActiveTears(false);
    // Names the crying sound, so that only that loop is meant; the prank routines stop loops
    // without naming one.
    if (SoundManager* s = SoundManager::Instance()) s->StopLoopSoundFx(StringConst::SOUND_SON_CRY);
  }
  StartRoutine(IEResetState(activity));
}

// Fishing is shared: when Brother leaves it and Grandpa is still fishing, Grandpa is put to idle
// and draws something else. Waiting for the end of the frame lets both leave in the same frame, in
// which case Grandpa is no longer fishing and is left alone.
engine::Routine Brother::IEResetState(NPCActivity activity) {
  co_await engine::EndOfFrame{};
  Grandpa* partner = grandpa.Get();
  if (activity == NPCActivity::Fishing && partner && partner->currentActivity == NPCActivity::Fishing) {
    partner->ForceIdle();
    partner->RandomAction();
  }
}

void Brother::ResetAnimation() {
  NPC::ResetAnimation();
  BrotherAnimation* anim = brotherAnimation();
  using A = NPCActivity;
  const int value = static_cast<int>(currentActivity);
  // This is a range over the enum's numbers, so reordering NPCActivity changes which poses are
  // released. Football is left out, just as IEPlayFootball ends without a release, and UsePhone is
  // named separately.
  if ((value >= static_cast<int>(A::Sleep) && value <= static_cast<int>(A::PlayPiano) &&
       currentActivity != A::PlayFootball) ||
      currentActivity == A::UsePhone)
    anim->Release();
  if (currentActivity == A::PlaySwing && currentSwingChair.Get()) anim->Release();
  // Fishing was entered with ForceIdle and no pose of its own, so the same call is used to leave
  // it.
  if (currentActivity == A::Fishing) anim->ForceIdle();
}

void Brother::UpdateBlink() {
  // The base's blinking is skipped in these two activities, which leaves his eyes as they are.
  if (currentActivity == NPCActivity::Sleep || currentActivity == NPCActivity::PlayPiano) return;
  NPC::UpdateBlink();
}

// ---- Prank entries ----

void Brother::EnterPrank(NPCActivity state, engine::Transform& start, engine::Transform& target) {
  // BeforePrank comes first because it has to clear up the old activity before SetActivity
  // replaces it. He is then put at the start and sent to the target, and OnReachTarget picks the
  // prank's routine by `state`, so a new prank state needs a case there.
  BeforePrank();
  SetPos(start, true);
  SetActivity(state);
  MoveTo(target.position());
}

// There is no walk: he is put straight into bed and the routine is started here, which is why
// OnReachTarget has no case for Alarm.
void Brother::SleepThenWakeUp() {
  BeforePrank();
  SetPos(family::AnchorOf(brotherPos()->sleepPos, "sleepPos"), false);
  SetActivity(NPCActivity::Alarm);
  playerAudio->PlayAudio(StringConst::SOUND_SON_SLEEP, true);
  if (engine::GameObject* fx = sleepFX.Get()) fx->SetActive(true);
  brotherAnimation()->Sleep();
  StartRoutine(IESleepThenWakeUp());
}

void Brother::DoodleReact() {
  BrotherPosition& p = *brotherPos();
  EnterPrank(NPCActivity::DoodleReaction, family::AnchorAt(p.doodleReactPos, 0, "doodleReactPos"),
             family::AnchorAt(p.doodleReactPos, 1, "doodleReactPos"));
}

// Ends at the same anchor as ordinary football, but the separate state leads the arrival to
// IEKickRockball and keeps him running into the kick.
void Brother::KickRockBall() {
  BrotherPosition& p = *brotherPos();
  EnterPrank(NPCActivity::KickRockball, family::AnchorOf(p.runToFootballPos, "runToFootballPos"),
             family::AnchorOf(p.footballPos, "footballPos"));
}

void Brother::BurnTable() {
  BrotherPosition& p = *brotherPos();
  EnterPrank(NPCActivity::BurnTable, family::AnchorAt(p.burnTablePos, 0, "burnTablePos"),
             family::AnchorAt(p.burnTablePos, 1, "burnTablePos"));
}

void Brother::SlipBananaPeel() {
  BrotherPosition& p = *brotherPos();
  EnterPrank(NPCActivity::BananaPeel, family::AnchorAt(p.bananaPos, 0, "bananaPos"),
             family::AnchorAt(p.bananaPos, 1, "bananaPos"));
}

// ---- Prank routines ----

engine::Routine Brother::IESleepThenWakeUp() {
  // The timeline is 2 s asleep, 2 s of ringing (he starts up 0.25 s into it) and 1.5 s of crying,
  // 5.5 s in all. The sleeping sound and effect were started by SleepThenWakeUp and are ended
  // here.
  co_await engine::Seconds{2};
  if (Clock* alarm = clock.Get()) alarm->Ring(true);
  engine::Log().info("prank {}: the alarm clock wakes him", name());
  co_await engine::Seconds{0.25};
  StopVoice();
  if (engine::GameObject* fx = sleepFX.Get()) fx->SetActive(false);
  family::PlayOneShot(StringConst::SOUND_SON_SURPRISED);
  brotherAnimation()->Action();
  co_await engine::Seconds{1.75};
  if (Clock* alarm = clock.Get()) alarm->Ring(false);
  PlayLoop(StringConst::SOUND_SON_CRY);
  SetActiveTears(true);
  brotherAnimation()->Cry(true);
  co_await engine::Seconds{1.5};
  StopEveryLoop();
  brotherAnimation()->Cry(false);
  SetActiveTears(false);
  // Starting the anger does not wait for it, so the prank is reported done while he is still
  // angry.
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

// Takes 3 s: one of shock, then two of crying with tears. IEPeel awaits it as its second half, so
// a change here alters both pranks.
engine::Routine Brother::IEShockThenCry() {
  engine::Log().info("prank {}: shocked, then crying", name());
  brotherAnimation()->Shock();
  family::PlayOneShot(StringConst::SOUND_SON_SURPRISED);
  co_await engine::Seconds{1};
  PlayLoop(StringConst::SOUND_SON_CRY);
  SetActiveTears(true);
  brotherAnimation()->Cry(true);
  co_await engine::Seconds{2};
  SetActiveTears(false);
  brotherAnimation()->Cry(false);
  StopEveryLoop();
  StartRoutine(IEAngry({}));
  InvokePrankDone();
}

engine::Routine Brother::IEKickRockball() {
  brotherAnimation()->KickRock();
  // The punch, the hit effect on his leg and the bone sound come together half a second into the
  // kick.
  co_await engine::Seconds{0.5};
  family::PlayOneShot(StringConst::SOUND_PUNCH[1]);
  engine::Log().info("prank {}: kicks the rock", name());
  Spawner::Take(&Spawner::hitEffectPool, family::BonePosition(*this, "RightUpperLeg"));
  family::PlayOneShot(StringConst::SOUND_BONE_BREAK);
  co_await engine::Seconds{0.5};
  // He cries without tears or the crying pose.
  PlayLoop(StringConst::SOUND_SON_CRY);
  co_await engine::Seconds{2};
  // The prank is reported done 3 s in, while the crying goes on for another 0.75 s. If he is
  // interrupted in that time, ResetAction stops the loop.
  InvokePrankDone();
  co_await engine::Seconds{0.75};
  StopEveryLoop();
}

// Has no fixed length: he cries until Father is no longer extinguishing, which is checked once a
// frame. The callback must come before that loop, because a Father not yet extinguishing would end
// the wait, and the crying, at once.
engine::Routine Brother::IEBurnTable() {
  engine::Log().info("prank {}: cries at his burning table", name());
  PlayLoop(StringConst::SOUND_SON_CRY);
  brotherAnimation()->Cry(true);
  SetActiveTears(true);
  // The table sends Father, who is extinguishing from that moment.
  if (OnMoveToBurnTablePos.get()) OnMoveToBurnTablePos.get()();
  while (family::StillExtinguishing(father.Get(), NPCActivity::BurnTable)) co_await engine::NextFrame{};
  brotherAnimation()->Cry(false);
  SetActiveTears(false);
  StopEveryLoop();
  InvokePrankDone();
}

// The slip takes 3.5 s, with the sound of the fall after the first second, and awaiting
// IEShockThenCry adds 3 s of shock and crying, 6.5 s in all.
engine::Routine Brother::IEPeel() {
  engine::Log().info("prank {}: slips on the banana peel", name());
  family::PlayOneShot(StringConst::SOUND_BANAN_SLIP);
  brotherAnimation()->Fall();
  co_await engine::Seconds{1};
  family::PlayOneShot(StringConst::SOUND_BANAN_FALL);
  co_await engine::Seconds{2.5};
  co_await IEShockThenCry();
  InvokePrankDone();
}

// ---- The base's end of an electric shock ----

void Brother::StopLaserHit() { NPC::StopLaserHit(); }

}  // namespace game
