/*
 * Gives a dropping its push when dropped and its end when it lands: the first contact of a checked
 * drop leaves a splat effect, stills the body and returns the object to its pool.
 */
#include "game/props/bathroom/shit.hpp"

#include "engine/render/camera.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/spawner.hpp"

namespace game {

LW_REGISTER_COMPONENT(Shit);

void Shit::AddLightForce() {
  engine::physics::Rigidbody* body = RigidBodyComponent();
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!body || !cam) return;
  const glm::vec3 forward = cam->transform().forward();
  // Normalising a zero vector would give NaN. Past this check the impulse has length 3 whatever
  // the vector's length, so a 1.5 kg body gains 2 m/s.
  if (glm::length(forward) <= 1e-6f) return;
  body->AddForce(glm::normalize(forward) * kLightForce, engine::physics::ForceMode::Impulse);
}

void Shit::OnCollisionEnter(const engine::Collision& collision) {
  if (!dropChecking) return;
  InteractableObject::OnCollisionEnter(collision);
  const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  Spawner::Take(&Spawner::shitEffectPool, at);
  if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    // Motion is cleared before pooling, so the next use does not start with the speed of this
    // throw.
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
  }
  ReturnToPool();
}

void Shit::CheckHitNPC(engine::GameObject& go) { SoilCharacterBehind(*this, go); }

void Shit::OnDisable() {
  InteractableObject::OnDisable();
  if (Observer* bus = Observer::InstanceIfAlive()) bus->Notify(ObserverKey::DespawnRobotTarget, &transform());
}

}  // namespace game
