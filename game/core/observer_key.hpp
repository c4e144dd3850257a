#pragma once
// Topic names of the event bus, each with the payload its listeners receive. Each name equals
// its constant's name, except TriggerFlameOven ("TriggerFireObject").
//
// A typed topic takes only a listener of its payload type: with
//   void TopUI::OnChangeSkin(const std::string& category);
//   bus->AddObserver(ObserverKey::ChangeSkin, this, &TopUI::OnChangeSkin);      // compiles
//   bus->AddObserver(ObserverKey::QuestChange, this, &TopUI::OnChangeSkin);     // does not
// (tests/game/core/topic_payload_build.cpp is compiled both ways by the tests). `topic.name` is
// the untyped path, for listeners that read the payload as std::any.
#include <string>

namespace engine {
class Transform;
}

namespace game {

class InteractableObject;
class QuestContainer;
struct ToggleTVData;
struct FlameOvenData;
struct CatchRawFoodData;

// The payload of a topic raised with nothing.
struct NoPayload {};

template <class Payload>
struct Topic {
  using PayloadType = Payload;
  const char* name;
};

}  // namespace game

namespace game::ObserverKey {

inline constexpr Topic<NoPayload> SetSoundFXMute{"SetSoundFXMute"};
inline constexpr Topic<NoPayload> MoneyChange{"MoneyChange"};
inline constexpr Topic<NoPayload> NotEnoughMoney{"NotEnoughMoney"};
inline constexpr Topic<bool> XPChange{"XPChange"};  // the new value is greater than the old
inline constexpr Topic<bool> XPBoxingChange{"XPBoxingChange"};
inline constexpr Topic<bool> XPPianoChange{"XPPianoChange"};
inline constexpr Topic<bool> XPFishingChange{"XPFishingChange"};
inline constexpr Topic<NoPayload> DameChange{"DameChange"};
inline constexpr Topic<NoPayload> MaxHPChange{"MaxHPChange"};
inline constexpr Topic<NoPayload> IQChange{"IQChange"};
inline constexpr Topic<NoPayload> LevelChange{"LevelChange"};
inline constexpr Topic<NoPayload> EnergyChange{"EnergyChange"};
inline constexpr Topic<int> QuestChange{"QuestChange"};  // the new mission number
inline constexpr Topic<InteractableObject*> SpawnInteractItem{"SpawnInteractItem"};  // just put into the world
inline constexpr Topic<QuestContainer*> ChangeQuestNode{"ChangeQuestNode"};          // the running mission
inline constexpr Topic<int> SkipMission{"SkipMission"};                              // the mission skipped
inline constexpr Topic<ToggleTVData> ToggleTivi{"ToggleTivi"};
inline constexpr Topic<bool> GrabAgriProduct{"GrabAgriProduct"};  // true when caught, false when dropped
inline constexpr Topic<NoPayload> ResetPrankObject{"ResetPrankObject"};
inline constexpr Topic<NoPayload> PuzzleMatch{"PuzzleMatch"};
inline constexpr Topic<engine::Transform*> SpawnRobotTarget{"SpawnRobotTarget"};      // a new puddle or dropping
inline constexpr Topic<engine::Transform*> DespawnRobotTarget{"DespawnRobotTarget"};  // the one that goes
inline constexpr Topic<NoPayload> EnableRing{"EnableRing"};
inline constexpr Topic<NoPayload> PlayerOutOfHP{"PlayerOutOfHP"};
inline constexpr Topic<bool> PlayerRevive{"PlayerRevive"};  // revived with full health
inline constexpr Topic<FlameOvenData> TriggerFlameOven{"TriggerFireObject"};
inline constexpr Topic<CatchRawFoodData> CatchRawFood{"CatchRawFood"};
inline constexpr Topic<std::string> ChangeSkin{"ChangeSkin"};  // the skin category (a character's object name)

inline constexpr const char* kAll[] = {
    SetSoundFXMute.name,   MoneyChange.name,       NotEnoughMoney.name,    XPChange.name,
    XPBoxingChange.name,   XPPianoChange.name,     XPFishingChange.name,   DameChange.name,
    MaxHPChange.name,      IQChange.name,          LevelChange.name,       EnergyChange.name,
    QuestChange.name,      SpawnInteractItem.name, ChangeQuestNode.name,   SkipMission.name,
    ToggleTivi.name,       GrabAgriProduct.name,   ResetPrankObject.name,  PuzzleMatch.name,
    SpawnRobotTarget.name, DespawnRobotTarget.name, EnableRing.name,       PlayerOutOfHP.name,
    PlayerRevive.name,     TriggerFlameOven.name,  CatchRawFood.name,      ChangeSkin.name};

}  // namespace game::ObserverKey
