#pragma once
// The running main mission and its flow: the mission's quest given to "Player", its condition
// nodes in node-list order, its number. The container follows the nodes' state changes (watched
// before the quest starts, so a step met while the mission is being given is seen), undoes the
// later steps when a step falls back, pays the rewards once when a success node turns true, moves
// on to the next number 2 s later, and skips a mission one node per frame along the nodes that
// lead to success. What the player sees (marker, payment, panel) goes through `Hooks`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/quest/quest.hpp"

namespace game {

class QuestContainer {
 public:
  struct Hooks {
    std::function<void(const std::string& target)> pointAt;      // empty: hide the marker
    std::function<void(const engine::quest::Quest&)> completed;  // pays reward and xp
    std::function<void(int number)> numberChanged;               // the saved mission number
    std::function<void(bool visible)> skipButton;
    std::function<void(int number)> allDone;                             // no mission with the number
    std::function<void(int number)> giving;                              // before a mission is given
    std::function<void(const engine::quest::Quest&, int number)> given;  // wired, before it starts
  };

  engine::quest::Quest* quest = nullptr;                 // the running mission, or none
  std::vector<engine::quest::QuestNode*> listQuestNode;  // its condition nodes, in order
  int ID = 0;                                            // the mission number

  static constexpr float kNextMissionDelay = 2.0f;  // s between a success and the next mission

  QuestContainer(engine::quest::QuestEnv env, engine::quest::QuestJournal& journal, Hooks hooks);

  // Gives mission `questID` (loaded from the assets, or from `assets` when given) and wires it.
  void SetQuest(int questID);
  // Starts a skip: the nodes leading to success are set true, one per `Tick`.
  void Skip();
  // One frame of game time.
  void Tick(float dt);

  bool completing() const { return completing_; }
  bool skipping() const { return skipIndex_ >= 0; }

  // Mission assets by number; the default reads "quests/<n>.json".
  std::function<std::unique_ptr<engine::quest::Quest>(int number)> assets;

 private:
  void OnConditionNode(engine::quest::QuestNode& node);
  void OnSuccessNode(engine::quest::QuestNode& node);
  void SetInactiveDeep(engine::quest::QuestNode& node);

  engine::quest::QuestEnv env_;
  engine::quest::QuestJournal& journal_;
  Hooks hooks_;
  bool completing_ = false;
  float untilNext_ = 0;
  std::vector<std::string> skipPath_;  // node ids captured when the skip starts
  int skipIndex_ = -1;
};

}  // namespace game
