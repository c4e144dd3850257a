#pragma once
// Rooms and the openings between them, for leaving out what no camera can see. An `OcclusionRoom`
// is a box of space inside walls; an `OcclusionPortal` is an opening (a doorway, a window) whose
// box reaches through the wall into the space on each side, a room or the outside. A camera sees
// into a room only through the open portals it sees, and only within their outline on screen;
// a closed portal hides what lies behind it.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace engine::render {

class OcclusionRoom : public Component {
  LW_COMPONENT(OcclusionRoom, Component)

 public:
  glm::vec3 center{0.f};  // m, the room's box in its object's space
  glm::vec3 size{1.f};    // m

  static void Describe(Fields<OcclusionRoom>& f) { f("center", &OcclusionRoom::center)("size", &OcclusionRoom::size); }

  void OnEnable() override;
  void OnDisable() override;
  // The world-space box around the room.
  Bounds worldBox() const;
};

class OcclusionPortal : public Component {
  LW_COMPONENT(OcclusionPortal, Component)

 public:
  bool open = true;                // an open portal shows the space behind it
  glm::vec3 center{0.f};           // m, the opening's box in its object's space
  glm::vec3 size{1.f, 2.f, 0.4f};  // m; its thinnest side runs through the wall
  float closeDelay = 0.f;          // s of game time it still shows after closing (a door's leaf swinging shut)

  static void Describe(Fields<OcclusionPortal>& f) {
    f("open", &OcclusionPortal::open)("center", &OcclusionPortal::center)("size", &OcclusionPortal::size)(
        "closeDelay", &OcclusionPortal::closeDelay);
  }
  static void RegisterMethods(MethodBuilder<OcclusionPortal>& m) { m.Method("SetOpen", &OcclusionPortal::SetOpen); }

  void OnEnable() override;
  void OnDisable() override;
  void SetOpen(bool value);
  // Open, or closed less than `closeDelay` ago.
  bool shows() const;
  // The world-space box around the opening.
  Bounds worldBox() const;

 private:
  double closedAt_ = -1e30;  // s of game time
};

}  // namespace engine::render
