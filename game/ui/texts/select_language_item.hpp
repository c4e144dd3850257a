#pragma once
// One entry of a language list: a button with a check mark.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"

namespace game {

class SelectLanguageItem : public engine::Component {
  LW_COMPONENT(SelectLanguageItem, engine::Component)

 public:
  engine::Ref<engine::ui::Button> _thisButton;   // the one on this object when unset
  int languageID = 0;                            // index of the language it selects
  engine::Ref<engine::GameObject> tickObject;    // the check mark
  std::function<void(SelectLanguageItem*)> OnButtonClick;

  static void Describe(engine::Fields<SelectLanguageItem>& f) {
    f("_thisButton", &SelectLanguageItem::_thisButton)("languageID", &SelectLanguageItem::languageID)(
        "tickObject", &SelectLanguageItem::tickObject);
  }

  SelectLanguageItem() = default;
  // A copy has no click callback of its own.
  SelectLanguageItem(const SelectLanguageItem& o)
      : engine::Component(o), _thisButton(o._thisButton), languageID(o.languageID), tickObject(o.tickObject) {}

  void Awake() override;
  void SelectThis(bool select);
};

}  // namespace game
