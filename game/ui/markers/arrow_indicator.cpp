#include "game/ui/markers/arrow_indicator.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"

namespace game {

LW_REGISTER_COMPONENT(ArrowIndicator);

void ArrowIndicator::Start() { path.ClearCorners(); }

// The trail is looked for from this object's own place, which follows the player only while
// the trail is kept fresh: it goes to the player first, or the first trail would start wherever
// the object was left.
void ArrowIndicator::StartIndicator() {
  FollowPlayer();
  UpdatePath();
  IsActive = true;
}

void ArrowIndicator::InitArrow() {
  FollowPlayer();
  UpdatePath();
}

void ArrowIndicator::FollowPlayer() {
  if (engine::Transform* p = player.Get()) transform().SetPosition(p->position());
}

void ArrowIndicator::StopIndicator() {
  IsActive = false;
  ItemPoolManager* pool = arrowPool.Get();
  for (auto& arrow : arrowList)
    if (ItemPool* a = arrow.Get(); a && pool) pool->ReturnToPool(a);
  arrowList.clear();
  currentArrowCount = 0;
}

void ArrowIndicator::Update() {
  if (!IsActive) return;
  FollowPlayer();
  currentUpdateArrowTime += static_cast<float>(gameObject().world().time().deltaTime);
  if (currentUpdateArrowTime >= updateTimeStep) {
    currentUpdateArrowTime = 0.f;
    UpdatePath();
  }
}

void ArrowIndicator::UpdatePath() {
  engine::Transform* to = target.Get();
  if (!to) return;
  // Both ends are looked for around height 0: the trail is for the ground floor and garden.
  const glm::vec3 own = transform().position();
  const glm::vec3 aim = to->position();
  const engine::nav::Navigation* nav = engine::nav::Navigation::Current();
  LastQuery& last = *query_;
  const auto same = [](const glm::vec3& x, const glm::vec3& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
  if (nav && last.valid && last.navigation == nav && last.revision == nav->revision() && same(last.own, own) &&
      same(last.aim, aim)) {
    // The queries would answer as they did: their outcome is taken as it was.
    if (last.reached < 1) return;
    hit = last.hit;
    if (last.reached < 2) return;
    path = last.path;
    if (last.reached < 3) return;
    paths = path.corners;
    LayArrows();
    return;
  }
  last.valid = nav != nullptr;
  last.navigation = nav;
  last.revision = nav ? nav->revision() : 0;
  last.own = own;
  last.aim = aim;
  last.reached = 0;
  const auto from = engine::nav::SamplePosition({own.x, 0.f, own.z}, kPlayerSearch, engine::nav::kAllAreas);
  if (!from) return;
  hit = engine::nav::SamplePosition({aim.x, 0.f, aim.z}, kTargetSearch, engine::nav::kAllAreas);
  last.reached = 1;
  last.hit = hit;
  if (!hit) return;
  // Deliberately complete paths only: one that stops short would lead the player somewhere else.
  const bool found = engine::nav::CalculatePath(from->position, hit->position, engine::nav::kAllAreas, path);
  last.reached = 2;
  last.path = path;
  if (!found) return;
  if (path.status != engine::nav::PathStatus::Complete || path.corners.size() <= 1) return;
  last.reached = 3;
  paths = path.corners;
  LayArrows();
}

void ArrowIndicator::LayArrows() {
  float total = 0.f;
  for (size_t i = 1; i < paths.size(); ++i) total += glm::distance(paths[i - 1], paths[i]);
  const int wanted = arrowSpace > 0.f ? static_cast<int>(total / arrowSpace) : 0;

  ItemPoolManager* pool = arrowPool.Get();
  if (wanted < currentArrowCount) {
    // The surplus leaves from the front of the trail.
    const size_t surplus = static_cast<size_t>(currentArrowCount - wanted);
    for (size_t i = 0; i < surplus; ++i)
      if (ItemPool* a = arrowList[i].Get(); a && pool) pool->ReturnToPool(a);
    arrowList.erase(arrowList.begin(), arrowList.begin() + static_cast<std::ptrdiff_t>(surplus));
  } else if (pool) {
    for (int i = currentArrowCount; i < wanted; ++i) {
      ItemPool* a = pool->GetInstance(nullptr);
      if (!a) break;
      arrowList.emplace_back(a);
    }
  }
  currentArrowCount = static_cast<int>(arrowList.size());
  if (TrailStandsAsLaid()) return;

  // The k-th arrow sits (k + 1) spaces along the path from its first corner.
  size_t segment = 0;
  float offset = 0.f;  // distance of the previous arrow into the current segment
  for (auto& arrow : arrowList) {
    float length = 0.f;
    while (segment + 1 < paths.size()) {
      length = glm::distance(paths[segment], paths[segment + 1]);
      if (offset + arrowSpace <= length) break;
      offset -= length;
      ++segment;
    }
    if (segment + 1 >= paths.size()) break;  // past the last corner: left where it is
    ItemPool* a = arrow.Get();
    offset += arrowSpace;
    if (!a) continue;
    const glm::vec3 from = paths[segment], to = paths[segment + 1];
    const float t = length > 0.f ? glm::clamp(offset / length, 0.f, 1.f) : 1.f;
    a->transform().SetPosition(from + (to - from) * t);
    const glm::vec3 flat(to.x - from.x, 0.f, to.z - from.z);
    if (glm::dot(flat, flat) > 0.001f)
      a->transform().SetRotation(glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0.f, 1.f, 0.f)));
  }

  LaidTrail& laid = *laid_;
  laid.corners = paths;
  laid.space = arrowSpace;
  laid.arrows.clear();
  laid.positions.clear();
  laid.rotations.clear();
  for (const auto& arrow : arrowList) {
    laid.arrows.push_back(arrow.Id());
    const ItemPool* a = arrow.Get();
    laid.positions.push_back(a ? a->transform().position() : glm::vec3(0.f));
    laid.rotations.push_back(a ? a->transform().rotation() : glm::quat(1.f, 0.f, 0.f, 0.f));
  }
}

bool ArrowIndicator::TrailStandsAsLaid() const {
  const LaidTrail& laid = *laid_;
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
  if (!same(laid.space, arrowSpace) || laid.corners.size() != paths.size() || laid.arrows.size() != arrowList.size())
    return false;
  for (size_t i = 0; i < paths.size(); ++i)
    if (!same(laid.corners[i], paths[i])) return false;
  for (size_t i = 0; i < arrowList.size(); ++i) {
    const ItemPool* a = arrowList[i].Get();
    if (!a || laid.arrows[i] != arrowList[i].Id()) return false;
    if (!same(laid.positions[i], a->transform().position()) || !same(laid.rotations[i], a->transform().rotation()))
      return false;
  }
  return true;
}

}  // namespace game
