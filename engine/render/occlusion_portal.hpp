#pragma once
// A portal that doors open and close. The forward renderer does no occlusion culling, so a
// closed portal hides nothing yet; the state is kept for when it does.
#include "engine/core/component.hpp"

namespace engine::render {

class OcclusionPortal : public Component {
  LW_COMPONENT(OcclusionPortal, Component)

 public:
  bool open = true;

  static void Describe(Fields<OcclusionPortal>& f) { f("open", &OcclusionPortal::open); }
};

}  // namespace engine::render
