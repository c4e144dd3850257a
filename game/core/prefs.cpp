/*
 * Maps each property to one key of the current store through small typed helpers, which carry the
 * fallback for unwritten keys and the encoding of booleans. Values that other code follows are
 * written first and then announced through Raise; the remaining setters only write. Properties
 * that exist once per seed, fish, item or skin build their key from a prefix and a name at each
 * call. The vector conversions at the end work on text alone and do not touch the store.
 */
#include "game/core/prefs.hpp"

#include <any>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "engine/store/key_value_store.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/core/observer.hpp"
#include "game/core/string_const.hpp"

namespace game {
namespace {

constexpr int kMarketingMoney = 99999;

engine::store::KeyValueStore& Store() { return engine::store::Current(); }

// Nothing is inserted between the two parts, so a separator has to be part of the prefix already.
std::string Composed(const char* prefix, std::string_view name) {
  std::string key(prefix);
  key += name;
  return key;
}

// The fallback is only returned, not saved, so an unwritten key stays unwritten after a read.
int GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool GetBool(std::string_view key) { return Store().GetInt(key, 0) == 1; }
void SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

void Raise(Topic<NoPayload> topic) {
  // Without a bus the notice is dropped, but the value has already been written by then.
  if (Observer* bus = Observer::Instance()) bus->Notify(topic);
}
template <class P>
void Raise(Topic<P> topic, TopicArg<P> payload) {
  if (Observer* bus = Observer::Instance()) bus->Notify(topic, payload);
}

// Experience setters tell listeners whether the value went up (a level-up writes a smaller one).
void SetExperience(const char* key, Topic<bool> topic, int value) {
  // The old value must be read before the write replaces it. Going from 80 to 120 sends true;
  // going from 120 to 20, or writing 20 over 20, sends false.
  const int old = GetInt(key, 0);
  SetInt(key, value);
  Raise(topic, value > old);
}

}  // namespace

bool Prefs::SAVE_RATE() { return GetBool(StringConst::SAVE_RATE); }
void Prefs::SAVE_RATE(bool value) { SetBool(StringConst::SAVE_RATE, value); }
bool Prefs::SAVE_SHOW_TUT() { return GetBool(StringConst::SAVE_SHOW_TUT); }
void Prefs::SAVE_SHOW_TUT(bool value) { SetBool(StringConst::SAVE_SHOW_TUT, value); }
int Prefs::SAVE_LANGUAGE() { return GetInt(StringConst::SAVE_LANGUAGE, 0); }
void Prefs::SAVE_LANGUAGE(int value) { SetInt(StringConst::SAVE_LANGUAGE, value); }
std::string Prefs::SAVE_LAST_TIME_LOGIN() { return Store().GetString(StringConst::SAVE_LAST_TIME_LOGIN, ""); }
void Prefs::SAVE_LAST_TIME_LOGIN(std::string_view value) {
  Store().SetString(StringConst::SAVE_LAST_TIME_LOGIN, value);
}

int Prefs::SAVE_MONEY() {
  const GameGlobalSettings* settings = GameGlobalSettings::Instance();
  // The marketing amount stands in only until the first write: once 50 has been saved, such a
  // build reads 50 as well.
  return GetInt(StringConst::SAVE_MONEY, settings && settings->isMKTBuild ? kMarketingMoney : 0);
}
void Prefs::SAVE_MONEY(int value) {
  SetInt(StringConst::SAVE_MONEY, value);
  Raise(ObserverKey::MoneyChange);
}

// An unwritten level reads as 1, not 0, so a new player is at level 1 before anything is saved.
int Prefs::SAVE_LEVEL() { return GetInt(StringConst::SAVE_LEVEL, 1); }
void Prefs::SAVE_LEVEL(int value) {
  SetInt(StringConst::SAVE_LEVEL, value);
  Raise(ObserverKey::LevelChange);
}

int Prefs::SAVE_XP() { return GetInt(StringConst::SAVE_XP, 0); }
void Prefs::SAVE_XP(int value) { SetExperience(StringConst::SAVE_XP, ObserverKey::XPChange, value); }
int Prefs::SAVE_PIANO_XP() { return GetInt(StringConst::SAVE_PIANO_XP, 0); }
void Prefs::SAVE_PIANO_XP(int value) { SetExperience(StringConst::SAVE_PIANO_XP, ObserverKey::XPPianoChange, value); }
int Prefs::SAVE_BOXING_XP() { return GetInt(StringConst::SAVE_BOXING_XP, 0); }
void Prefs::SAVE_BOXING_XP(int value) {
  SetExperience(StringConst::SAVE_BOXING_XP, ObserverKey::XPBoxingChange, value);
}
int Prefs::SAVE_FISHING_XP() { return GetInt(StringConst::SAVE_FISHING_XP, 0); }
void Prefs::SAVE_FISHING_XP(int value) {
  SetExperience(StringConst::SAVE_FISHING_XP, ObserverKey::XPFishingChange, value);
}

int Prefs::SAVE_IQ() { return GetInt(StringConst::SAVE_IQ, 0); }
void Prefs::SAVE_IQ(int value) {
  SetInt(StringConst::SAVE_IQ, value);
  // The topic carries no value, so a listener that needs the new rank reads it back through the
  // getter.
  Raise(ObserverKey::IQChange);
}
int Prefs::SAVE_DAME() { return GetInt(StringConst::SAVE_DAME, 0); }
void Prefs::SAVE_DAME(int value) {
  SetInt(StringConst::SAVE_DAME, value);
  Raise(ObserverKey::DameChange);
}
int Prefs::SAVE_MAX_HP() { return GetInt(StringConst::SAVE_MAX_HP, 0); }
void Prefs::SAVE_MAX_HP(int value) {
  SetInt(StringConst::SAVE_MAX_HP, value);
  Raise(ObserverKey::MaxHPChange);
}

// The key constant is named differently from the property here, which matters when searching for
// its uses.
int Prefs::SAVE_MAIN_QUEST_ID() { return GetInt(StringConst::SAVE_CURRENT_MAIN_QUEST_ID, 1); }
void Prefs::SAVE_MAIN_QUEST_ID(int value) {
  SetInt(StringConst::SAVE_CURRENT_MAIN_QUEST_ID, value);
  // The new quest id travels with the notice, unlike the money and level topics, which carry
  // nothing.
  Raise(ObserverKey::QuestChange, value);
}
int Prefs::SAVE_COMPLETE_MISSION_TIME() { return GetInt(StringConst::SAVE_COMPLETE_MISSION_TIME, 0); }
void Prefs::SAVE_COMPLETE_MISSION_TIME(int value) { SetInt(StringConst::SAVE_COMPLETE_MISSION_TIME, value); }

int Prefs::SAVE_ROOF_LEVEL() { return GetInt(StringConst::SAVE_ROOF_LEVEL, 0); }
void Prefs::SAVE_ROOF_LEVEL(int value) { SetInt(StringConst::SAVE_ROOF_LEVEL, value); }
int Prefs::SAVE_WALL_LEVEL() { return GetInt(StringConst::SAVE_WALL_LEVEL, 0); }
void Prefs::SAVE_WALL_LEVEL(int value) { SetInt(StringConst::SAVE_WALL_LEVEL, value); }
int Prefs::SAVE_FLOOR_LEVEL() { return GetInt(StringConst::SAVE_FLOOR_LEVEL, 0); }
void Prefs::SAVE_FLOOR_LEVEL(int value) { SetInt(StringConst::SAVE_FLOOR_LEVEL, value); }
// A player with nothing saved starts with 3 charges. Using them up stores 0, which is then read as
// 0 and not as the fallback.
int Prefs::SAVE_PISS() { return GetInt(StringConst::SAVE_PISS, 3); }
void Prefs::SAVE_PISS(int value) { SetInt(StringConst::SAVE_PISS, value); }
int Prefs::SAVE_SHIT() { return GetInt(StringConst::SAVE_SHIT, 3); }
void Prefs::SAVE_SHIT(int value) { SetInt(StringConst::SAVE_SHIT, value); }

int Prefs::SAVE_SEED_(std::string_view seedName) { return GetInt(Composed(StringConst::SAVE_SEED_, seedName), 0); }
void Prefs::SAVE_SEED_(std::string_view seedName, int value) {
  SetInt(Composed(StringConst::SAVE_SEED_, seedName), value);
}
bool Prefs::SAVE_STOCK_(std::string_view seedName) { return GetBool(Composed(StringConst::SAVE_STOCK_, seedName)); }
void Prefs::SAVE_STOCK_(std::string_view seedName, bool value) {
  SetBool(Composed(StringConst::SAVE_STOCK_, seedName), value);
}
int Prefs::SAVE_FISH_(std::string_view fishName) { return GetInt(Composed(StringConst::SAVE_FISH_, fishName), 0); }
void Prefs::SAVE_FISH_(std::string_view fishName, int value) {
  SetInt(Composed(StringConst::SAVE_FISH_, fishName), value);
}
bool Prefs::SAVE_UNLOCK_REWARD_ITEM_(std::string_view itemName) {
  return GetBool(Composed(StringConst::SAVE_UNLOCK_REWARD_ITEM_, itemName));
}
void Prefs::SAVE_UNLOCK_REWARD_ITEM_(std::string_view itemName, bool value) {
  SetBool(Composed(StringConst::SAVE_UNLOCK_REWARD_ITEM_, itemName), value);
}
// The fallback 0 is the skin everyone owns, so a character without a saved choice wears one that
// is unlocked.
int Prefs::SAVE_SKIN_(std::string_view category) { return GetInt(Composed(StringConst::SAVE_SKIN_, category), 0); }
void Prefs::SAVE_SKIN_(std::string_view category, int id) {
  SetInt(Composed(StringConst::SAVE_SKIN_, category), id);
}

// Reading, writing and deleting all build the key here and so agree on it. The underscore keeps
// category "Hat1" with id 2 ("Hat1_2") apart from category "Hat" with id 12 ("Hat_12").
std::string Prefs::UnlockSkinKey(std::string_view category, int id) {
  return Composed(StringConst::SAVE_UNLOCK_SKIN_, category) + "_" + std::to_string(id);
}
bool Prefs::GET_UNLOCK_SKIN(std::string_view category, int id) {
  // Everybody starts out owning their first skin; the store is not asked.
  if (id == 0) return true;
  return GetBool(UnlockSkinKey(category, id));
}
void Prefs::SET_UNLOCK_SKIN(std::string_view category, int id, bool value) {
  // A value written for id 0 is stored but has no effect on GET_UNLOCK_SKIN, which answers before
  // reading.
  SetBool(UnlockSkinKey(category, id), value);
}
void Prefs::DELETE_UNLOCK_SKIN_KEY(std::string_view category, int id) {
  // Removing the key and storing false read the same for ids other than 0: not owned.
  Store().DeleteKey(UnlockSkinKey(category, id));
}

// The default float format is the shortest text that parses back to the same value, so finite
// vectors survive the round trip unchanged.
std::string Prefs::Vector3ToString(glm::vec3 v) { return fmt::format("{} {} {}", v.x, v.y, v.z); }

glm::vec3 Prefs::StringToVector3(std::string_view s) {
  // A part that is missing or not a number reads as 0 rather than failing the whole read.
  glm::vec3 out(0.f);
  int axis = 0;
  size_t i = 0;
  // Stops after three parts, so "1 2 3 4" gives (1, 2, 3) and the rest is ignored.
  while (axis < 3 && i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    // Only spaces were left, so there is no further part and the remaining axes stay 0.
    if (i == start) break;
    float value = 0.f;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, value);
    // The whole part must be a number: in "1 2x 3" parsing stops at the x, so the result is (1, 0,
    // 3). The axis advances even then, which keeps later parts in their places.
    out[axis++] = (ec == std::errc() && end == s.data() + i) ? value : 0.f;
  }
  return out;
}

}  // namespace game
