/*
 * Runs the prank as a chain of routines and callbacks. Use starts IEOpen, which asks for a fade
 * and gives the target OnPrankDone as its callback; OnPrankDone asks for a second fade, restores
 * the scene and starts IEClose. InUse keeps a second Use out while the chain runs, and isInPrank
 * keeps Update from shutting the door meanwhile. The delayed callbacks hold a Ref to the lock and
 * do nothing if it is gone by then.
 */
#include "game/characters/animals/chicken_coop_door.hpp"

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/animals/chicken_group.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/family/grandpa.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/house/door.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/fly/fly_exp.hpp"

namespace game {

LW_REGISTER_COMPONENT(ChickenCoopDoor);

namespace {
constexpr const char* kPrankName = "Pig";
constexpr double kLockSeconds = 0.5;

}  // namespace

void ChickenCoopDoor::Describe(engine::Fields<ChickenCoopDoor>& f) {
  f("targetNPC", &ChickenCoopDoor::targetNPC)("camPrank", &ChickenCoopDoor::camPrank)(
      "animator", &ChickenCoopDoor::animator)("playerAudio", &ChickenCoopDoor::playerAudio)
      .Required("thisDoor", &ChickenCoopDoor::thisDoor)
      .Required("chickenGroup", &ChickenCoopDoor::chickenGroup)("lockerAnimator", &ChickenCoopDoor::lockerAnimator)(
          "lockerRigidBody", &ChickenCoopDoor::lockerRigidBody);
}

void ChickenCoopDoor::RegisterMethods(engine::MethodBuilder<ChickenCoopDoor>& m) {
  m.Method("SetOpenClose", &ChickenCoopDoor::SetOpenClose).Method("ClosePortal", &ChickenCoopDoor::ClosePortal);
}

void ChickenCoopDoor::PlayOnVoice(const char* sound) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(sound);
}

void ChickenCoopDoor::Start() {
  // Without this the animator would lose its open or closed state whenever its object is disabled.
  if (engine::animation::Animator* lock = lockerAnimator.Get()) lock->keepAnimatorStateOnDisable = true;
  if (engine::physics::Rigidbody* body = lockerRigidBody.Get()) {
    // Recorded while the lock still hangs, since IEClose puts the dropped body back into this
    // pose.
    lockerDefaultPos = body->transform().position();
    lockerDefaultRot = body->transform().rotation();
  }
  InteractableObject::Start();
}

void ChickenCoopDoor::Use() {
  if (InUse) return;
  // Set before the routine starts, so a second Use during the half-second wait returns at once.
  InUse = true;
  PlayOnVoice(StringConst::SOUND_KEYLOCK);
  StartRoutine(IEOpen());
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT(kPrankName));
}

void ChickenCoopDoor::SetOpenClose(bool open) {
  PlayOnVoice(StringConst::SOUND_OPEN_CLOSE_DOOR);
  if (engine::animation::Animator* gate = animator.Get()) gate->SetTrigger(open ? "Open" : "Close");
}

engine::Routine ChickenCoopDoor::IEOpen() {
  // Raised before the door opens; otherwise Update could find it open with no character near and
  // shut it again.
  isInPrank = true;
  if (engine::animation::Animator* lock = lockerAnimator.Get()) lock->SetTrigger("Open");
  // Update shuts the door with the same Use call, so a door that is already open is left alone
  // here.
  if (Door* door = thisDoor.Get(); door && !door->isOpening) door->Use();
  co_await engine::Seconds{kLockSeconds};
  // Physics takes over the body only after the unlock animation has had its half second.
  if (engine::physics::Rigidbody* body = lockerRigidBody.Get()) body->isKinematic = false;
  GameManager* gm = GameManager::Instance();
  LW_ASSERT(gm, "the pig pen's lock plays its prank through the game manager");
  engine::Ref<ChickenCoopDoor> self(this);
  gm->FadeScreenPrank(
      [self] {
        ChickenCoopDoor* lock = self.Get();
        if (!lock) return;
        if (GameManager* g = GameManager::Instance()) g->SetActiveCameraFollow(lock->camPrank.Get(), true);
        auto* grandpa = dynamic_cast<Grandpa*>(lock->targetNPC.Get());
        LW_ASSERT(grandpa, "the pig pen's prank target is Grandpa");
        // The callback is in place before PigPrank starts, so the end of the prank always finds it
        // set.
        grandpa->OnPrankDoneAction = [self] {
          if (ChickenCoopDoor* l = self.Get()) l->OnPrankDone();
        };
        grandpa->SetIsInPrankAction(true);
        grandpa->PigPrank();
      },
      true);
  SendMissionMessage(QuestText::kPigPenOpened);
}

void ChickenCoopDoor::OnPrankDone() {
  engine::Ref<ChickenCoopDoor> self(this);
  if (GameManager* gm = GameManager::Instance())
    gm->FadeScreenPrank(
        [self] {
          ChickenCoopDoor* lock = self.Get();
          if (!lock) return;
          NPC* target = lock->targetNPC.Get();
          if (target) {
            target->ChasePlayer();
            target->SetIsInPrankAction(false);
          }
          if (GameManager* g = GameManager::Instance()) g->SetActiveCameraFollow(lock->camPrank.Get(), false);
          lock->InUse = false;
          if (ChickenGroup* group = lock->chickenGroup.Get()) {
            group->SetActiveShit(false);
            group->StopRun();
          }
          lock->ResetPrankObject();
          if (target) {
            target->AddHP(PrankObject::kPrankDamage);
            // The experience is added in the callback given to the fly effect, which reads the
            // saved total when it runs, not when the effect starts.
            if (FlyExp* fly = FlyExp::Instance())
              fly->DoFlyMoney(&target->transform(), true, PrankObject::kPrankExperience,
                              [] { Prefs::SAVE_XP(Prefs::SAVE_XP() + PrankObject::kPrankExperience); });
          }
          // From here on Update may shut the door again once no character is near.
          lock->isInPrank = false;
        },
        false);
  SendMissionMessage(QuestText::Prank("Pig"));
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_COMPLETE(kPrankName));
}

void ChickenCoopDoor::ResetPrankObject() { StartRoutine(IEClose()); }

engine::Routine ChickenCoopDoor::IEClose() {
  SetOpenClose(false);
  co_await engine::Seconds{kLockSeconds};
  PlayOnVoice(StringConst::SOUND_KEYLOCK);
  if (engine::animation::Animator* lock = lockerAnimator.Get()) lock->SetTrigger("Close");
  if (engine::physics::Rigidbody* body = lockerRigidBody.Get()) {
    // Made kinematic first, so that physics no longer moves the body while it is put back in
    // place.
    body->isKinematic = true;
    body->transform().SetPosition(lockerDefaultPos);
    body->transform().SetRotation(lockerDefaultRot);
  }
  InUse = false;
}

// One overlap is enough: a collider that reaches into the sphere counts even when its character's
// centre lies farther out.
bool ChickenCoopDoor::AnyCharacterNear() {
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
  return !physics
              .OverlapSphere(transform().position(), kCloseReach, Layer::NPC.mask(),
                             engine::physics::TriggerRule::Collide)
              .empty();
}

void ChickenCoopDoor::Update() {
  if (isInPrank) return;
  Door* door = thisDoor.Get();
  // A shut door ends the check before the sphere query, and before a Use that would open it again.
  if (!door || !door->isOpening) return;
  if (!AnyCharacterNear()) door->Use();
}

}  // namespace game
