#pragma once
// The rope hand ("Gun Hand"): a magazine gun that shoots a hand on a stretching rope. The hand
// grabs the first pickable prop or free character it touches while the rope goes out, the rope
// pulls back, and what it holds stays at the gun until the next press throws it away or the gun
// is dropped. A press with the hand empty spends a shot (the player's target button does that);
// a throw spends none. `HandGunTrigger` is the grabbing volume at the end of the rope.
#include <functional>
#include <string_view>

#include "engine/core/not_copied.hpp"
#include "engine/tween/tween.hpp"
#include "game/weapons/guns/frost_gun.hpp"

namespace engine::physics {
class Rigidbody;
}
namespace engine::render {
class SkinnedMeshRenderer;
}

namespace game {

class NPC;

class HandGunTrigger : public engine::Component {
  LW_COMPONENT(HandGunTrigger, engine::Component)

 public:
  engine::Ref<engine::Transform> grabPos;                 // where a grabbed prop is held
  engine::Ref<engine::physics::Rigidbody> thisRigidBody;  // the body a grabbed character is fixed to
  engine::Ref<engine::Transform> npcHandPosRef;           // unused by the grab
  engine::Ref<InteractableObject> interactableObject;     // what the hand holds: a prop, a character, or none
  bool isCheckTrigger = false;                            // grabbing is live
  engine::NotCopied<std::function<void()>> OnTriggerIO;   // run after each grab (the gun's grab handler)

  static void Describe(engine::Fields<HandGunTrigger>& f);

  void OnTriggerEnter(engine::Collider& other) override;
  // Lets go of what the hand holds: a prop is dropped along grabPos's forward with its landing
  // watched, a character is thrown along the view (ReleaseFromGrab with force).
  void Release();
  // The held character, or null when the hand holds a prop or nothing.
  NPC* heldCharacter() const;

 private:
  void GrabProp(InteractableObject& prop);
  void GrabCharacter(NPC& npc);
  void Forget();
};

class HandGun : public FrostGun {
  LW_COMPONENT(HandGun, FrostGun)

 public:
  static constexpr float kRopeOut = 7.f;                     // the rope's local Z scale when fully out
  static constexpr float kHandClosed = 100.f;                // the weight of the closing shape while holding
  static constexpr const char* kHandCloseShape = "Close_1";  // the hand mesh's blend shape that closes the fingers

  engine::Ref<engine::Transform> ropeTf;                                     // the rope, stretched by its local Z scale
  engine::Ref<engine::Transform> handPosRef;                                 // the hand's point at the rope's end
  engine::Ref<engine::render::SkinnedMeshRenderer> handSkinnedMeshRenderer;  // its "Close_1" closes the fingers
  engine::Ref<HandGunTrigger> trigger;                                       // the grab volume
  float tweenerTime = 0.2f;                                                  // s the rope takes to go out or back
  engine::NotCopied<engine::tween::Tween> currentTweener;                    // the extension in progress
  bool IsHolding = false;                                                    // the hand holds something

  static void Describe(engine::Fields<HandGun>& f);
  static void RegisterMethods(engine::MethodBuilder<HandGun>& m);

  void Start() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // Holding something: throws it. Empty: shoots the hand out on the rope, grabbing on the way.
  void Shoot() override;
  std::string_view AnalyticsName() const override;
  void SetHandHold(bool hold);
  void UpdateTriggerPos();

 private:
  // The trigger's OnTriggerIO: the hand closes and the rope comes back with what it caught.
  void OnGrab();
  // The rope's Z scale to `to` over tweenerTime, linear, the hand following on every update.
  engine::tween::Tween TweenRope(float to);
};

}  // namespace game
