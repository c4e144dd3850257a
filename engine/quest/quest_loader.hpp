#pragma once
// Quest assets (assets/quests/<id>.json): the quest's id, title key, reward and experience, and its
// nodes in graph order, each with its type, initial state, ordered parents and children, target,
// own conditions ("conds") and uncomplete conditions ("UncompleteConds"). A bad file is refused
// with the file, the JSON pointer of the value at fault and what was expected there.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/load_status.hpp"

namespace engine::quest {

class Quest;

// Reads a quest from parsed JSON; `file` names it in the status.
std::unique_ptr<Quest> LoadQuest(const nlohmann::json& json, const std::string& file, data::LoadStatus& status);
// Reads "quests/<id>.json" from the assets.
std::unique_ptr<Quest> LoadQuestAsset(const std::string& questId, data::LoadStatus& status);
// Writes a quest in the asset form (the current node states as the initial ones).
nlohmann::json DescribeQuest(const Quest& quest);

}  // namespace engine::quest
