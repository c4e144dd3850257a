/*
 * Checks how a quest text is cut at its first two colons into a name, a parameter and a value, and
 * that the texts the game builds parse back into the parts expected of them. Literal texts drive
 * the parser directly; the built texts are first compared with their exact spelling and then sent
 * through the same parser. The integer rule, which decides whether a value becomes a number or
 * stays text, is also called on its own. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/interaction/interaction_rules.hpp"

namespace {

using game::ParseQuestInt;
using game::ParseQuestMessage;
using game::QuestMessage;
using MessageValue = decltype(QuestMessage::value);

// One input text and the three parts it must give. The value has the parser's own field type, so a
// comparison also tells a number from text: the int 12 is not the string "12".
struct MessageCase {
  const char* text;
  const char* message;
  const char* parameter;
  // Left default where the text has no second colon. "Đếm:Táo:" does have one, so that row expects
  // an empty string instead.
  MessageValue value;
};

// A value that is not a clean int is kept as written instead of being dropped or clamped:
// 2147483647 becomes INT_MAX, while 2147483648, one higher, stays the string "2147483648". A
// leading space is enough to keep " 12" as text.
TEST(QuestMessageTest, TextSplitsIntoNameParameterAndValue) {
  const MessageCase cases[] = {
      {"Tăng:Tiến trình chính", "Tăng", "Tiến trình chính", {}},
      {"Ném Vỏ chuối trúng:Bố", "Ném Vỏ chuối trúng", "Bố", {}},
      {"Ném trượt:Vỏ chuối", "Ném trượt", "Vỏ chuối", {}},
      {"Súng điện:Trúng Mẹ", "Súng điện", "Trúng Mẹ", {}},
      {"Upgrade Roof:3", "Upgrade Roof", "3", {}},  // a number without a second colon stays the parameter
      {"Prank", "Prank", "", {}},                   // no colon: the whole text is the name
      {"Tương tác:Vở ghi Bút bi", "Tương tác", "Vở ghi Bút bi", {}},
      {"Đếm:Táo:12", "Đếm", "Táo", 12},
      {"Đếm:Táo:+12", "Đếm", "Táo", 12},
      {"Đếm:Táo:-7", "Đếm", "Táo", -7},
      {"Đếm:Táo:2147483647", "Đếm", "Táo", INT_MAX},
      {"Đếm:Táo:-2147483648", "Đếm", "Táo", INT_MIN},
      {"Đếm:Táo:2147483648", "Đếm", "Táo", std::string("2147483648")},  // out of range stays text
      {"Đếm:Táo:99999999999999999999", "Đếm", "Táo", std::string("99999999999999999999")},
      {"Đếm:Táo: 12", "Đếm", "Táo", std::string(" 12")},
      {"Đếm:Táo:1.5", "Đếm", "Táo", std::string("1.5")},
      {"Đếm:Táo:nhiều", "Đếm", "Táo", std::string("nhiều")},
      {"Đếm:Táo:", "Đếm", "Táo", std::string("")},
      {"Đếm:Táo:1:2", "Đếm", "Táo", std::string("1:2")},  // only the first two colons split
      {":x", "", "x", {}},
      {"a:", "a", "", {}},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseQuestMessage(c.text);
    // A fatal check, because the lines below dereference the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->message, c.message);
    EXPECT_EQ(parsed->parameter, c.parameter);
    EXPECT_EQ(parsed->value, c.value);
  }
}

// Comparing the whole text pins the exact wording, and parsing it pins where it splits.
// UpgradeRoof(3) gives "Upgrade Roof:3", whose 3 is still the parameter "3", as there is only one
// colon. The parsed value is not compared here.
TEST(QuestMessageTest, EachBuilderWritesItsFormAndParsesBackToItsNameAndParameter) {
  namespace Q = game::QuestText;
  // The text is an owned string, so one column can hold both the results of the builder functions
  // and the fixed k constants.
  const struct {
    std::string text;
    const char* expected;
    const char* message;
    const char* parameter;
  } cases[] = {
      {Q::ThrowMissed("Chuối"), "Ném trượt:Chuối", "Ném trượt", "Chuối"},
      {Q::ThrowHit("Chuối", "Bố"), "Ném Chuối trúng:Bố", "Ném Chuối trúng", "Bố"},
      {Q::Pick("Bút bi"), "Nhặt:Bút bi", "Nhặt", "Bút bi"},
      {Q::ForceDrop("Bút bi"), "Force Drop:Bút bi", "Force Drop", "Bút bi"},
      {Q::Drop("Bút bi"), "Vứt:Bút bi", "Vứt", "Bút bi"},
      {Q::Use("Tivi"), "Dùng:Tivi", "Dùng", "Tivi"},
      {Q::Interact("Vở ghi", "Bút bi"), "Tương tác:Vở ghi Bút bi", "Tương tác", "Vở ghi Bút bi"},
      {Q::Punch("Bố"), "Đấm:Bố", "Đấm", "Bố"},
      {Q::Slash("Bố"), "Chém:Bố", "Chém", "Bố"},
      {Q::Smash("Bố"), "Đập:Bố", "Đập", "Bố"},
      {Q::DartHit("Mẹ"), "Phi tiêu trúng:Mẹ", "Phi tiêu trúng", "Mẹ"},
      {Q::ProjectileHit("Đạn", "Mẹ"), "Đạn:Hit Mẹ", "Đạn", "Hit Mẹ"},
      {Q::LaserHit("Mẹ"), "Súng điện:Trúng Mẹ", "Súng điện", "Trúng Mẹ"},
      {Q::WaterHit("Mẹ"), "Phun nước:Mẹ", "Phun nước", "Mẹ"},
      {Q::StinkHit("Mẹ"), "Xịt thúi trúng:Mẹ", "Xịt thúi trúng", "Mẹ"},
      {Q::Slow("Mẹ"), "Slow:Mẹ", "Slow", "Mẹ"},
      {Q::Pee("Bố"), "Đái:Bố", "Đái", "Bố"},
      {Q::Burn("Tivi"), "Đốt:Tivi", "Đốt", "Tivi"},
      {Q::kFireworksLit, "Đốt:Pháo hoa", "Đốt", "Pháo hoa"},
      {Q::kPlacedOnMissionSpot, "Tăng:Tiến trình chính", "Tăng", "Tiến trình chính"},
      {Q::Harvest("Cà rốt"), "Thu hoạch:Cà rốt", "Thu hoạch", "Cà rốt"},
      {Q::Plant("Cà rốt"), "Trồng:Cà rốt", "Trồng", "Cà rốt"},
      {Q::kPooped, "Spawn:Cục cít", "Spawn", "Cục cít"},
      {Q::kPeeEnded, "Spawn:nước đéi", "Spawn", "nước đéi"},
      {Q::Prank("BananaPeel"), "Prank:BananaPeel", "Prank", "BananaPeel"},
      {Q::kParrotFreed, "Thả:Vẹt", "Thả", "Vẹt"},
      {Q::kPigPenOpened, "Mở:Cửa chuồng lợn", "Mở", "Cửa chuồng lợn"},
      {Q::kGardenWrecked, "Phá:Vườn", "Phá", "Vườn"},
      {Q::kNotebookScribbled, "Vẽ bậy:Vở ghi", "Vẽ bậy", "Vở ghi"},
      {Q::kLuckyWheelSpun, "Spin:Lucky Wheels", "Spin", "Lucky Wheels"},
      {Q::Defeated("Trộm"), "Đánh thắng:Trộm", "Đánh thắng", "Trộm"},
      {Q::kMonkeyHouseRebuilt, "Rebuild:Monkey House", "Rebuild", "Monkey House"},
      {Q::UpgradeRoof(3), "Upgrade Roof:3", "Upgrade Roof", "3"},
      {Q::UpgradeWall(10), "Upgrade Wall:10", "Upgrade Wall", "10"},
      {Q::UpgradeFloor(0), "Upgrade Floor:0", "Upgrade Floor", "0"},
      {Q::kWashStart, "Wash Clothes:Start", "Wash Clothes", "Start"},
      {Q::kWashEnd, "Wash Clothes:End", "Wash Clothes", "End"},
      {Q::kDryStart, "Dry Clothes:Start", "Dry Clothes", "Start"},
      {Q::kDryEnd, "Dry Clothes:End", "Dry Clothes", "End"},
      {Q::kTicTacToeWon, "Thắng:Tictactoe", "Thắng", "Tictactoe"},
      {Q::Play("Boxing"), "Play:Boxing", "Play", "Boxing"},
      {Q::kFishingStopped, "Stop:Fishing", "Stop", "Fishing"},
      {Q::kLeftPiano, "Rời khỏi:Bàn Piano", "Rời khỏi", "Bàn Piano"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.text, c.expected);
    // Parses what the builder returned, not the expected literal, so the check covers the real
    // output.
    const auto parsed = ParseQuestMessage(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->message, c.message);
    EXPECT_EQ(parsed->parameter, c.parameter);
  }
}

// Only a text with nothing in it gives no message; ":x" in the first table also has an empty name,
// yet it parses.
TEST(QuestMessageTest, EmptyTextIsNoMessage) { EXPECT_FALSE(ParseQuestMessage("").has_value()); }

// The whole text must be one optional sign followed by ASCII digits. Leading zeros are decimal, so
// "007" is 7, and a sign needs a digit after it. "-2147483649" is one below INT_MIN and is
// refused, not wrapped.
TEST(QuestMessageTest, IntRuleAcceptsOnlySignAndDigitsInRange) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},         {"007", 7},     {"+0", 0},      {"-0", 0},  {"+", std::nullopt}, {"-", std::nullopt},
      {"", std::nullopt}, {"1e3", std::nullopt}, {"12 ", std::nullopt}, {"1_000", std::nullopt},
      {"+-1", std::nullopt}, {"0x10", std::nullopt}, {"-2147483649", std::nullopt}, {"٣", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // Compares optionals, so a refused text can't pass for a parsed 0.
    EXPECT_EQ(ParseQuestInt(text), expected);
  }
}

}  // namespace
