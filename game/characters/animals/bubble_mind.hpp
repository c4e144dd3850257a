#pragma once
// The thought bubble over a pet: one picture per thing the pet may want.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace game {

class BubbleMind : public engine::Component {
  LW_COMPONENT(BubbleMind, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> listRequestObjectImage;  // scene: the request pictures

  static void Describe(engine::Fields<BubbleMind>& f) {
    f("listRequestObjectImage", &BubbleMind::listRequestObjectImage);
  }

  // Shows or hides the bubble. Hiding hides every picture; showing shows picture `id` and leaves
  // the others as they are.
  void SetActiveBubbleMind(bool active, int id);
};

}  // namespace game
