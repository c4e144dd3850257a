#pragma once
// Topic names of the event bus. Each value equals its name, except TriggerFlameOven.
namespace game::ObserverKey {

inline constexpr const char* SetSoundFXMute = "SetSoundFXMute";
inline constexpr const char* MoneyChange = "MoneyChange";
inline constexpr const char* NotEnoughMoney = "NotEnoughMoney";
inline constexpr const char* XPChange = "XPChange";
inline constexpr const char* XPBoxingChange = "XPBoxingChange";
inline constexpr const char* XPPianoChange = "XPPianoChange";
inline constexpr const char* XPFishingChange = "XPFishingChange";
inline constexpr const char* DameChange = "DameChange";
inline constexpr const char* MaxHPChange = "MaxHPChange";
inline constexpr const char* IQChange = "IQChange";
inline constexpr const char* LevelChange = "LevelChange";
inline constexpr const char* EnergyChange = "EnergyChange";
inline constexpr const char* QuestChange = "QuestChange";
inline constexpr const char* SpawnInteractItem = "SpawnInteractItem";
inline constexpr const char* ChangeQuestNode = "ChangeQuestNode";
inline constexpr const char* SkipMission = "SkipMission";
inline constexpr const char* ToggleTivi = "ToggleTivi";
inline constexpr const char* GrabAgriProduct = "GrabAgriProduct";
inline constexpr const char* ResetPrankObject = "ResetPrankObject";
inline constexpr const char* PuzzleMatch = "PuzzleMatch";
inline constexpr const char* SpawnRobotTarget = "SpawnRobotTarget";
inline constexpr const char* DespawnRobotTarget = "DespawnRobotTarget";
inline constexpr const char* EnableRing = "EnableRing";
inline constexpr const char* PlayerOutOfHP = "PlayerOutOfHP";
inline constexpr const char* PlayerRevive = "PlayerRevive";
inline constexpr const char* TriggerFlameOven = "TriggerFireObject";
inline constexpr const char* CatchRawFood = "CatchRawFood";
inline constexpr const char* ChangeSkin = "ChangeSkin";

inline constexpr const char* kAll[] = {
    SetSoundFXMute, MoneyChange,     NotEnoughMoney,     XPChange,         XPBoxingChange, XPPianoChange,
    XPFishingChange, DameChange,     MaxHPChange,        IQChange,         LevelChange,    EnergyChange,
    QuestChange,    SpawnInteractItem, ChangeQuestNode,  SkipMission,      ToggleTivi,     GrabAgriProduct,
    ResetPrankObject, PuzzleMatch,   SpawnRobotTarget,   DespawnRobotTarget, EnableRing,   PlayerOutOfHP,
    PlayerRevive,   TriggerFlameOven, CatchRawFood,      ChangeSkin};

}  // namespace game::ObserverKey
