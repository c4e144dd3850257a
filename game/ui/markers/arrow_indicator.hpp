#pragma once
// A trail of pooled arrows on the floor along the navigation path from the player to a target,
// one every `arrowSpace` metres, the path refreshed every `updateTimeStep` seconds of game time
// (so the trail stands still while the game is paused). When the target cannot be reached, or
// either end is too far from the floor around height 0, the last trail stays as it was.
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/transform.hpp"
#include "engine/navigation/nav_types.hpp"
#include "game/core/pools/item_pool.hpp"
#include "game/core/pools/item_pool_manager.hpp"

namespace game {

class ArrowIndicator : public engine::Component {
  LW_COMPONENT(ArrowIndicator, engine::Component)

 public:
  engine::Ref<engine::Transform> player;  // where the trail starts
  engine::Ref<ItemPoolManager> arrowPool;  // the arrows come from and go back to it
  float arrowSpace = 0.36f;                // m between arrows along the path
  float updateTimeStep = 0.2f;             // s of game time between path refreshes

  static constexpr float kPlayerSearch = 1.f;  // m around the player's floor point
  static constexpr float kTargetSearch = 2.f;  // m around the target's floor point

  static void Describe(engine::Fields<ArrowIndicator>& f) {
    f("player", &ArrowIndicator::player)("arrowPool", &ArrowIndicator::arrowPool)(
        "arrowSpace", &ArrowIndicator::arrowSpace)("updateTimeStep", &ArrowIndicator::updateTimeStep);
  }

  void SetTarget(engine::Transform* newTarget) { target = newTarget; }
  // Lays the trail at once and keeps it fresh.
  void StartIndicator();
  // Lays the trail once, without keeping it fresh.
  void InitArrow();
  // Takes the trail away: every arrow back to its pool.
  void StopIndicator();

  void Start() override;
  void Update() override;

  // Run-time state.
  bool IsActive = false;
  engine::Ref<engine::Transform> target;  // the mission flow sets it directly
  int currentArrowCount = 0;              // always arrowList.size()
  std::vector<engine::Ref<ItemPool>> arrowList;  // in path order
  float currentUpdateArrowTime = 0.f;     // s since the last refresh
  engine::nav::NavMeshPath path;
  std::vector<glm::vec3> paths;           // the corners the trail was laid along
  std::optional<engine::nav::NavMeshHit> hit;  // the floor point near the target at the last refresh; empty when none was found

 private:
  void FollowPlayer();
  void UpdatePath();
  void LayArrows();
  bool TrailStandsAsLaid() const;

  // The trail as last laid: the corners and spacing it followed and the world pose each arrow
  // was left in. The same corners with every arrow still in its pose leave nothing to lay.
  struct LaidTrail {
    std::vector<glm::vec3> corners;
    float space = 0.f;
    std::vector<engine::ObjectId> arrows;
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
  };
  engine::NotCopied<LaidTrail> laid_;
  // The last refresh's queries: the mesh they read (its navigation and revision), the two points
  // they started from and how far they got. The queries read nothing else, so the same mesh and
  // points give the same answers again.
  struct LastQuery {
    bool valid = false;
    const void* navigation = nullptr;
    uint64_t revision = 0;
    glm::vec3 own{0.f};
    glm::vec3 aim{0.f};
    int reached = 0;  // 0: no floor near the player, 1: none near the target, 2: no complete path, 3: a path
    std::optional<engine::nav::NavMeshHit> hit;
    engine::nav::NavMeshPath path;
  };
  engine::NotCopied<LastQuery> query_;
};

}  // namespace game
