/*
 * Flies a projectile and turns the first foreign shape in its way into a hit. Shoot sets
 * IsShooting; Update then casts a ray each frame and either moves on or stores `hit`, clears
 * IsShooting and calls CheckBulletHit, then OnRaycastHit. CheckBulletHit goes through
 * ReachCharacter to React, and subclasses change the outcome by overriding these steps.
 * ReturnToPool ends the flight and makes the collider solid again.
 */
#include "game/weapons/projectiles/bullet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/interaction/interaction_rules.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bullet);

namespace {
constexpr float kBulletMinimumStep = 0.00001f;  // m; a shorter step detects nothing
}

void Bullet::Describe(engine::Fields<Bullet>& f) {
  f("speed", &Bullet::speed)("raycastStartPos", &Bullet::raycastStartPos)("hitEffect", &Bullet::hitEffect)(
      "thisCollider", &Bullet::thisCollider);
}

void Bullet::RegisterMethods(engine::MethodBuilder<Bullet>& m) {
  m.Method("Shoot", &Bullet::Shoot).Method("OnRaycastHit", &Bullet::OnRaycastHit);
}

void Bullet::Shoot() { IsShooting = true; }

void Bullet::OnEnable() {
  ExplosionObject::OnEnable();
  // A reused projectile must not carry the last flight's hit into endings that read it.
  hit.reset();
}

bool Bullet::IsOwnShape(const engine::Collider& shape) const {
  const engine::Transform& t = shape.transform();
  if (t.IsChildOf(&transform())) return true;
  const engine::GameObject* by = shooter.Get();
  return by && t.IsChildOf(&by->transform());
}

void Bullet::Update() {
  if (!IsShooting) return;
  const float dt = static_cast<float>(gameObject().world().time().deltaTime);
  const glm::vec3 forward = transform().forward();
  const float length = speed * dt;
  // At 20 m/s and a 1/60 s frame the step is about 0.33 m. With a delta time of 0 there is neither
  // a ray nor a move.
  if (length <= kBulletMinimumStep) return;
  const glm::vec3 origin = raycastStartPos ? raycastStartPos->position() : transform().position();
  std::optional<engine::physics::RaycastHit> first;
  // Taking the first foreign shape as the nearest relies on the hits coming in order of distance.
  for (const auto& h : engine::physics::RaycastAll(origin, forward, length, engine::physics::kAllLayers,
                                                   engine::physics::TriggerRule::Ignore)) {
    if (h.collider && !IsOwnShape(*h.collider)) {
      first = h;
      break;
    }
  }
  if (!first) {
    transform().Translate(forward * length);
    return;
  }
  IsShooting = false;
  hit = first;
  if (engine::Collider* own = thisCollider.Get()) own->isTrigger = true;
  if (engine::render::ParticleSystem* effect = hitEffect.Get()) effect->Play();
  // The hit shape may go with the reaction (a character's ragdoll); its object is held by handle.
  engine::Ref<engine::GameObject> target(&first->collider->gameObject());
  CheckBulletHit(*target.Get());
  // The reaction may have switched this projectile off, directly or through the parent it was just
  // given; its ending then does not run.
  if (gameObject().activeInHierarchy()) OnRaycastHit();
}

engine::Transform& Bullet::HoldingParent(engine::Transform& hit) {
  for (engine::Transform* t = &hit; t; t = t->parent()) {
    const glm::vec3 s = t->lossyScale();
    const float largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const float smallest = std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    // Even means within 0.1 % of the largest axis: (2, 2, 2.001) passes, as 0.001 is below 0.002,
    // while (1, 1, 1.01) sends the walk one parent up. Signs are ignored, so a mirrored scale can
    // pass. If no ancestor passes, `hit` itself is returned.
    if (largest - smallest <= 0.001f * largest) return *t;
  }
  return hit;
}

NPC* Bullet::ReachCharacter(engine::GameObject& target, bool requireTag) {
  NPC* npc = requireTag ? TaggedCharacterBehind(target) : CharacterBehind(target);
  if (!npc) return nullptr;
  transform().SetParent(&HoldingParent(target.transform()), true);
  // The reaction may remove the character, so it is looked up again through the handle; once gone,
  // no message is sent and the result is null.
  engine::Ref<NPC> held(npc);
  React(*npc);
  if (NPC* still = held.Get()) SendMissionMessage(QuestText::ProjectileHit(name(), still->name()));
  return held.Get();
}

void Bullet::CheckBulletHit(engine::GameObject& target) { ReachCharacter(target, false); }

void Bullet::React(NPC& npc) {
  bool received = false;
  npc.Hit(dame, received, false);
}

void Bullet::OnRaycastHit() { ReturnToPool(); }

void Bullet::ReturnToPool() {
  if (!IsHandedOut()) return;
  IsShooting = false;
  if (engine::Collider* own = thisCollider.Get()) own->isTrigger = false;
  OnReturnToPool();
  ExplosionObject::ReturnToPool();
}

engine::Routine Bullet::IEStopAndReturn(engine::Ref<engine::render::ParticleSystem> effect) {
  co_await engine::Seconds{1.0};
  // The effect may have gone during the wait, so the handle is resolved only now.
  if (engine::render::ParticleSystem* e = effect.Get()) e->Stop();
  ReturnToPool();
}

}  // namespace game
