#pragma once
// The small world-space canvas above a character's head: one emoji icon for 2 s at a time, and a
// bar area with a health bar or an anger bar, each with its percent text.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

enum class Emoji { Angry = 0, Happy = 1, Freeze = 2, Alert = 3 };

class EmojiCanvas : public engine::Component {
  LW_COMPONENT(EmojiCanvas, engine::Component)

 public:
  engine::Ref<engine::GameObject> angryObject;
  engine::Ref<engine::GameObject> happyObject;
  engine::Ref<engine::GameObject> freezeObject;
  engine::Ref<engine::GameObject> redAlertObject;
  engine::Ref<engine::GameObject> barCanvasObject;  // the whole bar area
  engine::Ref<engine::GameObject> healthBarObject;
  engine::Ref<engine::ui::Image> healthBar;         // filled: health / 100
  engine::Ref<engine::ui::Text> healthPercentText;
  engine::Ref<engine::GameObject> angryBarObject;
  engine::Ref<engine::ui::Image> angryBar;          // filled: health / 150
  engine::Ref<engine::ui::Text> angryPercentText;
  engine::tween::Tween hpTweener1;                   // running health fill tween
  engine::tween::Tween hpTweener2;                   // running anger fill tween
  bool IsHealthBarActive = false;                    // the health bar (true) or the anger bar is shown
  engine::Ref<engine::GameObject> targetEmoji;       // the icon shown now
  engine::RoutineHandle corPlayEmoji;                // the running icon routine

  static void Describe(engine::Fields<EmojiCanvas>& f);

  void SetActiveBarCanvasObject(bool active);
  void SetBarState(bool isHealthBar);
  // Both texts read "{0}%" with the value as the game's number format writes it; both fills move
  // to the new value over 0.5 s from where they are.
  void SetHealthBar(float percent);
  void PlayEmoji(Emoji emoji);

 private:
  engine::Routine IEPlayEmoji(Emoji emoji);
};

// A number as the game's texts write it: the shortest form that reads back as the same float,
// with no exponent for the values a bar shows ("97.5", "150", "33.33333").
std::string FormatGameNumber(float value);

}  // namespace game
