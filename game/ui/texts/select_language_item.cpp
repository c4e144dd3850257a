/*
 * Passes a click on the entry's button to OnButtonClick along with the entry itself, and shows or
 * hides the tick on request.
 */
#include "game/ui/texts/select_language_item.hpp"

namespace game {

LW_REGISTER_COMPONENT(SelectLanguageItem);

void SelectLanguageItem::Awake() {
  Super::Awake();
  if (!_thisButton) _thisButton = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* button = _thisButton.Get())
    button->onClick.AddListener(this, [this] {
      // Read at click time, so the callback may be set after Awake.
      if (OnButtonClick) OnButtonClick(this);
    });
}

void SelectLanguageItem::SelectThis(bool select) {
  if (engine::GameObject* tick = tickObject.Get()) tick->SetActive(select);
}

}  // namespace game
