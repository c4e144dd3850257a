// The character's lifecycle, its per-frame step and the activity cycle.
#include "game/characters/npc.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/iced_object.hpp"
#include "game/characters/npc_equipment.hpp"
#include "game/characters/npc_ragdoll.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/bathroom/toilet.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPC);

// Lists the fields exposed by name, mostly references and tuning values set in the scene. Running
// state such as _hpPercent, the routine handles and the tweens is left out. playerAudio alone is
// marked as required.
void NPC::Describe(engine::Fields<NPC>& f) {
  f("pos", &NPC::pos)("npcAnimation", &NPC::npcAnimation)("npcRagdoll", &NPC::npcRagdoll)(
      "fireObject", &NPC::fireObject)("lightningObject", &NPC::lightningObject)("beeObject", &NPC::beeObject)(
      "emojiCanvas", &NPC::emojiCanvas)("damageNumber", &NPC::damageNumber)("healNumber", &NPC::healNumber)(
      "healthEffect", &NPC::healthEffect)("stoneRef", &NPC::stoneRef)("toilet", &NPC::toilet)(
      "shitSpawnPos", &NPC::shitSpawnPos)("electricShockMat", &NPC::electricShockMat)(
      "rendererObject", &NPC::rendererObject)("rigObject", &NPC::rigObject)("icedObject", &NPC::icedObject)(
      "iceEffectObject", &NPC::iceEffectObject)("bubbleObject", &NPC::bubbleObject)("discoObject", &NPC::discoObject)(
      "npcEquipment", &NPC::npcEquipment)("freezeColor", &NPC::freezeColor)("slowColor", &NPC::slowColor)(
      "currentActivity", &NPC::currentActivity)("IsInvincible", &NPC::IsInvincible)(
      "transformedNPC", &NPC::transformedNPC)("maxHP", &NPC::maxHP)("dameToPlayer", &NPC::dameToPlayer)(
      "chaseTime", &NPC::chaseTime)("npcSkin", &NPC::npcSkin)
      .Required("playerAudio", &NPC::playerAudio)("swimSkinID", &NPC::swimSkinID)("chichDienPos", &NPC::chichDienPos)(
          "skeletonObject", &NPC::skeletonObject)("RepawnTime", &NPC::RepawnTime);
}

// SpawnStone is virtual, so a call by this name reaches a subclass's override.
void NPC::RegisterMethods(engine::MethodBuilder<NPC>& m) { m.Method("SpawnStone", &NPC::SpawnStone); }

// Returns the cached agent and looks it up again when the reference is empty or its target is
// gone. The result is null for a character without an agent, so callers check it.
engine::nav::NavMeshAgent* NPC::agent() {
  if (engine::nav::NavMeshAgent* a = _agent->Get()) return a;
  _agent = engine::Ref<engine::nav::NavMeshAgent>(GetComponent<engine::nav::NavMeshAgent>());
  return _agent->Get();
}

engine::audio::AudioListener* NPC::audioListener() {
  if (!_audioListener->Get())
    _audioListener = engine::Ref<engine::audio::AudioListener>(GetComponent<engine::audio::AudioListener>());
  return _audioListener->Get();
}

float NPC::DeltaTime() const { return static_cast<float>(gameObject().world().time().deltaTime); }
engine::Random& NPC::random() const { return gameObject().world().random(); }

// The base step comes first. Without a game manager or entity manager the player reference stays
// empty, and without an agent both speeds stay 0.
void NPC::Awake() {
  InteractableObject::Awake();
  if (GameManager* gm = GameManager::Instance())
    if (EntityManager* entities = gm->entityManager.Get()) player = entities->player;
  // The agent's speed is read here, before any reaction or chase changes it, so that defaultSpeed
  // holds the plain walking speed.
  if (engine::nav::NavMeshAgent* a = agent()) defaultSpeed = currentSpeed = a->speed;
}

void NPC::Start() {
  // Despite its name the value is in points, not a share: it starts at maxHP, which is 100 unless
  // set otherwise.
  SetHpPercent(maxHP);
  if (NPCSkin* skin = npcSkin.Get()) skin->SetSkin(Prefs::SAVE_SKIN_(gameObject().name()));
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::ChangeSkin.name, CallBackObserver::Bind(this, &NPC::OnChangeSkin));
    // Remembers that the subscription took place, so OnDestroy removes only what was really added.
    listensToSkins_ = true;
  }
  SetActiveAgent(false);
  InteractableObject::Start();
  // Both calls are empty hooks here, filled by subclasses. The full table's hook runs first
  // because the reduced table is a prefix of it.
  InitActivitySelector();
  InitActivitySelectorWithExcept();
}

void NPC::OnDestroy() {
  InteractableObject::OnDestroy();
  if (!listensToSkins_) return;
  // The bus may already be gone when the world is torn down, hence the check. Binding the same
  // object and method again identifies the callback to remove.
  if (Observer* bus = Observer::Instance())
    bus->RemoveObserver(ObserverKey::ChangeSkin.name, CallBackObserver::Bind(this, &NPC::OnChangeSkin));
}

void NPC::Update() {
  // Looked up once for the walk's checks: what they do may switch the agent off, but nothing
  // destroys a component before the frame's end.
  engine::nav::NavMeshAgent* a = agent();
  // The walk checks come before the other steps of the frame and receive null when the character
  // has no agent.
  CheckJumpNavmesh(a);
  CheckNavMeshReachTarget(a);
  CheckStuck(a);
  UpdateInteract();
  CheckChasePlayer();
  CheckTrollPlayer();
  UpdateBlink();
  UpdatePushBack();
  UpdateScaleDown();
}

// Only records and logs the change: it stops no routine, animation or walk, so the caller does
// that itself.
void NPC::SetActivity(NPCActivity activity) {
  // Logged before the assignment, while currentActivity still holds the old value. Setting the
  // same activity again is logged too.
  engine::Log().info("activity {}: {} -> {}", gameObject().name(), ActivityName(currentActivity),
                     ActivityName(activity));
  currentActivity = activity;
}

// The common start of a new activity: it leaves the talking anchor and sets the stopping distance
// to 0.5 m. Nothing is drawn from the activity tables here; that is left to overrides.
void NPC::RandomAction() {
  isAtTalkingPos = false;
  if (engine::nav::NavMeshAgent* a = agent()) a->stoppingDistance = 0.5f;
}

// True when the character must not be called to something new. The flags are tested first because
// they can be set during any activity: an idle character crossing a navigation link still answers
// true.
bool NPC::CannotCallToAction() const {
  if (IsAttacking || isJumpingOnNavmesh || isFreezing || _IsInPrankAction) return true;
  switch (currentActivity) {
    case NPCActivity::PlaySwing:
    case NPCActivity::FireEx:
    case NPCActivity::Sleep:
    case NPCActivity::ChasePlayer:
    case NPCActivity::BeHitted:
    case NPCActivity::HaveShit:
    case NPCActivity::ElectricShock:
    case NPCActivity::FallingBubble:
    case NPCActivity::DiscoDance:
    case NPCActivity::Dead: return true;
    // An activity not listed above can be interrupted, so a new one that must not be needs its own
    // case.
    default: return false;
  }
}

}  // namespace game
