#pragma once
// The quest engine: a quest is a graph of nodes (start, condition, passthrough, success, failure)
// in topological order, each inactive, active or true. A condition node goes true when its own
// condition set is met while it is active; the other kinds go true as soon as they are active. A
// true node makes active each inactive child whose parents are all true; a true success or failure node ends the quest.
// A true node whose uncomplete set is met falls back to active. Conditions listen to the world's message system and
// counters; a node-state condition watches a node of a quest in the same journal. A journal holds one quester's copies
// of the quest assets.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/quest/counters.hpp"
#include "engine/quest/message_system.hpp"

namespace engine::quest {

enum class NodeType : uint8_t { Start, Condition, Passthrough, Success, Failure };
enum class NodeState : uint8_t { Inactive = 0, Active = 1, True = 2 };
enum class CountMode : uint8_t { All, Any, AtLeast };
enum class QuestState : uint8_t { Inactive, Active, Successful, Failed };

class ConditionSet;
class Quest;
class QuestJournal;
class QuestNode;

// The message every node state change is announced with: parameter the quest id, values the node
// id and the new state as a number.
inline constexpr const char* kNodeStateMessage = "QuestNodeState";

// What a quest's conditions listen to.
struct QuestEnv {
  MessageSystem* messages = nullptr;
  QuestCounters* counters = nullptr;
  QuestJournal* journal = nullptr;  // for node-state conditions on other quests
};

class Condition {
 public:
  virtual ~Condition() = default;
  virtual std::unique_ptr<Condition> Clone() const = 0;
  virtual bool IsMessageCondition() const { return false; }

  // Starts listening for the set (a condition already true stays quiet, apart from the two-way
  // node-state condition).
  virtual void Start(ConditionSet& set) = 0;
  virtual void Stop() = 0;
  // Stops listening and is untrue again.
  virtual void Reset() {
    Stop();
    alreadyTrue = false;
  }

  bool alreadyTrue = false;  // the condition has counted in its set

 protected:
  ConditionSet* set_ = nullptr;
};

// True once (message, parameter) is sent, with the value when one is given.
class MessageCondition final : public Condition {
 public:
  std::string message;
  std::string parameter;
  std::optional<MessageValue> value;  // compared with the message's first value

  std::unique_ptr<Condition> Clone() const override;
  bool IsMessageCondition() const override { return true; }
  void Start(ConditionSet& set) override;
  void Stop() override;

 private:
  MessageSystem::ListenerId listener_ = 0;
};

// True once a counter reaches a value.
class CounterCondition final : public Condition {
 public:
  enum class Op : uint8_t { AtLeast, Equal, AtMost };
  std::string questId;  // the counter's quest ("Player")
  std::string counter;
  Op op = Op::AtLeast;
  int value = 1;

  std::unique_ptr<Condition> Clone() const override;
  void Start(ConditionSet& set) override;
  void Stop() override;
  bool Holds(int v) const;

 private:
  QuestCounters::ListenerId listener_ = 0;
};

// True while a node of a quest is in a state (or, inverted, is not); it turns false again.
class NodeStateCondition final : public Condition {
 public:
  std::string questId;  // empty: the condition's own quest
  std::string nodeId;
  NodeState state = NodeState::True;
  bool inverted = false;
  bool isTrue = false;  // the truth last reported to the set

  std::unique_ptr<Condition> Clone() const override;
  void Start(ConditionSet& set) override;
  void Stop() override;
  void Reset() override;
  void SetTrue();
  void SetFalse();

 private:
  bool Matches(NodeState s) const { return (s == state) != inverted; }
  MessageSystem::ListenerId listener_ = 0;
};

class ConditionSet {
 public:
  using Action = std::function<void()>;

  CountMode mode = CountMode::All;
  int minimum = 1;  // for AtLeast
  std::vector<std::unique_ptr<Condition>> conditions;
  int trueCount = 0;

  ConditionSet() = default;
  ConditionSet(const ConditionSet& other);
  ConditionSet& operator=(const ConditionSet& other);

  bool empty() const { return conditions.empty(); }
  bool checking() const { return checking_; }
  bool IsMet() const;

  // Starts every condition; true when the set is met at once (its true action is then left to
  // the caller, which runs it after its own steps).
  bool StartChecking(QuestNode& node, Action onTrue, Action onFalse);
  void StopChecking();
  // Stops checking, every condition untrue, the true count 0.
  void Reset();
  // Re-arms the message conditions already true; the others keep their state.
  void ResetMessageConditions();

  // From the conditions.
  void ConditionTrue();
  void ConditionFalse();

  QuestNode* node() const { return node_; }

 private:
  QuestNode* node_ = nullptr;
  bool checking_ = false;
  bool starting_ = false;
  Action onTrue_, onFalse_;
};

class QuestNode {
 public:
  std::string id;
  NodeType type = NodeType::Condition;
  std::vector<std::string> parents;   // in order
  std::vector<std::string> children;  // in order
  std::string target;                 // the scene object the marker points at while active
  std::vector<std::string> tags;
  ConditionSet conds;
  ConditionSet uncompleteCondition;
  bool m_isCheckingConditions1 = false;  // the uncomplete set is being checked

  NodeState state() const { return state_; }
  Quest& quest() const { return *quest_; }

  // The state change; `inform` false is the restoring of saved state.
  void SetState(NodeState next, bool inform = true);
  void SetUncompleteConditionChecking(bool enable);
  void OnUncompleteConditionsTrue();
  void StopListening();
  // The authored state, before the quest starts; nothing listens or is told.
  void SetInitialState(NodeState s) { state_ = s; }

 private:
  friend class Quest;
  void SetConditionChecking(bool enable);
  NodeState state_ = NodeState::Inactive;
  Quest* quest_ = nullptr;
};

class Quest {
 public:
  using NodeListener = std::function<void(QuestNode&)>;
  using EndListener = std::function<void(Quest&)>;

  std::string id;
  std::string titleKey;
  int m_reward = 0;  // money paid on success
  int m_xp = 0;      // experience paid on success

  Quest() = default;
  Quest(const Quest& other);  // a deep copy: nodes, both condition sets, no listeners
  Quest& operator=(const Quest&) = delete;
  ~Quest();  // stops every node's listening

  int reward() const { return m_reward; }
  void set_reward(int v) { m_reward = v; }
  int xp() const { return m_xp; }
  void set_xp(int v) { m_xp = v; }

  std::vector<std::unique_ptr<QuestNode>>& nodes() { return nodes_; }
  const std::vector<std::unique_ptr<QuestNode>>& nodes() const { return nodes_; }
  QuestNode* node(const std::string& nodeId) const;
  QuestNode& AddNode(std::unique_ptr<QuestNode> node);

  QuestState state() const { return state_; }
  const QuestEnv& env() const { return env_; }
  const std::string& quester() const { return quester_; }

  // Activates the start node (the first node).
  void Start(QuestEnv env, std::string quester);
  // Stops every node's listening and ends the quest.
  void End(bool success);
  // The nodes, in graph order, that lead to a success node without passing a failure node.
  std::vector<QuestNode*> PathToSuccess() const;

  std::vector<NodeListener> nodeStateListeners;
  std::vector<EndListener> endListeners;

 private:
  friend class QuestNode;
  std::vector<std::unique_ptr<QuestNode>> nodes_;
  QuestState state_ = QuestState::Inactive;
  QuestEnv env_;
  std::string quester_;
  int depth_ = 0;  // nested state changes, bounded against authored loops
};

// One quester's quests ("Player"), each a deep copy of its asset.
class QuestJournal {
 public:
  explicit QuestJournal(std::string quester) : quester_(std::move(quester)) {}
  Quest& Add(const Quest& asset);  // replaces a quest of the same id
  Quest* Find(const std::string& questId) const;
  void Remove(const std::string& questId);
  const std::string& quester() const { return quester_; }

 private:
  std::string quester_;
  std::map<std::string, std::unique_ptr<Quest>> quests_;
};

}  // namespace engine::quest
