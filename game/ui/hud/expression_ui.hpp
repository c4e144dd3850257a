#pragma once
// Praise words ("nice", "cool", "good", "perfect") that pop up around this element.
#include "engine/core/component.hpp"
#include "game/core/pools/item_pool_manager.hpp"

namespace game {

class ExpressionUI : public engine::Component {
  LW_COMPONENT(ExpressionUI, engine::Component)

 public:
  engine::Ref<ItemPoolManager> nicePool;
  engine::Ref<ItemPoolManager> coolPool;
  engine::Ref<ItemPoolManager> goodPool;
  engine::Ref<ItemPoolManager> perfectPool;

  static constexpr float kScatter = 277.5f;  // display units the word may land from the centre, per axis

  static void Describe(engine::Fields<ExpressionUI>& f) {
    f("nicePool", &ExpressionUI::nicePool)("coolPool", &ExpressionUI::coolPool)("goodPool", &ExpressionUI::goodPool)(
        "perfectPool", &ExpressionUI::perfectPool);
  }

  // 1 nice, 2 cool, 3 good, 4 perfect; any other value only cheers.
  void SpawnExpression(int val);
};

}  // namespace game
