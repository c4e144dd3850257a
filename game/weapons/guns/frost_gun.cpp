#include "game/weapons/guns/frost_gun.hpp"

namespace game {

LW_REGISTER_COMPONENT(FrostGun);

void FrostGun::Describe(engine::Fields<FrostGun>& f) {
  f("numberOfBulletCanvasObject", &FrostGun::numberOfBulletCanvasObject)(
      "numberOfBulletText", &FrostGun::numberOfBulletText)("refillTimeText", &FrostGun::refillTimeText)(
      "rechargeTimeText", &FrostGun::rechargeTimeText)("totalBullet", &FrostGun::totalBullet)("refillTime",
                                                                                              &FrostGun::refillTime);
  f.Required("spawnPos", &FrostGun::spawnPos);
}

void FrostGun::RegisterMethods(engine::MethodBuilder<FrostGun>& m) {
  m.Method("SetActiveOutOfEnergyUI", &FrostGun::SetActiveOutOfEnergyUI);
}

void FrostGun::numberOfBullet(float value) { counter_.Set(value, 0.0); }
void FrostGun::SetActiveOutOfEnergyUI() {}
void FrostGun::SetActiveRechargeText(bool) {}
std::string_view FrostGun::AnalyticsName() const { return "FrostGun"; }
void FrostGun::Awake() { InteractableObject::Awake(); }
void FrostGun::Start() { InteractableObject::Start(); }
void FrostGun::OnEnable() { InteractableObject::OnEnable(); }
void FrostGun::OnDisable() { InteractableObject::OnDisable(); }
void FrostGun::Update() {}
void FrostGun::Catch() { InteractableObject::Catch(); }
void FrostGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}
void FrostGun::OnEnergyChange() {}

}  // namespace game
