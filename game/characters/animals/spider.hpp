#pragma once
// The spider on the living-room wall: it crawls from point to point near where it started, with
// pauses of up to 7 s, until the player takes it (it is a dispenser) or picks up the cockroach it
// carries; then it stays where it is. Its crawl points lie on its wall plane, local z 6.1 in its
// parent's space; the facing, the crawl time and the cockroach's look are worked out in that same
// space, so any placement of the wall keeps them agreeing, a squashed one too: the living room's
// wall frame is squashed to hold the widest crawl between its floor and ceiling, and the spider's
// own scale undoes the squash for its body.
#include "engine/animation/animator.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/interaction/cooldown_object.hpp"

namespace game {

class Spider : public CooldownObject {
  LW_COMPONENT(Spider, CooldownObject)

 public:
  static constexpr float kWallZ = 6.1f;            // local z of every crawl point
  static constexpr float kFirstWalkRadius = 1.5f;  // m around the start for the first crawl
  static constexpr float kWalkRadius = 1.f;        // m around the start for every later one
  static constexpr float kLongestPause = 7.f;      // s between two crawls at most

  engine::Ref<engine::animation::Animator> animator;  // scene: bool "IsMoving"
  float speed = 0.25f;                                // m/s of crawling
  bool isMoving = false;                              // a crawl is under way
  engine::Ref<engine::Transform> model;               // scene: the crawling model; its z rotation shows the facing
  engine::Ref<engine::Transform> cockRoach;           // scene: turned to look at each crawl point
  engine::NotCopied<engine::tween::Tween> tweener1;   // the running crawl

  static void Describe(engine::Fields<Spider>& f);
  static void RegisterMethods(engine::MethodBuilder<Spider>& m);

  void Start() override;
  void Use() override;

  // Crawls to `position`, a local position on the wall.
  void MoveTo(glm::vec3 position);
  void OnReachTarget();
  engine::Routine IEWaitForMove();
  // A point on the wall within `walkRadius` of the start.
  glm::vec3 GetRandomPos(float walkRadius);
  // Stops for good where it is.
  void StopMove();

  glm::vec3 target() const { return target_; }  // the last crawl point

 private:
  glm::vec3 target_{0.f};
};

}  // namespace game
