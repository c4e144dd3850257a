// The player's hands: aim, the hand button with its gates and actions, carrying, letting go and
// the endings an object chooses when it is given the held item.
#include "game/player/player_interaction.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/interaction/cooldown_object.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/object_names.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/core/utils.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/player/quest_control.hpp"
#include "game/props/economy/gloves.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/weapons/energy/stink_spray.hpp"
#include "game/weapons/melee/melee_weapons.hpp"
#include "game/weapons/projectiles/grenade.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlayerInteraction);

namespace {

void Haptic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHaptic(engine::haptics::Preset::LightImpact);
}
template <class T>
bool Is(const InteractableObject& o) {
  // The cast also matches classes derived from T.
  return dynamic_cast<const T*>(&o) != nullptr;
}
// An ad-locked or fill-to-use dispenser, whose aim fill the hands start and stop.
CooldownObject* FillDispenser(InteractableObject* o) {
  // Null for an object with neither flag, and also for a flagged one that is no CooldownObject, so
  // callers need only test the result.
  if (!o || !(o->InteractByAds || o->UseFillToUse)) return nullptr;
  return dynamic_cast<CooldownObject*>(o);
}
// Still behind its ad: one-time objects by their saved flag, others by IsUnlocked.
bool AdLocked(const InteractableObject& o) {
  if (!o.InteractByAds) return false;
  return o.IsOneTimeAds ? !Prefs::SAVE_UNLOCK_REWARD_ITEM_(o.name()) : !o.IsUnlocked;
}

}  // namespace

const std::vector<PickUpID>& PlayerInteraction::dropImmediately() {
  // Objects with these ids leave the hand at the press itself; the others wait for the release
  // clip to let them go.
  static const std::vector<PickUpID> ids{PickUpID::CanCau,  PickUpID::Dia,   PickUpID::CayLauSan,
                                         PickUpID::SandBag, PickUpID::Broom, PickUpID::BinhCuuHoa};
  return ids;
}

void PlayerInteraction::Describe(engine::Fields<PlayerInteraction>& f) {
  f("player", &PlayerInteraction::player)("carryRange", &PlayerInteraction::carryRange)(
      "raycastLayer", &PlayerInteraction::raycastLayer)("blockRaycastLayer", &PlayerInteraction::blockRaycastLayer)(
      "npcLayer", &PlayerInteraction::npcLayer)("carrySmallPos", &PlayerInteraction::carrySmallPos)(
      "carrySmallPosLeft", &PlayerInteraction::carrySmallPosLeft)("handModel", &PlayerInteraction::handModel)(
      "handButton", &PlayerInteraction::handButton)("handTutObject", &PlayerInteraction::handTutObject)(
      "grabTextGO", &PlayerInteraction::grabTextGO)("useTextGO", &PlayerInteraction::useTextGO)(
      "throwButton", &PlayerInteraction::throwButton)("dropButton", &PlayerInteraction::dropButton)(
      "dartButton", &PlayerInteraction::dartButton)("targetButton", &PlayerInteraction::targetButton)(
      "eatButton", &PlayerInteraction::eatButton)("eatTextObject", &PlayerInteraction::eatTextObject)(
      "drinkTextObject", &PlayerInteraction::drinkTextObject)("targetFillImage", &PlayerInteraction::targetFillImage)(
      "attackButton", &PlayerInteraction::attackButton)("sprayButton", &PlayerInteraction::sprayButton)(
      "closeButton", &PlayerInteraction::closeButton)("questControl", &PlayerInteraction::questControl)(
      "gloves", &PlayerInteraction::gloves)("handGrenade", &PlayerInteraction::handGrenade)(
      "peeHandTutObject", &PlayerInteraction::peeHandTutObject)("shootHandTutObject",
                                                                &PlayerInteraction::shootHandTutObject);
  f("slamPos", &PlayerInteraction::slamPos)("range", &PlayerInteraction::range)("arrowRef",
                                                                                &PlayerInteraction::arrowRef);
  f("infinityText", &PlayerInteraction::infinityText)("infinityText1", &PlayerInteraction::infinityText1)(
      "energyText", &PlayerInteraction::energyText)("energyText1", &PlayerInteraction::energyText1)(
      "inifinityTimeText", &PlayerInteraction::inifinityTimeText)("inifinityTimeText1",
                                                                  &PlayerInteraction::inifinityTimeText1);
}

void PlayerInteraction::RegisterMethods(engine::MethodBuilder<PlayerInteraction>& b) {
  using C = PlayerInteraction;
  // The names under which these methods can be called, among them by animation events. "DropItem"
  // leads to DropItemFromAnim, not to DropItem(bool), so renaming an entry here cuts off whatever
  // calls it by that name.
  b.Method("CarryTargetObject", &C::CarryTargetObject)
      .Method("DropItem", &C::DropItemFromAnim)
      .Method("OnHandButton", &C::OnHandButton)
      .Method("OnThrowButton", &C::OnThrowButton)
      .Method("DisableInputFromAnim", &C::DisableInputFromAnim)
      .Method("EnableInputFromAnim", &C::EnableInputFromAnim)
      .Method("OnTargetButton", &C::OnTargetButton)
      .Method("OnDartButton", &C::OnDartButton)
      .Method("OnSprayButton", &C::OnSprayButton)
      .Method("OnEatButton", &C::OnEatButton)
      .Method("OnAttackButton", &C::OnAttackButton)
      .Method("SpawnArrow", &C::SpawnArrow)
      .Method("PullGrenadePin", &C::PullGrenadePin)
      .Method("ShootDart", &C::ShootDart)
      .Method("RaycastHit", &C::RaycastHit)
      .Method("Slam_Fake", &C::Slam_Fake);
}

void PlayerInteraction::OnEnable() {
  Super::OnEnable();
  // Both forms' hands share the heads-up buttons: only the enabled one listens.
  if (engine::ui::Button* b = handButton.Get())
    handListener_ = b->onClick.AddListener(this, [this] { OnHandButton(); });
  if (engine::ui::Button* b = throwButton.Get())
    throwListener_ = b->onClick.AddListener(this, [this] { OnThrowButton(); });
  // Drop and throw share one handler: the held object's dropType only decides which of the two
  // buttons is visible.
  if (engine::ui::Button* b = dropButton.Get())
    dropListener_ = b->onClick.AddListener(this, [this] { OnThrowButton(); });
  if (engine::ui::Button* b = closeButton.Get())
    closeListener_ = b->onClick.AddListener(this, [this] { OnCloseButton(); });
  WireActionButtons(true);
  // A disable cut off the running cooldown and the infinity countdown: the buttons are ready
  // again, and the reward goes on from the seconds it had left.
  canPressTarget = true;
  if (_IsInfinityBullet) StartInfinityCountdown();
}

void PlayerInteraction::OnDisable() {
  // A disabled form's clip never raises the event that would take the object: it is let be.
  CancelPendingPickUp();
  if (engine::ui::Button* b = handButton.Get()) b->onClick.RemoveListener(handListener_);
  if (engine::ui::Button* b = throwButton.Get()) b->onClick.RemoveListener(throwListener_);
  if (engine::ui::Button* b = dropButton.Get()) b->onClick.RemoveListener(dropListener_);
  if (engine::ui::Button* b = closeButton.Get()) b->onClick.RemoveListener(closeListener_);
  WireActionButtons(false);
  Super::OnDisable();
}

void PlayerInteraction::Update() {
  if (isUpdateGrab) CheckGrab();
}

PlayerAnimation* PlayerInteraction::playerAnimation() { return _playerAnimation.Get(*this); }

// ---- Buttons ----

void PlayerInteraction::OnThrowButton() {
  SoundManager::TryClick();
  Drop(true);
}

void PlayerInteraction::OnCloseButton() {
  if (OnHandManualAction.get()) (*OnHandManualAction)();
}

void PlayerInteraction::SetActiveCloseButton(bool active) { Utils::SetActive(closeButton, active); }

// Shows at most one of the two buttons. With nothing in the hands both stay hidden, even when
// active is true.
void PlayerInteraction::SetActiveThrowDropButton(bool active) {
  const InteractableObject* held = IsCarrying ? targetInteractingObject.Get() : nullptr;
  const bool place = held && held->dropType == DropType::JustPlace;
  Utils::SetActive(throwButton, active && held && !place);
  Utils::SetActive(dropButton, active && held && place);
}

void PlayerInteraction::SetActiveHandModel(bool active) { Utils::SetActive(handModel, active); }

void PlayerInteraction::SetActiveGloves(bool active) {
  for (const engine::Ref<engine::GameObject>& glove : gloves) Utils::SetActive(glove, active);
}

void PlayerInteraction::SetActiveHandGrenade(bool active) { Utils::SetActive(handGrenade, active); }

// Showing the button by force also stops the aim in Update, which would otherwise hide it again on
// the next miss. OnHandButton tests the same flag, so it ignores presses for as long as the aim is
// stopped.
void PlayerInteraction::ForceSetEnableHandAndDisableGrab(bool enable) {
  isUpdateGrab = !enable;
  Utils::SetActive(handButton, enable);
}

// Turns off the player's input and the hands' own flag together. The aim goes on, but OnHandButton
// refuses presses while the flag is off.
void PlayerInteraction::DisableInputFromAnim() {
  if (Player* p = player.Get()) p->SetEnableInput(false);
  inputEnable = false;
}

void PlayerInteraction::EnableInputFromAnim() {
  if (Player* p = player.Get()) p->SetEnableInput(true);
  inputEnable = true;
}

// ---- Aim ----

engine::Transform* PlayerInteraction::AimTransform() const {
  if (engine::render::Camera* cam = engine::render::Camera::main()) return &cam->transform();
  // Without a drawing camera (a test of the hands alone) the form's own view stands in.
  if (const Player* p = player.Get())
    if (engine::GameObject* view = p->currentCamera()) return &view->transform();
  return nullptr;
}

// Returns a unit vector. A forward of almost no length falls back to +z, because normalizing it
// would give NaN to the rays and drops that use this direction.
glm::vec3 PlayerInteraction::CameraForward() const {
  const engine::Transform* view = AimTransform();
  const glm::vec3 forward = view ? view->forward() : transform().forward();
  return glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.f, 0.f, 1.f);
}

// Undoes what CheckGrab did to the remembered object: its highlight and its running fill. A
// dispenser that is counting down is left alone. The fields are not cleared here; the callers then
// reset or replace them.
void PlayerInteraction::ClearRemembered() {
  if (!_closeItem.Get()) return;
  InteractableObject* shown = interactingObject.Get();
  if (!shown) return;
  shown->SetHighlight(false);
  if (CooldownObject* dispenser = FillDispenser(shown); dispenser && !dispenser->isCountdowning)
    dispenser->DeactiveInteract();
}

// Pass false to keep the two tutorial pointers as CheckGrab has just set them, which it does when
// the object is valid but the hands lack the item it needs.
void PlayerInteraction::LoseAim(bool hidePointers) {
  ClearRemembered();
  _closeItem = nullptr;
  interactingObject = nullptr;
  Utils::SetActive(handButton, false);
  if (hidePointers) {
    Utils::SetActive(peeHandTutObject, false);
    Utils::SetActive(shootHandTutObject, false);
  }
}

// Finds what the view points at, in stages: a ray picks the target, a second ray checks that
// nothing stands in front, then the object's own state decides whether the hands may act on it. A
// target that passes is remembered, highlighted and given its button and label; a failure at any
// stage goes through LoseAim.
void PlayerInteraction::CheckGrab() {
  engine::Transform* view = AimTransform();
  if (!view) return LoseAim(true);
  const glm::vec3 origin = view->position();
  const glm::vec3 direction = CameraForward();
  using engine::physics::TriggerRule;
  // Triggers count here, so an object whose only collider is a trigger can still be aimed at.
  const auto hit = engine::physics::Raycast(origin, direction, carryRange, static_cast<uint32_t>(raycastLayer),
                                            TriggerRule::Collide);
  if (!hit || !hit->collider) return LoseAim(true);
  // This ray ends at the target, so only what lies in between blocks it: with the target at 2 m, a
  // wall at 1.5 m hides it and one at 2.5 m does not. Triggers do not block.
  if (engine::physics::Raycast(origin, direction, hit->distance, static_cast<uint32_t>(blockRaycastLayer),
                               TriggerRule::Ignore))
    return LoseAim(true);

  // The body's object comes first, so the several colliders of one rigidbody count as a single
  // target.
  engine::GameObject* hitObject = hit->rigidbody ? &hit->rigidbody->gameObject() : &hit->collider->gameObject();
  // While the hit stays on the remembered object the rest is skipped, so its highlight and fill
  // are not restarted. Labels and checks are then not worked out again either, until the aim is
  // lost or cleared.
  if (hitObject == _closeItem.Get()) return;
  // Must run before the fields change, as it reads the old target from them.
  ClearRemembered();

  InteractableObject* acted = nullptr;
  const int mission = Prefs::SAVE_MAIN_QUEST_ID();
  // A character may be hit on a child such as a limb, so its object is searched for up the
  // hierarchy. Other things must carry the component on the hit object itself.
  if (hitObject->tag() == Tag::NPC) {
    acted = hitObject->GetComponentInParent<InteractableObject>();
    const std::string who = acted ? acted->name() : std::string();
    Utils::SetActive(peeHandTutObject, who == ObjectName::Father && mission == 5);
    Utils::SetActive(shootHandTutObject, who == ObjectName::Mother && mission == 2);
  } else {
    acted = hitObject->GetComponent<InteractableObject>();
    Utils::SetActive(peeHandTutObject, false);
    Utils::SetActive(shootHandTutObject, false);
  }
  // InUse is set as soon as a pick-up begins, so the object on its way to the hand cannot be aimed
  // at anew.
  if (!acted || acted->InUse) return LoseAim(true);

  InteractableObject* held = IsCarrying ? targetInteractingObject.Get() : nullptr;
  // A fixed object that needs an item offers no button until a fitting one is held. With empty
  // hands, held is null and the object is refused here.
  if (acted->isInteractObject && acted->IsRequiredObject() && !acted->IsCarriableInteractObject &&
      !(held && acted->CanInteractWith(*held)))
    return LoseAim(false);

  // Remembered before the replacement is applied, because later frames compare it with what the
  // ray hits. The replacement may be another object, and comparing with that one would not match.
  _closeItem = &acted->gameObject();
  if (InteractableObject* replacement = acted->replaceInteractingObject.Get()) acted = replacement;

  if (CooldownObject* dispenser = FillDispenser(acted)) {
    engine::Ref<PlayerInteraction> self(this);
    // The fill's callback goes through OnHandButton, so the input flag and the unlock gates apply
    // to it just as they do to a click.
    auto press = [self] {
      if (PlayerInteraction* hands = self.Get()) hands->OnHandButton();
    };
    if (AdLocked(*acted)) dispenser->FillAds(press);
    if (acted->UseFillToUse) dispenser->FillAds(press);
  }

  interactingObject = acted;
  acted->SetHighlight(true);
  Utils::SetActive(handButton, true);
  Utils::SetActive(handTutObject,
                   mission == 1 && (acted->name() == ObjectName::TutorialPen || acted->name() == ObjectName::Notebook));
  // The held item matters for the label: the same target can read as "use" with one item in hand
  // and as "grab" without it.
  const bool useLabel = acted->IsUseObject() || acted->IsInteractWithObject(held);
  Utils::SetActive(useTextGO, useLabel);
  Utils::SetActive(grabTextGO, !useLabel);
}

// ---- Hand button and hand action ----

std::optional<UnlockRequirement> PlayerInteraction::FirstFailedGate(const InteractableObject& o) {
  // Gates are tested in this fixed order and the first failure is returned: at level 3, an object
  // with unlockLevel 5 gives Level even if its mission gate fails too. Reaching a threshold
  // exactly passes. The mission gate is waived once SAVE_COMPLETE_MISSION_TIME is no longer 0.
  if (Prefs::SAVE_LEVEL() < o.unlockLevel) return UnlockRequirement::Level;
  if (Prefs::SAVE_MAIN_QUEST_ID() < o.unlockedWhenReachMission && Prefs::SAVE_COMPLETE_MISSION_TIME() == 0)
    return UnlockRequirement::Mission;
  if (Prefs::SAVE_DAME() < o.unlockWhenReachDameLevel) return UnlockRequirement::DameLevel;
  if (Prefs::SAVE_MAX_HP() < o.unlockWhenReachHPLevel) return UnlockRequirement::HPLevel;
  if (Prefs::SAVE_IQ() < o.unlockWhenReachIntellectLevel) return UnlockRequirement::IntellectLevel;
  return std::nullopt;
}

void PlayerInteraction::OnHandButton() {
  if (!inputEnable || !isUpdateGrab) return;
  InteractableObject* acted = interactingObject.Get();
  // A gated object swallows the press without sound or action. A null target passes this line and
  // ends harmlessly in CheckCarryAction.
  if (acted && FirstFailedGate(*acted)) return;
  RunHandAction(engine::Ref<InteractableObject>(acted));
  // The action may have cleared the target, so the aim is taken again now instead of waiting for
  // the next Update.
  CheckGrab();
}

// Decides whether a press acts directly or has to earn an ad first. Objects without InteractByAds
// and one-time objects whose saved flag is set go straight to CheckCarryAction; the rest act from
// the ad's callback.
void PlayerInteraction::RunHandAction(engine::Ref<InteractableObject> actedRef) {
  InteractableObject* acted = actedRef.Get();
  if (!acted || !acted->InteractByAds) {
    if (CooldownObject* dispenser = FillDispenser(acted); dispenser && acted->UseFillToUse)
      dispenser->DeactiveInteract();
    CheckCarryAction(acted);
    return;
  }
  if (acted->IsOneTimeAds && Prefs::SAVE_UNLOCK_REWARD_ITEM_(acted->name())) {
    CheckCarryAction(acted);
    return;
  }
  ManagerAds* ads = ManagerAds::ins;
  // Without an ads manager a locked object stays locked and the press does nothing.
  if (!ads) return;
  // The reward acts on the object that was pressed, whatever the aim has moved to meanwhile.
  engine::Ref<PlayerInteraction> self(this);
  ads->ShowRewarded([self, actedRef](bool rewarded) {
    PlayerInteraction* hands = self.Get();
    InteractableObject* unlocked = actedRef.Get();
    // An ad that was not earned, or hands or an object gone in the meantime, leaves everything as
    // it was.
    if (!rewarded || !hands || !unlocked) return;
    // The unlock is recorded before the action runs. One-time objects keep it in the saves under
    // their name, so they skip the ad from then on; others hold it only on the object.
    if (unlocked->IsOneTimeAds)
      Prefs::SAVE_UNLOCK_REWARD_ITEM_(unlocked->name(), true);
    else
      unlocked->IsUnlocked = true;
    if (CooldownObject* dispenser = dynamic_cast<CooldownObject*>(unlocked)) dispenser->DeactiveInteract();
    // Goes past OnHandButton, so input flag and gates are not tested a second time. What the hands
    // hold is read now, not when the ad was started.
    hands->CheckCarryAction(unlocked);
    FirebaseLog::TryLogEvent(StringConst::FB_REWARD_ITEM_(unlocked->name()));
  });
}

// Both callers have already turned away objects that require an item, so Use runs only on those
// that work without one.
void PlayerInteraction::UseObject(InteractableObject& object) {
  object.Use();
  SendMessage(QuestText::Use(object.name()));
}

// Chooses the action from what is held and what is aimed at. Empty hands pick up, use, or sound an
// error. Full hands try, in this order, to give the held item to the target, swap it for the
// target, sound an error, or use the target. The order matters, as one target can fit several of
// these cases.
void PlayerInteraction::CheckCarryAction(InteractableObject* acted) {
  InteractableObject* held = IsCarrying ? targetInteractingObject.Get() : nullptr;
  if (!held) {
    if (!acted) return;
    // An interact object marked carriable is picked up by empty hands. With full hands it is not
    // swapped but treated as an object to use.
    if (!acted->isInteractObject || acted->IsCarriableInteractObject) {
      acted->InUse = true;
      PlayCarryAnim(acted);
      return;
    }
    Haptic();
    if (acted->IsRequiredObject()) {
      SoundManager::TryPlaySoundFx(StringConst::SOUND_BUTTON_ERROR);
      return;
    }
    UseObject(*acted);
    return;
  }
  if (!acted) return;
  if (acted->CanInteractWith(*held)) {
    Haptic();
    if (acted->name() == ObjectName::Notebook && Prefs::SAVE_LEVEL() == 1)
      FirebaseLog::TryLogEvent(StringConst::FB_TUT_INT_BOOK);
    // Sent before InteractWith, because an ending run there may already have let go of the held
    // object or despawned it.
    SendMessage(QuestText::Interact(acted->name(), held->name()));
    engine::Ref<PlayerInteraction> self(this);
    // Wraps an ending so that the object can call it at once or later: the hands are held through
    // a Ref, and the call does nothing once they are gone.
    auto ending = [self](void (PlayerInteraction::*step)()) {
      return [self, step] {
        if (PlayerInteraction* hands = self.Get()) (hands->*step)();
      };
    };
    acted->InteractWith(held, ending(&PlayerInteraction::Release), ending(&PlayerInteraction::Despawn),
                        ending(&PlayerInteraction::ReleaseAndDespawn));
    acted->SetHighlight(false);
    // Cleared only after InteractWith, since an ending called inside it still reads
    // interactingObject to lock that object again.
    interactingObject = nullptr;
    _closeItem = nullptr;
    return;
  }
  if (!acted->isInteractObject) {
    // An item that may not be dropped blocks the swap, so the press changes nothing.
    if (held->IsLockDropAfterCarry) return;
    // Drops first, because PlayCarryAnim replaces targetInteractingObject and the old item would
    // stay parented to the hand.
    DropItem(false);
    acted->InUse = true;
    PlayCarryAnim(acted);
    return;
  }
  if (acted->IsRequiredObject()) {
    Haptic();
    SoundManager::TryPlaySoundFx(StringConst::SOUND_BUTTON_ERROR);
    return;
  }
  // The item is put down before the use, which also sends its ForceDrop and Drop messages ahead of
  // the Use message.
  if (acted->IsRequireEmptyHand) DropItem(false);
  UseObject(*acted);
}

// ---- Carrying ----

void PlayerInteraction::CancelPendingPickUp() {
  // A pick-up is pending while targetInteractingObject is set and IsCarrying is still false, which
  // is the time between the press and the attaching. In any other state this does nothing.
  InteractableObject* pending = targetInteractingObject.Get();
  if (!pending || IsCarrying) return;
  // Never in the hands: free to aim at and take again.
  pending->InUse = false;
  pending->SetHighlight(false);
  engine::Log().info("player: pick-up of {} cancelled", pending->name());
  ResetHands();
}

// Starts a pick-up: marks the object as the target and in use, then attaches it at once or leaves
// that to the clip. IsCarrying stays false until AttachTarget, so the hands still count as empty
// in between.
void PlayerInteraction::PlayCarryAnim(InteractableObject* object) {
  if (!object) return;
  // Taking a second object before the first is attached gives the first one back. This has to
  // precede the assignment below, as the cancel reads the old target and then clears the field.
  if (targetInteractingObject.Get() != object) CancelPendingPickUp();
  PlayerAnimation* anim = playerAnimation();
  if (anim) anim->ResetReleaseTrigger();
  targetInteractingObject = object;
  object->InUse = true;
  // The id is set before the clip is started below, so the animator has it when the clip begins.
  if (anim) anim->SetPickUpId(static_cast<int>(object->pickUpID));
  switch (object->size) {
    case InteractableObjectSize::Small:
    case InteractableObjectSize::SmallLeft:
      // The clip's CarryTargetObject event attaches it; a model without a driver has no clip.
      if (anim)
        anim->PickUp();
      else
        AttachTarget();
      break;
    // Two-handed objects do not wait for a clip event: they are attached as the carry clip starts.
    case InteractableObjectSize::Heavy:
    case InteractableObjectSize::Baby:
      if (anim) anim->Carry();
      AttachTarget();
      break;
    case InteractableObjectSize::None:
      // No pick-up clip: taken into the hand at once rather than left marked and never attached.
      AttachTarget();
      break;
  }
}

void PlayerInteraction::CarryTargetObject() {
  // The pick-up may have been cancelled while the clip played; the event then finds no target and
  // is ignored.
  if (targetInteractingObject.Get()) AttachTarget();
}

// Completes a pick-up: moves the target to its hand anchor, tells the quest and shows the buttons
// that suit the object. SetActiveHandModel(false) for a Baby is undone by DropItem or by an
// ending.
void PlayerInteraction::AttachTarget() {
  InteractableObject* held = targetInteractingObject.Get();
  if (!held) return;
  // Sound, haptic and flag belong to the change from empty to full hands, so attaching an object
  // already carried does not repeat them.
  if (!IsCarrying) {
    SoundManager::TryPlaySoundFx(StringConst::SOUND_PICKUP);
    Haptic();
    IsCarrying = true;
  }
  held->Catch();
  held->SetHighlight(false);
  engine::Transform* anchor =
      held->size == InteractableObjectSize::SmallLeft ? carrySmallPosLeft.Get() : carrySmallPos.Get();
  if (held->size == InteractableObjectSize::Baby) SetActiveHandModel(false);
  // Parented first, because the position and rotation set next are relative to the hand anchor.
  held->transform().SetParent(anchor, false);
  held->transform().SetLocalPosition(held->handLocalPosition);
  held->transform().SetLocalEulerAngles(held->handLocalRotation);
  Utils::SetActive(handButton, false);
  engine::Log().info("player: carries {} ({})", held->name(),
                     held->size == InteractableObjectSize::Heavy || held->size == InteractableObjectSize::Baby
                         ? "both hands"
                         : "one hand");
  SendMessage(QuestText::Pick(held->name()));
  // The counter is 1 while something is carried; DropItem sets it back to 0.
  SetQuestCounter(1);
  if (held->name() == ObjectName::TutorialPen && Prefs::SAVE_LEVEL() == 1)
    FirebaseLog::TryLogEvent(StringConst::FB_TUT_INT_PEN);
  ShowButtonsFor(*held);
}

// Sets each of these buttons on or off explicitly, so none stays on from the item held before. The
// eat and drink labels are touched only when the eat button is shown.
void PlayerInteraction::ShowButtonsFor(const InteractableObject& held) {
  const auto& targets = listSetActiveTargetButton();
  Utils::SetActive(targetButton, std::find(targets.begin(), targets.end(), held.name()) != targets.end());
  Utils::SetActive(dartButton, held.name() == ObjectName::Dart);
  Utils::SetActive(sprayButton, Is<StinkSpray>(held));
  const Food* food = dynamic_cast<const Food*>(&held);
  const Dish* dish = dynamic_cast<const Dish*>(&held);
  // An empty dish offers no eat button; a filled one is always labelled as eating, never as
  // drinking.
  const bool dishWithFood = dish && dish->haveFood;
  Utils::SetActive(eatButton, food || dishWithFood);
  if (food) {
    Utils::SetActive(eatTextObject, food->foodType == FoodType::Eatable);
    Utils::SetActive(drinkTextObject, food->foodType == FoodType::Drinkable);
  } else if (dishWithFood) {
    Utils::SetActive(eatTextObject, true);
    Utils::SetActive(drinkTextObject, false);
  }
  // Remembers that the held item is what grants the attack button. ResetHands turns the button on
  // but this flag off, so the two are not the same thing.
  activeAttackButtonByItem = Is<Gloves>(held) || Is<Grenade>(held) || Is<BaseballBat>(held) || Is<Knife>(held) ||
                             Is<Mace>(held) || Is<Katana>(held);
  Utils::SetActive(attackButton, activeAttackButtonByItem);
  SetActiveGloves(Is<Gloves>(held));
  SetActiveHandGrenade(Is<Grenade>(held));
  Utils::SetActive(throwButton, held.dropType != DropType::JustPlace);
  Utils::SetActive(dropButton, held.dropType == DropType::JustPlace);
}

// ---- Letting go ----

void PlayerInteraction::Drop(bool playAnim) {
  // The player's own request to let go. The haptic comes before the lock test, so an item that
  // cannot be dropped still answers the press with a tick.
  if (!IsCarrying) return;
  Haptic();
  InteractableObject* held = targetInteractingObject.Get();
  if (!held || held->IsLockDropAfterCarry) return;
  PlayerAnimation* anim = playerAnimation();
  // Without a clip to wait for, the object is let go of here and now.
  if (!playAnim || !anim) {
    DropItem(true);
    return;
  }
  const auto& now = dropImmediately();
  // These objects are already gone from the hand when the release clip plays; a DropItem that
  // comes later finds no target and returns.
  if (std::find(now.begin(), now.end(), held->pickUpID) != now.end()) DropItem(true);
  anim->Release();
}

// Lets go of the held object. Pass true for a drop the player asked for, and false when the hands
// must be emptied for another action, which adds the ForceDrop message before the usual Drop.
void PlayerInteraction::DropItem(bool dropChecking) {
  InteractableObject* held = targetInteractingObject.Get();
  if (!held) return;
  // An object not yet attached was never carried, so it is only released for others to take, with
  // no throw sound and no quest messages.
  if (!IsCarrying) return CancelPendingPickUp();
  SoundManager::TryPlaySoundFx(StringConst::SOUND_THROW);
  SetActiveHandModel(true);
  IsCarrying = false;
  const glm::vec3 direction = CameraForward();
  // Let go of the hand first: a drop that sends the object home puts it back under its own parent.
  held->transform().SetParent(nullptr, true);
  // Copied before Drop runs, so the messages after it do not depend on what Drop does to the
  // object.
  const std::string name = held->name();
  if (dropChecking) {
    const Player* p = player.Get();
    const PlayerStat* stat = p ? p->playerStat.Get() : nullptr;
    // The last argument is true while hp is above 0 and false at 0. A player without a stat
    // component counts as alive.
    held->Drop(direction, false, stat ? stat->hp() > 0.f : true);
  } else {
    held->Drop(direction, false, false);
    SendMessage(QuestText::ForceDrop(name));
  }
  engine::Log().info("player: lets go of {}", name);
  SendMessage(QuestText::Drop(name));
  SetQuestCounter(0);
  ResetHands();
}

// Puts the buttons into their empty-handed state and forgets the target. It does not touch
// IsCarrying, so the callers make sure that it is false first.
void PlayerInteraction::ResetHands() {
  targetInteractingObject = nullptr;
  Utils::SetActive(attackButton, true);
  Utils::SetActive(dartButton, false);
  Utils::SetActive(targetButton, false);
  Utils::SetActive(closeButton, false);
  Utils::SetActive(throwButton, false);
  Utils::SetActive(dropButton, false);
  Utils::SetActive(sprayButton, false);
  Utils::SetActive(eatButton, false);
  SetActiveGloves(false);
  SetActiveHandGrenade(false);
  activeAttackButtonByItem = false;
}

// ---- Endings ----

void PlayerInteraction::EndingLetGo(bool drop, bool despawn, bool releaseTrigger) {
  // Shared body of the four endings, where the flags pick the steps: Despawn passes false, true,
  // true, so the item skips Drop, is despawned, and the release clip plays. The pointer is fetched
  // first because ResetHands clears the field further down.
  InteractableObject* held = targetInteractingObject.Get();
  SetActiveHandModel(true);
  IsCarrying = false;
  if (held) held->SetHighlight(false);
  if (drop) {
    if (InteractableObject* acted = interactingObject.Get()) {
      // Withdraws an unlock earned through an ad, so an ad-locked object that is not one-time
      // needs a new ad next time. One-time objects go by their saved flag and are not affected.
      acted->IsUnlocked = false;
      acted->SetHighlight(false);
    }
    if (held) held->Drop(CameraForward(), true, true);
  }
  // Comes after Drop, so that with both flags set the object is let go of before it is taken out
  // of the world.
  if (despawn && held) held->Despawn();
  ResetHands();
  if (releaseTrigger)
    if (PlayerAnimation* anim = playerAnimation()) anim->Release();
}

void PlayerInteraction::Release() { EndingLetGo(true, false, true); }
void PlayerInteraction::Despawn() { EndingLetGo(false, true, true); }
void PlayerInteraction::ReleaseAndDespawn() { EndingLetGo(true, true, true); }
void PlayerInteraction::ReleaseAndDespawnWithoutAnim() { EndingLetGo(true, true, false); }

// ---- Quest ----

void PlayerInteraction::SendMessage(const std::string& message) {
  // The hands' own quest control comes first, then the player's. With neither, the message still
  // goes out through the general mission channel.
  QuestControl* quest = questControl.Get();
  if (!quest)
    if (Player* p = player.Get()) quest = p->questControl.Get();
  if (quest)
    quest->SendToMessageSystem(message);
  else
    InteractableObject::SendMissionMessage(message);
}

void PlayerInteraction::SetQuestCounter(int value) {
  QuestControl* quest = questControl.Get();
  if (!quest)
    if (Player* p = player.Get()) quest = p->questControl.Get();
  // Unlike messages, the counter has no general channel: without a quest control the value is
  // dropped.
  if (quest) quest->SetQuestCounter(value);
}

}  // namespace game
