/*
 * Keeps a draining count and its refill countdown in step, and connects an empty item to the
 * refill popup. Spend and Drain both go through Set, which starts or ends the countdown; Tick then
 * compares the caller's clock with the stored start and refills at zero. Disable and Enable park
 * and resume that countdown. Every `now` must come from the same clock, since only differences
 * from the start are used.
 */
#include "game/core/counted_item.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

namespace {
// A tick a hair early still counts its second: real times summed frame by frame land just short.
constexpr double kTickSlack = 1e-6;

// The search resumes after the inserted text, so a replacement is never scanned again.
void ReplaceAll(std::string& text, std::string_view key, const std::string& with) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + with.size()))
    text.replace(at, key.size(), with);
}
}  // namespace

CountedItem::CountedItem(float full, int refillSeconds, std::string_view label, bool spendsDuringInfinity)
    : full_(full),
      refillSeconds_(refillSeconds),
      label_(label),
      spendsDuringInfinity_(spendsDuringInfinity),
      value_(full) {}

bool CountedItem::Set(float value, double now) {
  value_ = value;
  if (value_ < full_) {
    // With a refill time of 0 or less this fills the item at once, so value_ is full again below
    // and Set returns false.
    if (!counting_) StartCountdown(refillSeconds_, now);
  } else {
    counting_ = false;
    mustCooldownAfterEnable_ = false;
  }
  // Landing exactly on 0 returns false; only going below it reports that the item ran out.
  if (value_ >= 0.f) return false;
  value_ = 0.f;
  return true;
}

bool CountedItem::Spend(double now, bool infinityRuns, float amount) {
  if (infinityRuns && !spendsDuringInfinity_) return true;
  if (value_ <= 0.f) return false;
  // The result of Set is not passed on: a use that costs more than is left still goes ahead, so
  // 0.5 less 1 is stored as 0 and returns true.
  Set(value_ - amount, now);
  return true;
}

bool CountedItem::Drain(float perSecond, float dt, double now, bool switchedOnDuringInfinity) {
  if (switchedOnDuringInfinity && !spendsDuringInfinity_) return false;
  return Set(value_ - perSecond * dt, now);
}

void CountedItem::Refill() {
  value_ = full_;
  counting_ = false;
  mustCooldownAfterEnable_ = false;
}

void CountedItem::StartCountdown(int seconds, double now) {
  currentTimeRemaining_ = seconds;
  if (seconds <= 0) {
    Refill();
    return;
  }
  counting_ = true;
  countdownStart_ = now;
  startRemaining_ = seconds;
}

bool CountedItem::Tick(double now) {
  if (!counting_) return false;
  // Counting from the fixed start, not frame by frame, keeps errors from adding up. Started at 100
  // with 60 s, a tick at 102.9999999 counts 3 s and leaves 57.
  const int passed = static_cast<int>(std::floor(now - countdownStart_ + kTickSlack));
  // A long frame can skip several seconds; the floor at 0 makes an overdue tick land on the
  // refill.
  const int remaining = std::max(0, startRemaining_ - passed);
  if (remaining == currentTimeRemaining_) return false;
  currentTimeRemaining_ = remaining;
  if (remaining == 0) Refill();
  return true;
}

void CountedItem::Disable() {
  if (!counting_) return;
  counting_ = false;
  // Only the whole seconds last counted are kept. Disabled with 12 left, the item resumes at 12
  // however long it was off.
  mustCooldownAfterEnable_ = true;
}

bool CountedItem::Enable(double now) {
  if (!mustCooldownAfterEnable_) return false;
  mustCooldownAfterEnable_ = false;
  const float before = value_;
  StartCountdown(currentTimeRemaining_, now);
  return value_ != before;
}

const std::string& CountedItem::Label() const {
  const int count = static_cast<int>(value_);
  // The count alone is enough as the key because the template and full_ are not changed after
  // construction. A drain from 2.7 to 2.1 reuses the same text.
  if (labelShown_.valid && labelShown_.from == count) return labelShown_.text;
  std::string text = label_;
  ReplaceAll(text, "{0}", std::to_string(count));
  ReplaceAll(text, "{1}", fmt::format("{}", full_));
  labelShown_ = {true, count, std::move(text)};
  return labelShown_.text;
}

const std::string& CountedItem::CountdownText() const {
  // -1 stands for no countdown, which keeps it distinct from a real 0 seconds.
  const int seconds = counting_ || mustCooldownAfterEnable_ ? currentTimeRemaining_ : -1;
  if (countdownShown_.valid && countdownShown_.from == seconds) return countdownShown_.text;
  countdownShown_ = {true, seconds, seconds >= 0 ? Utils::SecondToMinute(seconds) : std::string()};
  return countdownShown_.text;
}

void OpenOutOfEnergyPopup(engine::Component& owner, std::function<void()> recharge, std::function<void()> close) {
  UIManager* ui = UIManager::Instance();
  PopupOutOfEnergy* popup = ui ? ui->popupOutOfEnergy.Get() : nullptr;
  if (!popup) {
    engine::Log().error("{}: the out-of-energy popup is not in the scene; the empty item stays empty",
                        owner.gameObject().name());
    return;
  }
  // The popup keeps these callbacks after this call returns, so they hold a reference they can
  // test instead of a bare pointer to the owner.
  engine::Ref<engine::Component> self(&owner);
  popup->OnRechargeAction = [self, recharge = std::move(recharge)] {
    if (!self.Get()) return;
    if (recharge) recharge();
    if (UIManager* manager = UIManager::Instance()) manager->ToggleUI(UIType::OutOfEnergy, false);
    if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_REWARD_ENERGY);
  };
  popup->OnCloseAction = [self, close = std::move(close)] {
    if (self.Get() && close) close();
  };
  // Already on screen for another item: it now serves this one, with no second showing queued.
  if (popup->gameObject().activeInHierarchy()) return;
  ui->ToggleUI(UIType::OutOfEnergy, true);
}

}  // namespace game
