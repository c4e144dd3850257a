/*
 * Hands the target to the marker once, at Start; with either reference unset it logs a warning and
 * leaves the marker alone.
 */
#include "game/demo/marker_demo.hpp"

#include "engine/core/log.hpp"
#include "game/ui/markers/indicator.hpp"

namespace game {

void MarkerDemo::Describe(engine::Fields<MarkerDemo>& f) {
  f("indicator", &MarkerDemo::indicator)("target", &MarkerDemo::target);
}

LW_REGISTER_COMPONENT(MarkerDemo);

void MarkerDemo::Start() {
  if (!indicator || !target) {
    engine::Log().warn("MarkerDemo: no marker or no target set; nothing to show");
    return;
  }
  indicator->SetTarget(target.Get());
}

}  // namespace game
