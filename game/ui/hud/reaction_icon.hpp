#pragma once
// A floating reaction icon: taken from its pool, it shows a random picture and rises from the
// bottom of its area, then goes back to the pool.
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/pools/item_pool.hpp"

namespace game {

class ReactionIcon : public ItemPool {
  LW_COMPONENT(ReactionIcon, ItemPool)

 public:
  engine::Ref<engine::ui::Image> iconImage;
  std::vector<std::string> sprite;  // pictures to choose from, by sprite name

  static constexpr float kHalfSpread = 500.f;  // display units left and right of the centre
  static constexpr int kMinRise = 200;         // display units, inclusive
  static constexpr int kMaxRise = 500;         // display units, exclusive
  static constexpr float kRiseSeconds = 2.f;   // s of game time

  static void Describe(engine::Fields<ReactionIcon>& f) {
    f("iconImage", &ReactionIcon::iconImage)("sprite", &ReactionIcon::sprite);
  }

  void OnEnable() override;

 private:
  engine::ui::RectTransform* Rect();
  void OnFlightEnd();
  engine::Ref<engine::ui::RectTransform> rect_;
};

}  // namespace game
