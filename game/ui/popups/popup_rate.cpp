/*
 * Turns a star choice into a saved rating. Each star button passes its count to SetLightStar and
 * reveals the rate button, which stays hidden until then; rating saves the flag and closes the
 * popup through the base close.
 */
#include "game/ui/popups/popup_rate.hpp"

#include "engine/core/log.hpp"
#include "game/core/prefs.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupRate);

namespace {
void PopupRateShowButton(engine::ui::Button* b, bool visible) {
  if (b) b->gameObject().SetActive(visible);
}
}  // namespace

void PopupRate::Start() {
  PopupRateShowButton(RateUsButton.Get(), false);
  Super::Start();
  for (size_t i = 0; i < listLowerStarButton.size(); ++i)
    if (engine::ui::Button* b = listLowerStarButton[i].Get()) {
      // Captured by value, so each button keeps its own index: button 0 lights one star, button 2
      // lights three.
      const int count = static_cast<int>(i);
      b->onClick.AddListener(this, [this, count] {
        SetLightStar(count);
        PopupRateShowButton(RateUsButton.Get(), true);
      });
    }
  if (engine::ui::Button* b = FiveStarButton.Get())
    b->onClick.AddListener(this, [this] {
      SetLightStar(kFiveStars);
      PopupRateShowButton(RateUsButton.Get(), true);
    });
  if (engine::ui::Button* b = RateUsButton.Get()) b->onClick.AddListener(this, [this] { OnRateUsClick(); });
}

void PopupRate::SetLightStar(int count) {
  numberStar = count;
  for (size_t i = 0; i < listLightStar.size(); ++i)
    if (engine::GameObject* star = listLightStar[i].Get()) star->SetActive(static_cast<int>(i) <= count);
  // The lower button at index 3 gives 3 > 4, false; the five-star button gives 5 > 4, true.
  _5star = count > kFiveStars - 1;
}

void PopupRate::OnRateUsClick() {
  if (_5star)
    engine::Log().info("rate popup: the store page {}{} is not opened, this platform has no store", kStorePage,
                       storeAppId);
  // Lower choices are stored from 0, hence the + 1; five stars are stored as 5 and would read 6.
  engine::Log().info("rate popup: rated with {} stars", _5star ? kFiveStars : numberStar + 1);
  Prefs::SAVE_RATE(true);
  OnCloseButtonClick();
}

}  // namespace game
