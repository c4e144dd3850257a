#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace game {

// The thought bubble over a pet: it shows one picture of what the pet asks for.
class BubbleMind : public engine::Component {
  LW_COMPONENT(BubbleMind, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> listRequestObjectImage;  // scene: one picture per request

  static void Describe(engine::Fields<BubbleMind>& f);

  // Shows or hides the bubble; hiding hides every picture, showing shows picture `id`.
  void SetActiveBubbleMind(bool active, int id);
};

}  // namespace game
