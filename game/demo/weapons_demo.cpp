/*
 * One routine makes the weapon from its template, stands the player before the target, sets the
 * weapon by the camera and shoots a pooled projectile at the target's chest. The player's hands
 * take no part: the bullet is taken, aimed and shot here, from the gun's own pool or, for a bow,
 * from the shared arrow pool. It needs a main camera, the named NPC and a template whose root
 * holds a FrostGun or a Bow, and otherwise warns and ends.
 */
#include "game/demo/weapons_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/npc.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/player/player.hpp"
#include "game/weapons/guns/bow.hpp"
#include "game/weapons/guns/frost_gun.hpp"
#include "game/weapons/projectiles/bullet.hpp"

namespace game {

LW_REGISTER_COMPONENT(WeaponsDemo);

namespace {
template <class T>
T* FindNamedWeapon(engine::World& world, const std::string& name) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}
constexpr float kDemoChestHeight = 1.1f;  // m above the character's feet
}  // namespace

void WeaponsDemo::Start() {
  Super::Start();
  StartRoutine(IEShoot());
}

engine::Routine WeaponsDemo::IEShoot() {
  co_await engine::Seconds(shootAt);
  engine::World& world = gameObject().world();
  engine::render::Camera* camera = engine::render::Camera::main();
  NPC* npc = FindNamedWeapon<NPC>(world, target);
  const engine::data::TemplateInstance made = engine::data::InstantiateTemplate(weapon);
  auto* gun = made.root ? made.root->GetComponent<FrostGun>() : nullptr;
  auto* bow = made.root ? made.root->GetComponent<Bow>() : nullptr;
  if (!camera || !npc || (!gun && !bow)) {
    engine::Log().warn("weapons demo: no camera, no \"{}\" or no \"{}\" in the game scene", target, weapon);
    co_return;
  }
  // The player is put in front of the character, facing it, wherever it is.
  Player* player = ScenePlayer();
  if (player) {
    glm::vec3 facing = npc->transform().forward();
    facing.y = 0.f;
    facing = glm::length(facing) > 0.f ? glm::normalize(facing) : glm::vec3(0.f, 0.f, 1.f);
    glm::vec3 stand = npc->transform().position() + facing * distance;
    // Only the horizontal place changes; the player's own height is kept.
    stand.y = player->transform().position().y;
    player->transform().SetPosition(stand);
    player->transform().LookAt(stand - facing);
  }
  // The camera is read two frames later, so that it has had time to follow the moved player.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  const engine::Transform& view = camera->transform();
  const glm::vec3 stand = npc->transform().position();
  // The shot starts 0.6 m ahead of the camera and 0.25 m below it. The weapon sits 0.3 m behind
  // that point, so 0.3 m ahead of the camera, and 0.1 m to the right.
  const glm::vec3 from = view.position() + view.forward() * 0.6f - view.up() * 0.25f;
  made.root->transform().SetPosition(from - view.forward() * 0.3f + view.right() * 0.1f);
  made.root->transform().LookAt(made.root->transform().position() + view.forward());
  // Kinematic, so the weapon stays where it was put instead of falling.
  if (auto* body = made.root->GetComponent<engine::physics::Rigidbody>()) body->isKinematic = true;
  made.root->SetName("Súng demo");
  const glm::vec3 aim = glm::normalize(stand + glm::vec3(0.f, kDemoChestHeight, 0.f) - from);
  ItemPool& taken = Spawner::Take(gun ? gun->projectilePool() : &Spawner::arrowPool, from);
  // The pool hands out a general ItemPool; anything that is not a Bullet cannot be aimed and shot
  // here, so the routine ends.
  auto* bullet = dynamic_cast<Bullet*>(&taken);
  if (!bullet) co_return;
  if (bow) bullet->gameObject().SetName("Arrow");
  bullet->transform().LookAt(from + aim);
  if (player) bullet->shooter = &player->gameObject();
  bullet->Shoot();
  if (gun) gun->Shoot();
  engine::Log().info("weapons demo: {} fired at {}", weapon, target);
}

}  // namespace game
