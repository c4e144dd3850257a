#pragma once
// Popup identifiers and how each popup behaves when the manager opens or closes it.
#include <array>
#include <string_view>

namespace game {

enum class UIType {
  NONE = 0,
  Setting = 1,
  Piano = 2,
  Relax = 3,
  OutOfEnergy = 4,
  Livestream = 5,
  LevelUp = 6,
  Rate = 7,
  Revive = 8,
  Fishing = 9,
  Shop = 10,
  Boxing = 11,
  FishingSkill = 12,
  BoxingSkill = 13,
  IntellectSkill = 14,
  Repair = 15,
  CompleteMinigame = 16,
  FoodMachine = 17,
  Letter = 18,
  TicTacToe = 19,  // the console's tic-tac-toe screen
};

inline constexpr int kUITypeCount = 20;

// One row per type, in value order.
struct UITypeTraits {
  UIType type;
  std::string_view name;
  bool hasPopup;         // NONE and Livestream have none and are ignored
  bool opensAtOnce;      // bypasses the queue and is never the active panel
  bool pauses;           // time scale 0 while shown
  bool playsShowSound;   // "popup_show" when it opens
  bool hidesGamePlay;    // the gameplay display is hidden while it is open
  bool hidesTopBar;      // the top bar is hidden while it is open
};

inline constexpr std::array<UITypeTraits, kUITypeCount> kUITypeTable{{
    // type                      name                hasPopup atOnce pauses sound  hideGP hideTop
    {UIType::NONE, "NONE", false, false, false, false, false, false},
    {UIType::Setting, "Setting", true, false, true, true, false, false},
    {UIType::Piano, "Piano", true, true, false, false, true, false},
    {UIType::Relax, "Relax", true, false, true, true, false, false},
    {UIType::OutOfEnergy, "OutOfEnergy", true, false, true, true, false, false},
    {UIType::Livestream, "Livestream", false, false, false, false, false, false},
    {UIType::LevelUp, "LevelUp", true, false, true, true, false, false},
    {UIType::Rate, "Rate", true, false, true, true, false, false},
    {UIType::Revive, "Revive", true, false, false, true, false, false},
    {UIType::Fishing, "Fishing", true, true, false, true, true, false},
    {UIType::Shop, "Shop", true, true, true, true, false, false},
    {UIType::Boxing, "Boxing", true, true, false, false, true, true},
    {UIType::FishingSkill, "FishingSkill", true, false, false, true, false, false},
    {UIType::BoxingSkill, "BoxingSkill", true, false, false, true, false, false},
    {UIType::IntellectSkill, "IntellectSkill", true, false, false, true, false, false},
    {UIType::Repair, "Repair", true, false, false, true, false, false},
    {UIType::CompleteMinigame, "CompleteMinigame", true, false, false, true, false, false},
    {UIType::FoodMachine, "FoodMachine", true, false, false, true, false, false},
    {UIType::Letter, "Letter", true, false, false, true, false, false},
    {UIType::TicTacToe, "TicTacToe", true, true, false, true, true, false},
}};

// The row of `type`; the NONE row for a value outside the enumeration.
inline const UITypeTraits& TraitsOf(UIType type) {
  const int i = static_cast<int>(type);
  return (i >= 0 && i < kUITypeCount) ? kUITypeTable[static_cast<size_t>(i)] : kUITypeTable[0];
}

}  // namespace game
