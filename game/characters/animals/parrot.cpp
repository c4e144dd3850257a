/*
 * Gives the bird its voice, its idle loops and a scripted flight. The flight is a chain of tweens:
 * AttackGranny moves the bird to the attack point, each completion calls MoveAttackGranny for the
 * next swoop, and ReTurnBackPlace cuts the chain, flies home and starts idling again.
 * IsIdleActionBird selects which idle loop runs and also turns Use off for that bird. Tween
 * callbacks look the bird up through a Ref, so one that outlives it does nothing.
 */
#include "game/characters/animals/parrot.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(ParrotAnimationEvent);
LW_REGISTER_COMPONENT(Parrot);

namespace {
constexpr float kSameSpot = 0.00001f;  // m: closer than this the bird does not turn
}

// ---- Voice ----

void ParrotAnimationEvent::Describe(engine::Fields<ParrotAnimationEvent>& f) {
  f("playerAudio", &ParrotAnimationEvent::playerAudio);
}

void ParrotAnimationEvent::RegisterMethods(engine::MethodBuilder<ParrotAnimationEvent>& m) {
  m.Method("PlayIdleAudio", &ParrotAnimationEvent::PlayIdleAudio)
      .Method("PlayMessageAudio", &ParrotAnimationEvent::PlayMessageAudio);
}

void ParrotAnimationEvent::PlayIdleAudio() {
  const auto& calls = StringConst::SOUND_PARROT;
  // The upper end is left out, so the pick is a valid index into the list of calls.
  const int i = gameObject().world().random().Range(0, static_cast<int>(calls.size()));
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(calls[static_cast<size_t>(i)]);
}

void ParrotAnimationEvent::PlayMessageAudio() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_PARROT_WELCOME);
}

// ---- The bird ----

void Parrot::Describe(engine::Fields<Parrot>& f) {
  f("parrotAnimator", &Parrot::parrotAnimator)("parrotAnimationEvent", &Parrot::parrotAnimationEvent)(
      "attackGrannyPos", &Parrot::attackGrannyPos)("IsIdleActionBird", &Parrot::IsIdleActionBird)(
      "flyBackTf", &Parrot::flyBackTf)("backPosRange", &Parrot::backPosRange);
}

void Parrot::RegisterMethods(engine::MethodBuilder<Parrot>& m) {
  m.Method("Release", &Parrot::Release)
      .Method("AttackGranny", &Parrot::AttackGranny)
      .Method("ReTurnBackPlace", &Parrot::ReTurnBackPlace)
      .Routine("IEIdleAction", &Parrot::IEIdleAction)
      .Routine("IEIdleAction2", &Parrot::IEIdleAction2);
}

void Parrot::Start() {
  InteractableObject::Start();
  Idling();
  // Home for ReTurnBackPlace, taken before any flight has moved the bird.
  defaultPos = transform().position();
}

void Parrot::Idling() {
  if (IsIdleActionBird)
    IdleAction();
  else
    IdleAction2();
}

void Parrot::IdleAction() {
  // Idling runs again after a flight home; ending the old loop first keeps two from setting
  // triggers side by side.
  StopRoutine(corIdleAction);
  corIdleAction = StartRoutine(IEIdleAction());
}

void Parrot::IdleAction2() {
  StopRoutine(corIdleAction2);
  corIdleAction2 = StartRoutine(IEIdleAction2());
}

engine::Routine Parrot::IEIdleAction() {
  while (true) {
    if (auto* a = Anim()) {
      // Draws 0 to 4, since the upper end is left out.
      a->SetInteger("IdleActionID", gameObject().world().random().Range(0, 5));
      a->SetTrigger("IdleAction");
    }
    co_await engine::Seconds{kIdleActionSeconds};
  }
}

engine::Routine Parrot::IEIdleAction2() {
  while (true) {
    if (auto* a = Anim()) a->SetTrigger("Wave");
    co_await engine::Seconds{gameObject().world().random().Range(3.f, 6.f)};
  }
}

void Parrot::Use() {
  if (IsIdleActionBird) return;
  InUse = true;
  StartRoutine(IEUse());
  InteractableObject::Use();
}

// InUse stays set for kTalkSeconds and is cleared here, because no other step of the bird's code
// ends a talk.
engine::Routine Parrot::IEUse() {
  if (ParrotAnimationEvent* events = parrotAnimationEvent.Get())
    if (PlayerAudio* voice = events->playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_BIRD_TREE_FREE);
  if (auto* a = Anim()) a->SetTrigger("Talk");
  co_await engine::Seconds{kTalkSeconds};
  InUse = false;
}

void Parrot::Release() {
  StopRoutine(corIdleAction);
  if (ReleaseAction.get()) ReleaseAction.get()();
}

void Parrot::SetFlying(bool flying) {
  flying_ = flying;
  if (auto* a = Anim()) a->SetBool("IsFlying", flying);
}

// Turns the bird about the vertical axis only, so a steep flight does not tilt it. Heading along
// +X gives a yaw of 90 degrees and along -Z 180; straight up or down gives 0.
void Parrot::TurnAlong(glm::vec3 from, glm::vec3 to) {
  glm::vec3 d = to - from;
  // Normalizing a zero-length vector would give NaN and spoil the angle, so a tiny distance
  // becomes zero.
  d = glm::length(d) < kSameSpot ? glm::vec3(0.f) : glm::normalize(d);
  // The signed angle about world up from world forward (+Z) to the direction, on the ground plane.
  const float yaw = (d.x == 0.f && d.z == 0.f) ? 0.f : glm::degrees(std::atan2(d.x, d.z));
  engine::tween::Rotate(transform(), {0.f, yaw, 0.f}, kTurnSeconds, engine::tween::RotateMode::Fast);
}

void Parrot::AttackGranny() {
  StopRoutine(corIdleAction);
  SetFlying(true);
  engine::Transform* target = attackGrannyPos.Get();
  if (!target) {
    engine::Log().warn("{}: no attack point set", gameObject().name());
    return;
  }
  TurnAlong(transform().position(), target->position());
  engine::Ref<Parrot> self(this);
  engine::tween::Move(transform(), target->position(), kFlightSeconds).OnComplete([self] {
    if (Parrot* p = self.Get()) p->MoveAttackGranny();
  });
  // The count starts over, so a later attack gets its full number of swoops.
  countAttackTime = 0;
}

void Parrot::MoveAttackGranny() {
  ++countAttackTime;
  // With kSwoops at 3, calls 1 to 3 swoop and the fourth returns, leaving the bird at the attack
  // point until ReTurnBackPlace.
  if (countAttackTime > kSwoops) return;
  engine::Transform* target = attackGrannyPos.Get();
  if (!target) return;
  engine::Random& random = gameObject().world().random();
  const glm::vec3 at = target->position();
  // The offset goes toward -X and -Z and upward, never below the point: a backPosRange of 1 could
  // give (-0.4, 0.7, -0.2).
  const glm::vec3 swoop = at + glm::vec3(random.Range(-backPosRange, 0.f), random.Range(0.f, backPosRange),
                                         random.Range(-backPosRange, 0.f));
  engine::Ref<Parrot> self(this);
  // The point is captured by value, so both halves of a swoop use the same one even if the target
  // moves.
  engine::tween::Move(transform(), swoop, kSwoopHalfSeconds).OnComplete([self, at] {
    Parrot* p = self.Get();
    if (!p) return;
    engine::tween::Move(p->transform(), at, kSwoopHalfSeconds).OnComplete([self] {
      if (Parrot* q = self.Get()) q->MoveAttackGranny();
    });
  });
}

void Parrot::ReTurnBackPlace() {
  // A swoop still running would pull against the flight home.
  engine::tween::Kill(transform());
  // The turn is measured from the attack point when there is one, so a bird caught in mid-swoop
  // gets the same heading home.
  const glm::vec3 from = attackGrannyPos.Get() ? attackGrannyPos.Get()->position() : transform().position();
  TurnAlong(from, defaultPos);
  engine::Ref<Parrot> self(this);
  engine::tween::Move(transform(), defaultPos, kFlightSeconds).OnComplete([self] {
    Parrot* p = self.Get();
    if (!p) return;
    p->SetFlying(false);
    p->Idling();
  });
}

}  // namespace game
