/*
 * Switches the player's parts on and off to carry out changes of the whole body: form, hits,
 * death, seats and worn equipment. A hit goes from Hit to IEHit, which either gives the input back
 * a frame later or goes on to Dead and IEDead, whose wait ends in the revive popup; Revive then
 * undoes what death switched off. Form changes pass through Transform, and the gorilla's timer
 * calls it again to return to the monkey. isGorilla_ picks the hands and the camera that the other
 * steps act on, so the order around its change matters. Input is one shared switch without a
 * count: the last call to SetEnableInput wins, whichever sequence made it.
 */
#include "game/player/player.hpp"

#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/methods.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_brain.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/player_stat.hpp"
#include "game/player/quest_control.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(Player);

namespace {

// Does nothing in a scene without a sound manager, so callers need no check of their own.
void Haptic(engine::haptics::Preset preset) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHaptic(preset);
}
void ToggleAllUI(bool active) {
  if (UIManager* ui = UIManager::Instance()) ui->ToggleAllUI(active);
}

}  // namespace

// Only the editor values are listed; run-time state such as the form, the seat and the worn item
// is left out. Each string is the key its field is registered under, so renaming a member need not
// change the key.
void Player::Describe(engine::Fields<Player>& f) {
  f("cameraRotate", &Player::cameraRotate)("cameraPitch", &Player::cameraPitch)(
      "renderableObject", &Player::renderableObject)("playerMovement", &Player::playerMovement)(
      "normalPlayerInteraction", &Player::normalPlayerInteraction)(
      "gorillaPlayerInteraction", &Player::gorillaPlayerInteraction)("playerStat", &Player::playerStat)(
      "questControl", &Player::questControl)("playerAudio", &Player::playerAudio)("respawnPos", &Player::respawnPos)(
      "camMonkey", &Player::camMonkey)("camGorilla", &Player::camGorilla)("camDeadMonkey", &Player::camDeadMonkey)(
      "camDeadGorilla", &Player::camDeadGorilla);
}

// These methods are registered under their string names. A rename in C++ must keep the string, or
// whatever looks the method up by that name no longer finds it.
void Player::RegisterMethods(engine::MethodBuilder<Player>& b) {
  b.Method("SetPlayerOnTree", &Player::SetPlayerOnTree)
      .Method("SetPlayerOnRooftop", &Player::SetPlayerOnRooftop)
      .Method("Dead", &Player::Dead)
      .Method("Revive", &Player::Revive)
      .Method("Transform", &Player::Transform);
}

void Player::Start() {
  Super::Start();
  // LockCameraPitch overwrites the limits on the controller, so the originals are stored here to
  // be put back on unlock.
  if (engine::render::PitchYawController* pitch = cameraPitch.Get()) {
    defaultPitchMin = pitch->pitchMin;
    defaultPitchMax = pitch->pitchMax;
  }
  // Only the monkey's driver gets the voice here; the gorilla's has its own in the scene.
  if (PlayerMovement* movement = playerMovement.Get())
    if (PlayerAnimation* anim = movement->normalPlayerAnimation.Get()) anim->playerAudio = playerAudio;
  if (PlayerStat* stat = playerStat.Get()) {
    // The action holds a reference instead of a bare this, so it does nothing if the player is
    // gone by the time the stat calls it.
    engine::Ref<Player> self(this);
    stat->OnTransformAction = [self] {
      if (Player* p = self.Get()) p->Transform(true);
    };
  }
}

void Player::OnUpdate() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->OnUpdate();
}

// ---- Forms ----

void Player::isGorilla(bool value) {
  // Set before anything else, because currentCamera() below reads it to find the camera of the new
  // form.
  isGorilla_ = value;
  Utils::SetActive(camMonkey, !value);
  Utils::SetActive(camGorilla, value);
  // The view pitches the form's own camera about the form's eyes.
  if (engine::render::PitchYawController* view = cameraPitch.Get())
    if (engine::GameObject* cam = currentCamera()) {
      // The controller keeps its pitch and yaw across the change and only gets a new transform to
      // pitch; Apply then puts the current view on the new camera at once.
      view->pitchTransform = &cam->transform();
      view->Apply();
    }
  // Exactly one form's hands are active after this. The carried item must already have been
  // dropped by then, which IETransform does first.
  if (PlayerInteraction* hands = normalPlayerInteraction.Get()) hands->gameObject().SetActive(!value);
  if (PlayerInteraction* hands = gorillaPlayerInteraction.Get()) hands->gameObject().SetActive(value);
  // Returning to the monkey empties the anger meter, so the next transformation has to be earned
  // again. Becoming the gorilla leaves the meter as it is.
  if (!value)
    if (PlayerStat* stat = playerStat.Get()) stat->angry(0);
  engine::Log().info("player: form {}", value ? "gorilla" : "monkey");
}

// May be null when the reference of the form in play is empty, so callers check the result.
PlayerInteraction* Player::playerInteraction() const {
  return isGorilla_ ? gorillaPlayerInteraction.Get() : normalPlayerInteraction.Get();
}

engine::GameObject* Player::currentCamera() const { return isGorilla_ ? camGorilla.Get() : camMonkey.Get(); }

// Stops a change still in progress before starting the new one, so two of them cannot interleave
// their input and form switches. The 30 s timer has its own handle and is not touched here.
void Player::Transform(bool toGorilla) {
  StopRoutine(transformRoutine_);
  transformRoutine_ = StartRoutine(IETransform(toGorilla));
}

void Player::SpawnAppearEffect() { Spawner::Take(&Spawner::appearPool, transform().position()); }

engine::Routine Player::IETransform(bool toGorilla) {
  // Runs before the form flips, so playerInteraction() still means the hands that hold the item.
  // After the flip it would ask the other form's hands, and the item would stay behind on a hidden
  // object.
  if (PlayerInteraction* hands = playerInteraction(); hands && hands->IsCarrying) hands->DropItem(false);
  PlayerMovement* movement = playerMovement.Get();
  if (movement)
    if (PlayerAnimation* anim = movement->playerAnimation()) anim->ForceIdle();
  // The way back has no wind-up and no wait: effect, switch, done. Input is left as it was.
  if (!toGorilla) {
    SpawnAppearEffect();
    isGorilla(false);
    co_return;
  }
  SetEnableInput(false);
  if (movement) movement->SetActiveJumpButton(false);
  // The rage is played on the monkey's own animation, since the form changes only after the
  // wind-up.
  if (movement)
    if (PlayerAnimation* anim = movement->normalPlayerAnimation.Get()) anim->Rage();
  SoundManager::TryPlaySoundFx(StringConst::SOUND_GORILLA);
  engine::Log().info("player: winding up to the gorilla");
  // Dead can stop the routine at this wait, in which case nothing below runs and the player stays
  // the monkey.
  co_await engine::Seconds(kWindUpSeconds);
  SpawnAppearEffect();
  isGorilla(true);
  // Comes after the switch on purpose: SetActiveAttackButton acts on the hands of the form in
  // play, which are now the gorilla's.
  SetEnableInput(true);
  if (movement) movement->SetActiveJumpButton(true);
  // The timer is a separate routine, so isTransforming() turns false here and stays false for the
  // gorilla's 30 s. Counted from the button, the way back starts after about 1.6 + 30 = 31.6 s.
  corStopTransform = StartRoutine(IEStopTransform());
}

engine::Routine Player::IEStopTransform() {
  co_await engine::Seconds(kGorillaSeconds);
  // The handle is cleared first because this timer is finished; Transform then runs the way back
  // under its own handle.
  corStopTransform = engine::RoutineHandle{};
  Transform(false);
}

// ---- Input and view ----

void Player::SetEnableInput(bool enable) {
  SetActiveAttackButton(enable);
  if (PlayerStat* stat = playerStat.Get()) Utils::SetActive(stat->angryObject, enable);
  if (PlayerMovement* movement = playerMovement.Get()) movement->CanMove(enable);
  SetCanRotate(enable);
}

// Switching off hides the button in every case, while switching on can be refused by the carried
// item. With an item in hand whose activeAttackButtonByItem is false, a call with true still
// leaves the button hidden.
void Player::SetActiveAttackButton(bool active) {
  PlayerInteraction* hands = playerInteraction();
  if (!hands) return;
  const bool blockedByItem = hands->IsCarrying && !hands->activeAttackButtonByItem;
  if (engine::ui::Button* b = hands->attackButton.Get()) b->gameObject().SetActive(active && !blockedByItem);
}

void Player::SetCanMove(bool value) {
  if (PlayerMovement* movement = playerMovement.Get()) movement->CanMove(value);
}

void Player::SetCanRotate(bool value) {
  if (engine::input::CameraDragRotate* drag = cameraRotate.Get()) drag->SetEnabled(value);
}

// Goes further than SetEnableInput by also showing the whole UI again, for callers that cannot
// tell what was switched off before.
void Player::ForceEnableInput() {
  SetCanMove(true);
  ToggleAllUI(true);
  SetEnableInput(true);
}

// The controller and the capsule take turns: one is enabled while the other is not. With the
// controller off the body is kinematic, so forces do not move the player while a tween or a seat
// places it.
void Player::ToggleCharacterController(bool enabled) {
  if (auto* controller = GetComponent<engine::physics::CharacterController>()) controller->SetEnabled(enabled);
  if (auto* capsule = GetComponent<engine::physics::CapsuleCollider>()) capsule->SetEnabled(!enabled);
  if (auto* body = GetComponent<engine::physics::Rigidbody>()) body->isKinematic = !enabled;
}

// The controller is off while the position is written, so it cannot work against the jump. It is
// on afterwards whatever its state was before, so a seated player must not be teleported through
// here.
void Player::TeleportTo(glm::vec3 position) {
  ToggleCharacterController(false);
  transform().SetPosition(position);
  ToggleCharacterController(true);
}

void Player::RotateTo(glm::vec3 direction) {
  if (engine::render::PitchYawController* pitch = cameraPitch.Get()) pitch->RotateTo(direction);
}

// Turns the view over time, while RotateTo does it at once. A zero direction has no angle to turn
// to and is ignored.
void Player::DoRotateTo(glm::vec3 direction, float duration) {
  engine::render::PitchYawController* pitch = cameraPitch.Get();
  if (!pitch || glm::length(direction) <= 0.f) return;
  const float targetPitch = engine::render::PitchYawController::PitchOf(direction);
  // Takes the shorter way round. From yaw 350 to 10 the difference is -340, which becomes 20, so
  // the tween runs from 350 to 370 instead of back through 180. From 10 to 350 it is 340, which
  // becomes -20. fmod keeps the sign of its input, hence the step that lifts negative values.
  float turn = std::fmod(engine::render::PitchYawController::YawOf(direction) - pitch->yaw, 360.f);
  if (turn < 0.f) turn += 360.f;
  if (turn > 180.f) turn -= 360.f;
  // The tweens outlive this call, so they hold a reference and skip their update if the controller
  // has been destroyed meanwhile.
  engine::Ref<engine::render::PitchYawController> ref(pitch);
  engine::tween::Float(pitch->pitch, targetPitch, duration, [ref](float v) {
    if (auto* p = ref.Get()) p->SetPitch(v);
  }).SetTarget(pitch);
  engine::tween::Float(pitch->yaw, pitch->yaw + turn, duration, [ref](float v) {
    if (auto* p = ref.Get()) p->SetYaw(v);
  }).SetTarget(pitch);
}

void Player::LookAtTransform(engine::Transform* target) {
  // Input goes off even when there is no target, and nothing here turns it back on: the caller has
  // to do that.
  SetEnableInput(false);
  if (!target) return;
  glm::vec3 d = target->position() - transform().position();
  // Dropping the height keeps the look level. A target 3 along x, 5 up and 4 along z gives (3, 0,
  // 4), normalized to (0.6, 0, 0.8).
  d.y = 0.f;
  // A target straight above or below leaves a zero vector, and normalizing that would divide by
  // zero.
  RotateTo(glm::length(d) > 0.f ? glm::normalize(d) : glm::vec3(0.f));
}

// Locking sets both limits to 0, which leaves the pitch no range. Unlocking puts back the limits
// stored in Start, so it must not come before Start has run; until then they are 0 as well.
void Player::LockCameraPitch(bool lock) {
  if (engine::render::PitchYawController* pitch = cameraPitch.Get())
    lock ? pitch->SetPitchLimits(0.f, 0.f) : pitch->SetPitchLimits(defaultPitchMin, defaultPitchMax);
}

void Player::SetPlayerOnTree(bool value) {
  IsPlayerOnTree = value;
  engine::Log().info("player: {} a tree", value ? "up" : "down from");
}

void Player::SetPlayerOnRooftop(bool value) {
  IsPlayerOnRooftop = value;
  engine::Log().info("player: {} the roof", value ? "on" : "off");
}

// ---- Hits, death and revival ----

void Player::Hit(int dame, std::function<void()> callback, glm::vec3 hitDirection) {
  // With no health left, or no stat, the hit has no effect, but the callback still runs at once so
  // that whoever waits for the hit to end can go on.
  PlayerStat* stat = playerStat.Get();
  if (!stat || stat->hp() <= 0.f) {
    if (callback) callback();
    return;
  }
  SoundManager::TryPlaySoundFx(StringConst::SOUND_PLAYER_HIT);
  StartRoutine(IEHit(dame, std::move(callback), hitDirection));
}

// Relies on Hit having found a stat with health above zero: the stat is used below without another
// check.
engine::Routine Player::IEHit(int dame, std::function<void()> callback, glm::vec3 hitDirection) {
  ToggleAllUI(false);
  SetEnableInput(false);
  // UI and input are switched off under the player here, so a food machine popup that is open gets
  // its ReleaseVending call before the hit goes on.
  if (UIManager* ui = UIManager::Instance(); ui && ui->activeType() == UIType::FoodMachine)
    if (PopupFoodMachine* popup = ui->popupFoodMachine.Get()) popup->ReleaseVending();
  Haptic(engine::haptics::Preset::SoftImpact);
  PlayerStat* stat = playerStat.Get();
  // A hit of 20 costs the monkey 20 health and the gorilla 20 * 0.2 = 4.
  const float damage = static_cast<float>(dame) * (isGorilla_ ? kGorillaDamage : 1.f);
  stat->hp(stat->hp() - damage);
  engine::Log().info("player: hit for {}, health {}", damage, stat->hp());
  if (stat->hp() > 0.f) {
    PlayerMovement* movement = playerMovement.Get();
    glm::vec3 direction = hitDirection;
    // A direction shorter than about 0.00001 counts as none given; the player is then pushed
    // backwards, away from where it faces.
    if (glm::dot(direction, direction) < 1e-10f && movement && movement->rotateTransform)
      direction = -movement->rotateTransform->forward();
    // A climbing player gets its own reaction in place of the push.
    if (movement) movement->isClimbing() ? movement->BeHittedWhileClimb() : movement->BePushed(direction, kHitPush);
    co_await engine::NextFrame{};
    ToggleAllUI(true);
    SetEnableInput(true);
    if (callback) callback();
  } else {
    // On a deadly hit the callback runs before Dead, and UI and input are not given back here;
    // that is left to the revive.
    if (callback) callback();
    Dead();
  }
  // Reached by both branches, so a deadly hit adds anger too. The stat is fetched again because a
  // frame may have passed and the callback has run since the first use.
  if (PlayerStat* s = playerStat.Get()) s->angry(s->angry() + kHitAnger);
}

void Player::Dead() {
  isDead_ = true;
  // The form's timers stop at the death itself: a wind-up would later turn the input back on
  // and start the gorilla's 30 s under the revive popup, and a gorilla timer ending within the
  // 2 s wait would turn the dead player back into the monkey.
  if (IsRoutineRunning(transformRoutine_) && !isGorilla_) {
    // Only the wind-up matches this condition, since the form is still the monkey's. Stopping it
    // skips the lines that would have given the input back.
    StopRoutine(transformRoutine_);
    // The anger stays full: the form button is offered again.
    if (PlayerStat* stat = playerStat.Get(); stat && stat->angryAtMax())
      if (engine::ui::Button* b = stat->transformButton.Get()) b->gameObject().SetActive(true);
  }
  // A dead gorilla keeps its form while the popup is up; with the timer gone, it is Revive that
  // turns it back into the monkey.
  StopRoutine(corStopTransform);
  corStopTransform = engine::RoutineHandle{};
  StartRoutine(IEDead());
}

engine::Routine Player::IEDead() {
  engine::Log().info("player: dead");
  Haptic(engine::haptics::Preset::Failure);
  // The death cameras go on before the form's own camera goes off, so there is no moment in
  // between without an active one.
  Utils::SetActive(camDeadMonkey, true);
  Utils::SetActive(camDeadGorilla, true);
  if (engine::GameObject* cam = currentCamera()) cam->SetActive(false);
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_PLAYER_DEAD);
  if (PlayerInteraction* hands = playerInteraction(); hands && hands->targetInteractingObject) hands->DropItem(false);
  ToggleAllUI(false);
  if (UIManager* ui = UIManager::Instance()) ui->ToggleOffActivePanel();
  // Still needed although the UI is already hidden: it also stops the joystick movement and the
  // camera drag.
  SetEnableInput(false);
  PlayerMovement* movement = playerMovement.Get();
  if (movement) movement->ResetJumping();
  if (movement)
    if (PlayerAnimation* anim = movement->playerAnimation()) anim->KnockBack();
  if (GameManager* manager = GameManager::InstanceIfAlive())
    if (EntityManager* entities = manager->entityManager.Get()) entities->StopAllChasingNPC();
  // Real time, so the popup comes after 2 s even if the game's time is slowed or paused.
  co_await engine::RealSeconds(kDeathWaitSeconds);
  // Captures nothing, so it stays valid when the fade calls it after this routine has ended.
  auto showRevive = [] {
    ToggleAllUI(true);
    if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Revive, true);
  };
  if (GameManager* manager = GameManager::InstanceIfAlive()) {
    manager->FadeScreenPrank(showRevive, false);
  } else {
    showRevive();
  }
}

// With full health the player gets up where it fell. Otherwise it gets 15 health, moves to
// respawnPos if one is set, and is offered the heart button.
void Player::Revive(bool withMaxHP) {
  if (isGorilla_) Transform(false);
  PlayerStat* stat = playerStat.Get();
  if (stat) stat->hp(withMaxHP ? stat->maxHP() : kReviveHealth);
  PlayerMovement* movement = playerMovement.Get();
  if (movement)
    if (PlayerAnimation* anim = movement->playerAnimation()) anim->Release();
  if (!withMaxHP) {
    if (engine::Transform* at = respawnPos.Get()) {
      TeleportTo(at->position());
      RotateTo(at->forward());
    }
    if (stat)
      if (engine::ui::Button* heart = stat->AddHeartButton.Get()) heart->gameObject().SetActive(true);
  } else if (stat) {
    if (engine::ui::Button* heart = stat->AddHeartButton.Get()) heart->gameObject().SetActive(false);
  }
  if (movement) movement->Swim(false);
  SetEnableInput(true);
  GameManager* manager = GameManager::InstanceIfAlive();
  // A blend time of 0 makes the change from the death cameras to the form's camera a cut. It has
  // to be set before the cameras are switched, and ResetCameraBlend comes only after that.
  if (manager)
    if (engine::render::CameraBrain* brain = manager->cameraBrain()) brain->defaultBlend = 0.f;
  Utils::SetActive(camDeadMonkey, false);
  Utils::SetActive(camDeadGorilla, false);
  if (engine::GameObject* cam = currentCamera()) cam->SetActive(true);
  if (manager) manager->ResetCameraBlend();
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Revive, false);
  // Cleared before the notification, so listeners that ask isDead() already see a living player.
  isDead_ = false;
  engine::Log().info("player: revived {}", withMaxHP ? "with full health" : "at the respawn point");
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::PlayerRevive, withMaxHP);
}

// ---- Seats ----

void Player::SitDown(engine::Transform* sitPos1, engine::Transform* sitPos2, std::function<void()> OnSit,
                     std::function<void()> OnStandUp, bool dropCarryObject, bool forceStandUp) {
  // Takes the player to the seat in two legs, 0.5 s to the first point and 0.2 s to the second,
  // and attaches it there. Both points are needed, so without them nothing is changed and neither
  // callback runs.
  LW_ASSERT(sitPos1 && sitPos2, "a seat needs both of its sitting points");
  if (!sitPos1 || !sitPos2) return;
  PlayerInteraction* hands = playerInteraction();
  if (dropCarryObject && hands && hands->IsCarrying) hands->Drop(true);
  // Set at the start of the slide, not at its end, so that a forced stand-up is accepted while the
  // player is still on its way.
  IsSitting = true;
  standingUp_ = false;
  // Pose and view are saved before anything below moves them; a normal stand-up returns to these
  // values.
  positionBeforeSit = transform().position();
  rotationBeforeSit = transform().eulerAngles();
  if (engine::render::PitchYawController* pitch = cameraPitch.Get()) {
    lastPitch = pitch->pitch;
    lastYaw = pitch->yaw;
  }
  SetEnableInput(false);
  ToggleCharacterController(false);
  RotateTo({1.f, 0.f, 0.f});
  PlayerMovement* movement = playerMovement.Get();
  if (movement) movement->SetActiveJumpButton(false);
  if (movement)
    if (PlayerAnimation* anim = movement->playerAnimation()) anim->Move(false);

  // The steps below run later, when the player or the seat may be gone, so they hold references
  // and check them.
  engine::Ref<Player> self(this);
  engine::Ref<engine::Transform> first(sitPos1), second(sitPos2);
  auto standUpStep = [self, first, OnStandUp](bool forced) {
    Player* p = self.Get();
    if (!p) return;
    p->StandUp(first.Get(), nullptr, OnStandUp, forced);
    if (PlayerInteraction* h = p->playerInteraction()) h->OnHandManualAction = nullptr;
  };
  // Turning and moving run side by side with the same 0.5 s and 0.2 s legs. Both are bound to the
  // transform, so one Kill on it stops the two together.
  engine::tween::MakeSequence()
      .Append(engine::tween::Rotate(transform(), sitPos1->eulerAngles(), 0.5f, engine::tween::RotateMode::Fast))
      .Append(engine::tween::Rotate(transform(), sitPos2->eulerAngles(), 0.2f, engine::tween::RotateMode::Fast))
      .SetTarget(&transform());
  engine::tween::MakeSequence()
      .Append(engine::tween::Move(transform(), sitPos1->position(), 0.5f))
      .Append(engine::tween::Move(transform(), sitPos2->position(), 0.2f))
      .SetTarget(&transform())
      .OnComplete([self, second, OnSit, standUpStep, forceStandUp] {
        Player* p = self.Get();
        engine::Transform* seat = second.Get();
        // A forced stand-up during the slide clears IsSitting; attaching the player to the seat
        // after that would trap it there.
        if (!p || !seat || !p->IsSitting) return;
        PlayerInteraction* h = p->playerInteraction();
        if (h) h->SetActiveCloseButton(true);
        // As a child at local zero the player follows the seat if the seat moves.
        p->transform().SetParent(seat, false);
        p->transform().SetLocalPosition(glm::vec3(0.f));
        p->transform().SetLocalEulerAngles(glm::vec3(0.f));
        // Set only on arrival, so the hands' own stand-up is not offered during the slide.
        // forceStandUp decides whether it is the instant or the tweened one.
        if (h) h->OnHandManualAction = [standUpStep, forceStandUp] { standUpStep(forceStandUp); };
        if (OnSit) OnSit();
      });
  // Available right away, during the slide too, and instant whatever forceStandUp says.
  OnForceStandUp = [standUpStep] { standUpStep(true); };
  engine::Log().info("player: sits down");
}

void Player::StandUp(engine::Transform* sitPos1, engine::Transform*, std::function<void()> OnStandUp,
                     bool isForceStandUp) {
  // One stand-up per seat: a character's slap during a normal stand-up must not run the seat's
  // stand-up again nor kill its tweens.
  if (!IsSitting || standingUp_) return;
  // The seat's action is used up; left in place, it could be called again after the player has
  // left.
  OnForceStandUp = nullptr;
  // Detached first, because the positions used below are in world space and a moving seat would
  // carry the player along.
  transform().SetParent(nullptr, true);
  if (OnStandUp) OnStandUp();
  PlayerInteraction* hands = playerInteraction();
  if (hands) hands->SetActiveCloseButton(false);
  if (isForceStandUp) {
    // Stops a slide to the seat that is still running; otherwise it would go on moving the player
    // after the stand-up.
    engine::tween::Kill(transform());
    // Where it stands, at its own height: a seat upstairs must not drop the player into the floor
    // below.
    transform().SetEulerAngles(glm::vec3(0.f));
    FinishStandUp();
    return;
  }
  // IsSitting stays true through the 0.7 s of the way back. This flag is what turns away a second
  // stand-up until FinishStandUp clears both.
  standingUp_ = true;
  engine::Ref<Player> self(this);
  // The way back mirrors SitDown: 0.2 s to the first point, then 0.5 s to the saved pose. If that
  // point is gone, the current pose stands in for it and the first leg does not move.
  const glm::vec3 seatPos = sitPos1 ? sitPos1->position() : transform().position();
  const glm::vec3 seatEuler = sitPos1 ? sitPos1->eulerAngles() : transform().eulerAngles();
  engine::tween::MakeSequence()
      .Append(engine::tween::Move(transform(), seatPos, 0.2f))
      .Append(engine::tween::Move(transform(), positionBeforeSit, 0.5f))
      .SetTarget(&transform())
      .OnComplete([self] {
        if (Player* p = self.Get()) p->FinishStandUp();
      });
  engine::tween::MakeSequence()
      .Append(engine::tween::Rotate(transform(), seatEuler, 0.2f, engine::tween::RotateMode::Fast).OnComplete([self] {
        Player* p = self.Get();
        if (!p) return;
        // The saved view returns after the first 0.2 s leg, before input is given back, so the
        // player does not see it jump while dragging.
        if (engine::render::PitchYawController* pitch = p->cameraPitch.Get()) {
          pitch->SetPitch(p->lastPitch);
          pitch->SetYaw(p->lastYaw);
        }
      }))
      .Append(engine::tween::Rotate(transform(), rotationBeforeSit, 0.5f, engine::tween::RotateMode::Fast))
      .SetTarget(&transform());
  engine::Log().info("player: stands up");
}

// Common end of both stand-ups: it undoes what SitDown switched off, the controller and the jump
// button included.
void Player::FinishStandUp() {
  standingUp_ = false;
  IsSitting = false;
  SetEnableInput(true);
  ToggleCharacterController(true);
  if (PlayerMovement* movement = playerMovement.Get()) movement->SetActiveJumpButton(true);
}

// ---- Equipment ----

Equipment* Player::equipedObject() const { return dynamic_cast<Equipment*>(equipedObject_.Get()); }

// A null item just takes off the current one. Passing the item already worn drops it first and
// then wears it again.
void Player::Equip(Equipment* item) {
  DropEquiped();
  equipedObject_ = engine::Ref<engine::Component>(item);
  if (item) item->OnEquip();
}

void Player::DropEquiped() {
  Equipment* worn = equipedObject();
  // Cleared before OnUnequip and Drop run, so code they call finds nothing worn and a nested
  // DropEquiped returns early.
  equipedObject_ = nullptr;
  if (!worn) return;
  worn->OnUnequip();
  if (PlayerInteraction* hands = playerInteraction())
    if (engine::Transform* hand = hands->carrySmallPos.Get()) {
      worn->transform().SetPosition(hand->position());
      // A worn item is hidden out of sight; its drop brings it back to the position it hid from,
      // which must be the hand, not the place it was first taken from.
      worn->localPosBeforeDeactive = worn->transform().localPosition();
    }
  worn->gameObject().SetActive(true);
  // Stays zero without a main camera, so the drop then has no throwing direction.
  glm::vec3 forward(0.f);
  if (engine::render::Camera* cam = engine::render::Camera::main())
    forward = glm::normalize(cam->transform().forward());
  worn->Drop(forward, false, true);
}

Player* ScenePlayer() {
  // The registered manager only: asking must not make a game manager where the scene has none.
  GameManager* manager = GameManager::InstanceIfAlive();
  EntityManager* entities = manager ? manager->entityManager.Get() : nullptr;
  return entities ? entities->player.Get() : nullptr;
}

}  // namespace game
