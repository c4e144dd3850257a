#pragma once
// An on-screen marker of one target: it hangs above the target while the target is on screen
// and waits at the screen edge, its lower side turned toward the target, while it is not. It
// dims while something blocks the player's line of sight to the target.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class Indicator : public engine::Component {
  LW_COMPONENT(Indicator, engine::Component)

 public:
  engine::Ref<engine::Transform> player;                          // origin of the line-of-sight test
  engine::Ref<engine::ui::RectTransform> rendererRectTransform;   // the area the marker moves in, origin at its centre
  engine::Ref<engine::ui::RectTransform> notRotateRectTransform;  // the child reset to no rotation (the icon)
  std::vector<engine::Ref<engine::ui::Image>> listImageDisplay;   // the images that dim
  int blocklayerMask = 0;      // bit per layer that can block the view
  float margin = 32.f;         // display units kept free at every side of the area
  float width = 32.f;          // display units, the marker's width
  float height = 32.f;         // display units, the marker's height
  float offSetHead = 120.f;    // display units above the target's screen point

  static constexpr float kBlockedAlpha = 0.5f;
  static constexpr float kEyeHeight = 1.f;  // m above the player's position the view starts

  static void Describe(engine::Fields<Indicator>& f) {
    f("player", &Indicator::player)("rendererRectTransform", &Indicator::rendererRectTransform)(
        "notRotateRectTransform", &Indicator::notRotateRectTransform)("listImageDisplay", &Indicator::listImageDisplay)(
        "blocklayerMask", &Indicator::blocklayerMask)("margin", &Indicator::margin)("width", &Indicator::width)(
        "height", &Indicator::height)("offSetHead", &Indicator::offSetHead);
  }

  // Follows `newTarget` and shows the marker; with none the marker is hidden and does nothing.
  void SetTarget(engine::Transform* newTarget);
  engine::Transform* target() const { return target_.Get(); }

  void LateUpdate() override;

  // Run-time state of the last view test.
  glm::vec3 direction{0.f};
  float distance = 0.f;
  bool isBlockedView = false;
  std::optional<engine::physics::RaycastHit> hit;

 private:
  void UpdatePosition(engine::Transform& targetTf);
  void UpdateView(engine::Transform& targetTf);
  // Puts the marker at `inArea`, a point in the area's own space.
  void PlaceMarker(engine::Transform& areaTf, glm::vec3 inArea);
  void SetImagesAlpha(float alpha);

  engine::Ref<engine::Transform> target_;
};

}  // namespace game
