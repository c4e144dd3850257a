#pragma once
// An authored link between two points of the mesh that walking cannot join: a jump over a fence,
// a climb up a wall. It is baked with the mesh, so moving its ends afterwards needs a new bake.
// The area tells agents how to cross it (2 jump, 4 climb); its cost per metre comes from the
// area's cost in the navigation settings.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/navigation/settings.hpp"

namespace engine::nav {

class OffMeshLink final : public Component {
  LW_COMPONENT(OffMeshLink, Component)

 public:
  static void Describe(Fields<OffMeshLink>& f) {
    f("startTransform", &OffMeshLink::startTransform)("endTransform", &OffMeshLink::endTransform)(
        "biDirectional", &OffMeshLink::biDirectional)("area", &OffMeshLink::area);
  }

  Ref<Transform> startTransform;  // one end; agents walk from here
  Ref<Transform> endTransform;    // the other end
  bool biDirectional = true;      // agents may also cross from the end to the start
  int area = kJumpArea;           // 0 to 15: 2 jump, 4 climb
};

// The link an agent stands on, as NavMeshAgent::currentOffMeshLinkData reports it.
struct OffMeshLinkData {
  bool valid = false;            // false when the agent is on no link
  glm::vec3 startPos{0.f};       // where the agent stepped on, on the mesh
  glm::vec3 endPos{0.f};         // where it steps off, on the mesh
  int area = kWalkableArea;
  Ref<OffMeshLink> owner;        // the component the link was baked from
};

}  // namespace engine::nav
