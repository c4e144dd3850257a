/*
 * Runs a thief who picks an object, sneaks to it, carries it to his throw spot, throws it out and
 * starts over, until nothing is left and he waits for a respawn. currentActivity decides what an
 * arrival means, and targetGrabObject holds the object he is after or carrying. Chases, punches
 * and hits break into this cycle. Punch, anger and respawn lead back through MoveToGrabObject,
 * while the hit routines hand over to AfterHit.
 */
#include "game/family/thief.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animation/thief_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc_position.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/core/utils.hpp"
#include "game/family/family_pattern.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Thief);

namespace {
constexpr float kThiefWalkStoppingDistance = 0.5f;  // m, once the chase is over
constexpr double kAfterHitSeconds = 0.7;
constexpr int kRuns = 3;
constexpr double kRunSeconds = 1.0;
constexpr double kAfterShitSeconds = 1.0;
constexpr float kVomitDamage = 10.f;
constexpr double kPunchWindUp = 1.0 / 3.0;
constexpr double kAfterPunchSeconds = 0.65;
constexpr double kAfterBubbleRelease = 2.0;
constexpr double kAfterBubbleRevive = 2.3;
constexpr double kIcedSeconds = 1.0;
constexpr double kIceCrackSeconds = 3.5;
constexpr double kGetUpSeconds = 2.3;
constexpr double kAfterWarpSeconds = 0.5;
constexpr float kClimbSlideSeconds = 0.2f;
constexpr double kClimbPause = 0.4;
const glm::vec3 kThrowDirection{-0.2f, 0.6f, 0.f};  // 0.6 up, 0.2 to the world's left
}  // namespace

void Thief::Describe(engine::Fields<Thief>& f) {
  f("listGrabObject", &Thief::listGrabObject)("grabPos", &Thief::grabPos);
  // Carrying is recognised by the object hanging under this transform, so the cycle cannot work
  // without it.
  f.Required("grabPos", &Thief::grabPos);
}

void Thief::RegisterMethods(engine::MethodBuilder<Thief>& m) {
  m.Method("StartAction", &Thief::StartAction).Method("OnStolenObjectRespawn", &Thief::OnStolenObjectRespawn);
}

ThiefAnimation& Thief::anim() {
  return family::CachedAs(thiefAnimation, npcAnimation, "the thief's animation driver is a ThiefAnimation");
}

ThiefPosition& Thief::positions() {
  return family::CachedAs(thiefPos, pos, "the thief's anchors are a ThiefPosition set on the scene");
}

void Thief::Start() {
  NPC::Start();
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetBarState(true);
  // The callbacks live in the objects, which may outlast him, so they hold a reference that is
  // checked at each call and not a bare pointer.
  engine::Ref<Thief> self(this);
  for (const auto& ref : listGrabObject)
    if (InteractableObject* io = ref.Get())
      io->OnRespawnFromStolenAction = [self] {
        if (Thief* t = self.Get()) t->OnStolenObjectRespawn();
      };
}

// ---- The stealing cycle ----

void Thief::StartAction() {
  // Only a thief who is Ready starts; a repeated call during the cycle changes nothing.
  if (currentActivity != NPCActivity::Ready) return;
  engine::Log().info("thief {}: starts stealing", gameObject().name());
  GetNewTargetObject();
  MoveToGrabObject();
}

void Thief::GetNewTargetObject() {
  // Every object not yet thrown out has the same chance. With three left the index is 0, 1 or 2.
  // If none is left, targetGrabObject keeps its value, which is empty after a throw.
  std::vector<InteractableObject*> candidates;
  for (const auto& ref : listGrabObject)
    if (InteractableObject* io = ref.Get(); io && !io->IsStolen) candidates.push_back(io);
  if (candidates.empty()) return;
  targetGrabObject = candidates[random().Range(0, static_cast<int>(candidates.size()))];
}

void Thief::MoveToGrabObject() {
  InteractableObject* target = targetGrabObject.Get();
  // With nothing to steal he stands still with the agent off until OnStolenObjectRespawn wakes
  // him.
  if (!target) {
    SetActivity(NPCActivity::WaitingForObject);
    SetActiveAgent(false);
    return;
  }
  SetSpeed(kSneakSpeed);
  SetActivity(NPCActivity::MoveToGrab);
  MoveTo(target->transform().position());
}

void Thief::MoveTo(glm::vec3 position) {
  // Waiting and the hit reactions switch the agent off, so it is switched on before it gets a
  // destination.
  SetActiveAgent(true);
  NPC::MoveTo(position);
  anim().Move(true);
}

void Thief::OnReachTarget() {
  NPC::OnReachTarget();
  anim().Move(false);
  switch (currentActivity) {
    case NPCActivity::MoveToGrab:
      GrabCurrentTargetObject();
      MoveBackToThrowPos();
      break;
    case NPCActivity::MoveToThrow:
      // The order matters: the throw marks the object as stolen and clears the target, so the next
      // choice cannot fall on the same object, and an empty choice leads to waiting.
      ThrowCurrentObject();
      GetNewTargetObject();
      MoveToGrabObject();
      break;
    case NPCActivity::LookingForPlayer: anim().Chase(false); break;
    case NPCActivity::ChasePlayer:
      // The player may have moved on since the destination was set, so arriving is not enough: he
      // punches only within the agent's stopping distance.
      if (Player* p = player.Get();
          p && agent() && glm::distance(transform().position(), p->transform().position()) <= agent()->stoppingDistance)
        AttackPlayer();
      break;
    default: break;
  }
}

// targetGrabObject is set while he is still walking to the object, so only its parent tells
// whether he has it in hand.
bool Thief::IsCarrying() const {
  const InteractableObject* target = targetGrabObject.Get();
  return target && grabPos && target->transform().parent() == grabPos.Get();
}

void Thief::GrabCurrentTargetObject() {
  InteractableObject* target = targetGrabObject.Get();
  if (!target) return;
  engine::Transform& t = target->transform();
  // Parented without keeping its world pose, then zeroed, so it sits exactly at the grab point
  // whatever way it lay before.
  t.SetParent(grabPos.Get(), false);
  t.SetLocalPosition(glm::vec3(0.f));
  t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  target->Catch();
  anim().Grab(true);
  engine::Log().info("thief {}: grabs {}", gameObject().name(), target->gameObject().name());
}

void Thief::MoveBackToThrowPos() {
  SetSpeed(kCarrySpeed);
  SetActivity(NPCActivity::MoveToThrow);
  engine::Transform* at = positions().throwPos.Get();
  LW_ASSERT(at, "the thief's throw spot is set on the scene");
  MoveTo(at->position());
}

void Thief::ThrowCurrentObject() {
  InteractableObject* target = targetGrabObject.Get();
  if (target) {
    // Keeps the world pose, so the object leaves from his hand. It is already marked stolen when
    // it drops.
    target->transform().SetParent(nullptr, true);
    target->gameObject().SetLayer(Layer::StolenObject.index());
    target->IsStolen = true;
    engine::Log().info("thief {}: throws {} out", gameObject().name(), target->gameObject().name());
    target->Drop(kThrowDirection, false, true);
  }
  targetGrabObject = {};
  anim().Grab(false);
}

void Thief::DropCurrentTargetObject() {
  InteractableObject* target = targetGrabObject.Get();
  if (!target) return;
  // An object he has not picked up yet is left where it is. A dropped one is not marked stolen and
  // stays his target, so he can go back for it.
  if (IsCarrying()) {
    target->transform().SetParent(nullptr, true);
    engine::Log().info("thief {}: lets go of {}", gameObject().name(), target->gameObject().name());
    target->Drop(transform().forward(), false, true);
  }
  anim().Grab(false);
}

void Thief::OnStolenObjectRespawn() {
  // In the other states he already has something to do; the returned object simply joins the
  // candidates of a later choice.
  if (currentActivity != NPCActivity::WaitingForObject) return;
  GetNewTargetObject();
  MoveToGrabObject();
}

// ---- Pursuit ----

void Thief::CheckRetargetPlayer() {
  currentCountRetargetTime += DeltaTime();
  if (currentCountRetargetTime <= retargetStep) return;
  // Subtracts the step and does not set zero, so the rest counts towards the next check: with a
  // step of 0.5, a count of 0.52 leaves 0.02.
  currentCountRetargetTime -= retargetStep;
  engine::nav::NavMeshAgent* a = agent();
  Player* p = player.Get();
  // While he crosses a link, MoveNavmeshLink moves him by hand, so no new destination is given.
  if (!a || !p || isJumpingOnNavmesh) return;
  if (Utils::IsPositionReachable(a, p->transform().position() + glm::vec3(0.f, 1.f, 0.f))) {
    if (currentActivity != NPCActivity::ChasePlayer) SetActivity(NPCActivity::ChasePlayer);
    anim().Chase(true);
    MoveToPlayer();
  } else if (currentActivity != NPCActivity::LookingForPlayer) {
    // He does not stop here; he finishes the current path, and arrival then ends the chase
    // animation. Later checks take up the chase again once the player can be reached.
    SetActivity(NPCActivity::LookingForPlayer);
  }
}

void Thief::AfterAngry() {
  // Undoes the settings of the chase, then goes on with the target he had before.
  ResetSpeed();
  if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = kThiefWalkStoppingDistance;
  anim().Chase(false);
  SetIsChasing(false);
  MoveToGrabObject();
}

engine::Routine Thief::IEAttack() {
  IsAttacking = true;
  // A copy, so the punch stays with this player even if the member changes during the waits.
  engine::Ref<Player> target = player;
  LW_ASSERT(target.Get(), "an attacking thief knows the player");
  target.Get()->LookAtTransform(&transform());
  SetActivity(NPCActivity::Attack);
  anim().Punch();
  RotateToPlayer();
  co_await engine::Seconds{kPunchWindUp};
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_PUNCH[1], false);
  // A sitting player is made to stand up before the hit, and the wait for that is limited by
  // kStandUpWaitLimit.
  if (Player* p = target.Get(); p && p->IsSitting) {
    if (p->OnForceStandUp.get()) p->OnForceStandUp.get()();
    // A seat that never lets go does not hold the punch for ever.
    for (double waited = 0; waited < kStandUpWaitLimit; waited += DeltaTime()) {
      if (!target.Get() || !target.Get()->IsSitting) break;
      co_await engine::NextFrame{};
    }
  }
  // The hit's callback may come after he is gone, hence the checked reference. IsAttacking is
  // cleared by that callback, or at once if there is no player left to hit.
  engine::Ref<NPC> self(this);
  if (Player* p = target.Get()) {
    engine::Log().info("punch {}: hits the player for {}", gameObject().name(), dameToPlayer);
    p->Hit(
        dameToPlayer,
        [self] {
          if (NPC* n = self.Get()) n->IsAttacking = false;
        },
        glm::vec3(0.f));
  } else {
    IsAttacking = false;
  }
  co_await engine::Seconds{kAfterPunchSeconds};
  anim().Chase(false);
  MoveToGrabObject();
}

// ---- Reactions ----

void Thief::PlayHurt() {
  if (SoundManager* s = SoundManager::Instance())
    s->PlaySoundFx(StringConst::SOUND_THIEF_HURT[random().Range(0, 3)], false);
}

void Thief::OnStartHit() {
  // The object is let go before the common start of a reaction, so it does not stay in his hand.
  DropCurrentTargetObject();
  NPC::OnStartHit();
}

engine::Routine Thief::IEHit(int dame) {
  PlayHurt();
  SetActivity(NPCActivity::BeHitted);
  SetActiveAgent(false);
  AddHP(-static_cast<float>(dame));
  // The damage is taken first, so a blow that empties his health skips the hit animation.
  if (hpPercent() > 0.f) anim().Hit();
  co_await engine::Seconds{kAfterHitSeconds};
  AfterHit();
}

engine::Routine Thief::IEHitByShit(int dame, int hitTime) {
  PlayHurt();
  SetActivity(NPCActivity::BeHitted);
  SetActiveAgent(false);
  AddHP(-static_cast<float>(dame));
  if (hpPercent() > 0.f) anim().Hit();
  co_await engine::Seconds{kAfterShitSeconds};
  // Needs at least one round, since only the last one calls AfterHit and takes the extra 10. With
  // three rounds he loses dame once and 10 once, not 10 each time.
  for (int round = 0; round < hitTime; ++round) {
    PlayEmoji(Emoji::Alert);
    anim().Vomit();
    co_await engine::Seconds{kVomitSeconds};
    if (round == hitTime - 1) {
      AfterHit();
      AddHP(-kVomitDamage);
    }
  }
}

void Thief::BeVomit() {
  // While invincible he still loses the 10, but without the animation or an interruption.
  if (IsInvincible) {
    AddHP(-kVomitDamage);
    return;
  }
  if (IsBlockHit()) return;
  OnStartHit();
  StartRoutine(IEBeVomit());
}

engine::Routine Thief::IEBeVomit() {
  anim().Vomit();
  co_await engine::Seconds{kVomitSeconds};
  AfterHit();
  AddHP(-kVomitDamage);
}

// He is frozen for 8 seconds in all (1 + 3.5 + 3.5), with a crack before each of the two longer
// waits.
engine::Routine Thief::IEHitBySnowball() {
  PlayAudio(StringConst::SOUND_ICED);
  Freeze(true);
  co_await engine::Seconds{kIcedSeconds};
  PlayAudio(StringConst::SOUND_ICE_CRACKING);
  co_await engine::Seconds{kIceCrackSeconds};
  PlayAudio(StringConst::SOUND_ICE_CRACKING);
  co_await engine::Seconds{kIceCrackSeconds};
  Freeze(false);
  ResetAnimation();
  AfterHit();
}

engine::Routine Thief::IEDiscoDance() {
  playerAudio->PlayAudio(StringConst::SOUND_DISCO, true);
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(true);
  anim().DiscoDance();
  co_await engine::Seconds{kDiscoSeconds};
  playerAudio->StopAudio();
  if (engine::GameObject* disco = discoObject.Get()) disco->SetActive(false);
  AfterHit();
}

engine::Routine Thief::IEReleaseFromBubble() {
  playerAudio->StopAudio();
  // The burst is shown only if a bubble is visible, and its position is read before it is hidden.
  // AfterHit follows 4.3 seconds later (2 + 2.3).
  if (engine::GameObject* bubble = bubbleObject.Get(); bubble && bubble->activeSelf()) {
    Spawner::Take(&Spawner::bubbleExplosionPool, bubble->transform().position());
    bubble->SetActive(false);
  }
  anim().Release();
  co_await engine::Seconds{kAfterBubbleRelease};
  anim().Revive();
  co_await engine::Seconds{kAfterBubbleRevive};
  AfterHit();
}

// The beam has only the block test: no invincibility loss and no common start, so what he carries
// stays in his hand.
void Thief::StartLaserHit() {
  if (IsBlockHit()) return;
  playerAudio->PlayAudio(StringConst::SOUND_THIEF_HURT[random().Range(0, 3)]);
  SetActivity(NPCActivity::BeHitted);
  // Routines are stopped before the laser damage begins, so the stop cannot touch anything the
  // damage starts.
  StopAllRoutines();
  ResetBool();
  ElectricShock(true);
  playerAudio->PlayAudio(StringConst::SOUND_ELECTRIC_SHOCK_NPC, true);
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
  StartHitDameByLaser();
}

// Takes back, after a delay, what StartLaserHit switched on, and only then hands over to AfterHit.
engine::Routine Thief::IEStopLaserHit() {
  co_await engine::Seconds{kLaserEndSeconds};
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  ElectricShock(false);
  playerAudio->StopAudio();
  StopHitDameByLaser();
  AfterHit();
}

// Fire and bees share one routine and the same damage over time; only the object shown on him
// differs.
engine::Routine Thief::IEBeFired() { co_await IERunAround(fireObject); }
engine::Routine Thief::IEBeeHitted() { co_await IERunAround(beeObject); }

engine::Routine Thief::IERunAround(engine::Ref<engine::GameObject> shown) {
  ResetState();
  SetActiveAgent(false);
  StartHitDameByFire();
  if (engine::GameObject* go = shown.Get()) go->SetActive(true);
  SetSpeed(runSpeed);
  anim().Run();
  SetActivity(NPCActivity::BeHitted);
  for (int i = 0; i < kRuns; ++i) {
    playerAudio->PlayAudio(StringConst::SOUND_THIEF_HURT[random().Range(0, 3)]);
    // The distance equals runSpeed, so each run is about one second of travel, matching
    // kRunSeconds. Arriving early does nothing, as BeHitted has no case in OnReachTarget.
    MoveTo(GetRandomPosWithDistanceExaclyEqual(runSpeed));
    co_await engine::Seconds{kRunSeconds};
  }
  SetActiveAgent(false);
  // The last run may be cut off before it arrives, so the moving flag is cleared by hand.
  isMoving = false;
  ResetSpeed();
  if (engine::GameObject* go = shown.Get()) go->SetActive(false);
  anim().Release();
  StopHitDameByFire();
  AfterHit();
}

void Thief::ResetAnimation() {
  anim().Move(false);
  // The cast reaches the base class's Climb with its bool argument, which the Climb of
  // ThiefAnimation hides.
  static_cast<NPCAnimation&>(anim()).Climb(false);
  anim().ResetReleaseTrigger();
}

// ---- Knock-out and respawn ----

void Thief::KnockOut() {
  // Whatever he holds falls with him.
  DropCurrentTargetObject();
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_THIEF_DIE, false);
  NPC::KnockOut();
  SendMissionMessage(QuestText::Defeated(gameObject().name()));
}

void Thief::DoRespawn(bool withFullHP) {
  PlayAudio(StringConst::SOUND_MAN_STAND);
  NPC::DoRespawn(withFullHP);
}

engine::Routine Thief::IERespawn(bool) {
  // He gets up for 2.3 seconds before he is moved to where the ragdoll lies, then starts a fresh
  // theft half a second later. The argument is not used.
  co_await engine::Seconds{kGetUpSeconds};
  WarpToRagdollRoot();
  co_await engine::Seconds{kAfterWarpSeconds};
  anim().Chase(false);
  SetIsChasing(false);
  GetNewTargetObject();
  MoveToGrabObject();
}

// ---- Links ----

engine::Routine Thief::MoveNavmeshLink(engine::nav::NavMeshAgent* navAgent, float height) {
  // The agent may disappear while he crosses, so it is checked again at the end.
  engine::Ref<engine::nav::NavMeshAgent> agentRef(navAgent);
  navAgent->updateRotation = false;
  const engine::nav::OffMeshLinkData data = navAgent->currentOffMeshLinkData();
  const engine::nav::OffMeshLink* owner = data.owner.Get();
  // The area of the link component takes precedence; the area in the link data serves when there
  // is no owner.
  const int area = owner ? owner->area : data.area;
  engine::Transform& self = transform();
  const glm::vec3 up(0.f, 1.f, 0.f);
  float t = 0.f;
  if (area == engine::nav::kClimbArea) {
    anim().Climb();
    if (owner) {
      const glm::vec3 facing = -owner->transform().right();
      if (glm::length(facing) > 0.f) self.LookAt(self.position() + facing);
    }
    engine::tween::Move(self, data.startPos, kClimbSlideSeconds).SetEase(engine::tween::Ease::Linear);
    // Longer than the 0.2 second slide, so the tween is over before the loop below sets the
    // position itself.
    co_await engine::Seconds{kClimbPause};
    const glm::vec3 start = data.startPos + up * navAgent->baseOffset;
    const glm::vec3 end = data.endPos;
    // Keeps the climbing speed constant: 3 m at a speed of 1.5 takes 2 seconds.
    const float duration = glm::distance(start, end) / climbSpeed;
    while (t < 1.f) {
      self.SetPosition(glm::mix(start, end, std::clamp(t, 0.f, 1.f)));
      t += DeltaTime() / duration;
      co_await engine::NextFrame{};
    }
    anim().Release();
  } else if (area == engine::nav::kJumpArea) {
    const glm::vec3 start = self.position();
    const glm::vec3 end = data.endPos + up * navAgent->baseOffset;
    while (t < 1.f) {
      // Adds an arc to the straight line, zero at both ends and highest in the middle: with a
      // height of 2 it adds 1.5 at t = 0.25 and 2 at t = 0.5.
      self.SetPosition(glm::mix(start, end, t) + up * (4.f * height * t * (1.f - t)));
      t += DeltaTime() / kJumpSeconds;
      co_await engine::NextFrame{};
    }
  }
  if (engine::nav::NavMeshAgent* a = agentRef.Get()) {
    // Hands control back to the agent. A link of any other area comes straight here without being
    // moved by hand.
    a->CompleteOffMeshLink();
    a->autoTraverseOffMeshLink = true;
    a->updateRotation = true;
  }
  // Cleared even if the agent is gone, as CheckRetargetPlayer holds back for as long as it is set.
  isJumpingOnNavmesh = false;
}

}  // namespace game
