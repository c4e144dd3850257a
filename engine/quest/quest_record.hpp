#pragma once
// The saved state of a quest as bytes (version 3). One node's record: its state (0 inactive,
// 1 active, 2 true), its own condition set, its uncomplete set, its tags. A set's record: the true
// count, the condition count and one already-true flag per condition. Reading applies the flags of
// as many conditions as both the record and the node have, caps the true count at the node's
// conditions, and restores the state without telling anyone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::quest {

class Quest;
class QuestNode;

inline constexpr uint8_t kQuestStateVersion = 3;

// False (and nothing written) when a set holds more than 255 conditions or the node more than
// 255 tags, or a tag is longer than 255 bytes.
bool WriteNodeRecord(const QuestNode& node, std::vector<uint8_t>& out, std::string& error);
// Reads one record at `pos`, moving it past the record; false with the reason on a short stream
// or a state above 2, with the node unchanged.
bool ReadNodeRecord(QuestNode& node, std::span<const uint8_t> bytes, size_t& pos, std::string& error);

// The whole quest: the version, the node count (two bytes), every node's record.
bool WriteQuestState(const Quest& quest, std::vector<uint8_t>& out, std::string& error);
// Refuses another version or a node count other than the quest's, with the quest unchanged.
bool ReadQuestState(Quest& quest, std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine::quest
