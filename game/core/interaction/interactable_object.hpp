#pragma once
// The base of everything the player can aim at: household props, held weapons and gadgets, and
// every character. It records its start pose at creation, is caught into the player's hands and
// dropped again (placed, thrown or sent home), judges the landing of a throw, floats under a
// balloon, shows its unlock requirement, and carries the interaction rules the player's hand
// button reads.
//
// Index:
//   fields (editor values first, then state set by code)
//   steps and virtual operations, in their fixed order
//   shared operations (pose, physics switches, colliders, requirement display, quest messages)
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/cached_component.hpp"
#include "engine/core/event_list.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/highlight_effect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/interaction/interactable_enums.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/pools/item_pool.hpp"

namespace engine::render {
class Material;
}

namespace game {

class InteractableObject : public ItemPool {
  LW_COMPONENT(InteractableObject, ItemPool)

 public:
  using Action = std::function<void()>;

  // ---- Editor values ----
  engine::Ref<InteractableObject> replaceInteractingObject;  // the player's aim acts on this one instead
  bool InUse = false;                                 // busy: held, placed, waiting in a dispenser, in a prank
  glm::vec3 handLocalPosition{0.f};                   // m, in the carry point while held
  glm::vec3 handLocalRotation{0.f};                   // degrees (Euler), in the carry point while held
  InteractableObjectSize size = InteractableObjectSize::Small;  // carry style
  DropType dropType = DropType::JustPlace;            // how it leaves the hands
  PickUpID pickUpID = PickUpID::Chung;                // pick-up animation id
  bool isInteractObject = false;                      // used in place or receives items; not picked up
  engine::EventList OnInteractAction;                 // run by the base Use and InteractWith
  int unlockLevel = 0;                                // saved "Level" needed; 0 = none
  int unlockedWhenReachMission = 0;                   // saved "Main.Quest.ID" needed; 0 = none
  int unlockWhenReachHPLevel = 0;                     // saved "Max.HP" rank needed; 0 = none
  int unlockWhenReachDameLevel = 0;                   // saved "Dame" rank needed; 0 = none
  int unlockWhenReachIntellectLevel = 0;              // saved "IQ" rank needed; 0 = none
  engine::Ref<engine::ui::Text> requirementText;      // label of the first unmet requirement; its parent is the badge
  bool IsLockDropAfterCarry = false;                  // once taken, cannot be dropped or swapped
  bool InteractByAds = false;                         // locked behind a rewarded ad (dispensers only)
  engine::Ref<engine::GameObject> glowEffectForAdsObject;  // glow shown while not held; optional
  bool UseFillToUse = false;                          // use needs the 1.5 s aim fill (dispensers only)
  bool IsOneTimeAds = true;                           // an ad unlock is saved for good
  bool halfSizeWhenCatch = false;                     // scaled by sizeMultuipleWhenCatch while held
  float sizeMultuipleWhenCatch = 0.5f;                // factor on the start scale while held
  std::vector<std::string> interactWithObjectName;    // exact names of the held items this object accepts
  bool IsCarriableInteractObject = true;              // an interact object that empty hands still pick up
  bool IsRequireEmptyHand = false;                    // the player drops what it holds before using this
  bool CanBeFire = false;                             // flames and petrol may set it on fire
  bool RespawnAfterDropFlag = false;                  // a drop sends it home 5 s later
  int dame = 1;                                       // damage to a character hit by the thrown object
  float floatSpeed = 5.f;                             // m/s rising speed under a balloon
  engine::Ref<engine::Transform> breakableObject;     // hidden child holding loose pieces; optional
  std::string soundBreak = "SFX_GlassBreak3";         // played when the object breaks

  static void Describe(engine::Fields<InteractableObject>& f);
  static void RegisterMethods(engine::MethodBuilder<InteractableObject>& m);

  // ---- State set by code ----
  bool OnHand = false;      // in the player's hands
  bool IsUnlocked = false;  // unlocked by an ad for the current carry
  bool dropChecking = false;  // armed by a throw: the next contact is the landing
  bool IsStolen = false;    // thrown out of the house by the thief, not yet home
  bool isFloating = false;  // a balloon is lifting the object
  bool isFallingFloat = false;  // the balloon popped; the next contact is the ground impact
  engine::NotCopied<Action> OnCarryAction;               // run once by the next Catch (placement spots)
  engine::NotCopied<Action> OnRespawnAfterDropAction;    // run after the respawn that follows a drop
  engine::NotCopied<Action> OnRespawnFromStolenAction;   // run after the stolen object came home (the thief)
  engine::NotCopied<engine::RoutineHandle> corRespawnAfterDrop;  // the pending respawn after a drop
  glm::vec3 localPosBeforeDeactive{0.f};         // local position saved by FakeSetActive(false)

  // Start pose, recorded by the creation step.
  glm::vec3 defaultScale{1.f};
  bool defaultUseGravity = true;
  bool defaultIsKinematic = false;
  engine::physics::RigidbodyConstraints defaultRigidbodyConstraint = engine::physics::RigidbodyConstraints::None;
  glm::vec3 defaultPosition{0.f};
  glm::quat defaultRotation{1.f, 0.f, 0.f, 0.f};
  engine::Ref<engine::Transform> defaultParent;

  // ---- Steps and virtual operations, in their fixed order ----
  // First-frame step: the unlock-requirement display. Subclasses that override it call it.
  void Start() override;
  // Creation step: records the start pose. Subclasses that override it call it.
  void Awake() override;
  virtual void SetHighlight(bool highlighted);
  // Into the player's hands (after the pick-up animation).
  virtual void Catch();
  // Out of the hands: `direction` is the camera's forward (unit); a throw passes forcePlace false.
  virtual void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking);
  // Contact step: the first contact after a throw is the landing.
  void OnCollisionEnter(const engine::Collision& collision) override;
  virtual void OnFallingFloat(const engine::Collision& collision);
  // Deals this object's damage to the character `go` belongs to, and reports the hit.
  virtual void CheckHitNPC(engine::GameObject& go);
  // Back to the start pose, active.
  virtual void Respawn();
  virtual bool IsRequiredObject() const;
  virtual bool CanInteractWith(const InteractableObject& io) const;
  // Receives the held item. The three endings come from the player's hands: let the item go where
  // it is, hide it back at its start pose, or both. The base runs OnInteractAction only.
  virtual void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                            Action releaseAndDespawn);
  virtual void Use();
  virtual void AddBalloon();
  virtual engine::Routine IEFloatByBalloon(engine::Ref<ItemPool> balloon);

  void OnDestroy() override;

  // ---- Shared operations ----
  engine::render::HighlightEffect* highlightEffect();
  engine::physics::Rigidbody* RigidBodyComponent();
  // The object's own collider, else the first in its children.
  engine::Collider* thisCollider();
  // Whether thisCollider is enabled; switching it off takes the object out of the player's aim.
  bool CanInteract();
  void SetCanInteract(bool value);

  // Physics back to the recorded settings (true) or fully dynamic (false), continuous detection.
  void Release(bool setDefault);
  void Despawn();
  // Parent, local position and rotation, gravity and kinematic switches from the start pose.
  void ResetTransform();
  void SetKinematic(bool isKinematic);
  // Hides or shows the object without deactivating it, so its routines keep running.
  void FakeSetActive(bool active);
  bool CannotInteractWithEffect();
  bool IsBreakable() const { return static_cast<bool>(breakableObject); }
  void Break();
  // Every collider that belongs to this object: its own and its children's, down to (not into) a
  // child that is a body or an interactable of its own.
  void ActivateCollider(bool active);
  std::vector<engine::Collider*> OwnColliders();

  bool IsUseObject() const;
  bool IsInteractWithObject(const InteractableObject* io) const;

  // Paints the object locked (grey) or back to the colours it had when it was locked.
  void SetColor(bool unlock);
  void OnRequirementChange(int to, int requirement);
  void OnQuestChange();
  void OnLevelChange();
  void OnMaxHPChange();
  void OnDameChange();
  void OnIQChange();
  // The first unmet requirement in badge order, or none.
  const UnlockRequirementRow* FirstUnmetRequirement() const;
  int RequirementValue(UnlockRequirement requirement) const;

  // Hands a quest message to the player's quest control. Usable without an object.
  static void SendMissionMessage(std::string_view message);

  // A placement spot or the toilet holds this item and waits to hear when it is taken away.
  bool IsPlacedOnSpot() const { return static_cast<bool>(OnCarryAction.get()); }
  // The stolen-object return is waiting for its 120 s.
  bool IsStolenReturnPending() const;

 protected:
  engine::Routine IEResetScaleAtEndOfFrame();
  engine::Routine IERespawnAfterDrop();
  engine::Routine IEReturnStolen();
  engine::Routine IEFakeSetActive(bool active);

 private:
  struct RecordedColor {
    engine::Ref<engine::Component> renderer;
    size_t slot = 0;
    std::shared_ptr<engine::render::Material> material;
    glm::vec4 color{1.f};
  };
  void ListenTo(const UnlockRequirementRow& row, bool subscribe);
  void OnRequirementReached(UnlockRequirement requirement);

  engine::CachedComponent<engine::render::HighlightEffect> m_highlightEffect;
  engine::CachedComponent<engine::physics::Rigidbody> _RigidBodyComponent;
  engine::CachedComponent<engine::Collider> _collider;
  engine::NotCopied<engine::RoutineHandle> corStolenReturn_;
  engine::NotCopied<std::vector<RecordedColor>> lockedColors_;
  engine::NotCopied<const UnlockRequirementRow*> listenedRequirement_;  // what the first-frame step subscribed to
};

}  // namespace game
