// What scripted pranks rely on (the prank flag, the two-step prank walk, the clean state before a
// prank), the resets every interruption uses, and the small behaviours of the base: blinking,
// the toilet, the hand-over of an item, being picked up, placing the player beside a petted pet.
#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc.hpp"
#include "game/characters/npc_equipment.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/props/bathroom/toilet.hpp"

namespace game {

namespace {
constexpr double kToiletHalfSeconds = 5.0;
}

void NPC::SetIsChasing(bool value) {
  _IsChasing = value;
  if (value) return;
  if (engine::GameObject* fire = fireObject.Get()) fire->SetActive(false);
  if (engine::GameObject* lightning = lightningObject.Get()) lightning->SetActive(false);
}

void NPC::SetIsSwimming(bool value) {
  // The flag is stored first: the swim skin's wait reads it, and ends at once on a thawed body.
  _IsSwimming = value;
  if (value)
    StartRoutineIfActive(IESetSwimSkin());
  else if (NPCSkin* skin = npcSkin.Get())
    skin->SetSkin(Prefs::SAVE_SKIN_(gameObject().name()));
  if (NPCAnimation* anim = npcAnimation.Get()) anim->Swim(value);
}

void NPC::SetIsInPrankAction(bool value) {
  _IsInPrankAction = value;
  if (engine::audio::AudioListener* listener = audioListener()) listener->SetEnabled(value);
  if (value) {
    // Exactly one form is shown for the prank: this one. The other form is hidden whenever it
    // shows, also when this one is still visible (its 3 s of rage, a resumed pursuer), and its
    // pursuit ends, also one held paused, so that no prank's end resumes it.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (NPC* other = transformedNPC.Get())
      if (other->gameObject().activeSelf() || other->currentActivity == NPCActivity::Pause) other->HideForm();
    // A member taken from its raged form or its rage still has no health: the prank's damage
    // would start the rage again. It plays the prank with its health back.
    if (_hpPercent <= 0.f) _hpPercent = maxHP;
    if (currentActivity == NPCActivity::Dead) {
      StopRoutine(corRespawn);
      ForceRespawn(true);
    } else if (isFreezeBreaked) {
      ForceRestoreIceBreak();
    } else if (isFreezing) {
      Freeze(false);
      ResetAnimation();
    } else if (currentActivity == NPCActivity::DiscoDance || currentActivity == NPCActivity::FallingBubble) {
      engine::Ref<engine::GameObject>& effect = currentActivity == NPCActivity::DiscoDance ? discoObject : bubbleObject;
      if (engine::GameObject* e = effect.Get()) e->SetActive(false);
      ForceIdle();
    } else if (currentActivity == NPCActivity::ElectricShock || isElectricShockLook) {
      // A plier shock runs under BeHitted: its look is ended the same way.
      ForceStopElectricShock();
    }
    if (isFloating) {
      if (engine::Component* j = joint.Get()) gameObject().world().Destroy(j);
      joint = {};
      if (ItemPool* b = balloon.Get()) b->ReturnToPool();
      balloon = {};
      isFloating = false;
      isFallingFloat = false;
    }
    if (IsSwimming()) SetIsSwimming(false);
    if (isBeingGrabbed) {
      ReleaseFromGrab(true);
      if (OnForceReleaseGrab.get()) OnForceReleaseGrab.get()();
    }
    // A fall after a balloon or a grab would land in the middle of the prank (its loss and its
    // getting up stop the prank's routine): the prank takes the body over instead.
    if (isFallingFloat) CancelFall();
    isJumpingOnNavmesh = false;
  }
  if (GameManager* gm = GameManager::Instance())
    if (EntityManager* entities = gm->entityManager.Get()) entities->PauseAllChasingNPCExcep(this, value);
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->SetActiveBarCanvasObject(!value);
}

void NPC::BeforePrank() {
  prankClosing = false;
  StopAllRoutines();
  ResetState();
  SetActiveAgent(false);
  ForceIdle();
}

void NPC::PrankAction(engine::Transform& anchor, const std::string& routineName) {
  if (!angryAfter) {
    angryAfter = true;
    MoveTo(anchor.position());
    return;
  }
  angryAfter = false;
  SetPos(anchor, true);
  LW_ASSERT(Methods()->FindRoutine(routineName),
            "a prank routine is started by a name its character lists: " + routineName);
  StartRoutine(routineName);
}

void NPC::MoveToAngryPos(glm::vec3 position) {
  angryAfter = true;
  MoveTo(position);
}

void NPC::InvokePrankDone() {
  prankClosing = false;
  Action done = std::move(OnPrankDoneAction.get());
  OnPrankDoneAction = Action();
  if (done) done();
}

void NPC::SetPlayerToPos(Action callback) {
  Player* p = player.Get();
  engine::Transform* spot = chichDienPos.Get();
  LW_ASSERT(p && spot, "the petting placement needs the player and chichDienPos");
  if (PlayerInteraction* hands = p->playerInteraction()) hands->DisableInputFromAnim();
  lastPlayerPos = p->transform().position();
  if (PlayerMovement* movement = p->playerMovement.Get())
    if (engine::Transform* pivot = movement->rotateTransform.Get()) lastPlayerForward = pivot->forward();
  p->DoRotateTo(spot->forward(), duration);
  p->ToggleCharacterController(false);
  engine::tween::Move(p->transform(), spot->position(), duration).OnComplete([callback] {
    if (callback) callback();
  });
}

void NPC::ResetPlayerPos() {
  Player* p = player.Get();
  LW_ASSERT(p, "the petting placement needs the player");
  p->DoRotateTo(lastPlayerForward, duration);
  engine::Ref<Player> ref(p);
  engine::tween::Move(p->transform(), lastPlayerPos, duration).OnComplete([ref] {
    Player* back = ref.Get();
    if (!back) return;
    if (PlayerInteraction* hands = back->playerInteraction()) hands->EnableInputFromAnim();
    back->ToggleCharacterController(true);
  });
}

void NPC::ReSetNPC() {
  StopAllRoutines();
  ResetState();
  ForceRespawn(true);
}

void NPC::HideForm() {
  StopAllRoutines();
  SetActiveAgent(false);
  ResetState();
  SetActivity(NPCActivity::Ready);
  gameObject().SetActive(false);
}

void NPC::ResetState() {
  ResetAction();
  ResetBool();
  ResetSpeed();
  ResetAnimation();
}

void NPC::ResetAction() {
  playerAudio->SetMaxDistanceMultiple(1.f);
  // A plier shock cut short by a blow, a volley or a blast still wears the look: it ends too.
  if (currentActivity == NPCActivity::ElectricShock || isElectricShockLook) {
    ElectricShock(false);
    playerAudio->StopAudio();
  }
}

void NPC::ResetBool() {
  SetIsChasing(false);
  IsAttacking = false;
  isThrowingStone = false;
  isAtTalkingPos = false;
  isFreezing = false;
  isFullyFreeze = false;
}

void NPC::ResetAnimation() {
  NPCAnimation* anim = npcAnimation.Get();
  if (!anim) return;
  anim->Chase(false);
  anim->Move(false);
  anim->Climb(false);
  anim->ResetReleaseTrigger();
}

void NPC::ForceIdle() {
  if (NPCAnimation* anim = npcAnimation.Get()) anim->ForceIdle();
}

void NPC::UpdateBlink() {
  NPCAnimation* anim = npcAnimation.Get();
  if (!anim) return;
  currentBlinkTime += DeltaTime();
  if (currentBlinkTime < blinkTime) return;
  currentBlinkTime = 0.f;
  blinkTime = random().Range(2.f, 5.f);
  anim->Blink();
}

engine::Routine NPC::IEHaveShit() {
  Toilet* seat = toilet.Get();
  LW_ASSERT(seat, "a character that goes to the toilet needs the toilet set on the scene");
  seat->InUse = true;
  co_await engine::Seconds{kToiletHalfSeconds};
  PlayAudio(StringConst::SOUND_POOP);
  if (engine::Transform* at = shitSpawnPos.Get()) Spawner::Take(&Spawner::shitPool, at->position(), at->rotation());
  co_await engine::Seconds{kToiletHalfSeconds};
  playerAudio->StopAudio();
  if (Toilet* t = toilet.Get()) t->InUse = false;
}

void NPC::InteractWith(InteractableObject* interactableObject, Action, Action, Action releaseAndDespawn) {
  // Only equipment is handed to a character; anything else stays in the player's hand.
  auto* equipment = dynamic_cast<PrankEquipment*>(interactableObject);
  if (!equipment) {
    engine::Log().warn("{} takes only equipment; {} stays in the player's hand", gameObject().name(),
                       interactableObject ? interactableObject->gameObject().name() : std::string("nothing"));
    return;
  }
  NPCEquipment* slots = npcEquipment.Get();
  LW_ASSERT(slots, "a character handed equipment has its equipment slots set on the scene");
  if (equipment->id == slots->equippedID) return;
  slots->Equip(equipment->id);
  if (releaseAndDespawn) releaseAndDespawn();
}

void NPC::Catch() {
  InteractableObject::Catch();
  SetActiveAgent(false);
  StopAllRoutines();
}

void NPC::PlayAudio(const std::string& audio) { playerAudio->PlayAudio(audio); }

void NPC::PlayEmoji(Emoji emoji) {
  if (EmojiCanvas* canvas = emojiCanvas.Get()) canvas->PlayEmoji(emoji);
}

}  // namespace game
