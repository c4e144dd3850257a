/*
 * Runs quests as graphs of nodes driven by conditions. Quest::Start activates the first node, and
 * QuestNode::SetState then does the rest: it starts or stops the node's condition sets, announces
 * the change, and activates children or ends the quest by calling itself again. Conditions
 * subscribe to messages or counters and report to their ConditionSet, which counts them and calls
 * back into SetState once enough are true. Subscriptions capture raw pointers to conditions, so a
 * node must stop listening before it is destroyed.
 */
#include "engine/quest/quest.hpp"

#include <algorithm>
#include <set>

#include "engine/core/log.hpp"

namespace engine::quest {

namespace {
// Counted per quest in depth_. With 64 changes already nested, the next is logged and refused, for
// example when a node's two condition sets are both met at once and it keeps swapping between
// active and true.
constexpr int kMaxDepth = 64;

// The variants must hold the same type as well as the same content, so the number 3 does not equal
// the string "3". A message without values matches no wanted value.
bool SameValue(const MessageValue& want, const MessageValue* got) { return got && *got == want; }
}  // namespace

// ---- conditions ----

std::unique_ptr<Condition> MessageCondition::Clone() const {
  // Neither the listener id nor the set pointer is copied: the subscription belongs to the source,
  // and the clone gets its own in Start.
  auto c = std::make_unique<MessageCondition>();
  c->message = message;
  c->parameter = parameter;
  c->value = value;
  c->alreadyTrue = alreadyTrue;
  return c;
}

void MessageCondition::Start(ConditionSet& set) {
  set_ = &set;
  if (alreadyTrue || listener_) return;
  MessageSystem* messages = set.node()->quest().env().messages;
  if (!messages) return;
  listener_ = messages->AddListener(message, parameter, [this](const MessageArgs& a) {
    if (alreadyTrue || (value && !SameValue(*value, a.firstValue()))) return;
    // The order matters. ConditionTrue can run a whole chain of state changes that resets or
    // restarts this condition, so the flag and the subscription must be settled before it.
    alreadyTrue = true;
    Stop();
    set_->ConditionTrue();
  });
}

void MessageCondition::Stop() {
  if (!listener_) return;
  if (set_ && set_->node()->quest().env().messages) set_->node()->quest().env().messages->RemoveListener(listener_);
  listener_ = 0;
}

std::unique_ptr<Condition> CounterCondition::Clone() const {
  auto c = std::make_unique<CounterCondition>();
  c->questId = questId;
  c->counter = counter;
  c->op = op;
  c->value = value;
  c->alreadyTrue = alreadyTrue;
  return c;
}

bool CounterCondition::Holds(int v) const {
  switch (op) {
    case Op::AtLeast: return v >= value;
    case Op::Equal: return v == value;
    case Op::AtMost: return v <= value;
  }
  // Reached only if op holds a number outside the enumerators.
  return false;
}

void CounterCondition::Start(ConditionSet& set) {
  set_ = &set;
  if (alreadyTrue || listener_) return;
  QuestCounters* counters = set.node()->quest().env().counters;
  if (!counters) return;
  // The current value is tested before subscribing, so a counter that got there earlier counts
  // without having to change again.
  if (Holds(counters->Get(questId, counter))) {
    alreadyTrue = true;
    set.ConditionTrue();
    return;
  }
  listener_ = counters->AddListener(questId, counter, [this](int v) {
    // This is one-way: with AtLeast 5, a counter that reaches 5 and later drops to 4 leaves the
    // condition true.
    if (alreadyTrue || !Holds(v)) return;
    alreadyTrue = true;
    Stop();
    set_->ConditionTrue();
  });
}

void CounterCondition::Stop() {
  if (!listener_) return;
  if (set_ && set_->node()->quest().env().counters) set_->node()->quest().env().counters->RemoveListener(listener_);
  listener_ = 0;
}

std::unique_ptr<Condition> NodeStateCondition::Clone() const {
  auto c = std::make_unique<NodeStateCondition>();
  c->questId = questId;
  c->nodeId = nodeId;
  c->state = state;
  c->inverted = inverted;
  c->alreadyTrue = alreadyTrue;
  return c;
}

void NodeStateCondition::Start(ConditionSet& set) {
  set_ = &set;
  // Unlike the other conditions, this one does not return when alreadyTrue is set, because it must
  // keep listening for the watched node leaving the state.
  if (listener_) return;
  const Quest& own = set.node()->quest();
  const std::string watched = questId.empty() ? own.id : questId;
  // The condition's own quest is used directly, so watching a sibling node works without a
  // journal.
  const Quest* quest = watched == own.id ? &own : (own.env().journal ? own.env().journal->Find(watched) : nullptr);
  const QuestNode* node = quest ? quest->node(nodeId) : nullptr;
  // The state as it stands is counted now, since later messages tell only of changes. An inverted
  // watch for True is therefore true at once on an inactive node, while a node that can't be found
  // counts as neither.
  if (node && Matches(node->state())) SetTrue();
  MessageSystem* messages = own.env().messages;
  if (!messages) return;
  listener_ = messages->AddListener(kNodeStateMessage, watched, [this](const MessageArgs& a) {
    // These positions must match the values SetState sends: the node id first, then the state as a
    // number. Anything else under this message is ignored.
    const auto* id = a.values.empty() ? nullptr : std::get_if<std::string>(&a.values[0]);
    const auto* st = a.values.size() < 2 ? nullptr : std::get_if<int>(&a.values[1]);
    if (!id || !st || *id != nodeId) return;
    if (Matches(static_cast<NodeState>(*st)))
      SetTrue();
    else
      SetFalse();
  });
}

void NodeStateCondition::Stop() {
  if (!listener_) return;
  if (set_ && set_->node()->quest().env().messages) set_->node()->quest().env().messages->RemoveListener(listener_);
  listener_ = 0;
}

void NodeStateCondition::Reset() {
  Stop();
  // If isTrue stayed set, SetTrue would return early after a restart and the set, whose count is
  // back at 0, would miss this condition.
  isTrue = false;
  alreadyTrue = false;
}

void NodeStateCondition::SetTrue() {
  // Several states in a row may match. An inverted watch for True matches both Inactive and
  // Active, and that must add one to the count, not two.
  if (isTrue) return;
  isTrue = true;
  alreadyTrue = true;
  if (set_) set_->ConditionTrue();
}

void NodeStateCondition::SetFalse() {
  if (!isTrue) return;
  isTrue = false;
  alreadyTrue = false;
  if (set_) set_->ConditionFalse();
}

// ---- condition sets ----

ConditionSet::ConditionSet(const ConditionSet& other) { *this = other; }

// Clones the conditions and takes over the count, but not the node, the actions or the checking
// flag. A copy is thus idle until StartChecking ties it to its own node.
ConditionSet& ConditionSet::operator=(const ConditionSet& other) {
  if (this == &other) return *this;
  mode = other.mode;
  minimum = other.minimum;
  trueCount = other.trueCount;
  conditions.clear();
  for (const auto& c : other.conditions) conditions.push_back(c->Clone());
  return *this;
}

// An empty set is met in every mode. For AtLeast the minimum is limited to the number of
// conditions, so a minimum of 5 over 3 conditions needs 3, and a minimum of 0 is met without any.
bool ConditionSet::IsMet() const {
  const int n = static_cast<int>(conditions.size());
  switch (mode) {
    case CountMode::All: return trueCount >= n;
    case CountMode::Any: return n == 0 || trueCount >= 1;
    case CountMode::AtLeast: return trueCount >= std::min(std::max(minimum, 0), n);
  }
  return false;
}

bool ConditionSet::StartChecking(QuestNode& node, Action onTrue, Action onFalse) {
  // The node must be set before the conditions start, because they reach the quest's environment
  // through it.
  node_ = &node;
  onTrue_ = std::move(onTrue);
  onFalse_ = std::move(onFalse);
  checking_ = true;
  // While this flag is up, conditions that are true at once only raise the count. Otherwise the
  // true action would change the node's state in the middle of this loop and of the SetState call
  // around it.
  starting_ = true;
  for (auto& c : conditions) c->Start(*this);
  starting_ = false;
  return checking_ && IsMet();
}

// Progress is kept: conditions already true and trueCount stay as they are, and only Reset clears
// them.
void ConditionSet::StopChecking() {
  checking_ = false;
  for (auto& c : conditions) c->Stop();
}

void ConditionSet::Reset() {
  StopChecking();
  for (auto& c : conditions) c->Reset();
  // Resetting a condition does not report to the set, so the count is cleared here.
  trueCount = 0;
}

void ConditionSet::ResetMessageConditions() {
  for (auto& c : conditions) {
    // Conditions that are not yet true never added to the count, so they must not lower it. With a
    // count of 3, of which two are message conditions, the count ends at 1.
    if (!c->IsMessageCondition() || !c->alreadyTrue) continue;
    c->Reset();
    trueCount = std::max(0, trueCount - 1);
  }
}

void ConditionSet::ConditionTrue() {
  trueCount = std::min(trueCount + 1, static_cast<int>(conditions.size()));
  if (checking_ && !starting_ && IsMet() && onTrue_) onTrue_();
}

void ConditionSet::ConditionFalse() {
  trueCount = std::max(0, trueCount - 1);
  // This fires on each drop, whether or not the set was met. The nodes here pass no false action,
  // so for them just the count falls.
  if (checking_ && !starting_ && onFalse_) onFalse_();
}

// ---- nodes ----

void QuestNode::SetConditionChecking(bool enable) {
  if (type != NodeType::Condition) return;
  if (!enable) {
    conds.StopChecking();
    return;
  }
  if (conds.checking()) return;
  // Met at once: the node goes true after the rest of its state change.
  conds.StartChecking(
      *this, [this] { SetState(NodeState::True); }, nullptr);
}

void QuestNode::SetUncompleteConditionChecking(bool enable) {
  if (enable) {
    // The test for an empty set is essential: IsMet holds for an empty set, so without it every
    // true node would fall straight back to active.
    if (m_isCheckingConditions1 || uncompleteCondition.empty()) return;
    m_isCheckingConditions1 = true;
    uncompleteCondition.StartChecking(
        *this, [this] { OnUncompleteConditionsTrue(); }, nullptr);
  } else {
    if (!m_isCheckingConditions1 || uncompleteCondition.empty()) return;
    m_isCheckingConditions1 = false;
    uncompleteCondition.StopChecking();
  }
}

void QuestNode::OnUncompleteConditionsTrue() {
  // Message conditions are re-armed so that the next fallback needs a new message. Counter
  // conditions stay true and count again at once when the node is next true.
  uncompleteCondition.ResetMessageConditions();
  SetState(NodeState::Active);
}

void QuestNode::StopListening() {
  conds.StopChecking();
  SetUncompleteConditionChecking(false);
}

// Applies the new state in a fixed order: reset, own checks, announcement, then what follows from
// the state. The last step calls SetState again for this node or its children, so a single call
// can carry the quest through many nodes.
void QuestNode::SetState(NodeState next, bool inform) {
  Quest& q = *quest_;
  if (inform && q.state_ != QuestState::Active) return;
  if (q.depth_ >= kMaxDepth) {
    Log().error("quest {}: node {} changes state in a loop; the change is refused", q.id, id);
    return;
  }
  ++q.depth_;
  // A node that falls back from true has to earn its conditions afresh. Setting an active node
  // active again keeps its progress.
  if (next == NodeState::Inactive || (next == NodeState::Active && state_ == NodeState::True)) conds.Reset();
  state_ = next;
  // Restoring sends no message, calls no listener and activates no child.
  if (!inform) {
    if (type == NodeType::Condition) {
      if (next == NodeState::Active) {
        conds.StartChecking(
            *this, [this] { SetState(NodeState::True); }, nullptr);
      } else {
        conds.StopChecking();
      }
    }
    --q.depth_;
    return;
  }
  // A set that is met at once is only noted here. Acting on it now would announce True before
  // Active.
  const bool ownMet = next == NodeState::Active && type == NodeType::Condition && !conds.checking() &&
                      conds.StartChecking(
                          *this, [this] { SetState(NodeState::True); }, nullptr);
  if (next != NodeState::Active) SetConditionChecking(false);
  // Only a check that begins in this call may count as met at once; one already running reports
  // through its action.
  const bool wasChecking1 = m_isCheckingConditions1;
  SetUncompleteConditionChecking(next == NodeState::True);
  const bool uncompleteMet =
      next == NodeState::True && !wasChecking1 && m_isCheckingConditions1 && uncompleteCondition.IsMet();
  if (q.env_.messages) q.env_.messages->SendMessage(nullptr, kNodeStateMessage, q.id, {id, static_cast<int>(next)});
  // The list is copied so that a listener may add or remove listeners while it is being called.
  for (const auto& l : std::vector<Quest::NodeListener>(q.nodeStateListeners)) l(*this);

  // A handler may have changed this node or ended the quest meanwhile. The nested call has then
  // done its own follow-up, and carrying on here would act on an outdated state.
  if (state_ == next && q.state_ == QuestState::Active) {
    if (next == NodeState::Active && type != NodeType::Condition) {
      SetState(NodeState::True);
    } else if (next == NodeState::Active && ownMet) {
      SetState(NodeState::True);
    } else if (next == NodeState::True) {
      if (type == NodeType::Success || type == NodeType::Failure) {
        q.End(type == NodeType::Success);
      } else if (uncompleteMet) {
        OnUncompleteConditionsTrue();
      } else {
        for (const std::string& c : children) {
          QuestNode* child = q.node(c);
          // The node's own state is tested for each child, because activating one child can send
          // this node back to active.
          if (!child || child->state_ != NodeState::Inactive || state_ != NodeState::True) continue;
          // With parents A and B, A going true while B is active does nothing. B going true later
          // passes through here again and activates the child. A parent id that names no node
          // keeps the child inactive.
          const bool ready = std::all_of(child->parents.begin(), child->parents.end(), [&](const std::string& p) {
            const QuestNode* parent = q.node(p);
            return parent && parent->state_ == NodeState::True;
          });
          if (ready) child->SetState(NodeState::Active);
        }
      }
    }
  }
  --q.depth_;
}

// ---- quests ----

Quest::Quest(const Quest& other) : id(other.id), titleKey(other.titleKey), m_reward(other.m_reward), m_xp(other.m_xp) {
  // The copy's quest state, environment and quester keep their defaults, so it must be started
  // itself. AddNode points each copied node at the new quest.
  for (const auto& n : other.nodes_) {
    auto copy = std::make_unique<QuestNode>();
    copy->id = n->id;
    copy->type = n->type;
    copy->parents = n->parents;
    copy->children = n->children;
    copy->target = n->target;
    copy->tags = n->tags;
    copy->conds = n->conds;
    copy->uncompleteCondition = n->uncompleteCondition;
    copy->state_ = n->state_;
    AddNode(std::move(copy));
  }
}

Quest::~Quest() {
  // The handlers hold pointers to conditions inside these nodes, so they must be unsubscribed
  // while the nodes and env_ still exist.
  for (auto& n : nodes_) n->StopListening();
}

QuestNode* Quest::node(const std::string& nodeId) const {
  for (const auto& n : nodes_)
    if (n->id == nodeId) return n.get();
  return nullptr;
}

QuestNode& Quest::AddNode(std::unique_ptr<QuestNode> node) {
  node->quest_ = this;
  nodes_.push_back(std::move(node));
  // The node itself stays put when the vector grows, so this reference remains valid.
  return *nodes_.back();
}

void Quest::Start(QuestEnv env, std::string quester) {
  env_ = env;
  quester_ = std::move(quester);
  // Set before the first SetState, which ignores informed changes unless the quest is active.
  state_ = QuestState::Active;
  if (nodes_.empty()) {
    Log().error("quest {} has no nodes; it is not started", id);
    state_ = QuestState::Inactive;
    return;
  }
  // This call may run on through several nodes and even end the quest, which is why the loop below
  // tests state_ each time.
  nodes_.front()->SetState(NodeState::Active);
  // Nodes authored active start checking too.
  for (size_t i = 1; i < nodes_.size() && state_ == QuestState::Active; ++i)
    if (nodes_[i]->state_ == NodeState::Active) nodes_[i]->SetState(NodeState::Active);
}

void Quest::End(bool success) {
  if (state_ != QuestState::Active) return;
  // Listening stops before the end is told, so nothing an end listener sends can move these nodes.
  for (auto& n : nodes_) n->StopListening();
  state_ = success ? QuestState::Successful : QuestState::Failed;
  for (const auto& l : std::vector<EndListener>(endListeners)) l(*this);
}

std::vector<QuestNode*> Quest::PathToSuccess() const {
  std::set<std::string> leads;
  // Walking backwards relies on children standing after their parents: each child is decided
  // before its parent asks. For start to a to success and start to b to failure, leads gets
  // success, a and start, but not b.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const QuestNode& n = **it;
    if (n.type == NodeType::Failure) continue;
    bool toSuccess = n.type == NodeType::Success;
    for (const std::string& c : n.children) toSuccess = toSuccess || leads.count(c);
    if (toSuccess) leads.insert(n.id);
  }
  std::vector<QuestNode*> path;
  for (const auto& n : nodes_)
    if (leads.count(n->id)) path.push_back(n.get());
  return path;
}

// ---- journals ----

Quest& QuestJournal::Add(const Quest& asset) {
  auto& slot = quests_[asset.id];
  // The old quest is ended as failed while it still exists, so its end listeners hear of it. A
  // quest that has already ended is not told twice.
  if (slot) slot->End(false);
  slot = std::make_unique<Quest>(asset);
  return *slot;
}

Quest* QuestJournal::Find(const std::string& questId) const {
  auto it = quests_.find(questId);
  return it == quests_.end() ? nullptr : it->second.get();
}

void QuestJournal::Remove(const std::string& questId) {
  auto it = quests_.find(questId);
  if (it == quests_.end()) return;
  // Ended before the erase, so end listeners can still find the quest in the journal.
  it->second->End(false);
  quests_.erase(it);
}

}  // namespace engine::quest
