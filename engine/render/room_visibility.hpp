#pragma once
// Which spaces a camera sees through the openings between them (portals whose sides are upright
// or level in the world, as a house's doorways and windows are). The spaces are the rooms (boxes
// inside walls) and the outside (everything in no room); the portals join two of them. Seen from
// a camera, a space is visible within a rectangle of the screen: the whole screen for the spaces
// the camera stands in, and for a space behind an open portal the part of the portal's outline
// that lies within the rectangle of the space in front of it, when the camera stands on that
// front side (a window on the house's far side, seen from the garden across the house, shows
// nothing: the rays to it pass through the house first). A thing inside a room is drawn when
// its outline meets its room's rectangle; the outside's things likewise; a thing that crosses a
// room's side (a wall, the roof) is left to the frustum alone.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.hpp"

namespace engine::render {

struct RenderRegistry;

// A rectangle in normalised device coordinates (-1..1 across the screen).
struct ScreenRect {
  glm::vec2 min{1.f};
  glm::vec2 max{-1.f};
  bool empty() const { return min.x >= max.x || min.y >= max.y; }
  static ScreenRect Full() { return {glm::vec2(-1.f), glm::vec2(1.f)}; }
};

class RoomVisibility {
 public:
  static constexpr int kAcross = -1;  // the cell of a thing that crosses a room's side

  // The rooms and portals of a world as they stand now, in its registry's order.
  void Build(const RenderRegistry& registry);
  // The rooms in world space; the portals are added after them.
  void SetRooms(std::vector<Bounds> rooms);
  // An opening: its two sides are the spaces just beyond the box's thinnest side. An opening with
  // the same space on both sides joins nothing and is dropped (false).
  bool AddPortal(const Bounds& box, bool open);
  size_t portalCount() const { return portals_.size(); }
  bool empty() const { return rooms_.empty(); }
  int outside() const { return static_cast<int>(rooms_.size()); }
  const Bounds& Room(int cell) const { return rooms_[static_cast<size_t>(cell)]; }

  // The space a thing's box belongs to: the room it lies in, the outside when it touches no room,
  // else kAcross.
  int CellOf(const Bounds& box) const;
  // The two spaces a portal joins, in the order they were found (for checks of the authored
  // house).
  std::pair<int, int> SidesOf(size_t portal) const { return {portals_[portal].a, portals_[portal].b}; }

  // Floods the spaces seen from a camera at `eye` with `viewProj`.
  void Compute(const glm::mat4& viewProj, glm::vec3 eye);
  bool CellVisible(int cell) const;
  // The part of the screen through which the cell is seen (the whole screen for kAcross).
  ScreenRect SeenRect(int cell) const;
  // The thing's box is seen within its cell's rectangle (always for kAcross).
  bool Visible(int cell, const Bounds& box) const;
  // A thing the house hides from an eye outside it: of the outside, its box lies wholly in a
  // hull's shadow and meets no part of the screen through which the outside shows again past the
  // house; across a room's side (a wall, a door in its doorway) and wholly within a hull, its box
  // meets no rectangle a room is seen within. False for the things of a room (see `Visible`).
  bool HouseHides(int cell, const Bounds& box) const;
  // The part of the screen (in the view's NDC) a box can cover, seen with the last computed view:
  // the whole screen for a box reaching behind the eye, an inverted rectangle for one wholly behind.
  ScreenRect Project(const Bounds& box) const;
  // The boxes the rooms fill (the rooms' own when they do not fill one box together), before they
  // are taken in.
  const std::vector<Bounds>& Hulls() const { return hulls_; }

 private:
  struct Portal {
    Bounds box;
    int a = 0, b = 0;  // the spaces below and above the box's centre along `axis`
    int axis = 0;      // the box's thinnest side, across the wall
    bool open = true;
  };
  int CellOfPoint(glm::vec3 p) const;
  void Flood(int cell, ScreenRect rect, int depth);
  void BuildHulls();

  std::vector<Bounds> rooms_;
  std::vector<Portal> portals_;
  std::vector<ScreenRect> seen_;  // per cell, the outside last
  std::vector<Bounds> hulls_;
  std::vector<size_t> hiding_;  // the hulls that hide from this eye
  ScreenRect outsideAgain_;     // where the outside shows through the house's portals
  ScreenRect roomsSeen_;        // round every room's rectangle
  glm::mat4 viewProj_{1.f};
  glm::vec3 eye_{0.f};
};

}  // namespace engine::render
