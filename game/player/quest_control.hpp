#pragma once
// The player's quest control: the one door through which the game reports progress to the quest
// engine. It carries the quest messages; it keeps no quest counter.
#include <string_view>

#include "engine/core/component.hpp"

namespace game {

class QuestControl : public engine::Component {
  LW_COMPONENT(QuestControl, engine::Component)

 public:
  // Splits `message` (see ParseQuestMessage) and hands it to the quest engine's message system,
  // with this quest control as the sender. An empty message is dropped.
  void SendToMessageSystem(std::string_view message);
};

}  // namespace game
