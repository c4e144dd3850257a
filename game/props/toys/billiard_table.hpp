#pragma once
// The billiard table: the numbered balls that go into its pockets vanish; when the last one has
// gone, all of them are back on their spots, at rest, two seconds later. The cue ball that goes
// in is put back on its spot at once. Positions are reset, rotations are not.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine::physics {
class Rigidbody;
}

namespace game {

class BilliardHole;

class BilliardTable : public engine::Component {
  LW_COMPONENT(BilliardTable, engine::Component)

 public:
  engine::Ref<engine::Transform> BiCai;                      // the cue ball
  std::vector<engine::Ref<engine::Transform>> listBilliard;  // the numbered balls, in order
  std::vector<engine::Ref<BilliardHole>> listHole;           // the pockets

  static constexpr float kResetSeconds = 2.f;  // s of game time from the last ball in to the reset

  static void Describe(engine::Fields<BilliardTable>& f);
  static void RegisterMethods(engine::MethodBuilder<BilliardTable>& m);
  void Start() override;

  void OnBilliardTrigger(engine::Transform& t);  // t went into a pocket
  void ResetBilliard();                          // every numbered ball back on its spot, at rest

  // ---- State ----
  std::vector<engine::Ref<engine::Transform>> listBilliardOnTable;  // the balls not yet pocketed

 private:
  void PutBackCueBall();
  engine::Routine IEReset();

  glm::vec3 cueStartPos_{0.f};
  engine::Ref<engine::physics::Rigidbody> cueBody_;
  std::vector<glm::vec3> listStartPos_;                                 // in the order of listBilliard
  std::vector<engine::Ref<engine::physics::Rigidbody>> listRigidBody_;  // in the order of listBilliard
  engine::RoutineHandle reset_;
};

}  // namespace game
