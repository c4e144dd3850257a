/*
 * Switches the bubble object on or off and finds its picture by index in a list set in the scene.
 */
#include "game/characters/animals/bubble_mind.hpp"

namespace game {

LW_REGISTER_COMPONENT(BubbleMind);

void BubbleMind::SetActiveBubbleMind(bool active, int id) {
  gameObject().SetActive(active);
  if (!active) {
    for (const engine::Ref<engine::GameObject>& image : listRequestObjectImage)
      if (engine::GameObject* go = image.Get()) go->SetActive(false);
    return;
  }
  // An id outside the list still shows the bubble, without a picture.
  if (id >= 0 && static_cast<size_t>(id) < listRequestObjectImage.size())
    if (engine::GameObject* go = listRequestObjectImage[static_cast<size_t>(id)].Get()) go->SetActive(true);
}

}  // namespace game
