/*
 * Forwards quest progress from the player's component to the engine's message system and counters,
 * both looked up through the world of the owning game object for each send or write.
 */
#include "game/player/quest_control.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/quest/counters.hpp"
#include "engine/quest/message_system.hpp"
#include "game/core/interaction/interaction_rules.hpp"

namespace game {

LW_REGISTER_COMPONENT(QuestControl);

void QuestControl::SendToMessageSystem(std::string_view message) {
  const std::optional<QuestMessage> parsed = ParseQuestMessage(message);
  if (!parsed) return;
  engine::Log().info("quest: {}", message);
  // Stays empty when the parsed value is neither an int nor a string; the message is still sent
  // then, just without values.
  std::vector<engine::quest::MessageValue> values;
  if (const int* number = std::get_if<int>(&parsed->value))
    values.emplace_back(*number);
  else if (const std::string* text = std::get_if<std::string>(&parsed->value))
    values.emplace_back(*text);
  engine::quest::Messages(gameObject().world()).SendMessage(this, parsed->message, parsed->parameter, values);
}

void QuestControl::SetQuestCounter(int value) {
  if (counterName.empty()) return;
  engine::Log().info("quest: counter {}.{} = {}", questID, counterName, value);
  engine::quest::Counters(gameObject().world()).Set(questID, counterName, value);
}

}  // namespace game
