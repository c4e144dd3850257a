#pragma once
// The rules every interactable shares that are plain data: the quest-message format and the
// unlock requirements an object can show.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/core/observer_key.hpp"

namespace game {

// One quest message as the quest engine's message system receives it. The text form is
// "name:parameter" or "name:parameter:value"; quest assets match name and parameter exactly.
struct QuestMessage {
  std::string message;    // text before the first ':'
  std::string parameter;  // text after it, up to a second ':' when there is one
  // Absent without a second ':'; an int when the text after it parses as one, else that text.
  std::variant<std::monostate, int, std::string> value;

  bool hasValue() const { return !std::holds_alternative<std::monostate>(value); }
  friend bool operator==(const QuestMessage&, const QuestMessage&) = default;
};

// Splits a quest-message text; an empty text is no message at all.
std::optional<QuestMessage> ParseQuestMessage(std::string_view text);

// The quest-message texts, one builder or text per form of the vocabulary, each with who sends
// it; a name is an object's scene name. Every quest message the game sends is written here.
namespace QuestText {
// The player's hands (PlayerInteraction).
std::string Pick(std::string_view item);       // "Nhặt:" + item, into the hands
std::string Drop(std::string_view item);       // "Vứt:" + item, left the hands in any way
std::string ForceDrop(std::string_view item);  // "Force Drop:" + item, left other than by drop or throw; before "Vứt:"
std::string Use(std::string_view object);      // "Dùng:" + object
std::string Punch(std::string_view character);  // "Đấm:" + character: bare hands, gloves, bat
std::string Slash(std::string_view character);  // "Chém:" + character: knife, katana
std::string Smash(std::string_view character);  // "Đập:" + character: mace
// PlayerInteraction, PenBook: "Tương tác:" + object + " " + held, the held object given to a target.
std::string Interact(std::string_view object, std::string_view held);
// Throws: InteractableObject, BeeHive, RottenEgg, Shit ("Ném " + thrown + " trúng:" + character);
// InteractableObject, Dart ("Ném trượt:" + thrown); Dart ("Phi tiêu trúng:" + character).
std::string ThrowHit(std::string_view thrown, std::string_view character);
std::string ThrowMissed(std::string_view thrown);
std::string DartHit(std::string_view character);
// Bullet, ShortGunBullet, BubbleBullet, DiscoBallBullet, BalloonBullet, Snowball: projectile + ":Hit " + character.
std::string ProjectileHit(std::string_view projectile, std::string_view character);
std::string LaserHit(std::string_view character);             // NPC: "Súng điện:Trúng " + character
std::string WaterHit(std::string_view character);             // NPC: "Phun nước:" + character
std::string StinkHit(std::string_view object);                // StinkSprayTrigger: "Xịt thúi trúng:" + object
std::string Slow(std::string_view character);                 // AlienPistolTrigger: "Slow:" + character
std::string Pee(std::string_view character);                  // PissCollision: "Đái:" + character
std::string Burn(std::string_view object);                    // FireGunTrigger, PetrolCollision: "Đốt:" + object
inline constexpr const char* kFireworksLit = "Đốt:Pháo hoa";  // FireworkBox
// FireGunTrigger, PetrolCollision, PlaceObjectPosSpawn, Pond: a step's target object changed.
inline constexpr const char* kPlacedOnMissionSpot = "Tăng:Tiến trình chính";
std::string Harvest(std::string_view produce);              // AgriProductBucket: "Thu hoạch:" + produce
std::string Plant(std::string_view plant);                  // Plant: "Trồng:" + plant
inline constexpr const char* kPooped = "Spawn:Cục cít";     // PlayerActivity
inline constexpr const char* kPeeEnded = "Spawn:nước đéi";  // PlayerActivity
// "Prank:" + prank, that prank done: PrankNeighbourPos (BananaPeel, Rake, Bone, Rockball),
// BrotherTable, Cage, ChickenCoopDoor (Pig), CupOfTea, DiskMachine (Cassette), FireworkBox,
// GasOven, Hamburger.
std::string Prank(std::string_view prank);
inline constexpr const char* kParrotFreed = "Thả:Vẹt";               // Cage
inline constexpr const char* kPigPenOpened = "Mở:Cửa chuồng lợn";    // ChickenCoopDoor
inline constexpr const char* kGardenWrecked = "Phá:Vườn";            // LawnMower
inline constexpr const char* kNotebookScribbled = "Vẽ bậy:Vở ghi";   // Notebook
inline constexpr const char* kLuckyWheelSpun = "Spin:Lucky Wheels";  // LuckySpin
std::string Defeated(std::string_view character);  // Thief: "Đánh thắng:" + character, knocked out
inline constexpr const char* kMonkeyHouseRebuilt = "Rebuild:Monkey House";  // MonkeyHouse
// PopupRepair, MonkeyHouse: "Upgrade Roof:" / "Upgrade Wall:" / "Upgrade Floor:" + the new rank.
std::string UpgradeRoof(int rank);
std::string UpgradeWall(int rank);
std::string UpgradeFloor(int rank);
// WashingMachine: the washer ("Máy giặt") and the dryer ("Máy sấy"), clothes put in and taken out.
inline constexpr const char* kWashStart = "Wash Clothes:Start";
inline constexpr const char* kWashEnd = "Wash Clothes:End";
inline constexpr const char* kDryStart = "Dry Clothes:Start";
inline constexpr const char* kDryEnd = "Dry Clothes:End";
inline constexpr const char* kTicTacToeWon = "Thắng:Tictactoe";  // Game5
// PopupBoxing ("Boxing"), PopupFishing ("Fishing"), Piano ("Piano"): "Play:" + training.
std::string Play(std::string_view training);
inline constexpr const char* kFishingStopped = "Stop:Fishing";   // PopupFishing
inline constexpr const char* kLeftPiano = "Rời khỏi:Bàn Piano";  // Piano
}  // namespace QuestText

// The quest value rule for "parses as an int": an optional '+' or '-', then one or more ASCII
// digits and nothing else (no spaces, no decimal point, no thousands separator), and the number
// must fit a 32-bit int. Anything else stays text, so "007" is 7 but " 7", "7.0" and
// "2147483648" are text.
std::optional<int> ParseQuestInt(std::string_view text);

// The five unlock requirements, in the order the requirement badge examines them.
enum class UnlockRequirement { Mission, Level, HPLevel, DameLevel, IntellectLevel };

struct UnlockRequirementRow {
  UnlockRequirement requirement;
  const char* textKey;  // string-table key; the translation holds "{0}" for the number
  const char* topic;    // event-bus topic that reports a change of the compared saved value (its
                        // listeners read the value afresh, so they take no payload)
};

// In badge order: mission, level, health, strength, intellect. (The hand button checks them in
// another order; that order lives with the hand button.)
inline constexpr UnlockRequirementRow kUnlockRequirementRows[] = {
    {UnlockRequirement::Mission, "Unlock at mission {0}", ObserverKey::QuestChange.name},
    {UnlockRequirement::Level, "Unlock at level {0}", ObserverKey::LevelChange.name},
    {UnlockRequirement::HPLevel, "Unlock When Reach HP Level {0}", ObserverKey::MaxHPChange.name},
    {UnlockRequirement::DameLevel, "Unlock When Reach DMG Level {0}", ObserverKey::DameChange.name},
    {UnlockRequirement::IntellectLevel, "Unlock When Reach Intellect Level {0}", ObserverKey::IQChange.name},
};

// The saved value a requirement is compared with ("Main.Quest.ID", "Level", "Max.HP", "Dame", "IQ").
int SavedRequirementValue(UnlockRequirement requirement);

}  // namespace game
