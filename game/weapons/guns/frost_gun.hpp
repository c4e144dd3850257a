#pragma once
// The magazine gun base, and used as itself the frost gun ("Súng băng") that fires snowballs. A
// gun counts its shots in a `CountedItem` ("{0}/{1}", one real-time refill countdown that starts
// when the count first drops below full), shows the count while it is in the player's hands, and
// opens the out-of-energy popup when it is empty. The guns read no input: the player's target
// button spends a shot through `numberOfBullet`, launches the projectiles from `spawnPos` and calls
// `Shoot` for the firing effects.
#include <string_view>

#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/counted_item.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Bullet;
class ItemPoolManager;
class Spawner;

class FrostGun : public InteractableObject {
  LW_COMPONENT(FrostGun, InteractableObject)

 public:
  engine::Ref<engine::GameObject> numberOfBulletCanvasObject;  // the count display, shown while held
  engine::Ref<engine::ui::Text> numberOfBulletText;            // "{0}/{1}"
  engine::Ref<engine::ui::Text> refillTimeText;  // "mm:ss" of the refill next to the count, shown while held
  engine::Ref<engine::ui::Text>
      rechargeTimeText;  // the same inside the out-of-energy popup, shown while it is open for this gun
  engine::Ref<engine::Transform> spawnPos;  // the muzzle point; projectiles start here
  float totalBullet = 15.f;                 // shots in a full magazine
  int refillTime = 90;                      // s of real time from the first shot to the full refill

  static void Describe(engine::Fields<FrostGun>& f);
  static void RegisterMethods(engine::MethodBuilder<FrostGun>& m);

  // Shots left (shown truncated). The setter stores the count and refreshes the display and the
  // refill countdown.
  float numberOfBullet() const { return counter_.value(); }
  void numberOfBullet(float value);
  // The count with its countdown, as the player's hands and the tests read it.
  const CountedItem& counter() const { return counter_; }
  int currentTimeRemaining() const { return counter_.currentTimeRemaining(); }
  bool mustCooldownAfterEnable() const { return counter_.mustCooldownAfterEnable(); }

  // The firing effects (sound, muzzle effect), run by the player after the projectile left. The
  // frost gun has none.
  virtual void Shoot() {}
  // Opens the out-of-energy popup for this gun; its rewarded recharge fills the magazine.
  void SetActiveOutOfEnergyUI();
  void SetActiveRechargeText(bool active);
  // "ITEM_PICK_" + this name is logged once per pick-up.
  virtual std::string_view AnalyticsName() const;
  // The spawner's pool of this gun's projectiles.
  using ProjectilePool = engine::Ref<ItemPoolManager> Spawner::*;
  virtual ProjectilePool projectilePool() const;
  // One projectile from the gun's pool at `spawnPos`, facing `forward` (unit, the camera's aim),
  // flying past the shapes of the one who holds the gun. The gun's own `Shoot` is not run.
  Bullet& LaunchProjectile(glm::vec3 forward);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 protected:
  // Refresh after every change of the count and after a catch.
  void OnEnergyChange();

 private:
  CountedItem counter_{15.f, 90, "{0}/{1}"};
};

}  // namespace game
