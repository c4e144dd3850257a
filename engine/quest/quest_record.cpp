/*
 * Turns the changing state of a quest into bytes and back. Writers build a record in a local
 * buffer and append it to the caller's only when it is complete, while the node reader parses into
 * locals before it changes the node. A quest is a three-byte header and then its nodes' records in
 * the order of nodes(). The records carry no node ids, so they are matched to nodes purely by
 * position, and reordering a quest's nodes would give saved states to the wrong ones.
 */
#include "engine/quest/quest_record.hpp"

#include <algorithm>

#include "engine/quest/quest.hpp"

namespace engine::quest {

namespace {

bool WriteSet(const ConditionSet& set, std::vector<uint8_t>& out, std::string& error) {
  if (set.conditions.size() > 255) {
    error = "a condition set holds " + std::to_string(set.conditions.size()) + " conditions; at most 255 fit a record";
    return false;
  }
  // The count has one byte, so it is clamped rather than refused: 300 is stored as 255 and a
  // negative count as 0.
  out.push_back(static_cast<uint8_t>(std::clamp(set.trueCount, 0, 255)));
  out.push_back(static_cast<uint8_t>(set.conditions.size()));
  for (const auto& c : set.conditions) out.push_back(c->alreadyTrue ? 1 : 0);
  return true;
}

struct SetRecord {
  int trueCount = 0;
  std::vector<uint8_t> flags;
};

// Only checks that n bytes remain; the caller moves pos afterwards. pos must not be past the end,
// because the unsigned subtraction would wrap to a huge number and the check would pass.
bool Take(std::span<const uint8_t> bytes, size_t& pos, size_t n, std::string& error) {
  if (bytes.size() - pos < n) {
    error = "the record ends early at byte " + std::to_string(bytes.size());
    return false;
  }
  return true;
}

// The bytes 1, 2, 1, 0 give a true count of 1 and the flags {1, 0}, and move pos on by 4.
bool ReadSet(std::span<const uint8_t> bytes, size_t& pos, SetRecord& out, std::string& error) {
  if (!Take(bytes, pos, 2, error)) return false;
  out.trueCount = bytes[pos];
  const size_t count = bytes[pos + 1];
  pos += 2;
  if (!Take(bytes, pos, count, error)) return false;
  out.flags.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                   bytes.begin() + static_cast<std::ptrdiff_t>(pos + count));
  pos += count;
  return true;
}

// Conditions beyond the recorded flags keep the value they have. The true count comes from the
// record, not from counting flags: 3 recorded for a node with 2 conditions becomes 2.
void ApplySet(const SetRecord& r, ConditionSet& set) {
  const size_t n = std::min(r.flags.size(), set.conditions.size());
  for (size_t i = 0; i < n; ++i) set.conditions[i]->alreadyTrue = r.flags[i] != 0;
  set.trueCount = std::min(r.trueCount, static_cast<int>(set.conditions.size()));
}

}  // namespace

bool WriteNodeRecord(const QuestNode& node, std::vector<uint8_t>& out, std::string& error) {
  std::vector<uint8_t> rec;
  rec.push_back(static_cast<uint8_t>(node.state()));
  if (!WriteSet(node.conds, rec, error) || !WriteSet(node.uncompleteCondition, rec, error)) return false;
  if (node.tags.size() > 255) {
    error = "node " + node.id + " has more than 255 tags";
    return false;
  }
  rec.push_back(static_cast<uint8_t>(node.tags.size()));
  for (const std::string& t : node.tags) {
    if (t.size() > 255) {
      error = "a tag of node " + node.id + " is longer than 255 bytes";
      return false;
    }
    // The length goes first because a tag has no terminator: "ab" becomes 2, 'a', 'b'.
    rec.push_back(static_cast<uint8_t>(t.size()));
    rec.insert(rec.end(), t.begin(), t.end());
  }
  out.insert(out.end(), rec.begin(), rec.end());
  return true;
}

bool ReadNodeRecord(QuestNode& node, std::span<const uint8_t> bytes, size_t& pos, std::string& error) {
  // Parsing moves this copy of the position, so a failed read leaves the caller's pos at the start
  // of the record.
  size_t at = pos;
  if (!Take(bytes, at, 1, error)) return false;
  const uint8_t state = bytes[at++];
  if (state > 2) {
    error = "node " + node.id + " has the state " + std::to_string(state) + "; expected 0, 1 or 2";
    return false;
  }
  SetRecord own, uncomplete;
  if (!ReadSet(bytes, at, own, error) || !ReadSet(bytes, at, uncomplete, error)) return false;
  if (!Take(bytes, at, 1, error)) return false;
  // The count byte creates that many empty strings, which the loop then fills in order.
  std::vector<std::string> tags(bytes[at++]);
  for (std::string& t : tags) {
    if (!Take(bytes, at, 1, error)) return false;
    const size_t len = bytes[at++];
    if (!Take(bytes, at, len, error)) return false;
    t.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
  }
  // Everything has been parsed by now, so no failure can leave the node half changed.
  ApplySet(own, node.conds);
  ApplySet(uncomplete, node.uncompleteCondition);
  node.tags = std::move(tags);
  node.SetState(static_cast<NodeState>(state), false);
  pos = at;
  return true;
}

bool WriteQuestState(const Quest& quest, std::vector<uint8_t>& out, std::string& error) {
  if (quest.nodes().size() > 0xFFFF) {
    error = "quest " + quest.id + " has more nodes than a record holds";
    return false;
  }
  // The node count is stored high byte first: 300 nodes give 1 and 44, read back as 1 * 256 + 44.
  std::vector<uint8_t> rec{kQuestStateVersion, static_cast<uint8_t>(quest.nodes().size() >> 8),
                           static_cast<uint8_t>(quest.nodes().size() & 0xFF)};
  for (const auto& n : quest.nodes())
    if (!WriteNodeRecord(*n, rec, error)) return false;
  out.insert(out.end(), rec.begin(), rec.end());
  return true;
}

bool ReadQuestState(Quest& quest, std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 3) {
    error = "the quest state is too short";
    return false;
  }
  if (bytes[0] != kQuestStateVersion) {
    error = "the quest state has version " + std::to_string(bytes[0]) + "; expected 3";
    return false;
  }
  const size_t count = (size_t{bytes[1]} << 8) | bytes[2];
  if (count != quest.nodes().size()) {
    error = "the quest state holds " + std::to_string(count) + " nodes; quest " + quest.id + " has " +
            std::to_string(quest.nodes().size());
    return false;
  }
  // Checked whole on a copy first, so a bad record leaves the quest as it was.
  Quest probe(quest);
  size_t pos = 3;
  for (auto& n : probe.nodes())
    if (!ReadNodeRecord(*n, bytes, pos, error)) return false;
  // The second pass starts again just after the header, over bytes that were accepted on the copy.
  pos = 3;
  for (auto& n : quest.nodes()) ReadNodeRecord(*n, bytes, pos, error);
  return true;
}

}  // namespace engine::quest
