// The held-item actions of the player's hands: the target table, the dart, spray, eat and attack
// buttons, the melee ray, the gorilla's punch and slam, the shared press cooldown and the
// infinity reward.
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/object_names.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/core/utils.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_stat.hpp"
#include "game/props/economy/gloves.hpp"
#include "game/props/fire/fire_extinguisher.hpp"
#include "game/props/garden/watering_can.hpp"
#include "game/props/toys/dart.hpp"
#include "game/weapons/energy/beam_guns.hpp"
#include "game/weapons/energy/fire_gun.hpp"
#include "game/weapons/energy/siren.hpp"
#include "game/weapons/energy/stink_spray.hpp"
#include "game/weapons/energy/vacuum.hpp"
#include "game/weapons/guns/bow.hpp"
#include "game/weapons/guns/electric_plier.hpp"
#include "game/weapons/guns/frost_gun.hpp"
#include "game/weapons/guns/hand_gun.hpp"
#include "game/weapons/guns/magazine_guns.hpp"
#include "game/weapons/guns/scale_gun.hpp"
#include "game/weapons/melee/melee_weapons.hpp"
#include "game/weapons/projectiles/bullet.hpp"
#include "game/weapons/projectiles/grenade.hpp"

namespace game {

namespace {

void HeldHaptic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHaptic(engine::haptics::Preset::LightImpact);
}
template <class T>
T* HeldAs(InteractableObject* o) {
  // A null `o` gives null, so the result of held() can be passed in without checking for empty
  // hands first.
  return dynamic_cast<T*>(o);
}

// The energy items' switches: the target button's rows for the flame-thrower family, the beam
// items, the extinguisher and the watering can.
void ToggleFireGun(PlayerInteraction& hands, InteractableObject& item) {
  FireGun* gun = HeldAs<FireGun>(&item);
  if (!gun) return;
  engine::Ref<FireGun> held(gun);
  // The start, stop and out-of-energy callbacks run inside this call, while the gun is known to
  // exist, so they use the reference directly. The fourth one may be stored until the infinity
  // reward ends, when the gun can be gone, so it checks the reference first.
  hands.ToggleHeldItem(
      gun->IsActive, gun->energy() > 0.f, [held](bool isInfinity) { held->SetActiveEffect(true, isInfinity); },
      [held] { held->SetActiveEffect(false, false); },
      [held] {
        if (FireGun* g = held.Get()) g->SetActiveEffect(!g->IsActive, false);
      },
      [held] { held->SetActiveOutOfEnergyUI(); });
}
// The electric gun and the water gun need energy to switch on; the hose nozzle does not.
template <class Beam>
void ToggleBeam(PlayerInteraction& hands, InteractableObject& item, bool needsEnergy) {
  Beam* beam = HeldAs<Beam>(&item);
  if (!beam) return;
  engine::Ref<Beam> held(beam);
  // With needsEnergy false the energy is not looked at, yet the template still compiles the call,
  // so every Beam type needs an energy() method as well as IsSpraying, Spray, StopSpray and
  // SetActiveOutOfEnergyUI.
  hands.ToggleHeldItem(
      beam->IsSpraying, !needsEnergy || beam->energy() > 0.f, [held](bool isInfinity) { held->Spray(isInfinity); },
      [held] { held->StopSpray(); },
      [held] {
        if (Beam* b = held.Get()) b->StopSpray();
      },
      [held] { held->SetActiveOutOfEnergyUI(); });
}
void ToggleExtinguisher(InteractableObject& item) {
  FireExtinguisher* tool = HeldAs<FireExtinguisher>(&item);
  if (!tool) return;
  if (tool->IsSpraying)
    tool->StopSpray();
  else
    tool->StartSpray();
}
void ToggleWateringCan(InteractableObject& item) {
  if (WateringCan* can = HeldAs<WateringCan>(&item)) can->PlayWarterEfffect(!can->IsSpraying);
}

// A rotation that faces `forward`.
glm::quat HeldFacing(glm::vec3 forward) {
  // A look rotation is undefined when forward and up are parallel. Within about 2.5 degrees of
  // straight up or down the z axis takes over as up. The test compares forward.y with a cosine, so
  // `forward` has to be of unit length.
  const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

// ---- The target table ----

const std::vector<PlayerInteraction::TargetRow>& PlayerInteraction::targetRows() {
  using H = PlayerInteraction;
  using I = InteractableObject;
  // An item is matched by its exact object name, accents and capitals included, so renaming an
  // object without its row leaves its target button doing nothing. Each row also supplies a name
  // to listSetActiveTargetButton, so one new row serves both the press and that list.
  static const std::vector<TargetRow> rows{
      {"Vòi xịt", [](H& h, I& i) { ToggleBeam<SprayNozzle>(h, i, false); }},
      {"Cung", [](H& h, I& i) { h.PressBow(i); }},
      {"Máy hút bụi", [](H& h, I& i) { h.ToggleVacuum(i); }},
      {"Bình cứu hỏa", [](H&, I& i) { ToggleExtinguisher(i); }},
      {"Bình tưới cây", [](H&, I& i) { ToggleWateringCan(i); }},
      {"Súng phun lửa", [](H& h, I& i) { ToggleFireGun(h, i); }},
      {"Súng điện", [](H& h, I& i) { ToggleBeam<ElectricGun>(h, i, true); }},
      {"Súng băng", [](H& h, I& i) { h.ShootBullet(i, &Spawner::snowballPool, kFrostGunDelay); }},
      {"Súng nước", [](H& h, I& i) { ToggleBeam<WaterGun>(h, i, true); }},
      {"Kèn", [](H& h, I& i) { h.PressHorn(i); }},
      {"Bubble Gun", [](H& h, I& i) { h.ShootBullet(i, &Spawner::bubbleBulletPool, 0.f); }},
      {"Bazooka", [](H& h, I& i) { h.ShootBullet(i, &Spawner::bazookaBulletPool, 0.f); }},
      {"Glock", [](H& h, I& i) { h.ShootBullet(i, &Spawner::glockBulletPool, 0.f); }},
      {"Revolver", [](H& h, I& i) { h.ShootBullet(i, &Spawner::revolverBulletPool, 0.f); }},
      {"ShortGun", [](H& h, I& i) { h.ShootShortGunBullet(i); }},
      {"Kìm điện", [](H& h, I& i) { h.SwingPliers(i); }},
      {"Alien Pistol", [](H& h, I& i) { ToggleFireGun(h, i); }},
      {"Balloon Gun", [](H& h, I& i) { h.ShootBullet(i, &Spawner::balloonBulletPool, 0.f); }},
      {"Gun Hand", [](H& h, I& i) { h.PressHandGun(i); }},
      {"Disco Gun", [](H& h, I& i) { h.ShootBullet(i, &Spawner::discoBallBulletPool, 0.f); }},
      {"Wind Gun", [](H& h, I& i) { ToggleFireGun(h, i); }},
      {"Scale Gun", [](H& h, I& i) { h.PressScaleGun(i); }},
  };
  return rows;
}

const std::vector<std::string>& PlayerInteraction::listSetActiveTargetButton() {
  // Built from the table on the first call and kept; both lists stay fixed from then on.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const TargetRow& row : targetRows()) list.emplace_back(row.name);
    return list;
  }();
  return names;
}

// The reference alone is not enough: while IsCarrying is false the hands count as empty, even if
// targetInteractingObject still points at something.
InteractableObject* PlayerInteraction::held() const { return IsCarrying ? targetInteractingObject.Get() : nullptr; }

void PlayerInteraction::OnTargetButton() {
  if (!inputEnable) return;
  SoundManager::TryClick();
  HeldHaptic();
  if (InteractableObject* item = held()) OnTargetPressed(*item);
}

void PlayerInteraction::OnTargetPressed(InteractableObject& item) {
  // The first row with the item's name wins, and the item is not touched after its press. An item
  // without a row is ignored.
  for (const TargetRow& row : targetRows()) {
    if (item.name() != row.name) continue;
    row.press(*this, item);
    return;
  }
}

// ---- Counted items, guns and the bow ----

// One shot of a gun or an arrow of the bow: while the infinity reward runs nothing is spent;
// otherwise an empty item opens its out-of-energy popup and the press does nothing else.
template <class Counted>
bool PlayerInteraction::SpendShot(Counted& item) {
  // Call this as the last check before the shot, since a true result has already spent the bullet.
  // With 1 left the shot passes and 0 is stored; the next press opens the popup and returns false.
  if (_IsInfinityBullet) return true;
  if (item.numberOfBullet() <= 0.f) {
    item.SetActiveOutOfEnergyUI();
    return false;
  }
  item.numberOfBullet(item.numberOfBullet() - 1.f);
  return true;
}

void PlayerInteraction::PressBow(InteractableObject& item) {
  Bow* bow = HeldAs<Bow>(&item);
  // The cooldown is tested before SpendShot, so a press that comes too early costs no arrow. The
  // arrow itself leaves in SpawnArrow, which the clip calls later.
  if (!bow || !canPressTarget) return;
  if (!SpendShot(*bow)) return;
  if (PlayerAnimation* anim = playerAnimation()) anim->Action();
  DelayPressTarget(kShotCooldown);
  // A model without its clip never raises SpawnArrow: the arrow leaves at once.
  if (!playerAnimation()) SpawnArrow();
}

void PlayerInteraction::PressHorn(InteractableObject& item) {
  Siren* horn = HeldAs<Siren>(&item);
  if (!horn || !canPressTarget) return;
  // Every blow takes a charge, also while the infinity reward runs.
  if (horn->numberOfBullet() <= 0.f) {
    horn->SetActiveOutOfEnergyUI();
    return;
  }
  horn->numberOfBullet(horn->numberOfBullet() - 1.f);
  horn->Horn();
  DelayPressTarget(kHornCooldown);
}

void PlayerInteraction::PressHandGun(InteractableObject& item) {
  HandGun* gun = HeldAs<HandGun>(&item);
  if (!gun || !canPressTarget) return;
  // A throw of what the hand holds spends no shot.
  if (!gun->IsHolding && !SpendShot(*gun)) return;
  gun->Shoot();
  // Blocks further presses without running the button's fill, which only DelayPressTarget
  // animates.
  StartAttackCooldown(kHandGunCooldown);
}

void PlayerInteraction::PressScaleGun(InteractableObject& item) {
  ScaleGun* gun = HeldAs<ScaleGun>(&item);
  // Waits for a cooldown that another action began, but begins none here.
  if (!gun || !canPressTarget) return;
  if (!SpendShot(*gun)) return;
  gun->Shoot();
  engine::Log().info("player: shoots {}", gun->name());
}

void PlayerInteraction::ToggleVacuum(InteractableObject& item) {
  Vacuum* vacuum = HeldAs<Vacuum>(&item);
  if (!vacuum) return;
  if (vacuum->IsSucking)
    vacuum->StopSuck();
  else
    vacuum->StartSuck();
}

void PlayerInteraction::SwingPliers(InteractableObject& item) {
  ElectricPlier* pliers = HeldAs<ElectricPlier>(&item);
  if (!pliers || !canPressTarget) return;
  // Every swing takes a charge, also while the infinity reward runs.
  if (pliers->numberOfBullet() <= 0.f) {
    pliers->SetActiveOutOfEnergyUI();
    return;
  }
  pliers->numberOfBullet(pliers->numberOfBullet() - 1.f);
  if (PlayerAnimation* anim = playerAnimation()) {
    // Index 1 picks the pliers' swing; OnAttackButton sets index 0 for the bat, knife, mace and
    // katana. Each sets it before Action, because the index left by the previous weapon would
    // otherwise still apply.
    anim->SetActionIndex(1);
    anim->Action();
  }
  // The blow lands later, in IERaycastHit, which recognises the pliers by the item held at this
  // moment.
  StartMelee();
  DelayPressTarget(kAttackCooldown);
}

void PlayerInteraction::ShootBullet(InteractableObject& item, PoolField pool, float delay) {
  // Every item whose row calls this method has to be a FrostGun or derive from it; for another
  // type the press does nothing.
  FrostGun* gun = HeldAs<FrostGun>(&item);
  if (!gun || !canPressTarget) return;
  if (!SpendShot(*gun)) return;
  if (PlayerAnimation* anim = playerAnimation()) anim->Action();
  // A delay of 0 fires within this call. With a longer one the bullet is already spent here, while
  // the projectile and the cooldown wait for DoShoot.
  if (delay <= 0.f) {
    DoShoot(*gun, pool);
    return;
  }
  // The routine takes all it needs as parameters because they are copied into the coroutine's own
  // frame. Captures would live in the temporary lambda, which is destroyed at the end of this
  // statement, and would dangle after the first wait.
  StartRoutine([](engine::Ref<PlayerInteraction> self, engine::Ref<FrostGun> shot, PoolField from,
                  float wait) -> engine::Routine {
    co_await engine::Seconds{wait};
    // Either the hands or the gun may have gone during the wait; then no projectile leaves.
    if (self.Get() && shot.Get()) self->DoShoot(*shot, from);
  }(engine::Ref<PlayerInteraction>(this), engine::Ref<FrostGun>(gun), pool, delay));
}

void PlayerInteraction::Launch(PoolField pool, glm::vec3 at, glm::quat facing) {
  ItemPool& taken = Spawner::Take(pool, at, facing);
  Bullet* bullet = taken.gameObject().GetComponent<Bullet>();
  if (!bullet) {
    engine::Log().error("player: {} from the pool is no projectile", taken.gameObject().name());
    return;
  }
  // The shooter is set before Shoot so that the projectile knows its owner from the start of its
  // flight.
  if (Player* p = player.Get()) bullet->shooter = &p->gameObject();
  bullet->Shoot();
}

void PlayerInteraction::DoShoot(FrostGun& gun, PoolField pool) {
  const engine::Transform* muzzle = gun.spawnPos.Get();
  const glm::vec3 at = muzzle ? muzzle->position() : gun.transform().position();
  // The projectile starts at the muzzle but faces where the camera looks, so the shot follows the
  // view and not the way the gun model points in the hand.
  Launch(pool, at, HeldFacing(CameraForward()));
  engine::Log().info("player: shoots {}", gun.name());
  gun.Shoot();
  DelayPressTarget(kShotCooldown);
}

void PlayerInteraction::ShootShortGunBullet(InteractableObject& item) {
  ShortGun* gun = HeldAs<ShortGun>(&item);
  if (!gun || !canPressTarget) return;
  // One bullet pays for the whole blast, however many pellets leave.
  if (!SpendShot(*gun)) return;
  if (PlayerAnimation* anim = playerAnimation()) anim->Action();
  gun->Shoot();
  const engine::Transform* muzzle = gun->spawnPos.Get();
  const glm::vec3 at = muzzle ? muzzle->position() : gun->transform().position();
  const glm::quat aim = HeldFacing(CameraForward());
  engine::Random& random = gameObject().world().random();
  for (int i = 0; i < kShortGunPellets; ++i) {
    // The random vector is at most 1 long, so as Euler angles in radians no axis turns by more
    // than kShortGunSpread degrees. Multiplying on the right applies the turn in the aim's own
    // frame, which keeps the spread around the view in whatever direction the player looks.
    const glm::vec3 turn = random.InsideUnitSphere() * glm::radians(kShortGunSpread);
    Launch(&Spawner::shortGunBulletPool, at, aim * glm::quat(turn));
  }
  engine::Log().info("player: shoots {}", gun->name());
  DelayPressTarget(kShortGunCooldown);
}

// ---- Cooldowns ----

void PlayerInteraction::DelayPressTarget(float time) {
  if (engine::ui::Image* fill = targetFillImage.Get()) {
    // An earlier fill still running would go on writing the same amount, so it is ended before the
    // image is set to full and emptied over `time`.
    engine::tween::Kill(*fill);
    fill->SetFillAmount(1.f);
    engine::tween::Fill(*fill, &engine::ui::Image::GetFillAmount, &engine::ui::Image::SetFillAmount, 0.f, time);
  }
  StartAttackCooldown(time);
}

void PlayerInteraction::StartAttackCooldown(float time) {
  // Without this stop an older wait would free the buttons too early: with 0.5 s left on it when a
  // 1 s cooldown begins, presses would be accepted again halfway through.
  StopRoutine(*corPressCooldown);
  canPressTarget = false;
  *corPressCooldown = StartRoutine(IEAttack(time));
}

engine::Routine PlayerInteraction::IEAttack(float time) {
  co_await engine::Seconds{time};
  // A wait that is stopped never gets here and leaves the flag false, which is why
  // StartAttackCooldown starts a new wait right after stopping the old one.
  canPressTarget = true;
}

// ---- Dart, spray and eat ----

void PlayerInteraction::OnDartButton() {
  // The button only plays the clip. ShootDart releases the dart and looks at the hand again by
  // itself, so a dart that has left the hand meanwhile is not thrown.
  if (!held()) return;
  if (PlayerAnimation* anim = playerAnimation()) anim->Action();
}

void PlayerInteraction::ShootDart() {
  Dart* dart = HeldAs<Dart>(held());
  if (!dart) return;
  // The dart leaves the hand with a slight drift to the left, along the view, and flies; the hands
  // are empty. The drift adds to the flight instead of holding the dart back.
  engine::Transform& t = dart->transform();
  t.SetParent(nullptr, true);
  dart->Drift(CameraRight() * -Dart::kReleaseDrift);
  // Looking at a point one step along the camera's forward from the dart's own position turns the
  // dart parallel to the view. Aiming it at a point in front of the camera would tilt it, as the
  // dart does not start at the eye.
  if (Player* p = player.Get())
    if (engine::GameObject* cam = p->currentCamera()) t.LookAt(t.position() + cam->transform().forward());
  // From here on held() returns null, so the dart is reached through the pointer taken at the top.
  IsCarrying = false;
  ResetHands();
  dart->Shoot();
}

void PlayerInteraction::OnSprayButton() {
  StinkSpray* spray = HeldAs<StinkSpray>(held());
  if (!spray) return;
  // As the hose nozzle: no energy check here, an empty can runs out within a frame.
  engine::Ref<StinkSpray> can(spray);
  // Energy is passed as present, so the empty out-of-energy callback at the end is never reached.
  ToggleHeldItem(
      spray->IsSpraying, true, [can](bool isInfinity) { can->StartSpray(isInfinity); }, [can] { can->StopSpray(); },
      [can] {
        if (StinkSpray* s = can.Get()) s->StopSpray();
      },
      [] {});
}

void PlayerInteraction::OnEatButton() {
  if (!inputEnable) return;
  SoundManager::TryClick();
  HeldHaptic();
  InteractableObject* item = held();
  if (!item) return;
  HeldHaptic();
  // The name is copied before Use, since using the item may remove it while the quest message
  // still needs the name.
  const std::string name = item->name();
  item->Use();
  SendMessage(QuestText::Use(name));
}

// ---- Attack and the melee ray ----

struct PlayerInteraction::MeleeRow {
  // The blow on the character: the player's damage, the held weapon (may be null), where the
  // blow comes from; `received` says the character took it.
  void (*strike)(NPC& npc, int playerDame, InteractableObject* weapon, glm::vec3 from, bool& received);
  std::string (*message)(std::string_view character);  // null: no quest message
  int rage;                                            // added to the player's anger
  bool blade;                                          // a hit shows blood and the knife sound
};

const PlayerInteraction::MeleeRow& PlayerInteraction::MeleeRowOf(MeleeKind kind) {
  // MeleeKind is the index into this table, so the rows have to stay in the order of the enum.
  // Only the bare-hand and blade rows hand `got` on to the character; for the others it stays
  // false, and MeleeHit then adds no impact sound or effect of its own.
  static const std::array<MeleeRow, 6> rows{{
      // Bare hands and anything else.
      {[](NPC& n, int dame, InteractableObject*, glm::vec3, bool& got) { n.Hit(dame, got, false); }, &QuestText::Punch,
       2, false},
      // The electric pliers: the hand-shock prank.
      {[](NPC& n, int, InteractableObject* w, glm::vec3, bool&) { n.Campuchia(w); }, nullptr, 4, false},
      // The boxing gloves.
      {[](NPC& n, int dame, InteractableObject*, glm::vec3 from, bool&) {
         // The product is cut to a whole number: a damage of 7 gives 8.4 and strikes with 8.
         n.HitByExplosion(from, static_cast<int>(static_cast<float>(dame) * 1.2f));
       },
       &QuestText::Punch, 5, false},
      // The baseball bat.
      {[](NPC& n, int dame, InteractableObject*, glm::vec3 from, bool&) { n.HitByExplosion(from, dame * 2); },
       &QuestText::Punch, 5, false},
      // The knife and the katana.
      {[](NPC& n, int, InteractableObject* w, glm::vec3, bool& got) { n.Hit(w ? w->dame : 0, got, false); },
       &QuestText::Slash, 5, true},
      // The mace.
      {[](NPC& n, int, InteractableObject* w, glm::vec3 from, bool&) { n.HitByExplosion(from, w ? w->dame : 0); },
       &QuestText::Smash, 5, false},
  }};
  return rows[static_cast<size_t>(kind)];
}

PlayerInteraction::MeleeKind PlayerInteraction::MeleeKindOf(const InteractableObject* item) const {
  // Empty hands and carried items that are no melee weapon both count as Bare. The pliers are
  // known by their object name, the other weapons by their type.
  if (!item) return MeleeKind::Bare;
  if (item->name() == ObjectName::ElectricPlier) return MeleeKind::Pliers;
  if (dynamic_cast<const Gloves*>(item)) return MeleeKind::Gloves;
  if (dynamic_cast<const BaseballBat*>(item)) return MeleeKind::Bat;
  if (dynamic_cast<const Knife*>(item) || dynamic_cast<const Katana*>(item)) return MeleeKind::Blade;
  if (dynamic_cast<const Mace*>(item)) return MeleeKind::Mace;
  return MeleeKind::Bare;
}

void PlayerInteraction::OnAttackButton() {
  if (!inputEnable || !canPressTarget) return;
  InteractableObject* item = held();
  PlayerAnimation* anim = playerAnimation();
  if (HeldAs<BaseballBat>(item) || HeldAs<Knife>(item) || HeldAs<Mace>(item) || HeldAs<Katana>(item)) {
    if (anim) {
      anim->SetActionIndex(0);
      anim->Action();
    }
  } else if (item && MeleeKindOf(item) == MeleeKind::Pliers) {
    // SwingPliers takes the charge, starts the blow and sets the cooldown itself, so this branch
    // returns; going on to the end of the method would strike twice.
    OnTargetPressed(*item);
    return;
  } else if (!item) {
    SoundManager::TryPlaySoundFx(StringConst::SOUND_WOOSH);
    if (anim) anim->Punch();
    const Player* p = player.Get();
    if (p && p->isGorilla()) {
      // The gorilla's punch lands when its clip raises RaycastHit.
      StartAttackCooldown(kAttackCooldown);
      return;
    }
  } else if (Gloves* gloves = HeldAs<Gloves>(item)) {
    // An empty pair returns before the cooldown starts, so the next press can open the popup again
    // at once.
    if (gloves->numberOfBullet <= 0.f) {
      gloves->SetActiveOutOfEnergyUI();
      return;
    }
    gloves->numberOfBullet -= 1.f;
    SoundManager::TryPlaySoundFx(StringConst::SOUND_WOOSH);
    if (anim) anim->Action();
  } else if (HeldAs<Grenade>(item)) {
    // The attack button pulls the grenade's pin: the throw clip raises PullGrenadePin.
    if (anim) anim->Action();
    StartAttackCooldown(kAttackCooldown);
    return;
  }
  // Reached by the melee weapons, charged gloves, bare hands outside the gorilla form, and any
  // other carried item, which strikes as a bare hand without a clip.
  StartMelee();
  StartAttackCooldown(kAttackCooldown);
}

void PlayerInteraction::StartMelee() { StartRoutine(IERaycastHit(engine::Ref<InteractableObject>(held()))); }

void PlayerInteraction::RaycastHit() {
  // Both forms' models play the same punch clip; the monkey's own ray already struck.
  const Player* p = player.Get();
  if (!p || p->gorillaPlayerInteraction.Get() != this) return;
  // The clip chooses the moment here, so the held item is read now and not at the press.
  MeleeHit(kMeleeRange, MeleeKindOf(held()), held());
}

engine::Routine PlayerInteraction::IERaycastHit(engine::Ref<InteractableObject> heldAtPress) {
  // The kind is fixed at the press, so switching items during the swing does not change the blow.
  // The weapon may still vanish while the kind stays, which is why the blade and mace rows accept
  // a null weapon and then strike with 0.
  const MeleeKind kind = MeleeKindOf(heldAtPress.Get());
  co_await engine::Seconds{kind == MeleeKind::Pliers ? 0.1f : 0.2f};
  InteractableObject* weapon = heldAtPress.Get();
  if (HeldAs<Knife>(weapon)) {
    engine::Ref<InteractableObject> knife(weapon);
    // Runs beside the blow so as not to hold it back: the knife's ray is cast 0.2 s after the
    // press and its slash effect follows at about 0.28 s.
    StartRoutine([](engine::Ref<InteractableObject> k) -> engine::Routine {
      co_await engine::Seconds{0.08f};
      if (Knife* knife = HeldAs<Knife>(k.Get())) knife->PlaySlashEffect();
    }(knife));
  }
  float length = kMeleeRange;
  if (HeldAs<Katana>(weapon)) {
    co_await engine::Seconds{0.15f};
    // The raw pointer from before the wait may be stale, so it is read again from the reference.
    // The katana's ray goes out about 0.35 s after the press, with its own reach.
    weapon = heldAtPress.Get();
    length = kKatanaRange;
  }
  if (kind == MeleeKind::Bat || kind == MeleeKind::Blade || kind == MeleeKind::Mace)
    SoundManager::TryPlaySoundFx(StringConst::SOUND_BAT_SWING);
  MeleeHit(length, kind, weapon);
}

void PlayerInteraction::MeleeHit(float length, MeleeKind kind, InteractableObject* weapon) {
  const engine::Transform* view = AimTransform();
  if (!view) return;
  const auto hit = engine::physics::Raycast(view->position(), CameraForward(), length, static_cast<uint32_t>(npcLayer));
  if (!hit || !hit->collider) return;
  // A ragdoll's limbs carry the character's layer but not its tag: they stand for the character.
  NPC* npc = CharacterBehind(hit->collider->gameObject());
  if (!npc || (hit->collider->gameObject().tag() != Tag::NPC && npc->gameObject().tag() != Tag::NPC)) return;
  // A character still locked by the story cannot be struck. With an unlock mission of 5 and a
  // saved quest of 3 the blow is dropped, unless SAVE_COMPLETE_MISSION_TIME is 1 or more, which
  // lifts the lock for all characters.
  if (npc->unlockedWhenReachMission > Prefs::SAVE_MAIN_QUEST_ID() && Prefs::SAVE_COMPLETE_MISSION_TIME() < 1) return;
  HeldHaptic();
  Player* p = player.Get();
  PlayerStat* stat = p ? p->playerStat.Get() : nullptr;
  const int dame = stat ? stat->dame() : 0;
  const MeleeRow& row = MeleeRowOf(kind);
  // The name and a checked reference are taken before the strike, because the blow may remove the
  // character while the message and the test below still need them.
  const std::string name = npc->name();
  engine::Ref<NPC> target(npc);
  bool received = false;
  row.strike(*npc, dame, weapon, transform().position(), received);
  if (row.message) SendMessage(row.message(name));
  // Anger and the quest message count for every strike that gets this far, also when the character
  // does not report the blow as received.
  if (stat) stat->angry(stat->angry() + row.rage);
  // Only a received blow on a character that still exists gets the impact sound and effect.
  if (!received || !target.Get()) return;
  SoundManager::TryPlaySoundFx(row.blade ? StringConst::SOUND_KNIFE : StringConst::SOUND_PUNCH[1]);
  Spawner::Take(row.blade ? &Spawner::bloodHitEffectPool : &Spawner::punchHitEffectPool, hit->point);
}

// ---- The gorilla's slam ----

void PlayerInteraction::Slam_Fake() { Slam(); }

void PlayerInteraction::Slam() {
  SoundManager::TryPlaySoundFx(StringConst::SOUND_SLAM);
  const engine::Transform* at = slamPos.Get();
  const glm::vec3 centre = at ? at->position() : transform().position();
  Spawner::Take(&Spawner::slamPool, centre);
  Player* p = player.Get();
  const PlayerStat* stat = p ? p->playerStat.Get() : nullptr;
  // The slam strikes with twice the player's damage, so 10 becomes 20. Without a stat it is 0, and
  // the characters are still hit.
  const int dame = (stat ? stat->dame() : 0) * 2;
  // The blow comes from the player's own position, while the reach is measured around slamPos.
  const glm::vec3 from = transform().position();
  // The characters are gathered as references before the first blow, since one explosion may
  // remove another character on the list; each is checked again just before its turn.
  std::vector<engine::Ref<NPC>> reached;
  for (NPC* npc : CharactersWithin(centre, kSlamRadius)) reached.emplace_back(npc);
  for (const engine::Ref<NPC>& npc : reached)
    if (NPC* n = npc.Get()) n->HitByExplosion(from, dame);
}

// ---- The bow and the grenade ----

void PlayerInteraction::SpawnArrow() {
  // Neither the hand nor the quiver is checked here: PressBow has already spent the arrow.
  SoundManager::TryPlaySoundFx(StringConst::SOUND_BOW_SHOT);
  const engine::Transform* ref = arrowRef.Get();
  const glm::vec3 at = ref ? ref->position() : transform().position();
  ItemPool& taken = Spawner::Take(&Spawner::arrowPool, at, HeldFacing(CameraForward()));
  taken.gameObject().SetName("Arrow");
  // The small shift up and to the right is blended in over 0.2 s, so it adds to the arrow's flight
  // instead of setting its position.
  engine::tween::BlendableMoveBy(taken.transform(), CameraUp() * 0.15f + CameraRight() * 0.05f, 0.2f);
  Bullet* arrow = taken.gameObject().GetComponent<Bullet>();
  if (!arrow) {
    engine::Log().error("player: {} from the arrow pool is no projectile", taken.gameObject().name());
    return;
  }
  if (Player* p = player.Get()) arrow->shooter = &p->gameObject();
  engine::Log().info("player: the bow lets an arrow go");
  arrow->Shoot();
}

void PlayerInteraction::PullGrenadePin() {
  // The throw clip takes time, so the hand is read again; if the grenade is no longer held, no pin
  // is pulled and nothing is dropped.
  Grenade* grenade = HeldAs<Grenade>(held());
  if (!grenade) return;
  grenade->PullPin();
  engine::Log().info("player: pulls the pin of {} and throws it", grenade->name());
  // The pin is out: the grenade leaves the hand as a throw does.
  DropItem(true);
}

// ---- Infinity ----

void PlayerInteraction::IsInfinityBullet(bool value) {
  _IsInfinityBullet = value;
  if (!value) return;
  ShowInfinity(true);
  // Set before the countdown starts, since the routine writes this value out at once. A second
  // reward starts again from the full time and does not add to what is left.
  infinityRemaining_ = kInfinitySeconds;
  StartInfinityCountdown();
}

void PlayerInteraction::StartInfinityCountdown() {
  // Two countdowns at once would each take a second per second, and the reward would end in half
  // the time. The seconds left live in a member, so a restarted countdown goes on from there.
  StopRoutine(*corInfinity);
  *corInfinity = StartRoutineIfActive(IEInfinity());
}

void PlayerInteraction::ShowInfinity(bool on) {
  for (const auto* mark : {&infinityText, &infinityText1})
    if (engine::GameObject* g = mark->Get()) g->SetActive(on);
  // The energy labels give way to the infinity marks, and come back when the reward ends.
  for (const auto* mark : {&energyText, &energyText1})
    if (engine::GameObject* g = mark->Get()) g->SetActive(!on);
  for (const auto* text : {&inifinityTimeText, &inifinityTimeText1})
    if (engine::ui::Text* t = text->Get()) t->gameObject().SetActive(on);
}

engine::Routine PlayerInteraction::IEInfinity() {
  auto write = [this] {
    const std::string text = Utils::SecondToMinute(static_cast<int>(infinityRemaining_));
    for (const auto* label : {&inifinityTimeText, &inifinityTimeText1})
      if (engine::ui::Text* t = label->Get()) t->text = text;
  };
  write();
  // Each second is counted from the countdown's start, so the frames' overshoot does not add up.
  double next = gameObject().world().time().time + 1.0;
  while (infinityRemaining_ > 0.f) {
    // For a start at 10.0 the first target is 11.0. If the frame arrives at 11.02, the next target
    // is still 12.0 and the wait is only 0.98 s.
    co_await engine::Seconds{static_cast<float>(next - gameObject().world().time().time)};
    next += 1.0;
    infinityRemaining_ -= 1.f;
    write();
  }
  _IsInfinityBullet = false;
  ShowInfinity(false);
  engine::Log().info("player: the infinity reward ends");
  // The action is moved out and the member emptied before the call, so an action that stores a new
  // one does not have it wiped afterwards. The infinity flag is already off by then, so the action
  // runs under the normal energy rules.
  std::function<void()> atEnd = std::move(*OnEndOfInfinityAction);
  *OnEndOfInfinityAction = nullptr;
  if (atEnd) atEnd();
}

void PlayerInteraction::ToggleHeldItem(bool isOn, bool hasEnergy, const std::function<void(bool)>& start,
                                       const std::function<void()>& stop, std::function<void()> stopAtEnd,
                                       const std::function<void()>& outOfEnergy) {
  // During the reward energy is not looked at. An item switched on leaves its stop action for the
  // end of the countdown, since it must not go on running for free; switching it off by hand
  // clears that action first, so the end does not touch an item that is already off.
  if (_IsInfinityBullet) {
    if (isOn) {
      *OnEndOfInfinityAction = nullptr;
      stop();
    } else {
      start(true);
      *OnEndOfInfinityAction = std::move(stopAtEnd);
    }
    return;
  }
  if (!hasEnergy) {
    outOfEnergy();
    return;
  }
  if (isOn)
    stop();
  else
    start(false);
}

// ---- Wiring ----

glm::vec3 PlayerInteraction::CameraUp() const {
  const engine::Transform* view = AimTransform();
  // Without a view the world axes stand in, here and in CameraRight, so callers always get a
  // usable direction.
  return view ? view->up() : glm::vec3(0.f, 1.f, 0.f);
}

glm::vec3 PlayerInteraction::CameraRight() const {
  const engine::Transform* view = AimTransform();
  return view ? view->right() : glm::vec3(1.f, 0.f, 0.f);
}

void PlayerInteraction::WireActionButtons(bool wire) {
  // Each row ties a button to the member that keeps its listener id and to the method it calls, so
  // a new button needs one more row and a larger array size.
  struct Wiring {
    engine::Ref<engine::ui::Button> PlayerInteraction::*button;
    engine::NotCopied<engine::ui::ListenerId> PlayerInteraction::*listener;
    void (PlayerInteraction::*press)();
  };
  static const std::array<Wiring, 5> wirings{{
      {&PlayerInteraction::targetButton, &PlayerInteraction::targetListener_, &PlayerInteraction::OnTargetButton},
      {&PlayerInteraction::dartButton, &PlayerInteraction::dartListener_, &PlayerInteraction::OnDartButton},
      {&PlayerInteraction::sprayButton, &PlayerInteraction::sprayListener_, &PlayerInteraction::OnSprayButton},
      {&PlayerInteraction::eatButton, &PlayerInteraction::eatListener_, &PlayerInteraction::OnEatButton},
      {&PlayerInteraction::attackButton, &PlayerInteraction::attackListener_, &PlayerInteraction::OnAttackButton},
  }};
  for (const Wiring& w : wirings) {
    engine::ui::Button* b = (this->*w.button).Get();
    if (!b) continue;
    if (wire) {
      void (PlayerInteraction::*press)() = w.press;
      *(this->*w.listener) = b->onClick.AddListener(this, [this, press] { (this->*press)(); });
    } else {
      // Removal relies on the id stored when the button was wired. Wiring twice in a row would
      // overwrite the first id and leave that listener attached, so calls with true and false have
      // to alternate.
      b->onClick.RemoveListener(*(this->*w.listener));
    }
  }
}

}  // namespace game
