/*
 * Builds quest texts, parses them, and looks up the saved numbers that unlock requirements are
 * compared with. The QuestText builders join fixed wording to names, and ParseQuestMessage splits
 * a text at its first two colons into name, parameter and optional value. Only that format links
 * the two sides, so changing a word, space or colon in a builder changes what the parser yields.
 * ParseQuestInt decides whether the third part becomes a number.
 */
#include "game/core/interaction/interaction_rules.hpp"

#include <charconv>
#include <limits>

#include "game/core/prefs.hpp"

namespace game {

// Strips at most one sign, requires digits only, then converts and checks the range. Empty text
// and a lone sign both end as nullopt.
std::optional<int> ParseQuestInt(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  // Also rejects a second sign: without this loop "--5" would reach from_chars as "-5", which it
  // accepts, and the negation below would turn that into 5.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  // Parsed as a wider number first so that the range check also covers INT_MIN exactly.
  long long magnitude = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;  // too long
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

namespace QuestText {
namespace {
// Returns an owning string, so calls can be nested: the inner results are temporaries that live
// until the outer Join has copied them.
std::string Join(std::string_view a, std::string_view b) { return std::string(a).append(b); }
}  // namespace
std::string ThrowMissed(std::string_view thrown) { return Join("Ném trượt:", thrown); }
// The thrown name sits before the colon and so becomes part of the message name: "Rake" and
// "Granny" parse to message "Ném Rake trúng" with parameter "Granny".
std::string ThrowHit(std::string_view thrown, std::string_view character) {
  return Join(Join("Ném ", thrown), Join(" trúng:", character));
}
std::string Pick(std::string_view item) { return Join("Nhặt:", item); }
std::string WaterHit(std::string_view character) { return Join("Phun nước:", character); }
std::string LaserHit(std::string_view character) { return Join("Súng điện:Trúng ", character); }
std::string ProjectileHit(std::string_view projectile, std::string_view character) {
  return Join(Join(projectile, ":Hit "), character);
}
std::string ForceDrop(std::string_view item) { return Join("Force Drop:", item); }
std::string Drop(std::string_view item) { return Join("Vứt:", item); }
std::string Use(std::string_view object) { return Join("Dùng:", object); }
std::string Interact(std::string_view object, std::string_view held) {
  return Join(Join("Tương tác:", object), Join(" ", held));
}
std::string Prank(std::string_view spot) { return Join("Prank:", spot); }
std::string Defeated(std::string_view character) { return Join("Đánh thắng:", character); }
std::string Play(std::string_view training) { return Join("Play:", training); }
std::string Punch(std::string_view character) { return Join("Đấm:", character); }
std::string Slash(std::string_view character) { return Join("Chém:", character); }
std::string Smash(std::string_view character) { return Join("Đập:", character); }
std::string DartHit(std::string_view character) { return Join("Phi tiêu trúng:", character); }
std::string StinkHit(std::string_view object) { return Join("Xịt thúi trúng:", object); }
std::string Slow(std::string_view character) { return Join("Slow:", character); }
std::string Pee(std::string_view character) { return Join("Đái:", character); }
std::string Burn(std::string_view object) { return Join("Đốt:", object); }
std::string Harvest(std::string_view produce) { return Join("Thu hoạch:", produce); }
std::string Plant(std::string_view plant) { return Join("Trồng:", plant); }
// The rank stays text when parsed: "Upgrade Roof:2" gives parameter "2" and no value, because only
// the part after a second colon is tried as an int.
std::string UpgradeRoof(int rank) { return Join("Upgrade Roof:", std::to_string(rank)); }
std::string UpgradeWall(int rank) { return Join("Upgrade Wall:", std::to_string(rank)); }
std::string UpgradeFloor(int rank) { return Join("Upgrade Floor:", std::to_string(rank)); }
}  // namespace QuestText

std::optional<QuestMessage> ParseQuestMessage(std::string_view text) {
  if (text.empty()) return std::nullopt;
  QuestMessage out;
  const size_t first = text.find(':');
  if (first == std::string_view::npos) {
    out.message = std::string(text);
    return out;
  }
  out.message = std::string(text.substr(0, first));
  const std::string_view rest = text.substr(first + 1);
  const size_t second = rest.find(':');
  if (second == std::string_view::npos) {
    out.parameter = std::string(rest);
    return out;
  }
  out.parameter = std::string(rest.substr(0, second));
  const std::string_view tail = rest.substr(second + 1);
  // The tail may be empty or hold more colons, and is then kept as text: "a:b:7" yields the int 7,
  // "a:b:c:d" the text "c:d", and "a:b:" an empty text that still counts as a value.
  if (std::optional<int> number = ParseQuestInt(tail))
    out.value = *number;
  else
    out.value = std::string(tail);
  return out;
}

int SavedRequirementValue(UnlockRequirement requirement) {
  switch (requirement) {
    case UnlockRequirement::Mission: return Prefs::SAVE_MAIN_QUEST_ID();
    case UnlockRequirement::Level: return Prefs::SAVE_LEVEL();
    case UnlockRequirement::HPLevel: return Prefs::SAVE_MAX_HP();
    case UnlockRequirement::DameLevel: return Prefs::SAVE_DAME();
    case UnlockRequirement::IntellectLevel: return Prefs::SAVE_IQ();
  }
  return 0;
}

}  // namespace game
