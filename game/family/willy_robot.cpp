/*
 * Ties a battery level to movement: Update drains or fills the battery each frame and decides
 * whether the inherited walking step runs. CheckMove and HeadForDock choose a goal and hand it to
 * MoveTo; the walk ends in OnReachTarget or OnHasNoPath, which pause through IECheckMove before
 * the next choice unless the goal was the dock. Bus events keep listTarget current and can start
 * or redirect a walk. OnHand, _IsCharging and IsAfterDrop each hold the base step back, so a path
 * that sets one must also lead to its release.
 */
#include "game/family/willy_robot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/ui/markers/indicator.hpp"

namespace game {

LW_REGISTER_COMPONENT(WillyRobot);

namespace {

struct Level {
  float above;  // the row holds for levels above this
  int icon;
  glm::vec4 color;  // 8-bit channels / 255
  bool low;
};

constexpr glm::vec4 Rgba(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// Ordered from high to low because LevelOf takes the first row that fits. The bounds are
// exclusive: exactly 50 fails the 80 and 50 rows and gets icon 2 from the 20 row.
const Level kLevels[] = {
    {80.f, 0, Rgba(0, 255, 0), false},
    {50.f, 1, Rgba(180, 255, 0), false},
    {20.f, 2, Rgba(255, 235, 4), false},
    {5.f, 3, Rgba(255, 0, 0), false},
};
// Fallback for 5 and below, so its own bound is not compared. At exactly 5 the display already
// blinks, while the drive to the dock waits for a level below kLowLevel.
constexpr Level kEmpty{-1.f, 4, Rgba(255, 0, 0), true};
constexpr int kChargingIcon = 5;

const Level& LevelOf(float percent) {
  for (const Level& l : kLevels)
    if (percent > l.above) return l;
  return kEmpty;
}

void SetPrankIndicator(engine::Transform* target) {
  if (GameManager* gm = GameManager::Instance())
    if (Indicator* indicator = gm->PrankIndicator.Get()) indicator->SetTarget(target);
}

}  // namespace

void WillyRobot::Describe(engine::Fields<WillyRobot>& f) {
  f("animator", &WillyRobot::animator)("chargePos", &WillyRobot::chargePos)("pinImage", &WillyRobot::pinImage)(
      "pinSprites", &WillyRobot::pinSprites)("pinPercentText", &WillyRobot::pinPercentText)("pinAnimator",
                                                                                            &WillyRobot::pinAnimator);
  f.Required("chargePos", &WillyRobot::chargePos);
}

// ---- Battery and display ----

void WillyRobot::SetPinPercent(float value) {
  _pinPercent = value;
  const Level& level = LevelOf(value);
  if (engine::ui::Text* text = pinPercentText.Get()) {
    // Written into a buffer on the stack: the text is set every frame and mostly stays the same.
    char shown[16];
    // Truncated, not rounded: 99.7 shows as 99%, so 100% appears only when full, and 0.4 shows as
    // 0% while the robot still runs. The size passed is one short to leave room for the percent
    // sign, and the length comes from the end pointer because to_chars writes no terminator.
    char* end = std::to_chars(shown, shown + sizeof(shown) - 1, static_cast<int>(std::trunc(value))).ptr;
    *end++ = '%';
    text->SetText(std::string_view(shown, static_cast<size_t>(end - shown)));
    text->SetColor(level.color);
  }
  if (engine::ui::Image* image = pinImage.Get()) {
    image->SetColor(level.color);
    // While charging only the colour follows the level; the icon stays the one SetIsCharging put
    // there.
    if (!_IsCharging && level.icon < static_cast<int>(pinSprites.size())) image->sprite = pinSprites[level.icon];
  }
  if (engine::animation::Animator* a = pinAnimator.Get()) a->SetBool("Low", level.low);
}

// Switching charging off does not restore the level icon; the next SetPinPercent does that.
void WillyRobot::SetIsCharging(bool value) {
  if (value != _IsCharging)
    engine::Log().info("robot {}: {}", gameObject().name(), value ? "charging" : "not charging");
  _IsCharging = value;
  isActive = !value;
  if (value)
    if (engine::ui::Image* image = pinImage.Get(); image && kChargingIcon < static_cast<int>(pinSprites.size()))
      image->sprite = pinSprites[kChargingIcon];
}

// ---- Lifecycle ----

void WillyRobot::Start() {
  NPC::Start();
  SetPinPercent(_pinPercent);
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::SpawnRobotTarget, this, &WillyRobot::OnSpawnRobotTarget);
    bus->AddObserver(ObserverKey::DespawnRobotTarget, this, &WillyRobot::OnDespawnRobotTarget);
    // Remembers that registration took place, so OnDestroy unregisters only what Start registered.
    listening_ = true;
  }
  CheckMove();
}

void WillyRobot::OnDestroy() {
  if (!listening_) return;
  if (Observer* bus = Observer::Instance()) {
    bus->RemoveObserver(ObserverKey::SpawnRobotTarget, this, &WillyRobot::OnSpawnRobotTarget);
    bus->RemoveObserver(ObserverKey::DespawnRobotTarget, this, &WillyRobot::OnDespawnRobotTarget);
  }
  listening_ = false;
}

// At the working rate a drop from 100 to 5 takes about 158 s (95 / 0.6). The low rate then
// stretches the last 5 % to about 50 s, which is the time left to reach the dock.
void WillyRobot::Update() {
  const float dt = DeltaTime();
  if (_IsCharging) {
    if (_pinPercent < 100.f) {
      const float next = _pinPercent + dt * kChargeRate;
      if (next >= 100.f) {
        isActive = true;
        // Must come before SetPinPercent, which leaves the icon alone as long as charging is on.
        SetIsCharging(false);
        SetPinPercent(100.f);
        CheckMove();
      } else {
        SetPinPercent(next);
      }
    }
  } else if (isActive && _pinPercent > 0.f) {
    SetPinPercent(_pinPercent - dt * idleConsumptFactor);
    // In the player's hand the battery still drains, but stopping and heading for the dock are
    // left to Drop.
    if (!OnHand) {
      if (_pinPercent <= 0.f) {
        SetPinPercent(0.f);
        isActive = false;
        StopDead();
        engine::Log().info("robot {}: empty", gameObject().name());
      } else if (_pinPercent < kLowLevel) {
        idleConsumptFactor = kLowDrain;
        // Sent only once per trip; without the test the robot would restart its walk and voice
        // every frame.
        if (!HeadingForDock()) HeadForDock();
      }
    }
  }
  if (!OnHand && !_IsCharging && !IsAfterDrop) NPC::Update();
}

// ---- Choosing and driving ----

void WillyRobot::CheckMove() {
  if (_pinPercent <= 0.f) return;
  if (engine::nav::NavMeshAgent* a = agent()) {
    // Catch turns the agent off and the robot may have been carried since, so the agent is put
    // back at the present position before it gets a destination.
    a->SetEnabled(true);
    a->Warp(transform().position());
  }
  idleConsumptFactor = kWorkingDrain;
  if (listTarget.empty()) {
    // An empty target marks plain wandering, which lets OnSpawnRobotTarget break it off as soon as
    // a mess appears.
    currentTarget = {};
    MoveTo(GetRandomPos(kWanderRadius));
  } else {
    currentTarget = listTarget[random().Range(0, static_cast<int>(listTarget.size()))];
    // A listed mess may no longer exist; the robot then wanders instead.
    if (engine::Transform* t = currentTarget.Get())
      MoveTo(t->position());
    else
      MoveTo(GetRandomPos(kWanderRadius));
  }
  isActive = true;
}

void WillyRobot::MoveTo(glm::vec3 position) {
  PlayVoice(random().Range(0, 2));
  SetMoving(true);
  NPC::MoveTo(position);
}

void WillyRobot::OnReachTarget() {
  NPC::OnReachTarget();
  PlayVoice(4);
  SetMoving(false);
  if (HeadingForDock()) {
    SetPos(*chargePos.Get(), true);
    SetIsCharging(true);
    return;
  }
  StartRoutine(IECheckMove(random().Range(0.f, kMaxPause)));
}

// A walk the navigation gives up on ends like an arrival at a mess: a pause, then a new choice.
// Heading for the dock, the next frame's low-battery rule sends it there again.
void WillyRobot::OnHasNoPath() {
  SetMoving(false);
  if (HeadingForDock()) {
    // Forgetting the dock makes HeadingForDock false, which is what lets Update send the robot
    // again.
    currentTarget = {};
    return;
  }
  StartRoutine(IECheckMove(random().Range(0.f, kMaxPause)));
}

engine::Routine WillyRobot::IECheckMove(float time) {
  IsAfterDrop = true;
  // However the routine ends (finished, stopped by a reaction or a pick-up, the object hidden),
  // the base per-frame step comes back.
  struct ClearAfterDrop {
    // A Ref and not a plain pointer, since the robot itself may be gone when the routine is
    // destroyed.
    engine::Ref<WillyRobot> self;
    ~ClearAfterDrop() {
      if (WillyRobot* r = self.Get()) r->IsAfterDrop = false;
    }
  } clear{engine::Ref<WillyRobot>(this)};
  co_await engine::Until([this] { return !dropChecking; });
  co_await engine::Seconds{time};
  // The robot may have been docked during the wait; it then stays there, and Update calls
  // CheckMove once it is full.
  if (!_IsCharging) {
    if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(true);
    SetActiveAgent(true);
    // The body goes back to kinematic so that physics does not push it while the agent drives.
    SetKinematic(true);
    CheckMove();
  }
}

void WillyRobot::HeadForDock() {
  currentTarget = chargePos;
  MoveTo(chargePos.Get()->position());
}

// The first test keeps an empty target from matching an empty dock reference.
bool WillyRobot::HeadingForDock() const { return currentTarget && currentTarget == chargePos; }

// ---- Messes ----

void WillyRobot::OnSpawnRobotTarget(engine::Transform* target) {
  // Recorded even while held or charging, so a later CheckMove can choose it. A robot already on
  // its way to a target keeps that target.
  listTarget.emplace_back(target);
  if (OnHand || _IsCharging) return;
  PlayVoice(5);
  if (!currentTarget) CheckMove();
}

void WillyRobot::OnDespawnRobotTarget(engine::Transform* target) {
  const engine::Ref<engine::Transform> gone(target);
  // Erased before CheckMove runs, so the vanished mess cannot be chosen again. Only the first
  // match goes: a mess announced twice needs two removals.
  if (auto it = std::find(listTarget.begin(), listTarget.end(), gone); it != listTarget.end()) listTarget.erase(it);
  if (OnHand || _IsCharging) return;
  if (currentTarget == gone) CheckMove();
}

// ---- Carried and docked ----

void WillyRobot::Catch() {
  PlayVoice(2);
  NPC::Catch();
  idleConsumptFactor = kLowDrain;
  SetMoving(false);
  SetActiveAgent(false);
  // Cleared directly, without SetIsCharging, because isActive is set just below; the level icon
  // returns with the next drain step in Update.
  _IsCharging = false;
  isActive = true;
  if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(false);
  SetPrankIndicator(chargePos.Get());
}

// The level decides what follows the release: at 0 the robot stays put, at 3 it sets off for the
// dock at once, at 40 it waits for the landing and one more second before choosing.
void WillyRobot::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  PlayVoice(3);
  isActive = true;
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  if (_pinPercent <= 0.f) {
    // The last drain step in the hand can end slightly below zero; this brings the level back to
    // 0.
    SetPinPercent(0.f);
    StopDead();
  } else if (_pinPercent < kLowLevel) {
    currentTarget = chargePos;
    if (engine::nav::NavMeshAgent* a = agent()) a->SetEnabled(true);
    SetActiveAgent(true);
    MoveTo(chargePos.Get()->position());
  } else {
    idleConsumptFactor = kWorkingDrain;
    StartRoutine(IECheckMove(1.f));
  }
  SetPrankIndicator(nullptr);
}

void WillyRobot::Charge() {
  SetIsCharging(true);
  SetPrankIndicator(nullptr);
}

// ---- The electric beam ----

// The beam reaches the robot with no test at all: it stops where it is under the lightning, with
// no damage, and chooses again 3 s after the beam leaves.
void WillyRobot::StartLaserHit() {
  // Also ends a waiting IECheckMove, whose guard then clears IsAfterDrop.
  StopAllRoutines();
  ResetBool();
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
}

engine::Routine WillyRobot::IEStopLaserHit() {
  co_await engine::Seconds{3.0};
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  CheckMove();
}

// ---- Small helpers ----

void WillyRobot::PlayVoice(int index) { PlayAudio(StringConst::SOUND_ROBOT[index]); }

void WillyRobot::SetMoving(bool moving) {
  if (engine::animation::Animator* a = animator.Get()) a->SetBool("IsMoving", moving);
}

void WillyRobot::StopDead() {
  SetMoving(false);
  isMoving = false;
  SetActiveAgent(false);
}

}  // namespace game
