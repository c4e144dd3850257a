/*
 * Takes a grenade from the hand to its blast and puts its pin back afterwards. Start records the
 * pin's local pose, Catch hides the object, PullPin lets the pin go, and Drop shows the grenade
 * again and starts IEExplode. That routine ends in the inherited Explode, which calls
 * ReturnToPool; the pose from Start is what the pin returns to.
 */
#include "game/weapons/projectiles/grenade.hpp"

#include "engine/core/world.hpp"
#include "game/weapons/guns/shot_display.hpp"

namespace game {

LW_REGISTER_COMPONENT(Grenade);

void Grenade::Describe(engine::Fields<Grenade>& f) {
  f("grenadePin", &Grenade::grenadePin)("grenadePinRb", &Grenade::grenadePinRb)(
      "grenadeHandRef", &Grenade::grenadeHandRef)("grenadePinHandRef", &Grenade::grenadePinHandRef);
}

void Grenade::RegisterMethods(engine::MethodBuilder<Grenade>& m) {
  m.Method("PullPin", &Grenade::PullPin).Routine("IEExplode", &Grenade::IEExplode);
}

void Grenade::Start() {
  ExplosionObject::Start();
  if (engine::Transform* pin = grenadePin.Get()) {
    pinDefaultPos = pin->localPosition();
    pinDefaultRot = pin->localRotation();
  }
}

void Grenade::Catch() {
  LogItemPick(OnHand, "Grenade");
  // Held, the player shows the grenade in the hand instead.
  gameObject().SetActive(false);
  ExplosionObject::Catch();
}

void Grenade::PullPin() {
  engine::Transform* pin = grenadePin.Get();
  if (!pin) return;
  // Without a hand point the pin comes loose where it is.
  if (engine::Transform* at = grenadePinHandRef.Get()) {
    pin->SetPosition(at->position());
    pin->SetRotation(at->rotation());
  }
  pin->SetParent(nullptr, true);
  if (engine::physics::Rigidbody* body = grenadePinRb.Get()) body->isKinematic = false;
}

void Grenade::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  if (engine::Transform* at = grenadeHandRef.Get()) {
    transform().SetPosition(at->position());
    transform().SetRotation(at->rotation());
  }
  // Catch switched the object off, and the delay routine is started only on an active one, so this
  // has to come before IEExplode.
  gameObject().SetActive(true);
  ExplosionObject::Drop(direction, forcePlace, shouldDropChecking);
  InUse = true;
  StartRoutineIfActive(IEExplode());
}

engine::Routine Grenade::IEExplode() {
  co_await engine::Seconds{kDelaySeconds};
  Explode();
}

void Grenade::ReturnToPool() {
  ExplosionObject::ReturnToPool();
  gameObject().SetActive(false);
  InUse = false;
  // The body is made kinematic first so physics no longer drives the pin. The parent is set before
  // the pose, because the recorded values are local to the grenade.
  if (engine::physics::Rigidbody* body = grenadePinRb.Get()) body->isKinematic = true;
  if (engine::Transform* pin = grenadePin.Get()) {
    pin->SetParent(&transform(), false);
    pin->SetLocalPosition(pinDefaultPos);
    pin->SetLocalRotation(pinDefaultRot);
  }
}

}  // namespace game
