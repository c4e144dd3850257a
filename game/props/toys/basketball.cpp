#include "game/props/toys/basketball.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

LW_REGISTER_COMPONENT(Basketball);

void Basketball::DropByMother() {
  auto* body = GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  engine::Random& random = gameObject().world().random();
  const engine::Transform& t = transform();
  body->AddForce(t.forward() * random.Range(1.f, 3.f) + t.up() * random.Range(2.f, 4.f),
                 engine::physics::ForceMode::Impulse);
}

}  // namespace game
