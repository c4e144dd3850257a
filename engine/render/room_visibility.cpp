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
// m the hull is taken in from the rooms' outer sides: a ray that grazes a seam where the walls meet
// the floor, the roof or each other counts as passing.
constexpr float kHullInset = 0.2f;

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
ScreenRect RoomRectMerge(const ScreenRect& a, const ScreenRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
double RoomBoxVolume(const Bounds& b) {
  const glm::dvec3 e = glm::max(glm::dvec3(b.max - b.min), glm::dvec3(0.0));
  return e.x * e.y * e.z;
}
Bounds RoomHullInset(const Bounds& hull) { return {hull.min + kHullInset, hull.max - kHullInset}; }
// Where the segment from a (outside the box) to b comes into the box: the axis of the side it
// crosses there, or -1 when it misses the box.
int RoomSegmentEntry(glm::vec3 a, glm::vec3 b, const Bounds& box, glm::vec3* at = nullptr) {
  float t0 = 0.f, t1 = 1.f;
  int axis = -1;
  const glm::vec3 d = b - a;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-6f) {
      if (a[k] < box.min[k] || a[k] > box.max[k]) return -1;
      continue;
    }
    float near = (box.min[k] - a[k]) / d[k], far = (box.max[k] - a[k]) / d[k];
    if (near > far) std::swap(near, far);
    if (near > t0) {
      t0 = near;
      axis = k;
    }
    t1 = std::min(t1, far);
    if (t0 > t1) return -1;
  }
  if (at) *at = a + d * t0;
  return axis;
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
  for (const OcclusionPortal* portal : registry.portals) AddPortal(portal->worldBox(), portal->shows());
}

void RoomVisibility::SetRooms(std::vector<Bounds> rooms) {
  rooms_ = std::move(rooms);
  portals_.clear();
  seen_.assign(rooms_.size() + 1, ScreenRect{});
  hiding_.clear();
  outsideAgain_ = roomsSeen_ = {};
  BuildHulls();
}

void RoomVisibility::BuildHulls() {
  hulls_.clear();
  if (rooms_.empty()) return;
  // The rooms fill their bounding box when, less what any two share, their volumes add up to it.
  Bounds all = rooms_[0];
  double volume = 0.0;
  for (size_t i = 0; i < rooms_.size(); ++i) {
    all.min = glm::min(all.min, rooms_[i].min);
    all.max = glm::max(all.max, rooms_[i].max);
    volume += RoomBoxVolume(rooms_[i]);
    for (size_t j = 0; j < i; ++j)
      volume -= RoomBoxVolume({glm::max(rooms_[i].min, rooms_[j].min), glm::min(rooms_[i].max, rooms_[j].max)});
  }
  if (volume >= RoomBoxVolume(all) * (1.0 - 1e-5))
    hulls_.push_back(all);
  else
    hulls_ = rooms_;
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
  outsideAgain_ = roomsSeen_ = {};
  hiding_.clear();
  // A hull hides from an eye outside it (beyond the reach of its rooms) and between its floor and
  // its top: the rays that cross it then come in through its walls, never through the roof a
  // camera may leave out or under the walls' foot.
  for (size_t i = 0; i < hulls_.size(); ++i) {
    const Bounds inset = RoomHullInset(hulls_[i]);
    if (RoomBoxHasPoint(hulls_[i], eye, kRoomEyeReach) || eye.y <= inset.min.y || eye.y >= inset.max.y) continue;
    if (glm::any(glm::lessThanEqual(inset.max, inset.min))) continue;
    hiding_.push_back(i);
  }
  bool inRoom = false;
  for (size_t i = 0; i < rooms_.size(); ++i) {
    inRoom = inRoom || RoomBoxHasPoint(rooms_[i], eye, 0.f);
    if (RoomBoxHasPoint(rooms_[i], eye, kRoomEyeReach)) Flood(static_cast<int>(i), ScreenRect::Full(), 0);
  }
  if (!inRoom) Flood(outside(), ScreenRect::Full(), 0);
  for (size_t i = 0; i < rooms_.size(); ++i) roomsSeen_ = RoomRectMerge(roomsSeen_, seen_[i]);
}

void RoomVisibility::Flood(int cell, ScreenRect rect, int depth) {
  if (cell == outside() && depth > 0) outsideAgain_ = RoomRectMerge(outsideAgain_, rect);
  ScreenRect& seen = seen_[static_cast<size_t>(cell)];
  if (RoomRectCovers(seen, rect)) return;
  // The view goes on through the whole rectangle the cell is now seen within, so a later view of
  // the cell that this rectangle covers has nothing left to show beyond it.
  seen = RoomRectMerge(seen, rect);
  rect = seen;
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

bool RoomVisibility::HouseHides(int cell, const Bounds& box) const {
  if (hiding_.empty() || (cell != outside() && cell != kAcross)) return false;
  for (size_t h : hiding_) {
    const Bounds& hull = hulls_[h];
    const Bounds inset = RoomHullInset(hull);
    if (cell == kAcross && !RoomBoxContains(hull, box, 0.f)) continue;
    bool shadowed = true;
    for (int i = 0; i < 8 && shadowed; ++i) {
      const glm::vec3 c{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                        (i & 4) ? box.max.z : box.min.z};
      if (cell == kAcross) {
        // Within the hull: the ray to the corner comes in through a side between the walls' foot
        // and top. Those rays, from an eye at a height between them, make a convex set too.
        glm::vec3 at;
        const int side = RoomSegmentEntry(eye_, c, hull, &at);
        shadowed = (side == 0 || side == 2) && at.y > inset.min.y && at.y < inset.max.y;
      } else {
        shadowed = RoomSegmentEntry(eye_, c, inset) >= 0;
      }
    }
    if (!shadowed) continue;
    // The shadow of a box from a point is convex: the corners in it hold the whole box. A ray
    // within it that comes through a portal shows the thing within the rectangle of the room it
    // enters first (within the walls) or of the outside it comes out to again (behind the house).
    const ScreenRect& through = cell == kAcross ? roomsSeen_ : outsideAgain_;
    return through.empty() || RoomRectIntersect(through, Project(box)).empty();
  }
  return false;
}

}  // namespace engine::render
