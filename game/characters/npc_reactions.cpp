// The reaction entries' common shape (invincibility, the block test, the start of a reaction),
// the plain hits (a blow, the pellet volley, a blast), the special-state check that breaks ice
// and bubbles, freezing and the ice body, and the damage over time of water, the laser, fire and
// bees. The other effects are in npc_effects.cpp.
#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/iced_object.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"

namespace game {

namespace {
constexpr double kHitSeconds = 1.0;
constexpr int kVolleyFrames = 5;             // frames after the last pellet before the volley is dealt
constexpr double kFrozenFirstSeconds = 1.0;  // "iced", then two "ice-cracking" 3.5 s apart
constexpr double kFrozenCrackSeconds = 3.5;
// isFullyFreeze turns true only after this fade, so for the first half second a blow cannot
// shatter the ice.
constexpr float kFreezeTweenSeconds = 0.5f;
constexpr double kIceRestoreSeconds = 7.0;
constexpr double kWaterTickSeconds = 0.5;
constexpr float kWaterTickLoss = 1.f;
constexpr double kLaserTickSeconds = 1.0;
constexpr float kLaserTickLoss = 3.f;
constexpr double kFireTickSeconds = 1.0;
constexpr float kFireTickLoss = 3.f;
constexpr int kPanicRuns = 3;
constexpr double kPanicRunSeconds = 1.5;
constexpr float kPanicRunFactor = 1.5f;  // m of a run per m/s of the run speed
// The fixed losses of an invincible character.
constexpr float kInvincibleWater = 1.f;
constexpr float kInvincibleLaser = 12.f;
// As much as one burning run takes: its 4.5 s hold four ticks of 3.
constexpr float kInvincibleFire = 12.f;
}  // namespace

// ---- The common shape ----

bool NPC::InvincibleLoss(float amount) {
  // True means the hit is dealt with: an invincible character loses the amount with no reaction,
  // and the caller stops. A dead one gives false and is turned away by IsBlockHit, which the
  // callers ask next.
  if (!IsInvincible || currentActivity == NPCActivity::Dead) return false;
  AddHP(-amount);
  return true;
}

// True means a reaction must not start. BeHitted is among the cases, so a running reaction shuts
// out others; Hit and HitWithMultiple make their own exception for it so that blows can follow
// each other.
bool NPC::IsBlockHit() {
  if (_hpPercent <= 0.f || isFreezing || isSlowingDown || isFloating) return true;
  switch (currentActivity) {
    case NPCActivity::BeHitted:
    case NPCActivity::ElectricShock:
    case NPCActivity::FallingBubble:
    case NPCActivity::DiscoDance:
    case NPCActivity::Dead: return true;
    default: break;
  }
  return _IsInPrankAction || IsAttacking || isJumpingOnNavmesh;
}

void NPC::OnStartHit() {
  // Copied before the stops and resets, so that they cannot change whether the prank's end is
  // reported.
  const bool endsPrank = prankClosing;
  // Ends the running routines, the damage loops among them, so a caller has to start its own after
  // OnStartHit returns.
  StopAllRoutines();
  ResetState();
  SetActivity(NPCActivity::BeHitted);
  SetActiveAgent(false);
  if (endsPrank) InvokePrankDone();
}

void NPC::Happy() { PlayEmoji(Emoji::Happy); }

// ---- Plain hits ----

void NPC::Hit(int dame, bool& receiveDame, bool bySnowball) {
  if (IsInvincible && currentActivity != NPCActivity::Dead) {
    receiveDame = true;
    AddHP(-static_cast<float>(dame));
    return;
  }
  receiveDame = false;
  // Has to come before the block test: a fully frozen character is blocked as well, so it shatters
  // here, keeps isFreezing and then leaves with receiveDame false.
  CheckHitIfInSpecialState();
  // A character that is being hit can be hit again: each blow restarts its hit reaction. In a
  // prank it takes no blow, also in the prank's angry pose.
  if (currentActivity == NPCActivity::BeHitted ? _hpPercent <= 0.f || _IsInPrankAction : IsBlockHit()) return;
  if (IsAttacking)
    if (Player* p = player.Get()) p->SetEnableInput(true);
  OnStartHit();
  engine::Log().info("reaction {}: Hit {}", gameObject().name(), dame);
  StartRoutine(IEHit(dame));
  PlayEmoji(bySnowball ? Emoji::Freeze : Emoji::Angry);
  receiveDame = true;
}

engine::Routine NPC::IEHit(int dame) {
  SetToNavmeshPos();
  AddHP(-static_cast<float>(dame));
  if (_hpPercent > 0.f)
    if (NPCAnimation* anim = npcAnimation.Get()) anim->Hit();
  co_await engine::Seconds{kHitSeconds};
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

// The pellets of one shotgun shot arrive over a few frames: they are gathered into one blow.
// A character the volley cannot reach (down, on a balloon, held by the rope hand, one that
// blocks every hit) is left alone, as a single blow would leave it; a frozen one shatters.
void NPC::HitWithMultiple(int dame) {
  // A pellet during an open volley only raises the count and restarts the countdown. The dame of
  // the first pellet is used for all: six pellets of 5 become one blow of 30.
  if (isHittingMultiple) {
    countFrameWait = kVolleyFrames;
    ++countHitWithMultiple;
    return;
  }
  CheckHitIfInSpecialState();
  if (currentActivity == NPCActivity::BeHitted ? _hpPercent <= 0.f : IsBlockHit()) return;
  if (isBeingGrabbed || isFallingFloat) return;
  isHittingMultiple = true;
  countHitWithMultiple = 1;
  countFrameWait = kVolleyFrames;
  OnStartHit();
  StartRoutine(IEWaitForMultipleHit(dame));
}

engine::Routine NPC::IEWaitForMultipleHit(int dame) {
  co_await engine::NextFrame{};
  while (true) {
    co_await engine::NextFrame{};
    if (--countFrameWait <= 0) break;
  }
  isHittingMultiple = false;
  engine::Log().info("reaction {}: HitWithMultiple {}x{}", gameObject().name(), countHitWithMultiple, dame);
  StartRoutine(IEHit(countHitWithMultiple * dame));
}

void NPC::CheckHitIfInSpecialState() {
  // Only a body frozen right through shatters. Freeze clears isFullyFreeze at once in both
  // directions, so during a fade in or out a blow leaves the ice whole.
  if (isFreezing && isFullyFreeze && icedObject.Get() && !corHitBySnowball.IsNull()) {
    // Left running, the snowball routine would thaw the character and send it after the player
    // while it lies in pieces.
    StopRoutine(corHitBySnowball);
    isFreezeBreaked = true;
    if (engine::GameObject* rig = rigObject.Get()) rig->SetActive(false);
    SetActiveRenderObject(false);
    IcedObject* ice = icedObject.Get();
    ice->SetActiveChild(true);
    if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(false);
    Player* p = player.Get();
    ice->AddForceToBreak(p ? p->transform().position() : transform().position());
    engine::Log().info("reaction {}: the ice shatters", gameObject().name());
    // isFreezing stays set while IERestoreIceBreak waits, so IsBlockHit keeps refusing hits.
    StartRoutine(IERestoreIceBreak());
  } else if (currentActivity == NPCActivity::FallingBubble) {
    // The floating routine is stopped before the release starts, and the change of activity keeps
    // the next blow from entering this branch again.
    StopRoutine(corFallingBubble);
    SetActivity(NPCActivity::BeHitted);
    StartRoutine(IEReleaseFromBubble());
  }
}

void NPC::HitByExplosion(glm::vec3 from, int dame) {
  // A blast on ice or a bubble can break it but takes no health. Otherwise it passes over both the
  // invincibility and the block tests, so only a dead character is left out.
  if (isFreezing || currentActivity == NPCActivity::FallingBubble) {
    CheckHitIfInSpecialState();
    return;
  }
  if (currentActivity == NPCActivity::Dead) return;
  if (IsAttacking)
    if (Player* p = player.Get()) p->SetEnableInput(true);
  OnStartHit();
  engine::Log().info("reaction {}: HitByExplosion {}", gameObject().name(), dame);
  AddHP(-static_cast<float>(dame));
  if (_hpPercent <= 0.f) return;
  KnockOutByExplosion(from);
  PlayEmoji(Emoji::Angry);
}

// ---- Freezing and the ice body ----

void NPC::HitBySnowball(int dame) {
  if (InvincibleLoss(static_cast<float>(dame))) return;
  if (IsBlockHit()) return;
  // OnStartHit is not used here: the activity is not set to BeHitted, and isFreezing is what makes
  // IsBlockHit refuse other hits. It is set after the resets so that they cannot clear it.
  StopAllRoutines();
  ResetBool();
  ResetAction();
  isFreezing = true;
  engine::Log().info("reaction {}: HitBySnowball {}", gameObject().name(), dame);
  AddHP(-static_cast<float>(dame));
  if (_hpPercent <= 0.f) return;
  corHitBySnowball = StartRoutine(IEHitBySnowball());
}

// Ice at 0 s, cracks at 1 and 4.5 s, the thaw at 8 s. The angry reaction starts with the thaw,
// while isFreezing still holds off hits for the half second of its fade.
engine::Routine NPC::IEHitBySnowball() {
  PlayAudio(StringConst::SOUND_ICED);
  Freeze(true);
  co_await engine::Seconds{kFrozenFirstSeconds};
  PlayAudio(StringConst::SOUND_ICE_CRACKING);
  co_await engine::Seconds{kFrozenCrackSeconds};
  PlayAudio(StringConst::SOUND_ICE_CRACKING);
  co_await engine::Seconds{kFrozenCrackSeconds};
  Freeze(false);
  ResetAnimation();
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

namespace {

// Every material of every active renderer under `go`, as that renderer's own copies.
template <class Fn>
void ForEachMaterial(engine::GameObject& go, Fn fn) {
  for (engine::render::MeshRenderer* r : go.GetComponentsInChildren<engine::render::MeshRenderer>(false))
    for (const std::shared_ptr<engine::render::Material>& m : r->materials())
      if (m) fn(*m);
}

}  // namespace

// Fades x from 0 to 1 to freeze and from 1 to 0 to thaw; the animator's speed follows 1 - x and
// the ice look follows x, so halfway both stand at 0.5 with a texture level of 0.25. A thaw clears
// isFreezing only when the fade is complete.
void NPC::Freeze(bool isFreeze) {
  ForEachMaterial(gameObject(), [&](engine::render::Material& m) { m.SetColor("_MyColor", freezeColor); });
  isFullyFreeze = false;
  freezeTween.Kill();
  // The callbacks run in later frames, so they hold a reference that they test instead of a bare
  // pointer to a character that may be gone.
  engine::Ref<NPC> self(this);
  auto step = [self, isFreeze](float x) {
    NPC* npc = self.Get();
    if (!npc) return;
    // A thaw leaves the movement factor alone until its end, so the character does not slide while
    // it is still stiff.
    if (isFreeze) npc->SetSpeedFactor(SpeedEffect::Freeze, 1.f - x);
    if (NPCAnimation* anim = npc->npcAnimation.Get()) anim->SetAnimatorSpeedPercent(1.f - x);
    ForEachMaterial(npc->gameObject(), [x](engine::render::Material& m) {
      m.SetFloat("_Shininess", x);
      m.SetFloat("_AddTexLevel", 0.5f * x);
    });
  };
  freezeTween = engine::tween::Float(isFreeze ? 0.f : 1.f, isFreeze ? 1.f : 0.f, kFreezeTweenSeconds, step)
                    .SetTarget(this)
                    .OnComplete([self, isFreeze] {
                      if (NPC* npc = self.Get()) {
                        if (isFreeze) {
                          npc->isFullyFreeze = true;
                          if (engine::GameObject* fx = npc->iceEffectObject.Get()) fx->SetActive(true);
                        } else {
                          npc->SetSpeedFactor(SpeedEffect::Freeze, 1.f);
                          npc->isFreezing = false;
                          if (engine::GameObject* fx = npc->iceEffectObject.Get()) fx->SetActive(false);
                        }
                        if (NPCAnimation* anim = npc->npcAnimation.Get()) anim->SetEnableAnimator(!isFreeze);
                      }
                    });
}

// Puts the end state of Freeze in place at once, without the fade. With true it does not set
// isFreezing, which is left to the caller.
void NPC::ForceFreeze(bool isFreeze) {
  freezeTween.Kill();
  const float x = isFreeze ? 1.f : 0.f;
  isFullyFreeze = false;
  if (isFreeze) SetSpeedFactor(SpeedEffect::Freeze, 0.f);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetAnimatorSpeedPercent(1.f - x);
  ForEachMaterial(gameObject(), [&](engine::render::Material& m) {
    m.SetColor("_MyColor", freezeColor);
    m.SetFloat("_Shininess", x);
    m.SetFloat("_AddTexLevel", 0.5f * x);
  });
  if (isFreeze) {
    isFullyFreeze = true;
    if (engine::GameObject* fx = iceEffectObject.Get()) fx->SetActive(true);
  } else {
    SetSpeedFactor(SpeedEffect::Freeze, 1.f);
    isFreezing = false;
    if (engine::GameObject* fx = iceEffectObject.Get()) fx->SetActive(false);
  }
  if (NPCAnimation* anim = npcAnimation.Get()) anim->SetEnableAnimator(!isFreeze);
}

void NPC::SetActiveRenderObject(bool active) {
  for (const auto& ref : rendererObject)
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

engine::Routine NPC::IERestoreIceBreak() {
  co_await engine::Seconds{kIceRestoreSeconds};
  Spawner::Take(&Spawner::appearPool, transform().position() + glm::vec3(0.f, kAgentHalfHeight, 0.f));
  IcedObject* ice = icedObject.Get();
  if (ice) {
    ice->ForceRestore();
    ice->SetActiveChild(false);
    ice->SetEnableSkinnedMeshRenderer(true);
  }
  if (engine::GameObject* rig = rigObject.Get()) rig->SetActive(true);
  SetActiveRenderObject(true);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(true);
  isFreezeBreaked = false;
  engine::Log().info("reaction {}: the ice body is whole again", gameObject().name());
  // The restored body still has the full ice look, so it goes through the normal thaw; hits stay
  // blocked for the 7 s wait plus the 0.5 s fade.
  Freeze(false);
  ResetAnimation();
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

// Undoes a shattering on the spot: no wait, no effect, no chase afterwards. ForceFreeze in place
// of Freeze clears isFreezing at once.
void NPC::ForceRestoreIceBreak() {
  if (IcedObject* ice = icedObject.Get()) {
    ice->ForceRestore();
    ice->SetActiveChild(false);
    ice->SetEnableSkinnedMeshRenderer(true);
  }
  if (engine::GameObject* rig = rigObject.Get()) rig->SetActive(true);
  SetActiveRenderObject(true);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(true);
  isFreezeBreaked = false;
  ForceFreeze(false);
  ResetAnimation();
}

void NPC::ForceRestoreFreeze() {
  Freeze(false);
  ResetAnimation();
}

// ---- Water ----

void NPC::StartHitByWater() {
  if (InvincibleLoss(kInvincibleWater)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: StartHitByWater", gameObject().name());
  // The damage loop started next is a routine of its own, so its length is set by StopHitByWater
  // and not by the one second of this reaction.
  corHitWater = StartRoutine(IEHitWater());
  StartHitDameByWater();
  PlayEmoji(Emoji::Angry);
  SendMissionMessage(QuestText::WaterHit(gameObject().name()));
}

engine::Routine NPC::IEHitWater() {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Hit();
  co_await engine::Seconds{kHitSeconds};
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
}

void NPC::StopHitByWater() {
  if (currentActivity == NPCActivity::Dead || _IsInPrankAction) return;
  isWaterHit = false;
  StopRoutine(corWaterHit);
  // An empty handle makes IsNull true, so the next start does not stop a routine that is already
  // over.
  corWaterHit = {};
}

void NPC::StartHitDameByWater() {
  isWaterHit = true;
  // A second loop beside the first would double the loss.
  if (!corWaterHit.IsNull()) StopRoutine(corWaterHit);
  corWaterHit = StartRoutine(IEWaterHit());
}

engine::Routine NPC::IEWaterHit() {
  // The wait comes first: spray shorter than 0.5 s costs nothing, and 2 s cost 4 points. Stopping
  // the routine, not just clearing the flag, cancels the tick that is still waiting.
  while (isWaterHit) {
    co_await engine::Seconds{kWaterTickSeconds};
    AddHP(-kWaterTickLoss);
  }
}

// ---- The laser ----

void NPC::StartLaserHit() {
  if (InvincibleLoss(kInvincibleLaser)) return;
  if (!IsBlockHit()) DoStartLaserHit();
}

// Makes no block or invincibility test of its own; StartLaserHit without arguments does that
// before it calls DoStartLaserHit. The ElectricShock activity then makes IsBlockHit refuse further
// hits, the laser's own included.
void NPC::StartLaserHit(const std::string& audio) {
  PlayAudio(audio);
  StopAllRoutines();
  ResetBool();
  ResetAction();
  SetActivity(NPCActivity::ElectricShock);
  engine::Log().info("reaction {}: StartLaserHit", gameObject().name());
  ElectricShock(true);
  playerAudio->PlayAudio(StringConst::SOUND_ELECTRIC_SHOCK_NPC, true);
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(true);
  StartHitDameByLaser();
  SendMissionMessage(QuestText::LaserHit(gameObject().name()));
}

void NPC::StopLaserHit() {
  if (currentActivity == NPCActivity::Dead || _IsInPrankAction) return;
  // A repeated call starts the delay again, so the shock ends kLaserEndSeconds after the last one.
  if (!corStopLaserHit.IsNull()) StopRoutine(corStopLaserHit);
  corStopLaserHit = StartRoutine(IEStopLaserHit());
}

engine::Routine NPC::IEStopLaserHit() {
  co_await engine::Seconds{kLaserEndSeconds};
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
  ElectricShock(false);
  playerAudio->StopAudio();
  ResetAnimation();
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
  // Stopped last, so the damage ticks go on through the delay above.
  StopHitDameByLaser();
}

void NPC::StartHitDameByLaser() {
  isLaserHit = true;
  if (!corLaserHit.IsNull()) StopRoutine(corLaserHit);
  corLaserHit = StartRoutine(IELaserHit());
}

engine::Routine NPC::IELaserHit() {
  while (isLaserHit) {
    co_await engine::Seconds{kLaserTickSeconds};
    AddHP(-kLaserTickLoss);
  }
}

void NPC::StopHitDameByLaser() {
  isLaserHit = false;
  StopRoutine(corLaserHit);
  corLaserHit = {};
}

// ---- Fire and bees ----

void NPC::BeFired() {
  if (InvincibleLoss(kInvincibleFire)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: BeFired", gameObject().name());
  StartRoutine(IEBeFired());
}

// A class with no burning run of its own (the raged form) runs the run without a voice, so it
// comes out of the reaction and hunts again instead of standing still in BeHitted.
engine::Routine NPC::IEBeFired() { co_await IEBeFired(std::string()); }

void NPC::BeeHitted() {
  if (InvincibleLoss(kInvincibleFire)) return;
  if (IsBlockHit()) return;
  OnStartHit();
  engine::Log().info("reaction {}: BeeHitted", gameObject().name());
  StartRoutine(IEBeeHitted());
}

engine::Routine NPC::IEBeeHitted() { co_await IEBeeHitted(std::string()); }

namespace {

// Three runs to points `runSpeed` × 1.5 m away, the voice at each.
engine::Routine PanicRuns(NPC& npc, const std::string& audio) {
  // `audio` refers to the string held by the waiting caller's routine, which lives as long as this
  // one is awaited.
  for (int i = 0; i < kPanicRuns; ++i) {
    if (!audio.empty()) npc.PlayAudio(audio);
    // The point lies as far away as the run speed covers in the 1.5 s before the next one: 6 m at
    // 4 m/s.
    npc.MoveTo(npc.GetRandomPosWithDistanceExaclyEqual(npc.runSpeed * kPanicRunFactor));
    co_await engine::Seconds{kPanicRunSeconds};
  }
}

}  // namespace

// The string is taken by value because the routine outlives the call that starts it. The speed,
// the fire object and the animation changed here are put back after the runs, before the anger and
// the chase start.
engine::Routine NPC::IEBeFired(std::string fireAudio) {
  StartHitDameByFire();
  if (engine::GameObject* fire = fireObject.Get()) fire->SetActive(true);
  SetSpeed(runSpeed);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Run();
  co_await PanicRuns(*this, fireAudio);
  SetActiveAgent(false);
  isMoving = false;
  SetSpeed(defaultSpeed);
  if (engine::GameObject* fire = fireObject.Get()) fire->SetActive(false);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Release();
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
  StopHitDameByFire();
}

// The same course as the burning run, but BeeRun is a switch: what true starts, false has to end.
engine::Routine NPC::IEBeeHitted(std::string fireAudio) {
  StartHitDameByFire();
  if (engine::GameObject* bees = beeObject.Get()) bees->SetActive(true);
  SetSpeed(runSpeed);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->BeeRun(true);
  co_await PanicRuns(*this, fireAudio);
  SetActiveAgent(false);
  isMoving = false;
  SetSpeed(defaultSpeed);
  if (engine::GameObject* bees = beeObject.Get()) bees->SetActive(false);
  if (NPCAnimation* anim = npcAnimation.Get()) anim->BeeRun(false);
  StartRoutine(IEAngry([this] { ChasePlayer(); }));
  StopHitDameByFire();
}

// Fire and bees share this flag and handle, so starting one replaces the other's loop instead of
// adding to it.
void NPC::StartHitDameByFire() {
  isBeFiring = true;
  if (!corFireHit.IsNull()) StopRoutine(corFireHit);
  corFireHit = StartRoutine(IEFireHit());
}

engine::Routine NPC::IEFireHit() {
  while (isBeFiring) {
    co_await engine::Seconds{kFireTickSeconds};
    AddHP(-kFireTickLoss);
  }
}

void NPC::StopHitDameByFire() {
  isBeFiring = false;
  StopRoutine(corFireHit);
  corFireHit = {};
}

}  // namespace game
