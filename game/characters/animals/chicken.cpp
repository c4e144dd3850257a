/*
 * Keeps an animal moving in a loop: MoveTo starts a walk, OnReachTarget or OnHasNoPath starts
 * IEFreeMoving, and that waits, draws an activity and calls MoveTo again. IsIdle steers the loop:
 * while it is false, a finished or failed walk starts no new step, so a fleeing animal stays where
 * it stopped until StopRun. The reaction routines break into the loop and end in Wander, directly
 * or through the routine they start. corFreeMoving keeps the latest step so that RunTo can cancel
 * it.
 */
#include "game/characters/animals/chicken.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Chicken);

namespace {
constexpr float kRunSpeed = 4.f;         // m/s out of the pen
constexpr float kWalkSpeed = 1.f;        // m/s at home
constexpr float kRunAboutFactor = 0.5f;  // a burning or stung animal's steps are this many run speeds long
constexpr int kRunAboutSteps = 3;
constexpr float kFreezeSeconds = 0.5f;
}  // namespace

void Chicken::Describe(engine::Fields<Chicken>& f) {
  f("animator", &Chicken::animator)("IsIdle", &Chicken::IsIdle)("randomPosRange", &Chicken::randomPosRange);
}

void Chicken::RegisterMethods(engine::MethodBuilder<Chicken>& m) { m.Routine("IEFreeMoving", &Chicken::IEFreeMoving); }

void Chicken::SetAnimBool(const char* name, bool value) {
  if (engine::animation::Animator* a = animator.Get()) a->SetBool(name, value);
}

void Chicken::Start() {
  // Kept here because RunTo overwrites the agent's type with 0 and StopRun has to put it back.
  if (engine::nav::NavMeshAgent* a = agent()) DefaultAgentType = a->agentTypeID;
  defaultWorldPos = transform().position();
  NPC::Start();
  // The weights add up to 1000, so HaveShit comes up in about 3 of 1000 picks.
  nPCActivityPickUp = MakeActivityTable({{NPCActivity::Idle, 997}, {NPCActivity::HaveShit, 3}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
  MoveTo(GetRandomPos(randomPosRange));
}

void Chicken::MoveTo(glm::vec3 position) {
  // The clip follows IsIdle, so a caller that changes the mode must set it before moving, as RunTo
  // and StopRun do.
  SetAnimBool(IsIdle ? "Walk" : "Run", true);
  NPC::MoveTo(position);
}

void Chicken::OnReachTarget() {
  NPC::OnReachTarget();
  SetAnimBool("Walk", false);
  SetAnimBool("Run", false);
  if (IsIdle) corFreeMoving = StartRoutine(IEFreeMoving());
}

void Chicken::OnHasNoPath() {
  if (IsIdle) Wander();
}

void Chicken::Wander() { corFreeMoving = StartRoutine(IEFreeMoving()); }

engine::Routine Chicken::IEFreeMoving() {
  // The whole-number range leaves out its upper end, so this waits 0, 1 or 2 seconds; with the
  // second wait, up to about 6 seconds pass between two walks.
  co_await engine::Seconds{static_cast<double>(random().Range(0, 3))};
  IdleAction();
  co_await engine::Seconds{random().Range(0.f, 4.f)};
  MoveTo(GetRandomPos(randomPosRange));
}

void Chicken::IdleAction() {
  PlayAudio(StringConst::SOUND_PIG_IDLE);
  SetAnimBool("Walk", false);
  const NPCActivityPickUp* row = nPCActivitySelector.Draw(random());
  if (!row) return;
  // The pick is stored quietly: a pen animal picks every few seconds.
  if (row->activity != currentActivity) SetActivity(row->activity);
  if (row->activity == NPCActivity::HaveShit) DoShit();
}

void Chicken::DoShit() {
  if (engine::Transform* at = shitSpawnPos.Get()) Spawner::Take(&Spawner::shitPool, at->position(), at->rotation());
}

void Chicken::RunTo(glm::vec3 targetPos) {
  if (engine::nav::NavMeshAgent* a = agent()) a->agentTypeID = 0;
  // Cleared before MoveTo, so that the run clip is chosen and arrival starts no wander step.
  IsIdle = false;
  SetSpeed(kRunSpeed);
  // A step still waiting would otherwise call MoveTo later and replace the run target with a
  // random one.
  StopRoutine(corFreeMoving);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PIG_ESCAPE);
  MoveTo(targetPos);
}

void Chicken::StopRun() {
  SetSpeed(kWalkSpeed);
  IsIdle = true;
  // The agent is off while the transform jumps home, then warped to the same point, so both agree
  // before the next walk.
  SetActiveAgent(false);
  isMoving = false;
  transform().SetPosition(defaultWorldPos);
  if (engine::nav::NavMeshAgent* a = agent()) {
    a->Warp(defaultWorldPos);
    a->agentTypeID = DefaultAgentType;
  }
  MoveTo(GetRandomPos(randomPosRange));
}

// ---- Its own reactions ----

void Chicken::Hit(int, bool& receiveDame, bool) { receiveDame = false; }

// Reached only by a shotgun volley: pellets are blows like any bullet and cost a pen animal
// nothing; it goes back to wandering where it stands.
engine::Routine Chicken::IEHit(int) {
  Wander();
  co_return;
}

void Chicken::StartLaserHit() {
  playerAudio->PlayAudio(StringConst::SOUND_PIG_ESCAPE, true);
  // This ends the wander step along with the animal's other routines, so IEStopLaserHit has to
  // start the loop again.
  StopAllRoutines();
  ResetBool();
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
}

engine::Routine Chicken::IEStopLaserHit() {
  co_await engine::Seconds{3};
  playerAudio->StopAudio();
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  Wander();
}

// Shared by fire and bees, which differ only in the effect object: it shows for three one-second
// dashes, then a quarter second of standing follows, 3.25 seconds in all before wandering.
engine::Routine Chicken::RunAbout(engine::Ref<engine::GameObject> effect) {
  SetActiveAgent(false);
  if (engine::GameObject* e = effect.Get()) e->SetActive(true);
  SetSpeed(runSpeed);
  SetAnimBool("Run", true);
  PlayAudio(StringConst::SOUND_PIG_ESCAPE);
  for (int i = 0; i < kRunAboutSteps; ++i) {
    // The base version is called because the override would pick the walk clip while IsIdle is
    // true. With a runSpeed of 4, each target lies 2 m away.
    NPC::MoveTo(GetRandomPosWithDistanceExaclyEqual(runSpeed * kRunAboutFactor));
    co_await engine::Seconds{1};
  }
  ResetSpeed();
  if (engine::GameObject* e = effect.Get()) e->SetActive(false);
  SetAnimBool("Run", false);
  co_await engine::Seconds{0.25};
  Wander();
}

engine::Routine Chicken::IEBeFired() { return RunAbout(fireObject); }
engine::Routine Chicken::IEBeeHitted() { return RunAbout(beeObject); }

// The sounds fall at 0, 1 and 4.5 seconds, and the thaw starts at 8.
engine::Routine Chicken::IEHitBySnowball() {
  PlayAudio(StringConst::SOUND_ICED);
  Freeze(true);
  co_await engine::Seconds{1};
  PlayAudio(StringConst::SOUND_ICE_CRACKING);
  co_await engine::Seconds{3.5};
  PlayAudio(StringConst::SOUND_ICE_CRACKING);
  co_await engine::Seconds{3.5};
  Freeze(false);
  ResetAnimation();
  Wander();
}

// Runs one value x over half a second, from 0 to 1 when freezing and back to 0 when thawing.
// isFullyFreeze drops at once either way and is set only when a freeze has run to its end.
void Chicken::Freeze(bool isFreeze) {
  isFullyFreeze = false;
  engine::Ref<Chicken> self(this);
  // At x = 0.25 the animator runs at 0.75 and _AddTexLevel is 0.125. The movement factor follows x
  // only while freezing; a thaw leaves it alone until completion sets it to 1.
  auto apply = [self, isFreeze](float x) {
    Chicken* c = self.Get();
    if (!c) return;
    if (isFreeze) c->SetSpeedFactor(SpeedEffect::Freeze, 1.f - x);
    if (engine::animation::Animator* a = c->animator.Get()) a->speed = 1.f - x;
    for (engine::render::MeshRenderer* r : c->gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true))
      for (auto& material : r->materials()) {
        if (!material) continue;
        material->SetFloat("_Shininess", x);
        material->SetFloat("_AddTexLevel", x * 0.5f);
      }
  };
  // The tween calls both lambdas after this method has returned, so they share a value on the
  // heap.
  auto value = std::make_shared<float>(isFreeze ? 0.f : 1.f);
  engine::tween::To([value] { return *value; },
                    [value, apply](float x) {
                      *value = x;
                      apply(x);
                    },
                    isFreeze ? 1.f : 0.f, kFreezeSeconds)
      .SetEase(engine::tween::Ease::Linear)
      .SetTarget(this)
      .OnComplete([self, isFreeze] {
        Chicken* c = self.Get();
        if (!c) return;
        if (isFreeze) {
          c->isFullyFreeze = true;
        } else {
          c->SetSpeedFactor(SpeedEffect::Freeze, 1.f);
          c->isFreezing = false;
        }
        // A frozen animal's animator is switched off here and comes back only when a thaw
        // completes.
        if (engine::animation::Animator* a = c->animator.Get()) a->SetEnabled(!isFreeze);
      });
}

engine::Routine Chicken::IEDiscoDance() {
  playerAudio->PlayAudio(StringConst::SOUND_DISCO, true);
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(true);
  co_await engine::Seconds{5};
  playerAudio->StopAudio();
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(false);
  Wander();
}

void Chicken::HitByBubble(int dame) { NPC::HitByBubble(dame); }

engine::Routine Chicken::IEFallingBubble() {
  if (engine::GameObject* bubble = bubbleObject.Get()) bubble->SetActive(true);
  // Taken before the rise, because IEReleaseFromBubble lowers the animal to this height.
  yBeforeBubble = transform().position().y;
  engine::tween::MoveY(transform(), yBeforeBubble + kBubbleRise, 0.2f).SetEase(engine::tween::Ease::OutSine);
  playerAudio->PlayAudio(StringConst::SOUND_WATER_BUBBLE, true);
  co_await engine::Seconds{4.5};
  SetActivity(NPCActivity::BeHitted);
  StartRoutine(IEReleaseFromBubble());
}

engine::Routine Chicken::IEReleaseFromBubble() {
  engine::GameObject* bubble = bubbleObject.Get();
  // A bubble that is already hidden gives no burst, but the landing below still runs.
  if (bubble && bubble->activeSelf()) Spawner::Take(&Spawner::bubbleExplosionPool, bubble->transform().position());
  playerAudio->StopAudio();
  if (bubble) bubble->SetActive(false);
  engine::tween::MoveY(transform(), yBeforeBubble, 0.2f).SetEase(engine::tween::Ease::InSine);
  // The drop takes 0.2 seconds; the thud follows 0.4 and wandering 0.5 seconds after the release.
  co_await engine::Seconds{0.4};
  PlayAudio(StringConst::SOUND_GROUND_IMPACT);
  co_await engine::Seconds{0.1};
  Wander();
}

void Chicken::OnFallingFloat(const engine::Collision& collision) { NPC::OnFallingFloat(collision); }

// The end of a knock-out: the animal comes back whole and wanders again. (Coming back with no
// health would leave it blocked to every reaction for good.)
void Chicken::DoRespawn(bool) {
  SetHpPercent(maxHP);
  if (currentActivity == NPCActivity::Dead) SetActivity(NPCActivity::Idle);
  IsIdle = true;
  Wander();
}

}  // namespace game
