/*
 * Drives a mission from its nodes' state changes: SetQuest attaches one listener, and a node
 * turned by play or by a skip takes the same path through OnConditionNode or OnSuccessNode.
 * Success only starts a countdown; Tick finishes it and calls SetQuest, so a quest is not removed
 * from the journal inside its own listener.
 */
#include "game/ui/quest/quest_container.hpp"

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"
#include "engine/quest/quest_loader.hpp"

namespace game {

using engine::quest::NodeState;
using engine::quest::NodeType;
using engine::quest::Quest;
using engine::quest::QuestNode;

QuestContainer::QuestContainer(engine::quest::QuestEnv env, engine::quest::QuestJournal& journal, Hooks hooks)
    : env_(env), journal_(journal), hooks_(std::move(hooks)) {}

void QuestContainer::SetQuest(int questID) {
  ID = questID;
  completing_ = false;
  skipIndex_ = -1;
  // These are raw pointers into the old quest's nodes, so they go before the journal drops that
  // quest.
  listQuestNode.clear();
  if (quest) journal_.Remove(quest->id);
  quest = nullptr;
  if (hooks_.giving) hooks_.giving(questID);

  std::unique_ptr<Quest> asset;
  if (assets) {
    asset = assets(questID);
  } else {
    // No file for the number is the end of the chain; a file that cannot be read is a fault.
    const std::string file = "quests/" + std::to_string(questID) + ".json";
    // With an error code, exists returns false on a file system error instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(engine::platform::AssetPath(file), ec)) {
      engine::data::LoadStatus status;
      asset = engine::quest::LoadQuestAsset(std::to_string(questID), status);
      if (!status.ok) engine::Log().error("mission {} is not given: {}", questID, status.message);
    }
  }
  // A null asset, whatever its source, leaves no running quest while ID already holds the new
  // number.
  if (!asset) {
    if (hooks_.pointAt) hooks_.pointAt("");
    if (hooks_.skipButton) hooks_.skipButton(false);
    if (hooks_.allDone) hooks_.allDone(questID);
    return;
  }
  // The quest followed from here is the one Add returns; `asset` is released when this function
  // ends.
  quest = &journal_.Add(*asset);
  QuestNode* first = nullptr;
  for (const auto& n : quest->nodes()) {
    if (n->type != NodeType::Condition) continue;
    listQuestNode.push_back(n.get());
    if (!first) first = n.get();
  }
  // Watched before the quest starts: a step met while it is given is handled like any other.
  quest->nodeStateListeners.push_back([this](QuestNode& n) {
    if (n.type == NodeType::Condition) OnConditionNode(n);
    if (n.type == NodeType::Success) OnSuccessNode(n);
  });
  if (hooks_.skipButton) hooks_.skipButton(true);
  if (first && hooks_.pointAt) hooks_.pointAt(first->target);
  if (hooks_.given) hooks_.given(*quest, questID);
  quest->Start(env_, journal_.quester());
}

// A step that is not true under a true first parent undoes everything below it: if B falls back
// after A, then C, the child of B, goes inactive too.
void QuestContainer::OnConditionNode(QuestNode& node) {
  if (node.state() == NodeState::True) return;
  const QuestNode* parent = node.parents.empty() ? nullptr : node.quest().node(node.parents.front());
  if (parent && parent->state() == NodeState::True)
    for (const std::string& c : node.children)
      if (QuestNode* child = node.quest().node(c)) SetInactiveDeep(*child);
  if (node.state() == NodeState::Active && hooks_.pointAt) hooks_.pointAt(node.target);
}

// The descent goes on below a node that is already inactive, and it relies on child links that
// form no loop.
void QuestContainer::SetInactiveDeep(QuestNode& node) {
  if (node.state() != NodeState::Inactive) node.SetState(NodeState::Inactive);
  for (const std::string& c : node.children)
    if (QuestNode* child = node.quest().node(c)) SetInactiveDeep(*child);
}

void QuestContainer::OnSuccessNode(QuestNode& node) {
  // The flag stops a second success node from paying again during the wait.
  if (node.state() != NodeState::True || completing_) return;
  completing_ = true;
  skipIndex_ = -1;
  untilNext_ = kNextMissionDelay;
  // A press in the wait before the next mission would pay nothing.
  if (hooks_.skipButton) hooks_.skipButton(false);
  if (hooks_.pointAt) hooks_.pointAt("");
  if (hooks_.completed) hooks_.completed(*quest);
}

void QuestContainer::Skip() {
  if (!quest || completing_ || skipping()) return;
  if (hooks_.skipButton) hooks_.skipButton(false);
  skipPath_.clear();
  // Ids are kept rather than pointers, and Tick looks each one up again when its turn comes.
  for (QuestNode* n : quest->PathToSuccess()) skipPath_.push_back(n->id);
  skipIndex_ = 0;
}

void QuestContainer::Tick(float dt) {
  if (skipping() && quest) {
    if (skipIndex_ < static_cast<int>(skipPath_.size())) {
      QuestNode* n = quest->node(skipPath_[static_cast<size_t>(skipIndex_++)]);
      // A node that is already true still uses up its frame.
      if (n && n->state() != NodeState::True) n->SetState(NodeState::True);
    } else {
      skipIndex_ = -1;
    }
  }
  // Not an else: a success reached by the skip above starts its countdown in this same call, so a
  // dt of 0.5 leaves 1.5 of the 2 seconds.
  if (completing_) {
    untilNext_ -= dt;
    if (untilNext_ <= 0) {
      completing_ = false;
      const int next = ID + 1;
      // Announced before SetQuest, so the session's count already includes this mission when the
      // giving hook tests it.
      if (hooks_.numberChanged) hooks_.numberChanged(next);
      SetQuest(next);
    }
  }
}

}  // namespace game
