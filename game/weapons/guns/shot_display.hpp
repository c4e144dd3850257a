#pragma once
// The display of a weapon's counted shots, shared by the magazine guns and the bow: the count
// text, the refill countdown next to it and the same countdown inside the out-of-energy popup.
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/counted_item.hpp"

namespace game {

struct ShotDisplay {
  engine::Ref<engine::GameObject>* canvas;
  engine::Ref<engine::ui::Text>* count;
  engine::Ref<engine::ui::Text>* refill;
  engine::Ref<engine::ui::Text>* recharge;

  // The count and both countdown texts from `counter`; the count's parent layout is rebuilt at once.
  void Write(const CountedItem& counter) const;
  // The count display and the countdown next to it, as while the weapon is held.
  void ShowHeld(bool shown) const;
  void ShowRecharge(bool shown) const;
};

// Real seconds of the world `c` lives in, the clock of every refill countdown.
double RealNow(const engine::Component& c);
// "ITEM_PICK_" + `name`, sent once per pick-up (`wasInHands` false).
void LogItemPick(bool wasInHands, std::string_view name);

}  // namespace game
