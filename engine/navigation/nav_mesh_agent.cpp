/*
 * Lets game code steer one agent whose simulation state is held by the navigation module and
 * reached through state_. Enabling hands the component to the navigation and disabling takes it
 * back; in between, calls either edit that state directly or pass it to the navigation to plan,
 * slide along the mesh and write the result out. Calls that need the mesh check for it first and
 * otherwise return a plain fallback. Corridor positions lie on the mesh without baseOffset;
 * nextPosition and SetNextPosition include it.
 */
#include "engine/navigation/nav_mesh_agent.hpp"

#include "engine/core/game_object.hpp"
#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav {

LW_REGISTER_COMPONENT(NavMeshAgent);

namespace {
const glm::vec3 kUp(0.f, 1.f, 0.f);
}  // namespace

void NavMeshAgent::OnEnable() {
  // Without navigation in the world nothing happens here; Install adds the agents that are already
  // active and enabled when it creates the module.
  if (Navigation* nav = Navigation::Find(gameObject().world())) nav->impl().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (Navigation* nav = Navigation::Find(gameObject().world())) nav->impl().RemoveAgent(*this);
  // Cleared even when no navigation is found, so later calls see null and take their fallback
  // instead of following an old pointer.
  state_.get() = nullptr;
}

bool NavMeshAgent::isOnNavMesh() const { return state_.get() && state_.get()->placed && state_.get()->nav->query; }

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  if (!isOnNavMesh()) return false;
  return state_.get()->nav->Plan(*state_.get(), *this, target);
}

glm::vec3 NavMeshAgent::destination() const {
  if (isOnNavMesh() && state_.get()->hasPath) return detail::V(state_.get()->corridor.getTarget());
  return nextPosition() - kUp * baseOffset;
}

void NavMeshAgent::ResetPath() {
  if (!state_.get()) return;
  detail::AgentState& s = *state_.get();
  s.hasPath = false;
  s.status = PathStatus::Invalid;
  s.velocity = glm::vec3(0.f);
  s.speed = 0.f;
  // Shrinks the corridor to the polygon the agent is on and keeps its position; an agent not yet
  // placed has no such polygon.
  if (s.placed) s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
  s.remainingDirty = true;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  if (!state_.get() || !state_.get()->nav->query) return false;
  detail::AgentState& s = *state_.get();
  detail::Impl& nav = *s.nav;
  dtPolyRef ref = 0;
  glm::vec3 point;
  // Searched before anything is changed, so a failed warp keeps the old place and path. Being
  // placed is not required, so a warp can also put down an agent that has no place yet.
  if (!nav.Nearest(position, nav.PlaceExtents(), nav.Filter(areaMask), ref, point)) return false;
  s.onLink = false;
  s.link = OffMeshLinkData{};
  s.corridor.reset(ref, detail::F(point));
  s.placed = true;
  // The polygon reference was found in this revision of the mesh, so the two are stored together.
  s.revision = nav.revision;
  s.hasPath = false;
  s.status = PathStatus::Invalid;
  s.velocity = glm::vec3(0.f);
  s.speed = 0.f;
  s.remainingDirty = true;
  nav.Write(s, *this);
  return true;
}

void NavMeshAgent::Move(glm::vec3 offset) {
  if (!isOnNavMesh() || state_.get()->onLink) return;
  detail::AgentState& s = *state_.get();
  s.nav->MoveAlong(s, *this, detail::V(s.corridor.getPos()) + offset);
  s.nav->Write(s, *this);
}

void NavMeshAgent::SetNextPosition(glm::vec3 position) {
  if (!isOnNavMesh() || state_.get()->onLink) return;
  detail::AgentState& s = *state_.get();
  s.nav->MoveAlong(s, *this, position - kUp * baseOffset);
  s.nav->Write(s, *this);
}

glm::vec3 NavMeshAgent::nextPosition() const {
  if (!isOnNavMesh()) return transform().position();
  const detail::AgentState& s = *state_.get();
  // On a link the position is interpolated between its ends instead of read from the corridor:
  // from x 0 to x 4, linkProgress 0.25 gives x 1.
  const glm::vec3 onMesh = s.onLink ? s.link.startPos + (s.link.endPos - s.link.startPos) * s.linkProgress
                                    : detail::V(s.corridor.getPos());
  return onMesh + kUp * baseOffset;
}

bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& out) const {
  out.ClearCorners();
  if (!isOnNavMesh()) return false;
  const detail::AgentState& s = *state_.get();
  const detail::Impl& nav = *s.nav;
  const dtQueryFilter& filter = nav.Filter(areaMask);
  std::vector<dtPolyRef> polys;
  glm::vec3 end;
  PathStatus status;
  const glm::vec3 start = detail::V(s.corridor.getPos());
  if (!nav.FindPath(s.corridor.getFirstPoly(), start, target, filter, polys, end, status)) return false;
  nav.StraightPath(start, end, polys.data(), static_cast<int>(polys.size()), out.corners);
  out.status = status;
  return true;
}

bool NavMeshAgent::hasPath() const { return isOnNavMesh() && state_.get()->hasPath; }

PathStatus NavMeshAgent::pathStatus() const { return hasPath() ? state_.get()->status : PathStatus::Invalid; }

float NavMeshAgent::remainingDistance() const {
  if (!isOnNavMesh()) return 0.f;
  return state_.get()->nav->Remaining(*state_.get());
}

glm::vec3 NavMeshAgent::velocity() const { return state_.get() ? state_.get()->velocity : glm::vec3(0.f); }

const NavMeshPath& NavMeshAgent::path() const {
  static const NavMeshPath kNone;
  if (!hasPath()) return kNone;
  detail::AgentState& s = *state_.get();
  // The view lives in the agent's state and is refilled by each call that finds a path, so the
  // returned reference must not be kept past the next call or OnDisable.
  s.pathView.corners.clear();
  if (s.onLink) s.pathView.corners.push_back(nextPosition() - kUp * baseOffset);
  const detail::StraightPathMemo& rest = s.nav->CorridorPath(s);
  for (int i = 0; i < rest.count; ++i) s.pathView.corners.push_back(detail::V(&rest.verts[static_cast<size_t>(i) * 3]));
  s.pathView.status = s.status;
  return s.pathView;
}

bool NavMeshAgent::isOnOffMeshLink() const { return state_.get() && state_.get()->onLink; }

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  return isOnOffMeshLink() ? state_.get()->link : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!isOnOffMeshLink()) return;
  state_.get()->nav->FinishLink(*state_.get(), *this);
}

}  // namespace engine::nav
