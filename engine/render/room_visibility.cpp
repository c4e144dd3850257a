#include "engine/render/room_visibility.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/occlusion_portal.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

namespace {
// m: how far inside a room's side a thing may reach and still count as touching it, and how far
// past a room's walls a camera still counts as in it (half a wall and the near plane: a camera
// pushed into a wall sees into the room it came from).
constexpr float kRoomTouch = 0.02f;
constexpr float kRoomEyeReach = 0.35f;
constexpr float kPortalProbe = 0.05f;  // m beyond a portal's thin side where its spaces are looked up
constexpr int kPortalMaxDepth = 12;    // portals a view passes through in a row

bool RoomBoxContains(const Bounds& outer, const Bounds& inner, float grow) {
  return glm::all(glm::greaterThanEqual(inner.min, outer.min - grow)) &&
         glm::all(glm::lessThanEqual(inner.max, outer.max + grow));
}
bool RoomBoxOverlaps(const Bounds& a, const Bounds& b, float shrink) {
  return glm::all(glm::lessThan(a.min + shrink, b.max)) && glm::all(glm::lessThan(b.min + shrink, a.max));
}
bool RoomBoxHasPoint(const Bounds& b, glm::vec3 p, float grow) {
  return glm::all(glm::greaterThanEqual(p, b.min - grow)) && glm::all(glm::lessThanEqual(p, b.max + grow));
}
ScreenRect RoomRectIntersect(const ScreenRect& a, const ScreenRect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}
bool RoomRectCovers(const ScreenRect& outer, const ScreenRect& inner) {
  return !outer.empty() && glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
         glm::all(glm::greaterThanEqual(outer.max, inner.max));
}
}  // namespace

void RoomVisibility::Build(const RenderRegistry& registry) {
  std::vector<Bounds> rooms;
  rooms.reserve(registry.rooms.size());
  for (const OcclusionRoom* room : registry.rooms) rooms.push_back(room->worldBox());
  SetRooms(std::move(rooms));
  for (const OcclusionPortal* portal : registry.portals) AddPortal(portal->worldBox(), portal->open);
}

void RoomVisibility::SetRooms(std::vector<Bounds> rooms) {
  rooms_ = std::move(rooms);
  portals_.clear();
  seen_.assign(rooms_.size() + 1, ScreenRect{});
}

int RoomVisibility::CellOfPoint(glm::vec3 p) const {
  for (size_t i = 0; i < rooms_.size(); ++i)
    if (RoomBoxHasPoint(rooms_[i], p, 0.f)) return static_cast<int>(i);
  return outside();
}

bool RoomVisibility::AddPortal(const Bounds& box, bool open) {
  const glm::vec3 e = box.extents();
  const int axis = e.x <= e.y && e.x <= e.z ? 0 : (e.y <= e.z ? 1 : 2);
  glm::vec3 step(0.f);
  step[axis] = e[axis] + kPortalProbe;
  Portal p{box, CellOfPoint(box.center() - step), CellOfPoint(box.center() + step), axis, open};
  if (p.a == p.b) return false;
  portals_.push_back(p);
  return true;
}

int RoomVisibility::CellOf(const Bounds& box) const {
  bool touches = false;
  for (size_t i = 0; i < rooms_.size(); ++i) {
    if (RoomBoxContains(rooms_[i], box, kRoomTouch)) return static_cast<int>(i);
    touches = touches || RoomBoxOverlaps(rooms_[i], box, kRoomTouch);
  }
  return touches ? kAcross : outside();
}

ScreenRect RoomVisibility::Project(const Bounds& box) const {
  ScreenRect r;
  r.min = glm::vec2(1e30f);
  r.max = glm::vec2(-1e30f);
  int behind = 0;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z};
    const glm::vec4 clip = viewProj_ * glm::vec4(c, 1.f);
    if (clip.w <= 1e-4f) {
      ++behind;
      continue;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    r.min = glm::min(r.min, ndc);
    r.max = glm::max(r.max, ndc);
  }
  if (behind == 8) return {};
  // A box that reaches behind the camera can cover any part of the screen.
  if (behind > 0) return ScreenRect::Full();
  return RoomRectIntersect(r, ScreenRect::Full());
}

void RoomVisibility::Compute(const glm::mat4& viewProj, glm::vec3 eye) {
  viewProj_ = viewProj;
  eye_ = eye;
  seen_.assign(rooms_.size() + 1, ScreenRect{});
  bool inRoom = false;
  for (size_t i = 0; i < rooms_.size(); ++i) {
    inRoom = inRoom || RoomBoxHasPoint(rooms_[i], eye, 0.f);
    if (RoomBoxHasPoint(rooms_[i], eye, kRoomEyeReach)) Flood(static_cast<int>(i), ScreenRect::Full(), 0);
  }
  if (!inRoom) Flood(outside(), ScreenRect::Full(), 0);
}

void RoomVisibility::Flood(int cell, ScreenRect rect, int depth) {
  ScreenRect& seen = seen_[static_cast<size_t>(cell)];
  if (RoomRectCovers(seen, rect)) return;
  seen = seen.empty() ? rect : ScreenRect{glm::min(seen.min, rect.min), glm::max(seen.max, rect.max)};
  if (depth >= kPortalMaxDepth) return;
  for (const Portal& p : portals_) {
    if (!p.open || (p.a != cell && p.b != cell)) continue;
    // Seen from this side only: the eye stands on it, or within the portal's depth of the wall.
    const float across = eye_[p.axis] - p.box.center()[p.axis], depthHalf = p.box.extents()[p.axis];
    if (p.a == cell ? across > depthHalf : across < -depthHalf) continue;
    const ScreenRect through = RoomRectIntersect(Project(p.box), rect);
    if (!through.empty()) Flood(p.a == cell ? p.b : p.a, through, depth + 1);
  }
}

bool RoomVisibility::CellVisible(int cell) const {
  if (cell == kAcross || rooms_.empty()) return true;
  return !seen_[static_cast<size_t>(cell)].empty();
}

ScreenRect RoomVisibility::SeenRect(int cell) const {
  if (cell == kAcross || rooms_.empty()) return ScreenRect::Full();
  return seen_[static_cast<size_t>(cell)];
}

bool RoomVisibility::Visible(int cell, const Bounds& box) const {
  if (cell == kAcross || rooms_.empty()) return true;
  const ScreenRect& seen = seen_[static_cast<size_t>(cell)];
  return !seen.empty() && !RoomRectIntersect(seen, Project(box)).empty();
}

}  // namespace engine::render
