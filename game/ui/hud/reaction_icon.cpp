/*
 * Each time it is enabled, the icon picks a random picture and rises from its base line to a
 * random point, then waits and goes back to its pool. Setup sits in OnEnable so that a reused icon
 * starts afresh.
 */
#include "game/ui/hud/reaction_icon.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"

namespace game {

LW_REGISTER_COMPONENT(ReactionIcon);

engine::ui::RectTransform* ReactionIcon::Rect() {
  if (!rect_) rect_ = GetComponent<engine::ui::RectTransform>();
  return rect_.Get();
}

void ReactionIcon::OnEnable() {
  Super::OnEnable();
  engine::Random& random = gameObject().world().random();
  if (engine::ui::Image* image = iconImage.Get(); image && !sprite.empty())
    image->sprite = sprite[static_cast<size_t>(random.Range(0, static_cast<int>(sprite.size())))];
  engine::ui::RectTransform* rect = Rect();
  if (!rect) return;
  const float x = random.Range(-kHalfSpread, kHalfSpread);
  const float y = static_cast<float>(random.Range(kMinRise, kMaxRise));
  // Resets the height left over from an earlier flight.
  rect->SetAnchoredPosition({x, 0.f});
  using engine::ui::RectTransform;
  engine::tween::To(*rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, glm::vec2(x, y),
                    kRiseSeconds)
      .OnComplete([self = engine::Ref<ReactionIcon>(this)] {
        if (ReactionIcon* icon = self.Get()) icon->OnFlightEnd();
      });
}

// An icon hidden during its flight returns at once; a visible one first stays for autoDestroyTime.
void ReactionIcon::OnFlightEnd() {
  if (gameObject().activeInHierarchy())
    StartRoutine(IEAutoReturnToPool(autoDestroyTime));
  else
    ReturnToPool();
}

}  // namespace game
