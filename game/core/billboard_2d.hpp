#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"

namespace game {

// Keeps a world-space label facing the main camera while staying upright: only the heading
// follows the camera.
class _2DBillboard final : public engine::Component {
  LW_COMPONENT(_2DBillboard, engine::Component)

 public:
  void Update() override;

 private:
  // The last turn: what it was worked out from and the local rotation it gave. The same inputs
  // give the same rotation, so a frame that meets them again with that rotation still in place
  // has nothing to do.
  struct LastTurn {
    bool valid = false;
    glm::vec3 toCamera{0.f};
    glm::quat parentRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  };
  engine::NotCopied<LastTurn> last_;
};

}  // namespace game
