#pragma once
// The top bar of the heads-up display: the settings and shop buttons and the shop's red dot.
#include <any>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"

namespace game {

class TopUI : public engine::Component {
  LW_COMPONENT(TopUI, engine::Component)

 public:
  engine::Ref<engine::ui::Button> settingButton;
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::GameObject> shopButtonReddotObject;  // shown while the shop has something to buy

  static void Describe(engine::Fields<TopUI>& f) {
    f("settingButton", &TopUI::settingButton)("shopButton", &TopUI::shopButton)("shopButtonReddotObject",
                                                                                &TopUI::shopButtonReddotObject);
  }

  void Start() override;
  void OnDestroy() override;

  // The red dot shows while the shop has a skin to buy now; it follows the shop's offers only at
  // start and on "ChangeSkin", not on money changes.
  void OnChangeSkin(const std::string& category);

 private:
  void OnSettingButtonClick();
  void OnShopButtonClick();
  bool subscribed_ = false;
};

}  // namespace game
