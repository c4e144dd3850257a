#pragma once
// The rules every interactable shares that are plain data: the quest-message format and the
// unlock requirements an object can show.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/core/observer_key.hpp"

namespace game {

// One quest message as the quest engine's message system receives it. The text form is
// "name:parameter" or "name:parameter:value"; quest assets match name and parameter exactly.
struct QuestMessage {
  std::string message;    // text before the first ':'
  std::string parameter;  // text after it, up to a second ':' when there is one
  // Absent without a second ':'; an int when the text after it parses as one, else that text.
  std::variant<std::monostate, int, std::string> value;

  bool hasValue() const { return !std::holds_alternative<std::monostate>(value); }
  friend bool operator==(const QuestMessage&, const QuestMessage&) = default;
};

// Splits a quest-message text; an empty text is no message at all.
std::optional<QuestMessage> ParseQuestMessage(std::string_view text);

// The quest-message texts of interactions, one builder per form; a name is an object's scene name.
namespace QuestText {
std::string ThrowMissed(std::string_view thrown);                            // "Ném trượt:" + thrown
std::string ThrowHit(std::string_view thrown, std::string_view character);  // "Ném " + thrown + " trúng:" + character
std::string Pick(std::string_view item);                                     // "Nhặt:" + item, into the hands
std::string ForceDrop(std::string_view item);                                // "Force Drop:" + item, let go unchecked
std::string Drop(std::string_view item);                                     // "Vứt:" + item, dropped or thrown
std::string Use(std::string_view object);                                    // "Dùng:" + object
std::string Interact(std::string_view object, std::string_view held);        // "Tương tác:" + object + " " + held
std::string Prank(std::string_view spot);                                    // "Prank:" + spot, its prank ran
std::string WaterHit(std::string_view character);                            // "Phun nước:" + character
std::string LaserHit(std::string_view character);                            // "Súng điện:Trúng " + character
std::string ProjectileHit(std::string_view projectile, std::string_view character);  // projectile + ":Hit " + character
std::string Defeated(std::string_view character);                            // "Đánh thắng:" + character, knocked out
std::string Play(std::string_view training);                                 // "Play:" + training, a training played
inline constexpr const char* kPlacedOnMissionSpot = "Tăng:Tiến trình chính";  // an item placed on a mission spot
}  // namespace QuestText

// The quest value rule for "parses as an int": an optional '+' or '-', then one or more ASCII
// digits and nothing else (no spaces, no decimal point, no thousands separator), and the number
// must fit a 32-bit int. Anything else stays text, so "007" is 7 but " 7", "7.0" and
// "2147483648" are text.
std::optional<int> ParseQuestInt(std::string_view text);

// The five unlock requirements, in the order the requirement badge examines them.
enum class UnlockRequirement { Mission, Level, HPLevel, DameLevel, IntellectLevel };

struct UnlockRequirementRow {
  UnlockRequirement requirement;
  const char* textKey;  // string-table key; the translation holds "{0}" for the number
  const char* topic;    // event-bus topic that reports a change of the compared saved value (its
                        // listeners read the value afresh, so they take no payload)
};

// In badge order: mission, level, health, strength, intellect. (The hand button checks them in
// another order; that order lives with the hand button.)
inline constexpr UnlockRequirementRow kUnlockRequirementRows[] = {
    {UnlockRequirement::Mission, "Unlock at mission {0}", ObserverKey::QuestChange.name},
    {UnlockRequirement::Level, "Unlock at level {0}", ObserverKey::LevelChange.name},
    {UnlockRequirement::HPLevel, "Unlock When Reach HP Level {0}", ObserverKey::MaxHPChange.name},
    {UnlockRequirement::DameLevel, "Unlock When Reach DMG Level {0}", ObserverKey::DameChange.name},
    {UnlockRequirement::IntellectLevel, "Unlock When Reach Intellect Level {0}", ObserverKey::IQChange.name},
};

// The saved value a requirement is compared with ("Main.Quest.ID", "Level", "Max.HP", "Dame", "IQ").
int SavedRequirementValue(UnlockRequirement requirement);

}  // namespace game
