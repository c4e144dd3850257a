/*
 * Counts shots against real time, shows the count while the gun is held and launches pooled
 * projectiles. LaunchProjectile leaves the count alone; the caller spends the shot through the
 * numberOfBullet setter, which also rewrites the texts. Derived guns vary the pool, the logged
 * name and the firing effects through virtual methods.
 */
#include "game/weapons/guns/frost_gun.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/player/player.hpp"
#include "game/weapons/guns/shot_display.hpp"
#include "game/weapons/projectiles/bullet.hpp"

namespace game {

LW_REGISTER_COMPONENT(FrostGun);

namespace {
ShotDisplay FrostGunDisplay(FrostGun& g) {
  return {&g.numberOfBulletCanvasObject, &g.numberOfBulletText, &g.refillTimeText, &g.rechargeTimeText};
}
}  // namespace

void FrostGun::Describe(engine::Fields<FrostGun>& f) {
  f("numberOfBulletCanvasObject", &FrostGun::numberOfBulletCanvasObject)(
      "numberOfBulletText", &FrostGun::numberOfBulletText)("refillTimeText", &FrostGun::refillTimeText)(
      "rechargeTimeText", &FrostGun::rechargeTimeText)("totalBullet", &FrostGun::totalBullet)("refillTime",
                                                                                              &FrostGun::refillTime);
  f.Required("spawnPos", &FrostGun::spawnPos);
}

void FrostGun::RegisterMethods(engine::MethodBuilder<FrostGun>& m) {
  m.Method("Shoot", &FrostGun::Shoot).Method("SetActiveOutOfEnergyUI", &FrostGun::SetActiveOutOfEnergyUI);
}

void FrostGun::numberOfBullet(float value) {
  counter_.Set(value, RealNow(*this));
  OnEnergyChange();
}

void FrostGun::OnEnergyChange() { FrostGunDisplay(*this).Write(counter_); }

void FrostGun::SetActiveRechargeText(bool active) { FrostGunDisplay(*this).ShowRecharge(active); }

void FrostGun::SetActiveOutOfEnergyUI() {
  // The text is shown before the popup opens and hidden by either callback. Only the first
  // callback refills the magazine.
  SetActiveRechargeText(true);
  engine::Ref<FrostGun> self(this);
  OpenOutOfEnergyPopup(
      *this,
      [self] {
        FrostGun* gun = self.Get();
        gun->SetActiveRechargeText(false);
        gun->counter_.Refill();
        gun->OnEnergyChange();
      },
      [self] { self.Get()->SetActiveRechargeText(false); });
}

std::string_view FrostGun::AnalyticsName() const { return "FrostGun"; }

FrostGun::ProjectilePool FrostGun::projectilePool() const { return &Spawner::snowballPool; }

Bullet& FrostGun::LaunchProjectile(glm::vec3 forward) {
  // Without a muzzle point the shot starts at the gun's own position.
  const glm::vec3 from = spawnPos ? spawnPos->position() : transform().position();
  // The pool comes from a virtual method, so a derived gun launches its own projectile through
  // this same code.
  ItemPool& taken = Spawner::Take(projectilePool(), from);
  auto* bullet = dynamic_cast<Bullet*>(&taken);
  LW_ASSERT(bullet, "a gun's projectile pool holds projectiles");
  // LookAt takes a point, not a direction: from (1, 2, 0) with forward (0, 0, 1) it looks at (1,
  // 2, 1).
  bullet->transform().LookAt(from + forward);
  // Held, the gun is part of the player: its shot passes through the player's own shapes.
  engine::GameObject* holder = &gameObject();
  if (OnHand)
    if (GameManager* gm = GameManager::Instance(); gm && gm->entityManager && gm->entityManager->player)
      holder = &gm->entityManager->player->gameObject();
  // Set on each launch, since a pooled projectile may come from an earlier shot, and before Shoot,
  // so the shooter is known when the flight starts.
  bullet->shooter = holder;
  bullet->Shoot();
  return *bullet;
}

void FrostGun::Awake() {
  InteractableObject::Awake();
  // Replaces the header's 15 shots and 90 s with the described field values.
  counter_ = CountedItem(totalBullet, refillTime, "{0}/{1}");
}

// Builds the counter again, so a count changed since Awake gives way to a full magazine.
void FrostGun::Start() {
  InteractableObject::Start();
  // Full at the start, written without a refresh.
  counter_ = CountedItem(totalBullet, refillTime, "{0}/{1}");
}

void FrostGun::OnEnable() {
  InteractableObject::OnEnable();
  if (counter_.Enable(RealNow(*this)) || counter_.countingDown()) OnEnergyChange();
}

void FrostGun::OnDisable() {
  counter_.Disable();
  InteractableObject::OnDisable();
}

void FrostGun::Update() {
  if (counter_.Tick(RealNow(*this))) OnEnergyChange();
}

void FrostGun::Catch() {
  FrostGunDisplay(*this).ShowHeld(true);
  // Takes OnHand as it stood before the base catch.
  LogItemPick(OnHand, AnalyticsName());
  InteractableObject::Catch();
  // Writes the current count to the display that was just shown.
  OnEnergyChange();
}

void FrostGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  FrostGunDisplay(*this).ShowHeld(false);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

}  // namespace game
