/*
 * Switches a box collider from trigger to solid and back when an object with a billiard ball's
 * name enters.
 */
#include "game/props/toys/billard_box.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/object_names.hpp"

namespace game {

LW_REGISTER_COMPONENT(BillardBox);

void BillardBox::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name().find(ObjectName::BilliardBall) == std::string::npos) return;
  // Without this stop, an earlier routine would reopen the cushion before the new ball's 0.2 s are
  // over.
  StopRoutine(solid_);
  solid_ = StartRoutine(IESolid());
}

engine::Routine BillardBox::IESolid() {
  engine::physics::BoxCollider* box = box_.Get(*this);
  if (box) box->isTrigger = false;
  co_await engine::Seconds{kSolidSeconds};
  if (box) box->isTrigger = true;
}

}  // namespace game
