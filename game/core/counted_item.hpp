#pragma once
// The count of a held weapon or gadget that runs out and refills itself: shots or charges
// ("{0}/{1}", "{0}/3") or energy ("{0}%"), spent one use at a time or drained per second, and one
// refill countdown in whole seconds of real time that starts when the count first drops below
// full, is never restarted or lengthened by further use, and ends in a full refill. A countdown
// cut off by a disable resumes once, from its remaining seconds, at the next enable. A plain value:
// the owner passes the real time in (`World::time().unscaledTime`), ticks it every frame and shows
// `Label()` and `CountdownText()`.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace game {

class CountedItem {
 public:
  // `label`: "{0}" is the count truncated to a whole number, "{1}" the full count in ordinary
  // number form. `spendsDuringInfinity`: the infinity reward does not spare this item (the horn,
  // the electric pliers, the boxing gloves).
  CountedItem(float full, int refillSeconds, std::string_view label, bool spendsDuringInfinity = false);

  float value() const { return value_; }
  float full() const { return full_; }
  int refillSeconds() const { return refillSeconds_; }
  bool spendsDuringInfinity() const { return spendsDuringInfinity_; }
  bool countingDown() const { return counting_; }
  int currentTimeRemaining() const { return currentTimeRemaining_; }  // s left, as last counted
  bool mustCooldownAfterEnable() const { return mustCooldownAfterEnable_; }

  // Stores `value` and applies the rule: below full a countdown starts unless one runs; full or
  // more ends the countdown. A value below 0 is stored as 0 and returns true: the item ran out.
  bool Set(float value, double now);
  // One use. While the infinity reward runs an item it spares acts without spending. Otherwise
  // a count above 0 loses `amount` and the use goes ahead; at 0 or less nothing changes and false
  // says the item is empty (its owner opens the out-of-energy popup).
  bool Spend(double now, bool infinityRuns, float amount = 1.f);
  // `perSecond` × `dt` less, unless the item was switched on during the infinity reward and the
  // reward spares it. True when the item ran out (it then reads 0).
  bool Drain(float perSecond, float dt, double now, bool switchedOnDuringInfinity);
  // Full at once; the countdown is over (also one waiting to resume).
  void Refill();
  // Counts the whole seconds passed since the countdown (re)started; at 0 the full refill. True
  // when the seconds left or the count changed.
  bool Tick(double now);
  // The component's disable step: a running countdown stops and is remembered.
  void Disable();
  // The enable step: a remembered countdown resumes from its seconds left (0 fills at once). True
  // when the count changed.
  bool Enable(double now);

  // Both texts are formatted again only when what they show changed.
  const std::string& Label() const;
  // The seconds left as minutes and seconds while a countdown runs or waits to resume, else "".
  const std::string& CountdownText() const;

 private:
  void StartCountdown(int seconds, double now);

  float full_;
  int refillSeconds_;
  std::string label_;
  bool spendsDuringInfinity_;
  float value_;
  bool counting_ = false;
  double countdownStart_ = 0;  // real s when the countdown (re)started
  int startRemaining_ = 0;     // s left at that moment
  int currentTimeRemaining_ = 0;
  bool mustCooldownAfterEnable_ = false;
  // The texts last formatted, with what they were formatted from.
  struct ShownText {
    bool valid = false;
    int from = 0;  // the whole count, or the seconds left (-1: no countdown shown)
    std::string text;
  };
  mutable ShownText labelShown_;
  mutable ShownText countdownShown_;
};

// The out-of-energy popup opened for an empty item: `recharge` runs when the popup's rewarded ad
// pays (after it the popup closes and "REWARD_ENERGY" is logged), `close` when it is closed
// unpaid. Each opening replaces both, so the last item that opened it gets the refill (an opening
// while the popup is on screen adds no second showing); neither
// runs once `owner` is gone.
void OpenOutOfEnergyPopup(engine::Component& owner, std::function<void()> recharge, std::function<void()> close);

}  // namespace game
