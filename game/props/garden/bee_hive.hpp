#pragma once
// The bee hive: Granny's prank item, laid on its spot for her bee run, and a throwable that breaks
// on its landing and sets its bees on the character it hits. Its first child is the broken hive
// (loose pieces with bodies); every time the hive is switched on, the broken hive is put back
// under it, hidden, its pieces still and in place. A hive that broke is back home, whole, a few
// seconds later, so the prank stays within reach.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/core/interaction/prank_object.hpp"

namespace game {

class BeeHive : public PrankPlaceableObject {
  LW_COMPONENT(BeeHive, PrankPlaceableObject)

 public:
  // Start local poses, recorded when the hive wakes: of the broken hive, and of each of its pieces.
  glm::vec3 child0StartPos{0.f};
  glm::quat child0StartRot{1.f, 0.f, 0.f, 0.f};
  std::vector<glm::vec3> listStartPos;
  std::vector<glm::quat> listStartRot;

  static constexpr float kBackHomeSeconds = 5.f;  // s of game time from the break to the hive's return

  // The interactable's wake step, then the first child becomes the broken hive and the poses are
  // recorded.
  void Awake() override;
  // The pool's enable step, then the broken hive is restored.
  void OnEnable() override;
  // The interactable's contact step; a landing that broke the hive sends it home a while later.
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The character on the touched object or above it gets the bees, and the hit is reported; no
  // character: nothing.
  void CheckHitNPC(engine::GameObject& go) override;

 private:
  void RestoreBroken();
};

}  // namespace game
