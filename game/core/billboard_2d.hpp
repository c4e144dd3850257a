#pragma once
#include "engine/core/component.hpp"

namespace game {

// Keeps a world-space label facing the main camera while staying upright: only the heading
// follows the camera.
class _2DBillboard final : public engine::Component {
  LW_COMPONENT(_2DBillboard, engine::Component)

 public:
  void Update() override;
};

}  // namespace game
