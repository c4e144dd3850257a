/*
 * Charges for a draw, starts it on the shelf and blocks the screen until another draw is possible.
 * Use takes the money, or skips the charge when InteractByAds is set, and both ways lead to
 * DoGacha. InUse is the block: set for the length of the draw, then worked out afresh by
 * IEWaitDraw.
 */
#include "game/props/economy/gacha_screen.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/props/economy/monkey_house_shelf.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(GachaScreen);

void GachaScreen::Describe(engine::Fields<GachaScreen>& f) {
  f("costText", &GachaScreen::costText)("cost", &GachaScreen::cost);
  f.Required("monkeyHouseShelf", &GachaScreen::monkeyHouseShelf);
}

void GachaScreen::Start() {
  InteractableObject::Start();
  if (engine::ui::Text* label = costText.Get()) label->text = std::to_string(cost);
  MonkeyHouseShelf* shelf = monkeyHouseShelf.Get();
  // A missing shelf counts as nothing to draw, so the screen starts blocked.
  InUse = !(shelf && shelf->CanGacha());
}

void GachaScreen::Use() {
  MonkeyHouseShelf* shelf = monkeyHouseShelf.Get();
  if (!shelf) return;
  if (!InteractByAds) {
    if (Prefs::SAVE_MONEY() < cost) {
      if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
      return;
    }
    if (shelf->isGachaing) return;
    // Both refusals come earlier, so a refused use costs nothing; at cost 100, a player holding
    // exactly 100 draws and keeps 0.
    Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() - cost);
  } else if (shelf->isGachaing) {
    return;
  }
  DoGacha();
}

void GachaScreen::DoGacha() {
  MonkeyHouseShelf* shelf = monkeyHouseShelf.Get();
  if (!shelf) return;
  // Busy from the draw's start: an ad-locked screen aimed at during the draw would show an ad
  // that can start nothing.
  InUse = true;
  engine::Log().info("gacha screen: draw");
  shelf->Gacha();
  // Started after Gacha(), since the wait ends at the first look that finds isGachaing false.
  StartRoutine(IEWaitDraw());
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_INTERACT_GACHA);
}

engine::Routine GachaScreen::IEWaitDraw() {
  while (MonkeyHouseShelf* shelf = monkeyHouseShelf.Get()) {
    if (!shelf->isGachaing) break;
    co_await engine::NextFrame{};
  }
  MonkeyHouseShelf* shelf = monkeyHouseShelf.Get();
  InUse = !(shelf && shelf->CanGacha());
}

}  // namespace game
