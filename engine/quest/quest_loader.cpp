/*
 * Turns quest JSON into a Quest and back. LoadQuestAsset reads the file and hands the JSON to
 * LoadQuest, which builds the nodes in order through a Reader and then checks the links that could
 * not be checked until all nodes were there. Failures come back as a null quest, with the path and
 * reason of the first fault in the status. DescribeQuest writes the same keys, and the name tables
 * serve both directions, so reader and writer must change together.
 */
#include "engine/quest/quest_loader.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/data/json_file.hpp"
#include "engine/quest/quest.hpp"

namespace engine::quest {

namespace {

using nlohmann::json;

// These names are the file format: a new enumerator needs an entry here to be read or written, and
// a renamed one makes existing files fail to load.
constexpr std::pair<std::string_view, NodeType> kTypes[] = {{"start", NodeType::Start},
                                                            {"condition", NodeType::Condition},
                                                            {"passthrough", NodeType::Passthrough},
                                                            {"success", NodeType::Success},
                                                            {"failure", NodeType::Failure}};
constexpr std::pair<std::string_view, NodeState> kStates[] = {
    {"inactive", NodeState::Inactive}, {"active", NodeState::Active}, {"true", NodeState::True}};
constexpr std::pair<std::string_view, CountMode> kModes[] = {
    {"all", CountMode::All}, {"any", CountMode::Any}, {"atLeast", CountMode::AtLeast}};
constexpr std::pair<std::string_view, CounterCondition::Op> kOps[] = {
    {">=", CounterCondition::Op::AtLeast}, {"==", CounterCondition::Op::Equal}, {"<=", CounterCondition::Op::AtMost}};

template <typename T, size_t N>
std::string_view NameOf(const std::pair<std::string_view, T> (&table)[N], T value) {
  for (const auto& [name, v] : table)
    if (v == value) return name;
  // A value with no entry gives an empty name, which Enum would refuse when reading it back.
  return {};
}

// Builds the list shown in error texts by quoting each name and putting a comma before all but the
// first, as in "all", "any", "atLeast".
template <typename T, size_t N>
std::string Choices(const std::pair<std::string_view, T> (&table)[N]) {
  std::string s;
  for (const auto& [name, v] : table) s += (s.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return s;
}

// A failure names the first value at fault; the reader stops there.
struct Reader {
  // Both members are references, so a Reader must not outlive the file name and status it was made
  // with.
  const std::string& file;
  data::LoadStatus& status;

  // Later failures don't overwrite the first. The constant false lets a reader write return
  // Fail(...), and functions that return a pointer follow it with a comma and nullptr.
  bool Fail(const std::string& path, const std::string& what) {
    if (status.ok) status = data::LoadStatus::Fail(file, path, what);
    return false;
  }
  // Null means the key is absent, and status.ok then tells the cases apart: still true for an
  // optional key, false for a required one. The pointer refers into obj, so it lasts only as long
  // as that JSON.
  const json* Field(const json& obj, const std::string& path, const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(path + "/" + key, "missing; expected a value");
      return nullptr;
    }
    return &*it;
  }
  bool String(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
    const json* v = Field(obj, path, key, required);
    // A missing optional key is a success that leaves out untouched, so the default set by the
    // caller stands.
    if (!v) return status.ok;
    if (!v->is_string()) return Fail(path + "/" + key, "expected a string");
    out = v->get<std::string>();
    return true;
  }
  bool Int(const json& obj, const std::string& path, const char* key, int& out, bool required) {
    const json* v = Field(obj, path, key, required);
    if (!v) return status.ok;
    // Numbers written with a fraction are refused even when whole, such as 3.0, and so is
    // 2147483648, one more than an int holds.
    if (!v->is_number_integer() || v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX)
      return Fail(path + "/" + key, "expected a whole number");
    out = v->get<int>();
    return true;
  }
  template <typename T, size_t N>
  bool Enum(const json& obj, const std::string& path, const char* key, const std::pair<std::string_view, T> (&table)[N],
            T& out, bool required) {
    const json* v = Field(obj, path, key, required);
    if (!v) return status.ok;
    // A value that isn't a string falls through to the same message as an unknown name. The match
    // is exact, including upper and lower case.
    if (v->is_string())
      for (const auto& [name, value] : table)
        if (name == v->get<std::string>()) {
          out = value;
          return true;
        }
    return Fail(path + "/" + key, "expected one of " + Choices(table));
  }
  // The key is optional, and a missing one leaves the list empty. Ids are checked only for being
  // strings here; LoadQuest checks what they name.
  bool Names(const json& obj, const std::string& path, const char* key, std::vector<std::string>& out) {
    const json* v = Field(obj, path, key, false);
    if (!v) return true;
    if (!v->is_array()) return Fail(path + "/" + key, "expected an array of node ids");
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_string()) return Fail(path + "/" + key + "/" + std::to_string(i), "expected a node id");
      out.push_back((*v)[i].get<std::string>());
    }
    return true;
  }

  // Reads kind first, since it decides which other keys are looked at. A null result means the
  // status already holds the reason, so callers just pass it on.
  std::unique_ptr<Condition> ReadCondition(const json& c, const std::string& path) {
    if (!c.is_object()) return Fail(path, "expected a condition object"), nullptr;
    std::string kind;
    if (!String(c, path, "kind", kind, true)) return nullptr;
    if (kind == "message") {
      auto m = std::make_unique<MessageCondition>();
      if (!String(c, path, "message", m->message, true) || !String(c, path, "parameter", m->parameter, false))
        return nullptr;
      if (m->message.empty()) return Fail(path + "/message", "expected a message name"), nullptr;
      // The JSON type is kept because the comparison at run time is by type too: 3 and "3" wait
      // for different messages. Without the key, the message counts whatever values it brings.
      if (const json* v = Field(c, path, "value", false)) {
        if (v->is_number_integer())
          m->value = v->get<int>();
        else if (v->is_string())
          m->value = v->get<std::string>();
        else
          return Fail(path + "/value", "expected a whole number or a string"), nullptr;
      }
      return m;
    }
    if (kind == "counter") {
      auto k = std::make_unique<CounterCondition>();
      // The op may be left out and is then ">=", but the value must be given.
      if (!String(c, path, "quest", k->questId, true) || !String(c, path, "counter", k->counter, true) ||
          !Enum(c, path, "op", kOps, k->op, false) || !Int(c, path, "value", k->value, true))
        return nullptr;
      return k;
    }
    if (kind == "nodeState") {
      auto n = std::make_unique<NodeStateCondition>();
      // The node id can't be checked yet, as it may name a node further down the file. LoadQuest
      // does so at the end.
      if (!String(c, path, "quest", n->questId, false) || !String(c, path, "node", n->nodeId, true) ||
          !Enum(c, path, "state", kStates, n->state, true))
        return nullptr;
      if (const json* v = Field(c, path, "inverted", false)) {
        if (!v->is_boolean()) return Fail(path + "/inverted", "expected true or false"), nullptr;
        n->inverted = v->get<bool>();
      }
      return n;
    }
    return Fail(path + "/kind", "expected \"message\", \"counter\" or \"nodeState\""), nullptr;
  }

  bool ReadSet(const json& node, const std::string& nodePath, const char* key, ConditionSet& set) {
    const json* s = Field(node, nodePath, key, false);
    // A missing set stays empty, which has opposite effects: an empty "conds" lets a condition
    // node go true at once, while an empty "UncompleteConds" means the node does not fall back.
    if (!s) return true;
    const std::string path = nodePath + "/" + key;
    if (!s->is_object()) return Fail(path, "expected a condition set object");
    if (!Enum(*s, path, "mode", kModes, set.mode, false) || !Int(*s, path, "minimum", set.minimum, false)) return false;
    // Zero is allowed: in "atLeast" mode it makes a set that is met from the start.
    if (set.minimum < 0) return Fail(path + "/minimum", "expected a count of 0 or more");
    const json* list = Field(*s, path, "conditions", false);
    if (!list) return true;
    if (!list->is_array()) return Fail(path + "/conditions", "expected an array of conditions");
    if (list->size() > 255) return Fail(path + "/conditions", "expected at most 255 conditions");
    for (size_t i = 0; i < list->size(); ++i) {
      auto c = ReadCondition((*list)[i], path + "/conditions/" + std::to_string(i));
      if (!c) return false;
      set.conditions.push_back(std::move(c));
    }
    return true;
  }
};

// Writes mode, minimum and conditions with their defaults spelled out. Which conditions are
// already true, and the count of them, is not written.
json DescribeSet(const ConditionSet& set) {
  json conds = json::array();
  for (const auto& c : set.conditions) {
    json j;
    if (const auto* m = dynamic_cast<const MessageCondition*>(c.get())) {
      j = {{"kind", "message"}, {"message", m->message}, {"parameter", m->parameter}};
      // The key is written only when a value is wanted, because the reader refuses null there. The
      // visit keeps a number a number and a string a string.
      if (m->value) std::visit([&](const auto& v) { j["value"] = v; }, *m->value);
    } else if (const auto* k = dynamic_cast<const CounterCondition*>(c.get())) {
      j = {{"kind", "counter"},
           {"quest", k->questId},
           {"counter", k->counter},
           {"op", NameOf(kOps, k->op)},
           {"value", k->value}};
    } else if (const auto* n = dynamic_cast<const NodeStateCondition*>(c.get())) {
      j = {{"kind", "nodeState"},
           {"quest", n->questId},
           {"node", n->nodeId},
           {"state", NameOf(kStates, n->state)},
           {"inverted", n->inverted}};
    }
    conds.push_back(std::move(j));
  }
  return {{"mode", NameOf(kModes, set.mode)}, {"minimum", set.minimum}, {"conditions", std::move(conds)}};
}

}  // namespace

// Builds the quest in two passes and returns null at the first fault. The file name is used only
// in the status; nothing is read from disk here.
std::unique_ptr<Quest> LoadQuest(const json& j, const std::string& file, data::LoadStatus& status) {
  status = {};
  Reader r{file, status};
  // The empty path stands for the root, and each level adds a slash and a key or index, so a fault
  // in the third node's id is reported at /nodes/2/id.
  if (!j.is_object()) return r.Fail("", "expected a quest object"), nullptr;
  auto quest = std::make_unique<Quest>();
  if (!r.String(j, "", "id", quest->id, true) || !r.String(j, "", "title", quest->titleKey, true) ||
      !r.Int(j, "", "reward", quest->m_reward, false) || !r.Int(j, "", "xp", quest->m_xp, false))
    return nullptr;
  if (quest->id.empty()) return r.Fail("/id", "expected a quest id"), nullptr;
  if (quest->m_reward < 0) return r.Fail("/reward", "expected an amount of 0 or more"), nullptr;
  if (quest->m_xp < 0) return r.Fail("/xp", "expected an amount of 0 or more"), nullptr;
  const json* nodes = r.Field(j, "", "nodes", true);
  if (!nodes) return nullptr;
  if (!nodes->is_array() || nodes->empty()) return r.Fail("/nodes", "expected an array of nodes"), nullptr;

  std::set<std::string> seen;
  for (size_t i = 0; i < nodes->size(); ++i) {
    const json& nj = (*nodes)[i];
    const std::string path = "/nodes/" + std::to_string(i);
    if (!nj.is_object()) return r.Fail(path, "expected a node object"), nullptr;
    auto node = std::make_unique<QuestNode>();
    // Held apart until the node has been added, then stored with SetInitialState, which sets the
    // state without telling anyone. Quest::Start later starts the checks of nodes that are active.
    NodeState initial = NodeState::Inactive;
    if (!r.String(nj, path, "id", node->id, true) || !r.Enum(nj, path, "type", kTypes, node->type, true) ||
        !r.Enum(nj, path, "state", kStates, initial, false) || !r.Names(nj, path, "parents", node->parents) ||
        !r.Names(nj, path, "children", node->children) || !r.String(nj, path, "target", node->target, false) ||
        !r.ReadSet(nj, path, "conds", node->conds) ||
        !r.ReadSet(nj, path, "UncompleteConds", node->uncompleteCondition))
      return nullptr;
    // The insert both records the id and reports a repeat. Ids must be unique because Quest::node
    // returns the first match, so a second node of that name could not be reached.
    if (node->id.empty() || !seen.insert(node->id).second)
      return r.Fail(path + "/id", "expected a node id not used before"), nullptr;
    // The two sides differ in exactly two cases: the first node isn't a start node, or a later one
    // is.
    if ((i == 0) != (node->type == NodeType::Start))
      return r.Fail(path + "/type", i == 0 ? "expected the start node first" : "expected one start node, the first"),
             nullptr;
    for (size_t p = 0; p < node->parents.size(); ++p)
      if (!quest->node(node->parents[p]))
        return r.Fail(path + "/parents/" + std::to_string(p), "expected the id of an earlier node"), nullptr;
    quest->AddNode(std::move(node)).SetInitialState(initial);
  }
  // Children may come later in the order; every id must name a node, and every link both ways.
  for (size_t i = 0; i < quest->nodes().size(); ++i) {
    const QuestNode& n = *quest->nodes()[i];
    const std::string path = "/nodes/" + std::to_string(i);
    for (size_t c = 0; c < n.children.size(); ++c) {
      const QuestNode* child = quest->node(n.children[c]);
      // When there is no child, this binds to an empty temporary that lives as long as the
      // reference, so the test below has a valid range in both cases.
      const auto& back = child ? child->parents : std::vector<std::string>{};
      // Any child that passes stands later in the list, since a parent had to be added before the
      // node naming it.
      if (!child || std::find(back.begin(), back.end(), n.id) == back.end())
        return r.Fail(path + "/children/" + std::to_string(c), "expected a later node that lists this one as a parent"),
               nullptr;
    }
    for (const ConditionSet* set : {&n.conds, &n.uncompleteCondition})
      for (size_t c = 0; c < set->conditions.size(); ++c) {
        const auto* ns = dynamic_cast<const NodeStateCondition*>(set->conditions[c].get());
        // Other quests aren't at hand here, so a condition naming one is accepted unchecked. An
        // empty quest id and this quest's own id mean the same.
        if (ns && (ns->questId.empty() || ns->questId == quest->id) && !quest->node(ns->nodeId))
          return r.Fail(path + (set == &n.conds ? "/conds" : "/UncompleteConds") + "/conditions/" + std::to_string(c) +
                            "/node",
                        "expected the id of a node of this quest"),
                 nullptr;
      }
  }
  return quest;
}

std::unique_ptr<Quest> LoadQuestAsset(const std::string& questId, data::LoadStatus& status) {
  const std::string file = "quests/" + questId + ".json";
  // The quest id becomes part of a path, so the result is checked before anything is read. A
  // non-empty answer is the reason for refusing and goes into the status.
  if (const std::string bad = data::CheckAssetRelativePath(file); !bad.empty()) {
    status = data::LoadStatus::Fail(file, "", bad);
    return nullptr;
  }
  json j;
  status = data::ReadJsonAsset(file, j);
  if (!status) return nullptr;
  // LoadQuest resets the status and fills it again, so the one the caller sees covers both reading
  // and parsing.
  auto quest = LoadQuest(j, file, status);
  // Quests are asked for by file name but kept in a journal under their own id, so the two must
  // agree or a later lookup by the requested name would miss. A quest that failed to load skips
  // this test and keeps its own error.
  if (quest && quest->id != questId) {
    status = data::LoadStatus::Fail(file, "/id", "expected \"" + questId + "\", the file's name");
    return nullptr;
  }
  return quest;
}

// Uses the keys LoadQuest reads, with every optional one written out.
json DescribeQuest(const Quest& quest) {
  json nodes = json::array();
  for (const auto& n : quest.nodes()) {
    nodes.push_back({{"id", n->id},
                     {"type", NameOf(kTypes, n->type)},
                     {"state", NameOf(kStates, n->state())},
                     {"parents", n->parents},
                     {"children", n->children},
                     {"target", n->target},
                     {"conds", DescribeSet(n->conds)},
                     {"UncompleteConds", DescribeSet(n->uncompleteCondition)}});
  }
  return {{"id", quest.id},
          {"title", quest.titleKey},
          {"reward", quest.m_reward},
          {"xp", quest.m_xp},
          {"nodes", std::move(nodes)}};
}

}  // namespace engine::quest
