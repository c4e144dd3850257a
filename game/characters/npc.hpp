#pragma once
// The base of every character that is not the player: its data, its weighted activity routine,
// its walk on the navigation mesh (links, doors, placement on anchors), its prank hooks, resets
// and small behaviours. A character is also an interactable object.
//
// The class is one header; its code is split by concern:
//   npc.cpp            lifecycle, per-frame step, activity cycle
//   npc_movement.cpp   walking, arrival, link crossing, doors, placement, speeds, random points
//   npc_prank.cpp      prank hooks, resets, blinking, the toilet, hand-over, being picked up
//   npc_chase.cpp      pursuit of the player: chase, stones, teasing, the slap, the angry pose
//   npc_health.cpp     health, the switch of form, knock-out, the ragdoll fall and the respawn
//   npc_reactions.cpp  the reaction entries' common shape, plain hits, freezing, damage ticks
//   npc_effects.cpp    the other effects (disco, bubble, balloon, grab, landing, startle, slow,
//                      scale, push, vomit, droppings, plier, shock look) and the skin listener
//
// Index of the virtual operations, in their fixed order: the overrides of
// InteractableObject, then 1 Transform ... 64 IEAttack (see the numbered comments).
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_listener.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/activity_selector.hpp"
#include "game/characters/npc_activity.hpp"
#include "game/characters/npc_position.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class EmojiCanvas;
class IcedObject;
class NPCEquipment;
class NPCSkin;
class NPCAnimation;
class NPCRagdoll;
class Player;
class PlayerAudio;
class Stone;
class Toilet;
enum class Emoji;

// The reactions that scale a character's speed. Each owns its factor and the speed multiplier is
// their product, so the end of one gives back only what it took.
enum class SpeedEffect { Freeze, Slow, Shock, Scale, Count };

class NPC : public InteractableObject {
  LW_COMPONENT(NPC, InteractableObject)

 public:
  // ---- Fields, in order ("scene": set on the scene object) ----
  engine::Ref<NPCPosition> pos;                                // scene: the character's anchor set
  engine::NotCopied<engine::Ref<engine::nav::NavMeshAgent>> _agent;             // cache behind agent()
  engine::NotCopied<engine::Ref<engine::audio::AudioListener>> _audioListener;  // cache behind audioListener()
  engine::Ref<NPCAnimation> npcAnimation;                      // scene: the animator driver
  engine::Ref<NPCRagdoll> npcRagdoll;                          // scene: the ragdoll of the body
  engine::Ref<engine::GameObject> fireObject;                  // scene: flames while burning
  engine::Ref<engine::GameObject> lightningObject;             // scene: lightning while shocked
  engine::Ref<engine::GameObject> beeObject;                   // scene: bee swarm while stung
  engine::Ref<EmojiCanvas> emojiCanvas;                        // scene: overhead emoji and bars
  engine::Ref<engine::GameObject> damageNumber;                // scene: spawns the number when health falls
  engine::Ref<engine::GameObject> healNumber;                  // scene: spawns the number when health rises
  engine::Ref<engine::render::ParticleSystem> healthEffect;    // scene: played on every rise of health
  engine::Ref<engine::Transform> stoneRef;                     // scene: hand point of a thrown stone
  engine::Ref<Toilet> toilet;                                  // scene: the house's single toilet
  engine::Ref<engine::Transform> shitSpawnPos;                 // scene: where a dropping is placed
  std::string electricShockMat;                                // scene: material of the shocked look
  std::vector<engine::Ref<engine::GameObject>> rendererObject; // scene: parts hidden while shattered
  engine::Ref<engine::GameObject> rigObject;                   // scene: the animated rig
  engine::Ref<IcedObject> icedObject;                          // scene: frozen body in pieces
  engine::Ref<engine::GameObject> iceEffectObject;             // scene: ice effect while frozen
  engine::Ref<engine::GameObject> bubbleObject;                // scene: bubble around the body
  engine::Ref<engine::GameObject> discoObject;                 // scene: disco effect
  engine::Ref<NPCEquipment> npcEquipment;                      // scene: held object shown by id
  glm::vec4 freezeColor{0.21176f, 0.898f, 1.f, 0.6156f};       // tint of a frozen body
  glm::vec4 slowColor{1.f, 0.f, 1.f, 1.f};                     // tint of a slowed body
  NPCActivity currentActivity = NPCActivity::Ready;            // the character's only state variable
  ActivityTable nPCActivityPickUp;                             // activity table, built by the subclass
  WeightedSelector nPCActivitySelector;                        // draws from the table
  ActivityTable nPCActivityPickUpWithExcept;                   // reduced table: a prefix of the table
  WeightedSelector nPCActivitySelectorWithExcept;              // draws from the reduced table
  bool IsInvincible = false;                                   // scene: reactions only take health
  engine::Ref<NPC> transformedNPC;                             // scene: the other form
  float maxHP = 100.f;                                         // full health
  float _hpPercent = 0.f;                                      // behind hpPercent(); 0 until the first frame
  bool canTransform = false;                                   // at zero health turn into transformedNPC
  int dameToPlayer = 0;                                        // scene: damage of one slap on the player
  float chaseTime = 0.f;                                       // scene: s of pursuit before giving up
  engine::Ref<NPCSkin> npcSkin;                                // scene: skin switcher
  engine::Ref<PlayerAudio> playerAudio;                        // scene: the character's own positional voice
  bool isMoving = false;                                       // walking toward a MoveTo destination
  int swimSkinID = 0;                                          // scene: skin worn while swimming
  bool _IsSwimming = false;                                    // behind IsSwimming()
  bool isFreezing = false;                                     // frozen or freezing
  bool isFreezeBreaked = false;                                // frozen body lies shattered
  float defaultSpeed = 0.f;                                    // m/s: the agent's speed at creation
  bool isAtTalkingPos = false;                                 // standing at a talking anchor
  bool _IsInPrankAction = false;                               // behind IsInPrankAction()
  engine::NotCopied<Action> OnForceReleaseGrab;                        // invoked when a prank frees a grabbed character
  engine::NotCopied<Action> OnPrankDoneAction;                         // the prank routine invokes it once
  // The prank's closing angry pose is on and its callback is still due: a reaction that stops the
  // character's routines now (one the in-prank flag does not block: a blast, a volley) runs the
  // callback at once, so the prank ends, and once, however its close is cut.
  bool prankClosing = false;
  bool _IsChasing = false;                                     // behind IsChasing()
  bool IsAttacking = false;                                    // a slap is under way
  glm::vec3 targetPos{0.f};                                    // last MoveTo destination; nothing reads it
  engine::Ref<Player> player;                                  // taken at creation
  engine::Ref<engine::Transform> chichDienPos;                 // scene: the player's place while petting
  glm::vec3 lastPlayerPos{0.f};                                // saved by SetPlayerToPos
  glm::vec3 lastPlayerForward{0.f};                            // saved by SetPlayerToPos
  float duration = 0.3f;                                       // s of the player moves of the petting
  int randomActionID = 0;                                      // anchor or seat of the current activity
  float runSpeed = 5.f;                                        // m/s fleeing fire or bees
  float chaseSpeed = 2.f;                                      // m/s pursuing
  float currentSpeed = 0.f;                                    // m/s before the multiplier
  float currentSpeedMultiple = 1.f;                            // speed factor of reactions: their product
  std::array<float, static_cast<size_t>(SpeedEffect::Count)> speedFactors{1.f, 1.f, 1.f, 1.f};  // by effect
  bool isJumpingOnNavmesh = false;                             // a navigation link is being crossed
  float climbSpeed = 1.5f;                                     // m/s on a climb link
  float blinkTime = 2.f;                                       // s until the next blink
  float currentBlinkTime = 0.f;                                // s since the last blink
  float currentTrollPlayerOffsetTime = 0.f;                    // teasing timer
  float checkTrollPlayerOffset = 0.36f;                        // s between teasing checks
  float resetCheckTrollPlayerOffset = 3.6f;                    // s of teasing lock-out
  bool isDecidedForTrolling = false;                           // teasing lock-out running
  bool positionReachable = false;                              // last reachability test in pursuit
  float timeCooldownThrowStone = 0.f;                          // stone timer
  float totalCoolDownThrowStoneTime = 2.f;                     // s between stones
  bool isThrowingStone = false;                                // a throw is under way
  engine::RoutineHandle corThrowStone;                         // running IEThrowStone
  engine::RoutineHandle corRoofTop;                            // running IEChasePlayerOnRooftop
  float currentInteractObjectOffsetTime = 0.f;                 // door check timer
  float triggerDoorOffset = 2.f;                               // s of walking between door checks
  int countHitWithMultiple = 0;                                // pellets counted
  int countFrameWait = 2;                                      // frames that group pellets
  bool isHittingMultiple = false;                              // pellet grouping running
  engine::RoutineHandle corHitBySnowball;
  std::vector<engine::Ref<engine::GameObject>> skeletonObject; // scene: skeleton shown while shocked
  // Each renderer's own materials while the shocked look is on.
  std::vector<std::pair<engine::ObjectId, std::vector<std::shared_ptr<engine::render::Material>>>> dictMat;
  engine::tween::Tween electricShockTween;                     // shock shake
  bool isFullyFreeze = false;
  engine::RoutineHandle corHitWater;
  bool isSlowingDown = false;
  engine::RoutineHandle corStopSlowDown;
  engine::RoutineHandle corStopLaserHit;
  bool isScalingUp = false;
  float scalingTime = 0.f;
  bool isBeingPushedBack = false;
  engine::RoutineHandle corPushBack;
  bool isBeingGrabbed = false;
  engine::Ref<engine::Component> fixedJoint;
  float totalChaseTime = 0.f;                                  // s of the current pursuit
  float retargetStep = 0.2f;                                   // s between re-targetings
  float currentCountRetargetTime = 0.f;
  bool angryAfter = false;                                     // the two-step toggle of PrankAction
  float RepawnTime = 60.f;                                     // scene: s from a knock-out to the respawn
  engine::RoutineHandle corRespawn;                            // running IEDespawn
  bool isWaterHit = false;
  bool isLaserHit = false;
  bool isBeFiring = false;
  engine::RoutineHandle corWaterHit;
  engine::RoutineHandle corLaserHit;
  engine::RoutineHandle corFireHit;
  NPCActivity lastStateBeforePause = NPCActivity::Idle;        // activity to restore after a pause
  engine::Ref<engine::Component> joint;                        // balloon joint
  engine::Ref<ItemPool> balloon;                               // pooled balloon
  float fallingTimeOut = 8.f;                                  // s before a fall is ended by force
  engine::RoutineHandle corFallingTimeOut;

  static void Describe(engine::Fields<NPC>& f);
  static void RegisterMethods(engine::MethodBuilder<NPC>& m);

  // ---- Properties ----
  engine::nav::NavMeshAgent* agent();
  engine::audio::AudioListener* audioListener();
  float hpPercent() const { return _hpPercent; }
  void SetHpPercent(float value);
  bool IsSwimming() const { return _IsSwimming; }
  void SetIsSwimming(bool value);
  bool IsInPrankAction() const { return _IsInPrankAction; }
  void SetIsInPrankAction(bool value);
  bool IsChasing() const { return _IsChasing; }
  void SetIsChasing(bool value);

  // ---- Overrides of InteractableObject, in the base's order ----
  void Start() override;  // full health, agent stopped, base step, both tables
  void Awake() override;  // base step, player taken, walking speed read from the agent
  void Catch() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void AddBalloon() override;
  // Also overridden: a fall after a balloon or a grab lands on the body's first contact; the
  // skin listener leaves the bus.
  void OnFallingFloat(const engine::Collision& collision) override;
  void OnDestroy() override;

  // ---- Declared virtual operations, in their fixed order ----
  virtual void Transform();                                             // 1
  virtual engine::Routine IETransform();                                // 2
  virtual void InitActivitySelector() {}                                // 3
  virtual void InitActivitySelectorWithExcept() {}                      // 4
  virtual engine::Routine IEElectricShockPrank();                       // 5
  virtual void RandomAction();                                          // 6
  virtual engine::Routine MoveNavmeshLink(engine::nav::NavMeshAgent* agent, float height);  // 7
  void Update() override;                                               // 8
  virtual void UpdateBlink();                                           // 9
  virtual void CheckTrollPlayer();                                      // 10
  virtual void CheckRetargetPlayer();                                   // 11
  virtual void ThrowStone();                                            // 12
  virtual void SpawnStone();                                            // 13
  virtual engine::Routine IEChasePlayerOnRooftop();                     // 14
  virtual void AfterAngry();                                            // 15
  virtual void UpdateInteract();                                        // 16
  virtual void OnHasNoPath();                                           // 17
  virtual void OnReachTarget() {}                                       // 18
  virtual void SetActiveAgent(bool enable);                             // 19
  virtual void MoveTo(glm::vec3 position);                              // 20
  virtual engine::Routine IEHitBySnowball();                            // 21
  virtual void Freeze(bool isFreeze);                                   // 22
  virtual void Hit(int dame, bool& receiveDame, bool bySnowball);       // 23
  virtual engine::Routine IEHit(int dame);                              // 24
  virtual void Startle();                                               // 25
  virtual engine::Routine IEStartle();                                  // 26
  virtual engine::Routine IEHitWater();                                 // 27
  virtual void SlowDown();                                              // 28
  virtual void StopSlowDown();                                          // 29
  virtual void StartLaserHit();                                         // 30
  virtual void DoStartLaserHit() {}                                     // 31
  virtual void HitByDiscoBall(int dame);                                // 32
  virtual engine::Routine IEDiscoDance();                               // 33
  virtual void HitByBubble(int dame);                                   // 34
  virtual engine::Routine IEFallingBubble();                            // 35
  virtual engine::Routine IEReleaseFromBubble();                        // 36
  virtual void StopLaserHit();                                          // 37
  virtual engine::Routine IEStopLaserHit();                             // 38
  virtual void BeFired();                                               // 39
  virtual void OnStartHit();                                            // 40
  virtual bool IsBlockHit();                                            // 41
  virtual engine::Routine IEBeFired();                                  // 42
  virtual void BeeHitted();                                             // 43
  virtual engine::Routine IEBeeHitted();                                // 44
  virtual void HitByShit(int dame, int hitTime);                        // 45
  virtual engine::Routine IEHitByShit(int dame, int hitTime);           // 46
  virtual void BePushBack();                                            // 47
  virtual void BeVomit();                                               // 48
  virtual engine::Routine IEBeVomit();                                  // 49
  virtual engine::Routine IEAngry(Action OnDone);                       // 50
  virtual void Happy();                                                 // 51
  virtual engine::Routine IEHaveShit();                                 // 52
  virtual void ChasePlayer();                                           // 53
  virtual void ResetState();                                            // 54
  virtual void ResetAction();                                           // 55
  virtual void ResetBool();                                             // 56
  virtual void ResetAnimation();                                        // 57
  virtual void KnockOut();                                              // 58
  virtual void BeRagdolled(glm::vec3 fromVector, float force, glm::vec3 supportVector);  // 59
  virtual void KnockOutByExplosion(glm::vec3 from);                     // 60
  virtual void DoRespawn(bool withFullHP);                              // 61
  virtual engine::Routine IERespawn(bool withFullHP);                   // 62
  virtual void AttackPlayer();                                          // 63
  virtual engine::Routine IEAttack();                                   // 64

  // ---- Activity cycle ----
  bool CannotCallToAction() const;
  // Sets currentActivity and writes the change to the log (and so to the event journal).
  void SetActivity(NPCActivity activity);

  // ---- Movement ----
  // The frame's checks of the walk, given the character's agent (`agent()`, or null).
  void CheckNavMeshReachTarget(engine::nav::NavMeshAgent* a);
  void CheckJumpNavmesh(engine::nav::NavMeshAgent* a);
  void SetPos(engine::Transform& anchor, bool smoothRotate = false);
  void SetPosSmooth(engine::Transform& anchor);
  void SetToNavmeshPos();
  glm::vec3 GetRandomPos(float walkRadius);
  glm::vec3 GetRandomPosAround(glm::vec3 around, float walkRadius);
  glm::vec3 GetRandomPosWithDistanceExaclyEqual(float walkRadius);
  void SetSpeed(float value);
  // Sets one effect's factor; the multiplier becomes the product of all of them.
  void SetSpeedFactor(SpeedEffect effect, float value);
  void ResetSpeed();
  void CalculateSpeed();

  // ---- Pursuit and health ----
  void CheckChasePlayer();
  void UpdatePushBack();
  void UpdateScaleDown();
  void RotateTo(const engine::Transform& target);
  void RotateToPlayer();
  void PauseNPCIfChasing();
  void ResumeNPCIfLastChasing();
  void OnStopChase(bool withAnim);
  void AddHP(float value);
  void ForceRespawn(bool withFullHP);
  void PlayEmoji(Emoji emoji);

  // ---- Pursuit, stones and teasing: the steps ----
  void MoveToPlayer();
  void CheckLookingPlayer();
  void CoolDownStone();
  engine::Routine IEThrowStone();
  void OnStopChaseWithoutAnim();
  engine::Routine IEOnStopChase(bool withAnim);
  void DoOnStopChase(bool withAnim);
  engine::Routine IEPlayChaseAudio(std::string audio);
  void RotateToNotSmooth(const engine::Transform& target);
  void TrollPlayer();
  engine::Routine IETrollPlayer();

  // ---- Health and knock-out: the steps ----
  bool OutOfHP() const { return _hpPercent <= 0.f; }
  void ResetHP();
  void AddForceFrom(glm::vec3 fromVector, float force, glm::vec3 supportVector);
  engine::Routine IEDespawn(float time, bool withFullHP);
  engine::Routine IEPlaySoundKnockout();

  // ---- Prank hooks, resets, small behaviours ----
  void BeforePrank();
  // The two-step prank walk: walk to `anchor`; on the next call, place there and start the
  // routine registered under `routineName`.
  void PrankAction(engine::Transform& anchor, const std::string& routineName);
  void MoveToAngryPos(glm::vec3 position);
  void SetPlayerToPos(Action callback);
  void ResetPlayerPos();
  void ReSetNPC();
  // Hides this form while the other one acts: its routines and its pursuit end and it stands
  // Ready, so nothing that resumes pursuers brings it back.
  void HideForm();
  void ForceIdle();
  void PlayAudio(const std::string& audio);
  // Runs the prank-done callback once, if set, and clears it.
  void InvokePrankDone();

  // ---- Reactions: the entries that are not virtual and their steps (npc_reactions.cpp) ----
  engine::RoutineHandle corFallingBubble;    // the float in a bubble, cancelled by an early release
  engine::tween::Tween freezeTween;          // the running freeze or thaw
  engine::tween::Tween slowTween;            // the running slow-down or its undo
  engine::tween::Tween scaleTween;           // the running grow, shrink or return
  bool isElectricShockLook = false;          // the shock look is on (materials swapped)

  // An invincible character that is not down only loses the entry's fixed amount: true when so.
  bool InvincibleLoss(float amount);
  void HitWithMultiple(int dame);
  engine::Routine IEWaitForMultipleHit(int dame);
  void CheckHitIfInSpecialState();
  void HitByExplosion(glm::vec3 from, int dame);
  // Freezing and the ice body.
  void HitBySnowball(int dame);
  void ForceFreeze(bool isFreeze);
  engine::Routine IERestoreIceBreak();
  void ForceRestoreIceBreak();
  void ForceRestoreFreeze();
  void SetActiveRenderObject(bool active);
  // Damage ticks: water, laser, fire (the bees use the fire tick).
  void StartHitByWater();
  void StopHitByWater();
  void StartHitDameByWater();
  engine::Routine IEWaterHit();
  void StartLaserHit(const std::string& audio);
  void StartHitDameByLaser();
  engine::Routine IELaserHit();
  void StopHitDameByLaser();
  engine::Routine IEBeFired(std::string fireAudio);
  engine::Routine IEBeeHitted(std::string fireAudio);
  void StartHitDameByFire();
  engine::Routine IEFireHit();
  void StopHitDameByFire();
  // Bubble, balloon, grab and the landing.
  void ReleaseFromBubble();
  using InteractableObject::IEFloatByBalloon;
  engine::Routine IEFloatByBalloon();
  void BeGrab(bool& isGrabbed, engine::physics::Rigidbody* byRidBody);
  engine::Routine IEBeGrabbed(engine::Ref<engine::physics::Rigidbody> byRidBody);
  void ReleaseFromGrab(bool withForce);
  engine::Routine IEFallingTimeOut();
  void OnFallingHitGround();
  // Ends a fall without a landing: no loss, no getting up; a body without a ragdoll gets its own
  // physics back.
  void CancelFall();
  // Slow, scale, push.
  void SlowDown(bool slowDown);
  engine::Routine IEStopSlowDown();
  void BeScale(bool isScaleUp);
  engine::Routine IEPushBack();
  // The electric plier and the shock look.
  void Campuchia(InteractableObject* interactableObject);
  engine::Routine IECampuchia(engine::Ref<InteractableObject> interactableObject);
  void AfterElectricShock();
  void ElectricShock(bool electricShock);
  void DoShake();
  void ForceStopElectricShock();
  // Skins: the topic "ChangeSkin" and the swim skin.
  void OnChangeSkin(const std::any& data);
  engine::Routine IESetSwimSkin();
  // The ragdoll's hips body, when the character has a ragdoll with one.
  engine::physics::Rigidbody* RagdollHips();
  void WatchHipsLanding();

 public:
  // ---- Timings and sizes every kind of character shares ----
  static constexpr double kLaserEndSeconds = 3.0;     // s the shock goes on after the beam left
  static constexpr double kDiscoSeconds = 5.0;        // s of the disco dance
  static constexpr double kVomitSeconds = 3.0;        // s of vomiting
  static constexpr float kAgentHalfHeight = 0.9f;     // m: half the height of the agent the mesh is baked for
  static constexpr float kKnockOutForce = 120.f;      // the push of a knock-out
  static constexpr float kJumpSeconds = 0.73333335f;  // s of the jump arc from take-off to landing
  static constexpr float kBubbleRise = 0.35f;         // m a character caught in a bubble rises

 protected:
  // ---- Shared by the throws and slaps of the forms ----
  // A stone from the pool, placed in the hand (stoneRef); null when the pool has none.
  Stone* TakeStoneInHand();
  // The impulse of a throw toward the point above the player.
  void ThrowStoneAtPlayer(Stone& stone);
  // A slap up to its hit: the player's view locked on the character, the wind-up, a seated
  // player stood up, the hit. The player's input comes back if the slap is cut off before it.
  engine::Routine IESlapPlayer();
  // Warps the agent to the ragdoll's root, where getting up leaves the character.
  void WarpToRagdollRoot();

  // Seconds of the frame, scaled game time.
  float DeltaTime() const;
  engine::Random& random() const;

 private:
  int replans_ = 0;             // re-plans of the current walk after its path came up short
  bool replanAfterDoor_ = false;  // a door was opened on the way
  bool noPath_ = false;           // the last MoveTo found no mesh near its destination
  bool listensToSkins_ = false;   // subscribed to "ChangeSkin" at the first frame
  float bestRemaining_ = -1.f;    // m: the least remaining distance of the walk so far
  float stuckSeconds_ = 0.f;      // s of walking without making way
  void GiveUpWalk(const char* why);
  // A walk that makes no way (the agent pushes against the mesh's edge) is planned again once,
  // then given up.
  void CheckStuck(engine::nav::NavMeshAgent* a);
};

}  // namespace game
