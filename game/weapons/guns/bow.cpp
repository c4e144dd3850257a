#include "game/weapons/guns/bow.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bow);

void Bow::Describe(engine::Fields<Bow>& f) {
  f("bowObject", &Bow::bowObject)("numberOfBulletCanvasObject", &Bow::numberOfBulletCanvasObject)(
      "numberOfBulletText", &Bow::numberOfBulletText)("refillTimeText", &Bow::refillTimeText)(
      "rechargeTimeText", &Bow::rechargeTimeText)("refillTime", &Bow::refillTime);
}

void Bow::RegisterMethods(engine::MethodBuilder<Bow>& m) {
  m.Method("SetActiveOutOfEnergyUI", &Bow::SetActiveOutOfEnergyUI);
}

void Bow::numberOfBullet(float value) { counter_.Set(value, 0.0); }
void Bow::SetActiveOutOfEnergyUI() {}
void Bow::SetActiveRechargeText(bool) {}
void Bow::Awake() { DeactiveAfterCatchObject::Awake(); }
void Bow::OnEnable() { DeactiveAfterCatchObject::OnEnable(); }
void Bow::OnDisable() { DeactiveAfterCatchObject::OnDisable(); }
void Bow::Update() {}
void Bow::Catch() { DeactiveAfterCatchObject::Catch(); }
void Bow::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  DeactiveAfterCatchObject::Drop(direction, forcePlace, shouldDropChecking);
}
void Bow::OnEnergyChange() {}

}  // namespace game
