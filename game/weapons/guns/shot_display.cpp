/*
 * Writes a counter's label and countdown into the UI texts, switches those texts on and off, and
 * supplies the clock and pick-up event that weapons share.
 */
#include "game/weapons/guns/shot_display.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/string_const.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

namespace {
void ShowShotObject(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
engine::GameObject* ShotTextObject(const engine::Ref<engine::ui::Text>& t) { return t ? &t->gameObject() : nullptr; }
}  // namespace

void ShotDisplay::Write(const CountedItem& counter) const {
  // The struct holds pointers to the owner's references: the pointers themselves must be valid,
  // while the references may be empty and are then skipped.
  if (engine::ui::Text* t = count->Get()) {
    t->SetText(counter.Label());
    if (engine::Transform* parent = t->transform().parent())
      if (auto* rt = parent->gameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
  const std::string& countdown = counter.CountdownText();
  if (engine::ui::Text* t = refill->Get()) t->SetText(countdown);
  if (engine::ui::Text* t = recharge->Get()) t->SetText(countdown);
}

void ShotDisplay::ShowHeld(bool shown) const {
  ShowShotObject(canvas->Get(), shown);
  ShowShotObject(ShotTextObject(*refill), shown);
}

void ShotDisplay::ShowRecharge(bool shown) const { ShowShotObject(ShotTextObject(*recharge), shown); }

// Unscaled time keeps running at its normal rate when game time is slowed or paused.
double RealNow(const engine::Component& c) { return c.gameObject().world().time().unscaledTime; }

void LogItemPick(bool wasInHands, std::string_view name) {
  // Callers must pass the held state from before the catch.
  if (wasInHands) return;
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK(name));
}

}  // namespace game
