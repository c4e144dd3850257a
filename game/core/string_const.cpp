/*
 * Supplies the list of sound clip names and builds the names made of a fixed prefix plus an id,
 * item, mode or rank. Two constant tables feed the sound side: one pairs a constant's identifier
 * with its clips, the other holds clips that have no entry in the first. AllSoundNames merges both
 * without duplicates, while SoundConstants exposes the first alone. The name builders share a few
 * joining helpers, and MapObjectToPrank searches a third table. The tables never change, so the
 * calls need no particular order.
 */
#include "game/core/string_const.hpp"

#include <string>
#include <unordered_set>

namespace game {

namespace {

// clang-format off
#define LW_SOUND_ONE(c) StringConst::SoundConstant{#c, std::span<const char* const>(&StringConst::c, 1)}
// Takes an array constant whole, so the span has one entry per clip, while the macro above makes a
// span of length 1 from the address of a single pointer. Using the wrong one of the two does not
// compile. In both, #c turns the identifier itself into text, so SOUND_HIT is listed as
// "SOUND_HIT" and renaming a constant renames its entry. The spans point at the StringConst
// members and copy nothing.
#define LW_SOUND_SET(c) StringConst::SoundConstant{#c, std::span<const char* const>(StringConst::c)}
// clang-format on

constexpr StringConst::SoundConstant kSoundConstants[] = {
    // Music, player movement and handling
    LW_SOUND_ONE(SOUND_BGM),
    LW_SOUND_SET(SOUND_WALK_INDOOR),
    LW_SOUND_ONE(SOUND_WALK_INDOOR_1),
    LW_SOUND_ONE(SOUND_WALK_OUTDOOR),
    LW_SOUND_ONE(SOUND_CLIMB),
    LW_SOUND_ONE(SOUND_JUMP),
    LW_SOUND_ONE(SOUND_SPRING_BOOT),
    LW_SOUND_ONE(SOUND_WOOSH),
    LW_SOUND_ONE(SOUND_PICKUP),
    LW_SOUND_ONE(SOUND_THROW),
    // House and garden
    LW_SOUND_ONE(SOUND_BABY_CRY),
    LW_SOUND_ONE(SOUND_WATERING_CAN),
    LW_SOUND_ONE(SOUND_PLANT_UP),
    LW_SOUND_ONE(SOUND_REWARD),
    LW_SOUND_ONE(SOUND_DIG),
    LW_SOUND_ONE(SOUND_BALL_IMPACT),
    LW_SOUND_ONE(SOUND_BALL_THROW),
    LW_SOUND_ONE(SOUND_BOW_SHOT),
    LW_SOUND_SET(SOUND_HIT),
    LW_SOUND_ONE(SOUND_CAMERA_SNAP),
    LW_SOUND_ONE(SOUND_VACUUM_LOOP),
    LW_SOUND_ONE(SOUND_VACUUM_STOP),
    LW_SOUND_ONE(SOUND_CLEAN),
    LW_SOUND_ONE(SOUND_DART_HIT),
    LW_SOUND_ONE(SOUND_OPEN_CLOSE_DOOR),
    LW_SOUND_ONE(SOUND_WATER_SHOWER),
    LW_SOUND_ONE(SOUND_COFFEE_DRINK),
    LW_SOUND_ONE(SOUND_COFFEE_POUR),
    LW_SOUND_ONE(SOUND_EAT),
    LW_SOUND_ONE(SOUND_SAUCE_SQUEEZE),
    LW_SOUND_ONE(SOUND_EGG_FRY),
    LW_SOUND_ONE(SOUND_MACHINE),
    LW_SOUND_ONE(SOUND_MACHINE_DONE),
    LW_SOUND_ONE(SOUND_FIRE_EXTINGUIST),
    LW_SOUND_ONE(SOUND_GIEO_HAT),
    LW_SOUND_ONE(SOUND_PIANO),
    LW_SOUND_ONE(SOUND_PIANO_ERROR),
    LW_SOUND_ONE(SOUND_ARROW_HIT),
    LW_SOUND_ONE(SOUND_PLACE),
    // Family voices, rewards and pets
    LW_SOUND_ONE(SOUND_SON_SLEEP),
    LW_SOUND_ONE(SOUND_POWDER_USE),
    LW_SOUND_ONE(SOUND_WIFE_REQUEST),
    LW_SOUND_ONE(SOUND_SON_REQUEST),
    LW_SOUND_ONE(SOUND_BABY_HAPPY),
    LW_SOUND_ONE(SOUND_WIFE_HAPPY),
    LW_SOUND_ONE(SOUND_SON_HAPPY),
    LW_SOUND_ONE(SOUND_REWARD_MONEY),
    LW_SOUND_ONE(SOUND_POP_MONEY),
    LW_SOUND_ONE(SOUND_FISH_REELING),
    LW_SOUND_ONE(SOUND_FISH_SUCCESS),
    LW_SOUND_ONE(SOUND_FAIL_MINIGAME),
    LW_SOUND_ONE(SOUND_WIFE_SCREAM),
    LW_SOUND_ONE(SOUND_BUBBLE_SHOW),
    LW_SOUND_ONE(SOUND_STEP_COMPLETE),
    LW_SOUND_ONE(SOUND_FATHER_POOP),
    LW_SOUND_ONE(SOUND_CASH_OUT),
    LW_SOUND_ONE(SOUND_LUCKY_SPIN),
    LW_SOUND_ONE(SOUND_POPUP_SHOW),
    LW_SOUND_ONE(SOUND_DOG_FEED_PET),
    LW_SOUND_ONE(SOUND_CAT_FEED_PET),
    LW_SOUND_ONE(SOUND_DOG_HAPPY),
    LW_SOUND_ONE(SOUND_DOG_BARK),
    LW_SOUND_ONE(SOUND_CAT_HAPPY),
    LW_SOUND_ONE(SOUND_PET_FEED),
    LW_SOUND_ONE(SOUND_BILLIARD),
    LW_SOUND_ONE(SOUND_LIVESTREAM),
    // Baby, interface and minigame sounds
    LW_SOUND_SET(SOUND_BABY_IDLE),
    LW_SOUND_SET(SOUND_BABY_PLAY),
    LW_SOUND_ONE(SOUND_SON_WAKEUP),
    LW_SOUND_ONE(SOUND_BUTTON_ERROR),
    LW_SOUND_ONE(SOUND_CHEER),
    LW_SOUND_ONE(SOUND_LEVEL_UP),
    LW_SOUND_ONE(SOUND_TOILET_FLUSH),
    LW_SOUND_ONE(SOUND_COLLECT_REWARD_ITEM),
    LW_SOUND_ONE(SOUND_POP_1),
    LW_SOUND_ONE(SOUND_SCORE),
    LW_SOUND_ONE(SOUND_BOUNCE),
    LW_SOUND_ONE(SOUND_WATER_SPLASH),
    LW_SOUND_ONE(SOUND_TTT_O),
    LW_SOUND_ONE(SOUND_TTT_X),
    LW_SOUND_ONE(SOUND_TTT_WIN),
    LW_SOUND_ONE(SOUND_UIIA),
    LW_SOUND_ONE(SOUND_POPCAT),
    LW_SOUND_ONE(SOUND_HUHCAT),
    // Grandparents, angry voices and garden tools
    LW_SOUND_ONE(SOUND_GRANDPA_ANGRY),
    LW_SOUND_ONE(SOUND_GRANNY_ANGRY),
    LW_SOUND_ONE(SOUND_GRANDPA_SHOCK),
    LW_SOUND_ONE(SOUND_GRANNY_SHOCK),
    LW_SOUND_ONE(SOUND_SCRIBBLE),
    LW_SOUND_ONE(SOUND_RAKE_SMASH),
    LW_SOUND_ONE(SOUND_GRANNY_WALK),
    LW_SOUND_ONE(SOUND_ANGRY_MALE),
    LW_SOUND_ONE(SOUND_ANGRY_FEMALE),
    LW_SOUND_ONE(SOUND_GRANNY_SLAP),
    LW_SOUND_ONE(SOUND_SPRAY),
    LW_SOUND_ONE(SOUND_ELECTRIC_SHOCK),
    LW_SOUND_ONE(SOUND_ELECTRIC_SHOCK_NPC),
    LW_SOUND_ONE(SOUND_SAW),
    LW_SOUND_ONE(SOUND_DROP_WOOD),
    LW_SOUND_ONE(SOUND_HIT_BAT),
    LW_SOUND_ONE(SOUND_BAT_SWING),
    LW_SOUND_ONE(SOUND_LAWN_MOWER),
    LW_SOUND_ONE(SOUND_PLANT_KILLED),
    LW_SOUND_ONE(SOUND_BANAN_SLIP),
    LW_SOUND_ONE(SOUND_BANAN_FALL),
    LW_SOUND_ONE(SOUND_GRANDPA_COUGH),
    LW_SOUND_ONE(SOUND_GRANNY_COUGH),
    // Jigsaw, parrot, robot and gadgets
    LW_SOUND_ONE(SOUND_PICK_UP),
    LW_SOUND_ONE(SOUND_PUT_DOWN),
    LW_SOUND_ONE(SOUND_MATCH_PIECE),
    LW_SOUND_ONE(SOUND_BREAK_JIGSAW),
    LW_SOUND_ONE(SOUND_MATCH_PUZZLE),
    LW_SOUND_SET(SOUND_PARROT),
    LW_SOUND_ONE(SOUND_PARROT_WELCOME),
    LW_SOUND_SET(SOUND_ROBOT),
    LW_SOUND_ONE(SOUND_JETPACK_LOOP),
    LW_SOUND_ONE(SOUND_FLAME_THROWER_LOOP),
    LW_SOUND_ONE(SOUND_FLAME_THROWER_STOP),
    LW_SOUND_ONE(SOUND_ELECTRIC_GUN_LOOP),
    LW_SOUND_ONE(SOUND_SNOWBALL_HIT),
    LW_SOUND_ONE(SOUND_SNOWBALL_SHOT),
    LW_SOUND_ONE(SOUND_MOUSE_TRAP),
    LW_SOUND_ONE(SOUND_GRANDPA_SCREAM),
    LW_SOUND_ONE(SOUND_SON_SCREAM),
    LW_SOUND_ONE(SOUND_MOTHER_SCREAM),
    LW_SOUND_ONE(SOUND_GRANNY_SCREAM),
    LW_SOUND_ONE(SOUND_FART),
    LW_SOUND_ONE(SOUND_BIRD_TREE_FREE),
    LW_SOUND_ONE(SOUND_BIRD_ATTACK),
    LW_SOUND_ONE(SOUND_KEYLOCK),
    LW_SOUND_ONE(SOUND_CAR),
    LW_SOUND_ONE(SOUND_PIG_IDLE),
    LW_SOUND_ONE(SOUND_PIG_ESCAPE),
    // Player, thief, food, fireworks and falls
    LW_SOUND_ONE(SOUND_PLAYER_DEAD),
    LW_SOUND_SET(SOUND_PUNCH),
    LW_SOUND_SET(SOUND_PLAYER_HURT),
    LW_SOUND_SET(SOUND_THIEF_HURT),
    LW_SOUND_ONE(SOUND_THIEF_SPOTTED),
    LW_SOUND_ONE(SOUND_THIEF_DIE),
    LW_SOUND_ONE(SOUND_SPICY),
    LW_SOUND_ONE(SOUND_BITE_HAMBURGER),
    LW_SOUND_ONE(SOUND_EAT_HAMBURGER),
    LW_SOUND_ONE(SOUND_JUMP_INTO_POND),
    LW_SOUND_SET(SOUND_FIREWORK_SHOOT),
    LW_SOUND_SET(SOUND_FIREWORK_EXPLOSION),
    LW_SOUND_ONE(SOUND_BOUNCE_SPRING),
    LW_SOUND_ONE(SOUND_SON_CRY),
    LW_SOUND_ONE(SOUND_SON_SURPRISED),
    LW_SOUND_ONE(SOUND_KNOCKOUT),
    LW_SOUND_ONE(SOUND_SLIP_BANANA),
    LW_SOUND_ONE(SOUND_PISS),
    LW_SOUND_ONE(SOUND_POOP),
    LW_SOUND_ONE(SOUND_PLAYER_HIT),
    LW_SOUND_ONE(SOUND_MONKEY_HAPPY),
    LW_SOUND_ONE(SOUND_HEALING),
    LW_SOUND_ONE(SOUND_BONE_BREAK),
    LW_SOUND_ONE(SOUND_JUMPSCARE),
    LW_SOUND_ONE(SOUND_REMOTE_BEEP),
    LW_SOUND_ONE(SOUND_PARENT_TALKING),
    LW_SOUND_ONE(SOUND_ITEM_HIT),
    LW_SOUND_ONE(SOUND_GRANDPA_JUMP),
    // Hit and sigh voices, reading, alarms and rewards
    LW_SOUND_ONE(SOUND_MAN_HIT),
    LW_SOUND_ONE(SOUND_WOMAN_HIT),
    LW_SOUND_ONE(SOUND_TELEVISION),
    LW_SOUND_ONE(SOUND_ERASER),
    LW_SOUND_ONE(SOUND_WATER_DROP),
    LW_SOUND_ONE(SOUND_DOG_HIT),
    LW_SOUND_ONE(SOUND_CAT_HIT),
    LW_SOUND_ONE(SOUND_MAN_SIGH),
    LW_SOUND_ONE(SOUND_WOMAN_SIGH),
    LW_SOUND_ONE(SOUND_GRANNY_SIGH),
    LW_SOUND_ONE(SOUND_WOMAN_STAND),
    LW_SOUND_ONE(SOUND_MAN_STAND),
    LW_SOUND_ONE(SOUND_SON_READING),
    LW_SOUND_ONE(SOUND_SON_WRITING),
    LW_SOUND_ONE(SOUND_STONE_HIT),
    LW_SOUND_ONE(SOUND_SIREN),
    LW_SOUND_ONE(SOUND_FISHING_ROD_WOOSH),
    LW_SOUND_SET(SOUND_FISHING_REEL),
    LW_SOUND_ONE(SOUND_EGG_EXPLODE),
    LW_SOUND_ONE(SOUND_NPC_TROLL_MONKEY),
    LW_SOUND_ONE(SOUND_PRESS_ALARM),
    LW_SOUND_ONE(SOUND_ALARM),
    LW_SOUND_ONE(SOUND_SHOW_PopupRewardItem),
    LW_SOUND_ONE(SOUND_SHOW_ITEM),
    LW_SOUND_ONE(SOUND_SCALE),
    LW_SOUND_ONE(SOUND_SPARKLE),
    LW_SOUND_ONE(SOUND_SLOT_RUNNING),
    LW_SOUND_ONE(SOUND_SLOT_REWARD),
    // Weapons, ice, water, balloons and effects
    LW_SOUND_ONE(SOUND_SHORT_GUN),
    LW_SOUND_ONE(SOUND_REVOLVE),
    LW_SOUND_ONE(SOUND_GLOCK),
    LW_SOUND_ONE(SOUND_ALIEN_GUN),
    LW_SOUND_ONE(SOUND_BAZOOKA),
    LW_SOUND_ONE(SOUND_KNIFE),
    LW_SOUND_ONE(SOUND_ICED),
    LW_SOUND_ONE(SOUND_ICE_CRACKING),
    LW_SOUND_ONE(SOUND_DROWN),
    LW_SOUND_ONE(SOUND_GROUND_IMPACT),
    LW_SOUND_ONE(SOUND_WATER_BUBBLE),
    LW_SOUND_ONE(SOUND_ALIEN_SHOT),
    LW_SOUND_ONE(SOUND_BALLOON_BLOWN),
    LW_SOUND_ONE(SOUND_BALLOON_POP),
    LW_SOUND_ONE(SOUND_FATHER_SLEEP),
    LW_SOUND_ONE(SOUND_SLAM),
    LW_SOUND_ONE(SOUND_GORILLA),
    LW_SOUND_ONE(SOUND_DISCO),
    LW_SOUND_ONE(SOUND_GIRANDOLA),
    LW_SOUND_ONE(SOUND_SCALE_NPC),
    LW_SOUND_ONE(SOUND_DISCO_GUN),
    LW_SOUND_ONE(SOUND_SCALE_GUN),
    LW_SOUND_ONE(SOUND_HAND_GUN),
    LW_SOUND_ONE(SOUND_HAND_GUN_GRAB),
};

#undef LW_SOUND_ONE
#undef LW_SOUND_SET

// Clips that callers name directly instead of through a constant: the button click, the
// breakable objects' default, the swim stroke of the player's animation, the family members'
// roars when they turn raged (the granny shares the mother's), and the billiard pocket's
// confetti burst.
constexpr const char* kDirectSoundNames[] = {
    StringConst::SOUND_BUTTON_TAP,
    StringConst::SOUND_GLASS_BREAK,
    "player_swim",
    "brother_angry",
    "father_rage",
    "mother_rage",
    "hulk-roar-sound-effect",
    StringConst::SOUND_CONFETTI,
};

// One row of the object-to-prank lookup. objectName is a view, so comparing it needs no temporary
// string; prankName becomes a new std::string when the row is returned.
struct PrankName {
  std::string_view objectName;
  const char* prankName;
};

// Keys match byte for byte, so case, spaces and accents count, and an accented name must use the
// same Unicode composition here as in the object's name. Keep each key unique: the search stops at
// the first match, so a second row with the same key would never be reached.
constexpr PrankName kPrankNames[] = {
    {"Cục xương", "Bone"},      {"Lọ tương ớt", "Hamburger"},
    {"Xịt thúi", "StinkCan"},   {"Cào", "Rake"},
    {"Vỏ chuối", "BananaPeel"}, {"Rock_Ball", "Rockball"},
    {"Cọ vẽ", "ArcheryBoard"},  {"Kìm điện", "Taser"},
    {"Trứng", "Microwave"},     {"Bình phun lửa", "FlameCan"},
    {"Bút bi", "BrotherBook"},  {"Tổ ong", "BeeHive"},
    {"Con nhện", "Spider"},
};

// Reserves the exact final length first, so the two appends do not reallocate. Views carry their
// length, so neither part has to end in a null character. An empty name leaves just the prefix.
std::string Join(std::string_view prefix, std::string_view name) {
  std::string out;
  out.reserve(prefix.size() + name.size());
  out.append(prefix).append(name);
  return out;
}

// The outcome brings its own leading underscore: mode "BOW" with "_ENTER" gives
// "TRAINING_BOW_ENTER". The inner Join returns a temporary that is viewed by the outer one, which
// is valid because the temporary lives until the end of the full expression.
std::string Training(std::string_view mode, std::string_view outcome) {
  return Join(Join("TRAINING_", mode), outcome);
}

// Puts an underscore between name and rank, while the prefix must already end in its own. Prefix
// "SKILL_", name "Jump" and rank 3 give "SKILL_Jump_3". The rank is written in plain decimal
// without padding or a range check.
std::string WithRank(std::string_view prefix, std::string_view name, int rank) {
  return Join(Join(prefix, name), "_" + std::to_string(rank));
}

}  // namespace

// Returns a view of the static table, so nothing is copied and the span stays valid for the whole
// run. Clips listed in kDirectSoundNames do not appear here; use AllSoundNames when those are
// needed too.
std::span<const StringConst::SoundConstant> StringConst::SoundConstants() { return kSoundConstants; }

// Lists each clip name once, in table order, with the direct names last. The result holds views
// rather than copies, so it relies on the constants' text staying in place. A clip added to
// neither table is missing from this list, even if StringConst has a constant for it.
std::vector<std::string_view> StringConst::AllSoundNames() {
  std::vector<std::string_view> names;
  std::unordered_set<std::string_view> seen;
  // The set compares the characters, not the pointers, so two constants that spell the same clip
  // yield one entry, at the place of the first. The vector is kept beside the set because an
  // unordered set has no dependable order.
  auto add = [&](std::string_view name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  for (const SoundConstant& constant : kSoundConstants)
    for (const char* clip : constant.clips) add(clip);
  // Runs second, so a direct name that a constant also covers keeps its earlier place.
  for (const char* clip : kDirectSoundNames) add(clip);
  return names;
}

// The id goes in as plain decimal: mission 12 gives "START_MISSION_12". No check is made that the
// mission exists.
std::string StringConst::FB_START_MISSION(int missionID) {
  return "START_MISSION_" + std::to_string(missionID);
}
std::string StringConst::FB_COMPLETE_MISSION(int missionID) {
  return "COMPLETE_MISSION_" + std::to_string(missionID);
}
std::string StringConst::FB_REWARD_SKIP_(int missionID) { return "REWARD_SKIP_" + std::to_string(missionID); }
// The name is used as given and is not mapped here: "Rock_Ball" gives "PRANK_PICK_Rock_Ball". Pass
// the result of MapObjectToPrank to get "PRANK_PICK_Rockball". The INTERACT and COMPLETE versions
// work the same way, so one prank needs the same spelling in all three to be matched up.
std::string StringConst::FB_PRANK_PICK(std::string_view prankName) { return Join("PRANK_PICK_", prankName); }
std::string StringConst::FB_PRANK_INTERACT(std::string_view prankName) {
  return Join("PRANK_INTERACT_", prankName);
}
std::string StringConst::FB_PRANK_COMPLETE(std::string_view prankName) {
  return Join("PRANK_COMPLETE_", prankName);
}
// Spaces, case and accents in the item name pass through unchanged, so two spellings of one item
// give two different names.
std::string StringConst::FB_ITEM_PICK(std::string_view itemName) { return Join("ITEM_PICK_", itemName); }
std::string StringConst::FB_REWARD_ITEM_(std::string_view itemName) { return Join("REWARD_ITEM_", itemName); }
std::string StringConst::FB_SKIN_BUY_(std::string_view skinName) { return Join("SKIN_BUY_", skinName); }
// Part "Roof" at rank 2 gives "UPGRADE_HOUSE_Roof_2".
std::string StringConst::FB_UPGRADE_HOUSE_(std::string_view part, int rank) {
  return WithRank("UPGRADE_HOUSE_", part, rank);
}
// This and the four functions after it differ just in the ending, so the same mode text must be
// passed to each for the names to share a stem.
std::string StringConst::TRAINING_MODE_ENTER(std::string_view mode) { return Training(mode, "_ENTER"); }
std::string StringConst::TRAINING_MODE_SUCCESS(std::string_view mode) { return Training(mode, "_SUCCESS"); }
std::string StringConst::TRAINING_MODE_FAIL(std::string_view mode) { return Training(mode, "_FAIL"); }
std::string StringConst::TRAINING_MODE_COMPLETE(std::string_view mode) { return Training(mode, "_COMPLETE"); }
std::string StringConst::TRAINING_MODE_EXIT(std::string_view mode) { return Training(mode, "_EXIT"); }
// Uses the same layout as FB_UPGRADE_HOUSE_, with the rank last, so text before the final
// underscore identifies the skill.
std::string StringConst::SKILL_RANK_UP(std::string_view skill, int rank) {
  return WithRank("SKILL_", skill, rank);
}
std::string StringConst::FB_SHOW_POPUP_(std::string_view popupName) { return Join("SHOW_POPUP_", popupName); }

// Turns an object's name into its prank name by a linear search, which is enough for a table this
// short. "Rock_Ball" gives "Rockball".
std::string StringConst::MapObjectToPrank(std::string_view objectName) {
  for (const PrankName& entry : kPrankNames)
    if (entry.objectName == objectName) return entry.prankName;
  // A name without a row comes back unchanged, so "rock_ball" stays "rock_ball" and an empty name
  // stays empty. Callers get no signal that the lookup missed.
  return std::string(objectName);
}

}  // namespace game
