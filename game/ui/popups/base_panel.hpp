#pragma once
// Base of every popup and of the gameplay display: a body that pops in on real time (so it
// plays while a popup has paused the game), an optional close button and medium-rectangle slot.
// Showing is the object's activation and hiding its deactivation; only the popup manager
// switches them.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/button.hpp"
#include "game/ui/ui_type.hpp"

namespace game {

class BasePanel : public engine::Component {
  LW_COMPONENT(BasePanel, engine::Component)

 public:
  engine::Ref<engine::Transform> main;                    // the body that pops in; none skips the pop-in
  engine::tween::Ease tweenType = engine::tween::Ease::OutBack;  // easing of the pop-in
  engine::Ref<engine::ui::Button> closeButton;            // optional
  UIType type = UIType::NONE;                             // the type this popup closes itself with
  bool ShowMrecWhenOpen = false;                          // show the medium rectangle while open
  engine::Ref<engine::GameObject> mrecPosObject;          // placeholder where the medium rectangle sits

  static constexpr float kPopInFromScale = 0.4f;  // fraction of the full size the body starts at
  static constexpr float kPopInSeconds = 0.4f;    // s of real time

  static void Describe(engine::Fields<BasePanel>& f) {
    f("main", &BasePanel::main)("tweenType", &BasePanel::tweenType)("closeButton", &BasePanel::closeButton)(
        "type", &BasePanel::type)("ShowMrecWhenOpen", &BasePanel::ShowMrecWhenOpen)(
        "mrecPosObject", &BasePanel::mrecPosObject);
  }

  // The start step: wires the close button.
  void Start() override;
  // The showing step, each time the popup's object is activated.
  void OnEnable() override;
  // The hiding step, the same for every popup: gives the screen back to the banner.
  void OnDisable() override;
  virtual void OnCloseButtonClick();
};

}  // namespace game
