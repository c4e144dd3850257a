#include <gtest/gtest.h>

#include <climits>

#include "game/core/interaction/interaction_rules.hpp"

namespace {

using game::ParseQuestInt;
using game::ParseQuestMessage;
using game::QuestMessage;
using Value = decltype(QuestMessage::value);

struct MessageCase {
  const char* text;
  const char* message;
  const char* parameter;
  Value value;
};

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
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->message, c.message);
    EXPECT_EQ(parsed->parameter, c.parameter);
    EXPECT_EQ(parsed->value, c.value);
  }
}

TEST(QuestMessageTest, EachBuilderWritesItsFormAndParsesBackToItsNameAndParameter) {
  namespace Q = game::QuestText;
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
      {Q::Prank("BananaPeel"), "Prank:BananaPeel", "Prank", "BananaPeel"},
      {Q::Play("Boxing"), "Play:Boxing", "Play", "Boxing"},
      {Q::kPlacedOnMissionSpot, "Tăng:Tiến trình chính", "Tăng", "Tiến trình chính"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.text, c.expected);
    const auto parsed = ParseQuestMessage(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->message, c.message);
    EXPECT_EQ(parsed->parameter, c.parameter);
  }
}

TEST(QuestMessageTest, EmptyTextIsNoMessage) { EXPECT_FALSE(ParseQuestMessage("").has_value()); }

TEST(QuestMessageTest, IntRuleAcceptsOnlySignAndDigitsInRange) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},         {"007", 7},     {"+0", 0},      {"-0", 0},  {"+", std::nullopt}, {"-", std::nullopt},
      {"", std::nullopt}, {"1e3", std::nullopt}, {"12 ", std::nullopt}, {"1_000", std::nullopt},
      {"+-1", std::nullopt}, {"0x10", std::nullopt}, {"-2147483649", std::nullopt}, {"٣", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseQuestInt(text), expected);
  }
}

}  // namespace
