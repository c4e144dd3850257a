#include "game/characters/animals/bubble_mind.hpp"

namespace game {

LW_REGISTER_COMPONENT(BubbleMind);

void BubbleMind::Describe(engine::Fields<BubbleMind>& f) {
  f("listRequestObjectImage", &BubbleMind::listRequestObjectImage);
}

void BubbleMind::SetActiveBubbleMind(bool active, int id) {
  gameObject().SetActive(active);
  if (!active) {
    for (auto& image : listRequestObjectImage)
      if (engine::GameObject* g = image.Get()) g->SetActive(false);
    return;
  }
  if (id >= 0 && static_cast<size_t>(id) < listRequestObjectImage.size())
    if (engine::GameObject* g = listRequestObjectImage[static_cast<size_t>(id)].Get()) g->SetActive(true);
}

}  // namespace game
