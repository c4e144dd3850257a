/*
 * Pins the game's shared strings to literal values: object names mapped to prank names, the sound
 * list, the flat list of clip names that covers it, and the composed analytics names. Those tests
 * need no world. The last one builds a world, runs the loading scene into the game scene and
 * records the key of each write to the key-value store, then holds the keys against a list kept
 * here. List sizes are written out as numbers, so adding or removing a sound means changing them
 * too.
 */
#include "game/core/string_const.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/support/test_world.hpp"

namespace {

using game::StringConst;

// The last four rows have no prank name and come back unchanged, the empty string included, so a
// caller can pass an object name without first checking that it is in the map.
TEST(StringConstTest, MapObjectToPrankNamesEveryPrankItemAndPassesOthersThrough) {
  const std::pair<const char*, const char*> cases[] = {
      {"Cục xương", "Bone"},
      {"Lọ tương ớt", "Hamburger"},
      {"Xịt thúi", "StinkCan"},
      {"Cào", "Rake"},
      {"Vỏ chuối", "BananaPeel"},
      {"Rock_Ball", "Rockball"},
      {"Cọ vẽ", "ArcheryBoard"},
      {"Kìm điện", "Taser"},
      {"Trứng", "Microwave"},
      {"Bình phun lửa", "FlameCan"},
      {"Bút bi", "BrotherBook"},
      {"Tổ ong", "BeeHive"},
      {"Con nhện", "Spider"},
      // Exact comparison: a changed capital or a missing diacritic is another name.
      {"vỏ chuối", "vỏ chuối"},
      {"Vo chuoi", "Vo chuoi"},
      {"Glock", "Glock"},
      {"", ""},
  };
  for (auto [object, prank] : cases) EXPECT_EQ(StringConst::MapObjectToPrank(object), prank) << object;
}

// One constant can own several clips: the 213 constants here account for the 243 list entries
// counted in the next test.
TEST(StringConstTest, SoundListHoldsTheProgramsConstantsEachWithClips) {
  const auto constants = StringConst::SoundConstants();
  EXPECT_EQ(constants.size(), 213u);

  std::set<std::string_view> constantNames;
  for (const auto& c : constants) {
    // The insert reports false for a name already in the set, which makes this the check for
    // duplicates.
    EXPECT_TRUE(constantNames.insert(c.constant).second) << c.constant << " listed twice";
    ASSERT_FALSE(c.clips.empty()) << c.constant;
    for (const char* clip : c.clips) EXPECT_NE(std::string_view(clip), "") << c.constant;
  }
  // Fixing both ends catches a reordered list whose size is still right.
  EXPECT_EQ(constants.front().constant, "SOUND_BGM");
  EXPECT_EQ(constants.back().constant, "SOUND_HAND_GUN_GRAB");
}

TEST(StringConstTest, AllSoundNamesCoversEveryClipOnceIncludingDirectlyNamedOnes) {
  const auto all = StringConst::AllSoundNames();
  // The set drops repeats, so equal sizes mean that each clip is listed once.
  const std::set<std::string_view> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size()) << "duplicate clip names";

  for (const auto& c : StringConst::SoundConstants())
    for (const char* clip : c.clips) EXPECT_TRUE(unique.count(clip)) << c.constant << ": " << clip;
  // These eight are played by name without a constant in the list. The 243 entries minus three
  // repeats leave 240 clips, and these bring the total to 248.
  for (std::string_view extra : {"button_tap", "SFX_GlassBreak3", "player_swim", "brother_angry",
                                 "father_rage", "mother_rage", "hulk-roar-sound-effect", "confetti"})
    EXPECT_TRUE(unique.count(extra)) << extra;

  // 243 list entries share three clips ("pop", "game_fail", "etfx_shoot_laser"), plus 8 direct names.
  EXPECT_EQ(all.size(), 248u);
}

TEST(StringConstTest, SoundSetsHoldTheirVariants) {
  EXPECT_EQ(StringConst::SOUND_PARROT.size(), 6u);
  // Clip names count from 1 and the array from 0, so index 5 holds number 6.
  EXPECT_STREQ(StringConst::SOUND_PARROT[5], "parrot (6)");
  EXPECT_STREQ(StringConst::SOUND_FISHING_REEL[0], "fishing_reel (1)");
  // Two constants may share one clip; the text is compared here, not the pointers.
  EXPECT_STREQ(StringConst::SOUND_PLANT_UP, StringConst::SOUND_POP_MONEY);
}

// Arguments go into the name as they are: "Disco Gun" keeps its space and "Bình tưới cây" its
// diacritics. FB_PRANK_PICK does not translate either, so its caller maps the object name first,
// turning "Vỏ chuối" into "BananaPeel".
TEST(StringConstTest, AnalyticsBuildersComposeExactNames) {
  const std::pair<std::string, const char*> cases[] = {
      {StringConst::FB_START_MISSION(12), "START_MISSION_12"},
      {StringConst::FB_COMPLETE_MISSION(1), "COMPLETE_MISSION_1"},
      {StringConst::FB_REWARD_SKIP_(40), "REWARD_SKIP_40"},
      {StringConst::FB_UPGRADE_HOUSE_("Roof", 2), "UPGRADE_HOUSE_Roof_2"},
      {StringConst::SKILL_RANK_UP("Piano", 3), "SKILL_Piano_3"},
      {StringConst::TRAINING_MODE_ENTER("Boxing"), "TRAINING_Boxing_ENTER"},
      {StringConst::TRAINING_MODE_COMPLETE("Fishing"), "TRAINING_Fishing_COMPLETE"},
      {StringConst::TRAINING_MODE_EXIT("Piano"), "TRAINING_Piano_EXIT"},
      {StringConst::FB_PRANK_PICK(StringConst::MapObjectToPrank("Vỏ chuối")), "PRANK_PICK_BananaPeel"},
      {StringConst::FB_PRANK_INTERACT("PEE"), "PRANK_INTERACT_PEE"},
      {StringConst::FB_ITEM_PICK("Disco Gun"), "ITEM_PICK_Disco Gun"},
      {StringConst::FB_REWARD_ITEM_("Bình tưới cây"), "REWARD_ITEM_Bình tưới cây"},
      {StringConst::FB_SHOW_POPUP_("PopupSetting"), "SHOW_POPUP_PopupSetting"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// The keys of the saved data, as a player's store holds them: a game that wrote any other key
// would lose what it saved there to the next version that reads the right one.
bool IsSavedDataKey(std::string_view key) {
  static const std::string_view fixed[] = {"SFX.Volume",
                                           "Music.Volume",
                                           "Video.Volume",
                                           "Mute.Music",
                                           "Mute.SFX",
                                           "Disable.Haptic",
                                           "Last.Time.Login",
                                           "Save.Language",
                                           "Show.Tut",
                                           "Rate",
                                           "Money",
                                           "Level",
                                           "XP",
                                           "Piano.XP",
                                           "Boxing.XP",
                                           "Fishing.XP",
                                           "IQ",
                                           "Dame",
                                           "Max.HP",
                                           "Roof.Level",
                                           "Wall.Level",
                                           "Floor.Level",
                                           "Piss",
                                           "Shit",
                                           "Main.Quest.ID",
                                           "Complete.Mission.Time"};
  // Keys of these families end in a varying part, so only their start is compared. The dot belongs
  // to the prefix: "Skin.3" passes, "Skins" does not.
  static const std::string_view prefixes[] = {"Seed.", "Stock.",      "Fish.", "Unlock.Reward.Item.",
                                              "Skin.", "Unlock.Skin."};
  // Fixed names must match in full, so "Level" passes but "Level2" fails. A new saved key has to
  // be added to one of the two tables before a session may write it.
  return std::find(std::begin(fixed), std::end(fixed), key) != std::end(fixed) ||
         std::any_of(std::begin(prefixes), std::end(prefixes), [&](std::string_view p) { return key.starts_with(p); });
}

// The start of a session, from the loading scene into the game scene: every key it writes is one
// of the saved data's, and the values written at creation are all there.
TEST(SavedKeysTest, AStartingSessionWritesOnlyTheSavedDataKeys) {
  test_support::TestWorldOptions options;
  options.scene.clear();
  options.marketingBuild = false;
  test_support::TestWorld tw(options);
  std::set<std::string> written;
  // The listener is in place before the scene loads, so writes made while its objects are created
  // are caught as well. The set keeps its own copy of each key, because the view need not outlive
  // the call.
  const int listener = engine::store::Current().AddWriteListener(
      [&](std::string_view key, engine::store::WriteKind) { written.emplace(key); });
  ASSERT_TRUE(engine::data::LoadScene("Loading").ok);
  // The bar takes about 8 s and the ad's time-out at most 3 s more, so 15 s leave the game scene a
  // few seconds to run.
  tw.StepSeconds(15.0);
  // The listener holds `written` by reference, and `written` is destroyed before `tw`. Left
  // registered, it would touch a dead set if the world's teardown wrote a key.
  engine::store::Current().RemoveWriteListener(listener);
  ASSERT_NE(tw.world.FindScene("Game"), nullptr) << "the game scene has started";

  // The two loops check opposite directions. This one alone would pass with nothing written at
  // all, so the next names six keys that must be there.
  for (const std::string& key : written) EXPECT_TRUE(IsSavedDataKey(key)) << "\"" << key << "\"";
  for (const char* key : {"SFX.Volume", "Music.Volume", "Video.Volume", "Mute.Music", "Mute.SFX", "Last.Time.Login"})
    EXPECT_TRUE(written.count(key)) << "\"" << key << "\" is written at the start";
}

}  // namespace
