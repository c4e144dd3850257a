#pragma once
// A small scene for looking at the reactions: one family member plays every reaction entry in
// turn, each under its name on screen. Between two entries the member is taken out of whatever
// the last one left (as a prank start does), put back on its spot with full health, and idles.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/text.hpp"

namespace engine::physics {
class Rigidbody;
}

namespace game {

class NPC;

class ReactionsDemo : public engine::Component {
  LW_COMPONENT(ReactionsDemo, engine::Component)

 public:
  engine::Ref<NPC> target;                       // scene: the member that reacts
  engine::Ref<engine::ui::Text> label;           // scene: shows the entry's name
  engine::Ref<engine::physics::Rigidbody> hand;  // scene: the body the rope hand's grab holds on to
  float pauseSeconds = 1.f;                      // s of idling between two entries

  static void Describe(engine::Fields<ReactionsDemo>& f);

  void Start() override;

  // The entry shown now (its index in the table), -1 before the first and after the last.
  int current = -1;

 private:
  engine::Routine IEPlayAll();
  void Clean();
  glm::vec3 home_{0.f};
  glm::quat homeRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
