#pragma once
// A cushion of the billiard table: a trigger volume that turns solid for a moment when a ball
// enters it, so the ball bounces off.
#include "engine/core/cached_component.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine::physics {
class BoxCollider;
}

namespace game {

class BillardBox : public engine::Component {
  LW_COMPONENT(BillardBox, engine::Component)

 public:
  static constexpr float kSolidSeconds = 0.2f;  // s of game time the cushion stays solid

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine IESolid();

  engine::CachedComponent<engine::physics::BoxCollider> box_;
  engine::RoutineHandle solid_;
};

}  // namespace game
