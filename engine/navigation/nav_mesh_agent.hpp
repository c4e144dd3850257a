#pragma once
// A character that walks the navigation mesh. Given a destination it finds a path at once (no
// path is ever pending), then each frame, on game time, speeds up to `speed`, follows the path's
// corners, brakes to stand `stoppingDistance` short of the end and turns toward where it goes.
//
// The agent writes its Transform only when it moves it (updatePosition) or turns it
// (updateRotation): a Transform moved by other code, while the agent stands or is switched off,
// carries the agent along at its next update instead.
//
// At the start of an off-mesh link the agent steps on it (isOnOffMeshLink): with
// autoTraverseOffMeshLink it crosses at its speed by itself; without, it waits, leaves the
// Transform to the caller and steps off at the link's end on CompleteOffMeshLink.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/navigation/nav_types.hpp"
#include "engine/navigation/off_mesh_link.hpp"

namespace engine::nav {

namespace detail {
struct AgentState;
class Impl;
}

class NavMeshAgent final : public Component {
  LW_COMPONENT(NavMeshAgent, Component)

 public:
  static void Describe(Fields<NavMeshAgent>& f) {
    f("agentTypeID", &NavMeshAgent::agentTypeID)("baseOffset", &NavMeshAgent::baseOffset)("speed", &NavMeshAgent::speed)(
        "angularSpeed", &NavMeshAgent::angularSpeed)("acceleration", &NavMeshAgent::acceleration)(
        "stoppingDistance", &NavMeshAgent::stoppingDistance)("autoBraking", &NavMeshAgent::autoBraking)(
        "autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)("updatePosition", &NavMeshAgent::updatePosition)(
        "updateRotation", &NavMeshAgent::updateRotation)("areaMask", &NavMeshAgent::areaMask);
  }

  int agentTypeID = 0;                 // the agent the mesh was baked for; one type is baked
  float baseOffset = 0.f;              // m: the object's position above the mesh surface
  float speed = 3.5f;                  // m/s, top speed along the path
  float angularSpeed = 120.f;          // degrees/s, turning toward the direction of travel
  float acceleration = 8.f;            // m/s², speeding up and braking
  float stoppingDistance = 0.f;        // m: the agent stands this far before the end of its path
  bool autoBraking = true;             // brake in time to stop at the stopping distance
  bool autoTraverseOffMeshLink = true; // cross links by itself
  bool updatePosition = true;          // the agent moves the Transform
  bool updateRotation = true;          // the agent turns the Transform about the vertical
  int areaMask = kAllAreas;            // bit per area the agent may walk
  bool isStopped = false;              // stands still on its path, which it keeps

  // Finds a path to the mesh point nearest `target` and follows it; false when the agent is
  // not on the mesh or no mesh lies near the target (the old path is kept then).
  bool SetDestination(glm::vec3 target);
  // The end of the path followed (the nearest reachable point when the target is not).
  glm::vec3 destination() const;
  void ResetPath();
  // Puts the agent at the mesh point nearest `position` with no path; false when none is near.
  bool Warp(glm::vec3 position);
  // Moves along the mesh surface by `offset`, sliding along its edges; the path is kept.
  void Move(glm::vec3 offset);
  // A path from the agent's position with its area mask; true when complete or partial.
  bool CalculatePath(glm::vec3 target, NavMeshPath& path) const;

  bool isOnNavMesh() const;
  bool pathPending() const { return false; }
  bool hasPath() const;
  PathStatus pathStatus() const;
  float remainingDistance() const;  // m along the path to its end; 0 without a path
  glm::vec3 velocity() const;       // m/s
  // Where the agent's simulation puts the object (the mesh position plus the base offset).
  glm::vec3 nextPosition() const;
  void SetNextPosition(glm::vec3 position);
  const NavMeshPath& path() const;

  bool isOnOffMeshLink() const;
  OffMeshLinkData currentOffMeshLinkData() const;
  // Steps off the current link at its end; nothing when on no link.
  void CompleteOffMeshLink();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::Impl;
  // Owned by the world's navigation while the agent is enabled; a copy starts without one.
  NotCopied<detail::AgentState*> state_;
};

}  // namespace engine::nav
