#pragma once
// Mission volumes: invisible trigger volumes that report progress to the quest engine when the
// awaited object or the player enters them, or run an authored event for named objects.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event_list.hpp"
#include "engine/core/game_object.hpp"

namespace game {

// Waits for an object tagged "MissionObject" with a given name.
class MissionTrigger : public engine::Component {
  LW_COMPONENT(MissionTrigger, engine::Component)

 public:
  std::string missionObjectName;  // exact name of the awaited object
  std::string missionMessage;     // quest message sent on its arrival; empty sends nothing
  engine::EventList OnTrigger;    // run by the base reaction

  static void Describe(engine::Fields<MissionTrigger>& f) {
    f("missionObjectName", &MissionTrigger::missionObjectName)("missionMessage", &MissionTrigger::missionMessage)(
        "OnTrigger", &MissionTrigger::OnTrigger);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  // The volume's reaction to the awaited object.
  virtual void OnTriggerMissionObject(engine::GameObject& go);
  void SendMissionMessage();
};

// Sends a free pooled object back to its pool; held or placed interactables stay.
class TriggerDespawnObject : public MissionTrigger {
  LW_COMPONENT(TriggerDespawnObject, MissionTrigger)

 public:
  void OnTriggerMissionObject(engine::GameObject& go) override;
};

// The vacuum cleaner's suction volume: the object disappears with a sparkle.
class VacuumTrigger : public MissionTrigger {
  LW_COMPONENT(VacuumTrigger, MissionTrigger)

 public:
  void OnTriggerMissionObject(engine::GameObject& go) override;
};

// Reports the player reaching a place.
class MissionTriggerPlayer : public engine::Component {
  LW_COMPONENT(MissionTriggerPlayer, engine::Component)

 public:
  std::string missionMessage;  // quest message sent when the player enters; empty sends nothing

  static void Describe(engine::Fields<MissionTriggerPlayer>& f) {
    f("missionMessage", &MissionTriggerPlayer::missionMessage);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void SendMissionMessage();
};

// Runs authored events for objects with one of the listed names, whatever their tag.
class TriggerByName : public engine::Component {
  LW_COMPONENT(TriggerByName, engine::Component)

 public:
  std::vector<std::string> missionObjectName;  // exact names that count
  engine::EventList OnTrigger;                 // run when such an object enters
  // Run when such an object leaves; calls authored without an argument receive the leaving object.
  engine::EventList OnTriggerExitEvent;

  static void Describe(engine::Fields<TriggerByName>& f) {
    f("missionObjectName", &TriggerByName::missionObjectName)("OnTrigger", &TriggerByName::OnTrigger)(
        "OnTriggerExitEvent", &TriggerByName::OnTriggerExitEvent);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  bool Counts(const engine::GameObject& go) const;
};

// The top of a tree: the scene's player is on the tree from the moment an object of the listed
// names enters until it leaves; the authored events run as for any named volume.
class TreeZone : public TriggerByName {
  LW_COMPONENT(TreeZone, TriggerByName)

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetPlayerOnTree(bool value) const;
};

}  // namespace game
