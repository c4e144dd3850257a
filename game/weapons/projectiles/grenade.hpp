#pragma once
// The hand grenade: held, its own object is hidden and the player shows a grenade in the hand; the
// throw clip pulls the pin (`PullPin`, the pin falls free), the throw puts the grenade at the hand
// point and it explodes 1 s later. Switched off with its pin back in place, it is brought back by
// its dispenser.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigidbody.hpp"
#include "game/weapons/projectiles/explosion_object.hpp"

namespace game {

class Grenade : public ExplosionObject {
  LW_COMPONENT(Grenade, ExplosionObject)

 public:
  static constexpr float kDelaySeconds = 1.f;  // from the throw to the blast

  engine::Ref<engine::Transform> grenadePin;             // the pin, a child of the grenade
  engine::Ref<engine::physics::Rigidbody> grenadePinRb;  // the pin's body, kinematic while attached
  engine::Ref<engine::Transform> grenadeHandRef;         // the point in the hand the grenade leaves from
  engine::Ref<engine::Transform> grenadePinHandRef;      // the point in the hand where the pin is pulled

  static void Describe(engine::Fields<Grenade>& f);
  static void RegisterMethods(engine::MethodBuilder<Grenade>& m);

  glm::vec3 pinDefaultPos{0.f};  // the pin's local pose, recorded at start
  glm::quat pinDefaultRot{1.f, 0.f, 0.f, 0.f};

  void Start() override;
  void Catch() override;
  // The pin to the hand point, free of the grenade, falling.
  void PullPin();
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void ReturnToPool() override;

  engine::Routine IEExplode();
};

}  // namespace game
