#pragma once
// The rating popup: the lower-star buttons and the five-star button light that many stars and show
// the rate button; rating saves "Rate" for good and closes the popup, and a five-star rating asks
// for the game's store page. This platform has no store: the page is logged and nothing opens.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class PopupRate : public BasePanel {
  LW_COMPONENT(PopupRate, BasePanel)

 public:
  engine::Ref<engine::ui::Button> RateUsButton;
  std::vector<engine::Ref<engine::ui::Button>> listLowerStarButton;  // one, two, ... stars, in order
  engine::Ref<engine::ui::Button> FiveStarButton;
  std::vector<engine::Ref<engine::GameObject>> listLightStar;  // the lit star pictures, in order
  std::string storeAppId;                                      // the application identifier in the store

  static constexpr int kFiveStars = 5;
  static constexpr const char* kStorePage = "market://details?id=";

  static void Describe(engine::Fields<PopupRate>& f) {
    f("RateUsButton", &PopupRate::RateUsButton)("listLowerStarButton", &PopupRate::listLowerStarButton)(
        "FiveStarButton", &PopupRate::FiveStarButton)("listLightStar", &PopupRate::listLightStar)(
        "storeAppId", &PopupRate::storeAppId);
  }

  // Own state.
  int numberStar = 0;
  bool _5star = false;

  // Hides the rate button, the base step, then binds the star and rate buttons.
  void Start() override;
  // Star picture i (from 0) shows exactly when i <= count; five or more is a five-star rating.
  void SetLightStar(int count);
  void OnRateUsClick();
};

}  // namespace game
