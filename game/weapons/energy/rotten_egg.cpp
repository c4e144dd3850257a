/*
 * Breaks a thrown egg on contact: the base class handles the landing first, then the splat is
 * spawned, the body stopped and the egg despawned. Despawn comes last because the steps before it
 * still use the egg's position and body.
 */
#include "game/weapons/energy/rotten_egg.hpp"

#include "game/core/interaction/character_hits.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(RottenEgg);

void RottenEgg::Catch() {
  InteractableObject::Catch();
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK("RottenEgg"));
}

void RottenEgg::OnCollisionEnter(const engine::Collision& collision) {
  if (!dropChecking) return;
  InteractableObject::OnCollisionEnter(collision);
  // Without contact points, the egg's own position is used for the splat.
  const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  Spawner::Take(&Spawner::eggBreakPool, at);
  if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    // Both speeds are cleared so the throw's motion does not carry over to the egg's next
    // appearance.
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
  }
  Despawn();
}

void RottenEgg::CheckHitNPC(engine::GameObject& go) { SoilCharacterBehind(*this, go); }

}  // namespace game
