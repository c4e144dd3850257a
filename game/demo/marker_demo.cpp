#include "game/demo/marker_demo.hpp"

#include "engine/core/log.hpp"

namespace game {

LW_REGISTER_COMPONENT(MarkerDemo);

void MarkerDemo::Start() {
  if (!indicator || !target) {
    engine::Log().warn("MarkerDemo: no marker or no target set; nothing to show");
    return;
  }
  indicator->SetTarget(target.Get());
}

}  // namespace game
