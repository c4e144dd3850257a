/*
 * Shows a character's emoji icons and keeps its two bars in step with its health. PlayEmoji runs
 * one timed routine at a time, with the icon it switched on kept in targetEmoji so that an
 * interruption can hide it. SetHealthBar updates the texts and fills of both bars, whichever is
 * visible, so SetBarState only has to swap the objects.
 */
#include "game/characters/emoji_canvas.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

LW_REGISTER_COMPONENT(EmojiCanvas);

namespace {
constexpr double kEmojiSeconds = 2.0;
constexpr float kFillSeconds = 0.5f;
constexpr float kAngerFull = 150.f;  // the raged form's full health
}  // namespace

void EmojiCanvas::Describe(engine::Fields<EmojiCanvas>& f) {
  f("angryObject", &EmojiCanvas::angryObject)("happyObject", &EmojiCanvas::happyObject)(
      "freezeObject", &EmojiCanvas::freezeObject)("redAlertObject", &EmojiCanvas::redAlertObject)(
      "barCanvasObject", &EmojiCanvas::barCanvasObject)("healthBarObject", &EmojiCanvas::healthBarObject)(
      "healthBar", &EmojiCanvas::healthBar)("healthPercentText", &EmojiCanvas::healthPercentText)(
      "angryBarObject", &EmojiCanvas::angryBarObject)("angryBar", &EmojiCanvas::angryBar)(
      "angryPercentText", &EmojiCanvas::angryPercentText)("IsHealthBarActive", &EmojiCanvas::IsHealthBarActive);
}

std::string FormatGameNumber(float value) {
  // Up to 7 significant digits, as a float prints by default on the platform the game was made
  // for; trailing zeros dropped.
  if (std::isnan(value)) return "NaN";
  // Seven digits turn 100/3 into "33.33333" and 97.5 into "97.5".
  std::string s = fmt::format("{:.7g}", value);
  // An exponent appears for very small or large values, which are then written in fixed form:
  // 0.00001 gives "1e-05", then "0.0000100", and ends as "0.00001".
  if (s.find('e') != std::string::npos) s = fmt::format("{:.7f}", value);
  // Zeros are dropped only behind a decimal point; without this check "150" would become "15".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // Negative zero, or a tiny negative value rounded away by the fixed form, loses its sign.
  if (s == "-0") s = "0";
  return s;
}

void EmojiCanvas::SetActiveBarCanvasObject(bool active) {
  if (engine::GameObject* bars = barCanvasObject.Get()) bars->SetActive(active);
}

void EmojiCanvas::SetBarState(bool isHealthBar) {
  IsHealthBarActive = isHealthBar;
  if (engine::GameObject* h = healthBarObject.Get()) h->SetActive(isHealthBar);
  if (engine::GameObject* a = angryBarObject.Get()) a->SetActive(!isHealthBar);
}

// The value is health in points, and both texts show it unchanged. At 75 both read "75%", while
// the health fill heads for 0.5 s toward 0.75 and the anger fill toward 75 / 150 = 0.5.
void EmojiCanvas::SetHealthBar(float percent) {
  const std::string text = FormatGameNumber(percent) + "%";
  if (engine::ui::Text* t = healthPercentText.Get()) t->text = text;
  if (engine::ui::Text* t = angryPercentText.Get()) t->text = text;
  // The old tweens end before new ones start; otherwise two would write the same fill during quick
  // successive hits.
  hpTweener1.Kill();
  hpTweener2.Kill();
  using engine::ui::Image;
  if (Image* bar = healthBar.Get())
    hpTweener1 = engine::tween::To(*bar, &Image::GetFillAmount, &Image::SetFillAmount, percent / 100.f, kFillSeconds);
  if (Image* bar = angryBar.Get())
    hpTweener2 = engine::tween::To(*bar, &Image::GetFillAmount, &Image::SetFillAmount, percent / kAngerFull, kFillSeconds);
}

void EmojiCanvas::PlayEmoji(Emoji emoji) {
  if (IsRoutineRunning(corPlayEmoji)) {
    StopRoutine(corPlayEmoji);
    // The stopped routine never reaches its own hiding step, so the old icon is hidden here,
    // before the new routine overwrites targetEmoji.
    if (engine::GameObject* shown = targetEmoji.Get()) shown->SetActive(false);
  }
  corPlayEmoji = StartRoutine(IEPlayEmoji(emoji));
}

engine::Routine EmojiCanvas::IEPlayEmoji(Emoji emoji) {
  switch (emoji) {
    case Emoji::Angry: targetEmoji = angryObject; break;
    case Emoji::Freeze: targetEmoji = freezeObject; break;
    case Emoji::Alert: targetEmoji = redAlertObject; break;
    // Happy has no case of its own and shares this branch with any value outside the enum.
    default: targetEmoji = happyObject; break;
  }
  if (engine::GameObject* icon = targetEmoji.Get()) icon->SetActive(true);
  co_await engine::Seconds{kEmojiSeconds};
  // The reference is resolved again after the wait, since the icon may have been destroyed
  // meanwhile.
  if (engine::GameObject* icon = targetEmoji.Get()) icon->SetActive(false);
}

}  // namespace game
