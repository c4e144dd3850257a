#pragma once
// The player's quest control: the one door through which the game reports progress to the quest
// engine. It carries the quest messages and sets the one quest counter it is configured for
// (a quest id and a counter name set on the player's scene object). Every message and counter
// write is journaled as a "quest: " log line.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace game {

class QuestControl : public engine::Component {
  LW_COMPONENT(QuestControl, engine::Component)

 public:
  std::string questID;      // the quest whose counter SetQuestCounter sets
  std::string counterName;  // that counter's name; empty: SetQuestCounter sets nothing

  static void Describe(engine::Fields<QuestControl>& f) {
    f("questID", &QuestControl::questID)("counterName", &QuestControl::counterName);
  }

  // Splits `message` (see ParseQuestMessage) and hands it to the quest engine's message system,
  // with this quest control as the sender. An empty message is dropped.
  void SendToMessageSystem(std::string_view message);
  // Sets the configured counter of the quest engine to `value`.
  void SetQuestCounter(int value);
};

}  // namespace game
