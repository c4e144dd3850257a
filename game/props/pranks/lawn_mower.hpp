#pragma once
// The ride-on lawn mower, a prank prop that drives by itself: the player's tap starts it, Granny
// walks into her flower garden and the mower drives its route of waypoints through her spot,
// mowing the flowers; its blade volume hits her, which ends her prank. The prank also ends when the
// route is driven to its end without hitting her, or when the drive runs past its time-out.
#include <vector>

#include "engine/core/routine.hpp"
#include "game/core/interaction/prank_object.hpp"

namespace engine::nav {
class NavMeshAgent;
}

namespace game {

class PlayerAudio;

class LawnMower : public PrankAtPlaceObject {
  LW_COMPONENT(LawnMower, PrankAtPlaceObject)

 public:
  static constexpr float kStandingSpeed = 0.05f;  // m/s: below it an agent at its stop has arrived
  static constexpr float kArriveSlack = 0.05f;    // m past the stopping distance still counted as there

  std::vector<engine::Ref<engine::Transform>> listMovePos;  // scene: the route's waypoints, in order
  std::vector<engine::Ref<engine::GameObject>> listFlower;  // scene: the flowers the reset shows again
  engine::Ref<engine::GameObject> cloudEffect;              // scene: exhaust from the tap to the drive
  engine::Ref<PlayerAudio> playerAudio;                     // scene: the mower's own voice
  float routeTimeout = 25.f;                                // s: the longest drive; then the mower stops where it is
  bool isMoving = false;                                    // driving towards a waypoint
  int movePosID = 0;                                        // the current waypoint

  static void Describe(engine::Fields<LawnMower>& f);

  void Start() override;
  void Update() override;
  void Use() override;
  // The prank's closing on Granny; it runs once however the prank ends.
  void OnPrankDone() override;
  void ResetPrankObject() override;
  std::string PrankName() const override { return "LawnMower"; }
  virtual void MoveTo(glm::vec3 position);
  void SetActiveAgent(bool enable);
  void MoveToPrankGarden();

  bool prankOpen() const { return prankOpen_; }

 private:
  engine::nav::NavMeshAgent* agent();
  void OnArrived();
  void EndRoute();

  engine::CachedComponent<engine::nav::NavMeshAgent> _agent;
  double driveStart_ = 0;
  bool prankOpen_ = false;  // from the opening step to the closing
};

}  // namespace game
