#pragma once
// The player's hands, one component per form beside the form's animator. Every frame the aim ray
// from the view finds the interactable under the crosshair, highlights it and shows the hand
// button with its grab or use label; a press (or a 1.5 s look at an ad-locked or fill-to-use
// dispenser) runs the unlock gates and then the hand action: pick the object up, swap it for the
// held one, use it, give it the held item, or refuse. A picked-up object is attached to a hand
// (one-hand objects when the pick-up clip's `CarryTargetObject` event fires, two-hand objects at
// once) and leaves the hands thrown or dropped by the player, released or despawned by the object
// it was given to, or by force. Each step is reported to the quest engine.
//
// The hands never leave an object marked in use that is not in them: a pick-up still waiting for
// its clip's event is cancelled (the object freed) by a new pick-up or a letting-go.
//
// PlayCarryAnim and DropItem are virtual so that tests of the objects that hand things to the
// player can stand in for the hands.
//
// The second half, in held_item_actions.cpp: what the held object does on the target, dart, spray,
// eat and attack buttons (the held object's name chooses the target button's row, its type the
// other buttons), the melee ray of the attack button and the gorilla's punch and landing slam,
// the cooldown the target and attack buttons share, and the 300 s infinity reward.
//
// Index: fields; buttons; aim; hand button and hand action; carrying; letting go; endings;
// held-item actions; infinity.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/cached_component.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/interaction/interactable_enums.hpp"
#include "game/core/interaction/interaction_rules.hpp"

namespace game {

class FrostGun;
class InteractableObject;
class ItemPoolManager;
class NPC;
class Player;
class PlayerAnimation;
class QuestControl;
class Spawner;

class PlayerInteraction : public engine::Component {
  LW_COMPONENT(PlayerInteraction, engine::Component)

 public:
  // The pick-up ids whose objects leave the hand at once when thrown, before the release clip.
  static const std::vector<PickUpID>& dropImmediately();
  // The held-object names that show the target button, in the order the target button reads them.
  static const std::vector<std::string>& listSetActiveTargetButton();
  static constexpr float kDefaultCarryRange = 3.f;

  // One of the spawner's named pools (&Spawner::snowballPool).
  using PoolField = engine::Ref<ItemPoolManager> Spawner::*;

  // One row of the target button: the held object's name and what a press does with it.
  struct TargetRow {
    const char* name;
    void (*press)(PlayerInteraction& hands, InteractableObject& held);
  };
  // The target button's rows, in the order a press compares them; the first match acts.
  static const std::vector<TargetRow>& targetRows();

  static constexpr float kShotCooldown = 0.36f;     // s, a magazine shot or an arrow
  static constexpr float kShortGunCooldown = 1.f;   // s, a shotgun blast
  static constexpr float kHornCooldown = 2.f;       // s
  static constexpr float kHandGunCooldown = 0.4f;   // s of game time, no fill
  static constexpr float kAttackCooldown = 0.5f;    // s of game time, no fill: a melee strike
  static constexpr float kFrostGunDelay = 0.02f;    // s from the press to the ice gun's shot
  static constexpr float kInfinitySeconds = 300.f;  // s of the infinity reward
  static constexpr float kMeleeRange = 1.5f;        // m
  static constexpr float kKatanaRange = 3.f;        // m
  static constexpr float kSlamRadius = 3.f;         // m around slamPos
  static constexpr int kShortGunPellets = 8;
  static constexpr float kShortGunSpread = 15.f;  // degrees per unit of the random point

  // ---- Editor values ----
  engine::Ref<Player> player;                        // the player
  float carryRange = kDefaultCarryRange;             // m, length of the aim ray
  int raycastLayer = 0;                              // layers the aim ray can hit, a bit per layer
  int blockRaycastLayer = 0;                         // layers that block the view to a hit object
  int npcLayer = 0;                                  // the characters' layers (melee)
  engine::Ref<engine::Transform> carrySmallPos;      // right-hand anchor of held objects
  engine::Ref<engine::Transform> carrySmallPosLeft;  // left-hand anchor (objects of size SmallLeft)
  engine::Ref<engine::GameObject> handModel;         // first-person hand, hidden while a Baby-size object is held
  engine::Ref<engine::ui::Button> handButton;
  engine::Ref<engine::GameObject> handTutObject;  // tutorial pointer on the hand button
  engine::Ref<engine::GameObject> grabTextGO;     // the hand button's grab label
  engine::Ref<engine::GameObject> useTextGO;      // the hand button's use label
  engine::Ref<engine::ui::Button> throwButton;    // thrown objects
  engine::Ref<engine::ui::Button> dropButton;     // placed objects
  engine::Ref<engine::ui::Button> dartButton;
  engine::Ref<engine::ui::Button> targetButton;
  engine::Ref<engine::ui::Button> eatButton;
  engine::Ref<engine::GameObject> eatTextObject;    // the eat button's eat label
  engine::Ref<engine::GameObject> drinkTextObject;  // the eat button's drink label
  engine::Ref<engine::ui::Image> targetFillImage;   // the target button's cooldown fill
  engine::Ref<engine::ui::Button> attackButton;
  engine::Ref<engine::ui::Button> sprayButton;
  engine::Ref<engine::ui::Button> closeButton;          // its click runs OnHandManualAction
  engine::Ref<QuestControl> questControl;               // the player's quest control
  std::vector<engine::Ref<engine::GameObject>> gloves;  // the boxing-glove models on the hands
  engine::Ref<engine::GameObject> handGrenade;          // the grenade model in the hand
  engine::Ref<engine::GameObject> peeHandTutObject;     // pointer shown aiming at "Bố" in mission 5
  engine::Ref<engine::GameObject> shootHandTutObject;   // pointer shown aiming at "Mẹ" in mission 2
  engine::Ref<engine::Transform> slamPos;               // centre of the gorilla's landing slam
  engine::Ref<engine::Transform> arrowRef;              // where arrows leave the bow
  engine::Ref<engine::GameObject> infinityText;         // infinity mark, shown while the reward runs
  engine::Ref<engine::GameObject> infinityText1;        // the second infinity mark
  engine::Ref<engine::GameObject> energyText;           // normal energy mark, hidden while the reward runs
  engine::Ref<engine::GameObject> energyText1;          // the second energy mark
  engine::Ref<engine::ui::Text> inifinityTimeText;      // the reward's countdown, "mm:ss"
  engine::Ref<engine::ui::Text> inifinityTimeText1;     // the second countdown text

  static void Describe(engine::Fields<PlayerInteraction>& f);
  static void RegisterMethods(engine::MethodBuilder<PlayerInteraction>& b);

  // ---- State ----
  bool IsCarrying = false;                                      // an object is attached to the hand
  engine::Ref<engine::GameObject> _closeItem;                   // the object the aim remembers
  engine::Ref<InteractableObject> interactingObject;            // what the hand button acts on
  engine::Ref<InteractableObject> targetInteractingObject;      // the held object (set from the pick-up's start)
  bool isUpdateGrab = true;                                     // the aim ray runs; false freezes aim and hand button
  engine::NotCopied<std::function<void()>> OnHandManualAction;  // what the close button does; empty: nothing
  bool inputEnable = true;                                      // the interaction buttons are accepted
  bool canPressTarget = true;                                   // the target and attack buttons are ready
  bool activeAttackButtonByItem = false;                        // the held object allows the attack button
  float range = 1.f;  // m, kept for the scene; the melee ray uses its own lengths
  // What ends with the infinity reward: the stop of the sprayer or the toggle of the effect that
  // was switched on while it ran; cleared when that item is switched off first.
  engine::NotCopied<std::function<void()>> OnEndOfInfinityAction;

  void OnEnable() override;
  void OnDisable() override;
  // The aim ray, every frame while enabled and isUpdateGrab.
  void Update() override;

  PlayerAnimation* playerAnimation();

  // ---- Buttons ----
  void OnHandButton();
  void OnThrowButton();
  void OnCloseButton();
  void SetActiveCloseButton(bool active);
  // Shown while `active` and carrying: the throw button for a thrown object, else the drop button.
  void SetActiveThrowDropButton(bool active);
  void SetActiveHandModel(bool active);
  void SetActiveGloves(bool active);
  void SetActiveHandGrenade(bool active);
  // isUpdateGrab = not `enable`; the hand button shown as `enable` says.
  void ForceSetEnableHandAndDisableGrab(bool enable);
  // The player's input and the interaction buttons off while a pose moves the player, and back on.
  void DisableInputFromAnim();
  void EnableInputFromAnim();

  // ---- Aim ----
  void CheckGrab();

  // ---- Hand action ----
  // What a press does with `acted` (the acted-on object, may be null) and the held object.
  void CheckCarryAction(InteractableObject* acted);
  // The first unmet unlock requirement of `object`, checked in the order level, mission (waived
  // while "Complete.Mission.Time" is not 0), strength, health, intellect; none when all are met.
  static std::optional<UnlockRequirement> FirstFailedGate(const InteractableObject& object);

  // ---- Carrying ----
  // Puts `object` in the player's hands: its pick-up clip by size (one-hand objects attach at the
  // clip's CarryTargetObject event, two-hand and None-size objects at once). It does not check
  // what is held; callers empty the hands first with DropItem(false).
  virtual void PlayCarryAnim(InteractableObject* object);
  // Animation event of the pick-up clip: the hand closes on the held object.
  void CarryTargetObject();

  // ---- Letting go ----
  // The player's throw or drop of the held object.
  void Drop(bool playAnim);
  // Takes the held object out of the hands at once. Nothing held (no object attached and none on
  // its way into the hand): nothing. An object whose pick-up clip has not reached its event yet
  // was never in the hands: its pick-up is cancelled, the object freed, and nothing is reported.
  virtual void DropItem(bool dropChecking);
  // Animation event of the release clip: DropItem(true).
  void DropItemFromAnim() { DropItem(true); }

  // ---- Endings handed to InteractWith ----
  void Release();
  void Despawn();
  void ReleaseAndDespawn();
  void ReleaseAndDespawnWithoutAnim();

  // ---- Held-item actions ----
  // The held object's row of the target table; nothing held or no row: nothing.
  void OnTargetButton();
  void OnDartButton();
  void OnSprayButton();
  void OnEatButton();
  void OnAttackButton();
  // Animation events of the hands' clips.
  void SpawnArrow();      // the bow lets go: an arrow from the arrow pool along the view
  void PullGrenadePin();  // the held grenade's pin
  void ShootDart();       // the held dart leaves the hand
  void RaycastHit();      // the gorilla's punch lands
  void Slam_Fake();       // the gorilla's landing slam: Slam()
  // Every character within kSlamRadius of slamPos, once each however many of its shapes lie
  // there, is knocked from the player's hands with twice the player's damage.
  void Slam();
  // The target fill set full and emptied over `time`; the target and attack buttons wait as long.
  void DelayPressTarget(float time);
  // The target and attack buttons wait `time` s of game time, with no fill.
  void StartAttackCooldown(float time);
  // The bow's row: an arrow spent, the shooting clip (its SpawnArrow event lets the arrow go).
  void PressBow(InteractableObject& item);
  // The electric pliers' row (also their attack button): a charge spent even during the infinity
  // reward, the shock clip, the strike 0.1 s later along a 1.5 m ray, the attack cooldown.
  void SwingPliers(InteractableObject& item);
  // The horn's row: a charge spent even during the infinity reward, the blow, a 2 s wait; empty,
  // the out-of-energy popup.
  void PressHorn(InteractableObject& item);
  // The rope hand's row: a shot spent unless the hand holds something (then the press throws
  // it), the gun's Shoot, a 0.4 s wait with no fill.
  void PressHandGun(InteractableObject& item);
  // The scale gun's row: a shot spent (none during the infinity reward), the gun's zone opened; no
  // cooldown. Empty, the out-of-energy popup.
  void PressScaleGun(InteractableObject& item);
  // The vacuum's row: on when off, off when on; it spends nothing.
  void ToggleVacuum(InteractableObject& item);
  // A magazine gun's row: a shot spent, the clip, then after `delay` s (at once for 0) a
  // projectile from `pool` at the gun's muzzle along the view, the gun's own Shoot and the shot
  // cooldown.
  void ShootBullet(InteractableObject& item, PoolField pool, float delay);
  // The shotgun's row: one shell, the gun's Shoot, kShortGunPellets pellets turned at random by
  // up to about kShortGunSpread degrees from the view, the blast cooldown.
  void ShootShortGunBullet(InteractableObject& item);
  // The object held, null when the hands are empty.
  InteractableObject* held() const;

  // ---- Infinity ----
  bool IsInfinityBullet() const { return _IsInfinityBullet; }
  // True: the marks and countdown texts show and a new 300 s countdown starts; at its end the
  // flag clears and OnEndOfInfinityAction runs. False only clears the flag.
  void IsInfinityBullet(bool value);
  float infinityRemaining() const { return infinityRemaining_; }  // s left of the reward
  // The switch of a toggled sprayer or effect (`isOn`: it runs now). While the infinity reward runs,
  // switching on calls `start(true)` and keeps `stopAtEnd` for the reward's end, switching off
  // clears that and calls `stop`. Otherwise an item without energy opens `outOfEnergy`, else it is
  // switched with `start(false)` or `stop`.
  void ToggleHeldItem(bool isOn, bool hasEnergy, const std::function<void(bool)>& start,
                      const std::function<void()>& stop, std::function<void()> stopAtEnd,
                      const std::function<void()>& outOfEnergy);

 private:
  void LoseAim(bool hidePointers);
  void ClearRemembered();
  void RunHandAction(engine::Ref<InteractableObject> acted);
  void UseObject(InteractableObject& object);
  void AttachTarget();
  void ShowButtonsFor(const InteractableObject& held);
  void CancelPendingPickUp();
  void ResetHands();
  void EndingLetGo(bool drop, bool despawn, bool releaseTrigger);
  void SendMessage(const std::string& message);
  void SetQuestCounter(int value);
  engine::Transform* AimTransform() const;
  glm::vec3 CameraForward() const;

  // Held-item actions.
  template <class Counted>
  bool SpendShot(Counted& item);
  void DoShoot(FrostGun& gun, PoolField pool);
  void Launch(PoolField pool, glm::vec3 at, glm::quat facing);
  enum class MeleeKind { Bare, Pliers, Gloves, Bat, Blade, Mace };
  struct MeleeRow;
  static const MeleeRow& MeleeRowOf(MeleeKind kind);
  MeleeKind MeleeKindOf(const InteractableObject* held) const;
  void StartMelee();
  engine::Routine IERaycastHit(engine::Ref<InteractableObject> heldAtPress);
  void MeleeHit(float length, MeleeKind kind, InteractableObject* weapon);
  void OnTargetPressed(InteractableObject& held);
  void WireActionButtons(bool wire);
  void ShowInfinity(bool on);
  void StartInfinityCountdown();
  engine::Routine IEInfinity();
  engine::Routine IEAttack(float time);
  glm::vec3 CameraUp() const;
  glm::vec3 CameraRight() const;

  engine::CachedComponent<PlayerAnimation> _playerAnimation;
  engine::NotCopied<engine::ui::ListenerId> handListener_, throwListener_, dropListener_, closeListener_;
  engine::NotCopied<engine::ui::ListenerId> targetListener_, dartListener_, sprayListener_, eatListener_,
      attackListener_;
  bool _IsInfinityBullet = false;
  float infinityRemaining_ = 0.f;  // s; kept across a disable, which cuts the countdown off
  engine::NotCopied<engine::RoutineHandle> corInfinity;
  engine::NotCopied<engine::RoutineHandle> corPressCooldown;
};

}  // namespace game
