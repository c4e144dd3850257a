/*
 * Gathers string literals under compile-time names, so a misspelled constant fails to build where
 * a misspelled literal would just match nothing at run time. The save keys, family names, clip
 * names and plain event names are constants; event names that depend on an id, a name or a rank
 * are built by static functions that return a new string. The clip constants feed two lookups:
 * SoundConstants() lists them row by row, and AllSoundNames() flattens them into distinct names.
 * Nothing here holds state that changes, so there is no order of calls to keep.
 */
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's shared names. Saved data, audio clip names, scene object names and analytics
// dashboards all depend on these exact strings, so every other file takes them from here instead
// of spelling them again. Names are compared exactly, case and diacritics included.
namespace game {

// Static members only, so callers write StringConst::NAME and need no instance. A static constexpr
// member is implicitly inline since C++17, which lets many source files include this header
// without duplicate definitions. Most constants are plain const char*, and == between two of those
// compares addresses, not text; wrap one side in std::string_view to compare the characters.
struct StringConst {
  // ---- Saved keys (a trailing "." marks a prefix the caller completes with an id) ----
  static constexpr const char* SAVE_SOUND_EFFECT_VOLUME = "SFX.Volume";
  static constexpr const char* SAVE_VIDEO_VOLUME = "Video.Volume";
  // Volume and mute have separate keys, for music here and for sound effects likewise, so a mute
  // flag can be stored without overwriting the volume to come back to.
  static constexpr const char* SAVE_MUSIC_VOLUME = "Music.Volume";
  static constexpr const char* SAVE_MUTE_MUSIC = "Mute.Music";
  static constexpr const char* SAVE_MUTE_SOUND_EFFECT = "Mute.SFX";
  static constexpr const char* SAVE_DISABLE_HAPTIC = "Disable.Haptic";
  // The date text stored here follows DATE_TIME_STRING_FORMAT, which has no time zone or offset,
  // so whoever writes it and whoever reads it must agree on the clock. Its fields run from year
  // down to second at fixed width, so two stored values sort as text in time order: "2001-02-03
  // 04:05:06" comes before "2001-02-03 14:05:06".
  static constexpr const char* SAVE_LAST_TIME_LOGIN = "Last.Time.Login";
  // The word "Save." is part of this key, although the other keys do without it. Dropping it for
  // uniformity would make existing saves lose their language.
  static constexpr const char* SAVE_LANGUAGE = "Save.Language";
  static constexpr const char* SAVE_SHOW_TUT = "Show.Tut";
  static constexpr const char* SAVE_RATE = "Rate";
  static constexpr const char* SAVE_MONEY = "Money";
  static constexpr const char* SAVE_LEVEL = "Level";
  // A separate value from the three training experiences below: "XP" stands alone, while those are
  // "Piano.XP", "Boxing.XP" and "Fishing.XP".
  static constexpr const char* SAVE_XP = "XP";
  // Incomplete on its own: with the id 3 appended the key becomes "Seed.3". The dot is already
  // included, so a caller that adds another would get "Seed..3", a different key. The trailing
  // underscore in the constant's name marks the same thing as the trailing dot in its text.
  static constexpr const char* SAVE_SEED_ = "Seed.";
  static constexpr const char* SAVE_STOCK_ = "Stock.";
  // Read and written through Prefs by the Piano row in training.cpp. The text before ".XP" equals
  // that training's name, so renaming one without the other breaks the rule stated there.
  static constexpr const char* SAVE_PIANO_XP = "Piano.XP";
  static constexpr const char* SAVE_IQ = "IQ";
  static constexpr const char* SAVE_BOXING_XP = "Boxing.XP";
  static constexpr const char* SAVE_DAME = "Dame";
  static constexpr const char* SAVE_FISHING_XP = "Fishing.XP";
  static constexpr const char* SAVE_MAX_HP = "Max.HP";
  // The first word of this key and of the next two is also the part name that FB_UPGRADE_HOUSE_
  // takes: "Roof", "Wall" and "Floor".
  static constexpr const char* SAVE_ROOF_LEVEL = "Roof.Level";
  static constexpr const char* SAVE_WALL_LEVEL = "Wall.Level";
  static constexpr const char* SAVE_FLOOR_LEVEL = "Floor.Level";
  static constexpr const char* SAVE_PISS = "Piss";
  static constexpr const char* SAVE_SHIT = "Shit";
  static constexpr const char* SAVE_SKIN_ = "Skin.";
  // Keeps its own namespace beside SAVE_SKIN_: "Unlock.Skin." does not start with "Skin.", so the
  // same id completes both prefixes without the two keys colliding. A search for "Skin." anywhere
  // in a key would find both kinds.
  static constexpr const char* SAVE_UNLOCK_SKIN_ = "Unlock.Skin.";
  // The constant's name has a word that the stored key lacks. Renaming the constant touches only
  // code, but changing the text cuts off the progress already saved under it.
  static constexpr const char* SAVE_CURRENT_MAIN_QUEST_ID = "Main.Quest.ID";
  static constexpr const char* SAVE_FISH_ = "Fish.";
  static constexpr const char* SAVE_UNLOCK_REWARD_ITEM_ = "Unlock.Reward.Item.";
  static constexpr const char* SAVE_COMPLETE_MISSION_TIME = "Complete.Mission.Time";

  // ---- Family display names; also the family members' object names and skin categories ----
  static constexpr const char* FATHER = "Bố";
  // Being object names and skin categories as well as display text, these must not be translated
  // in place, or lookups by name stop matching. An accented letter can also be encoded as one code
  // point or as a base letter plus a combining mark; both look alike on screen but differ byte for
  // byte, so retyping a name can break a match. In precomposed UTF-8 this two-letter name takes
  // four bytes.
  static constexpr const char* MOTHER = "Mẹ";
  // Contains a space, so code that cuts an object name at the first blank would be left with "Anh"
  // and find nobody.
  static constexpr const char* BROTHER = "Anh trai";
  static constexpr const char* GRANNY = "Bà";
  static constexpr const char* GRANDPA = "Ông";

  // The format "Last.Time.Login" is written in.
  static constexpr const char* DATE_TIME_STRING_FORMAT = "yyyy-MM-dd HH:mm:ss";

  // ---- Sound clip names ----
  // An array is a set of variants; the caller plays one of them (random or fixed, its choice).
  // A few clips are shared on purpose: SOUND_PLANT_UP / SOUND_POP_MONEY, SOUND_FAIL_MINIGAME /
  // SOUND_PLAYER_DEAD and SOUND_DISCO_GUN / SOUND_SCALE_GUN.

  // Music, player movement and handling
  static constexpr const char* SOUND_BGM = "bgm_new";
  // The array's size is part of its type. Adding a third string means raising 2 to 3, or it will
  // not compile; raising the number without adding a string compiles, but leaves a null pointer in
  // the last slot. Callers should draw their index from size(), here 0 or 1, rather than from a
  // number of their own.
  static constexpr std::array<const char*, 2> SOUND_WALK_INDOOR = {"walk_floor_1", "walk_floor_2"};
  // Not a variant of the set above, despite the suffix: this is a single clip of its own,
  // "player_walking", while "walk_floor_1" is reached through SOUND_WALK_INDOOR[0].
  static constexpr const char* SOUND_WALK_INDOOR_1 = "player_walking";
  static constexpr const char* SOUND_WALK_OUTDOOR = "walk_outdoor";
  static constexpr const char* SOUND_CLIMB = "climb";
  static constexpr const char* SOUND_JUMP = "monkey_jump";
  static constexpr const char* SOUND_SPRING_BOOT = "spring-boot";
  static constexpr const char* SOUND_WOOSH = "woosh";
  // The space and the digit belong to the clip's name. This is one clip, not the first of a
  // numbered set, so "pickup" or "pickup_1" would not match.
  static constexpr const char* SOUND_PICKUP = "pickup 1";
  static constexpr const char* SOUND_THROW = "throw";

  // House and garden
  static constexpr const char* SOUND_BABY_CRY = "baby_cry";
  static constexpr const char* SOUND_WATERING_CAN = "watering_can";
  // Replacing the "pop" clip changes the sound of SOUND_POP_MONEY too. To give plants their own
  // sound, point this constant at another name; SOUND_POP_1 is already separate, being "Pop 1".
  static constexpr const char* SOUND_PLANT_UP = "pop";
  static constexpr const char* SOUND_REWARD = "popup_reward";
  static constexpr const char* SOUND_DIG = "dig";
  static constexpr const char* SOUND_BALL_IMPACT = "basketball_impact";
  static constexpr const char* SOUND_BALL_THROW = "basketball_throw";
  static constexpr const char* SOUND_BOW_SHOT = "bow_shot";
  static constexpr std::array<const char*, 2> SOUND_HIT = {"hit_1", "hit_2"};
  static constexpr const char* SOUND_CAMERA_SNAP = "camera_snap";
  // Clip names are matched letter for letter, so the spelling of this one and the next can change
  // only together with the clips themselves.
  static constexpr const char* SOUND_VACUUM_LOOP = "vacum_loop";
  static constexpr const char* SOUND_VACUUM_STOP = "vacum_stop";
  static constexpr const char* SOUND_CLEAN = "clean_sparkle";
  static constexpr const char* SOUND_DART_HIT = "dart_hit";
  static constexpr const char* SOUND_OPEN_CLOSE_DOOR = "door_open";
  static constexpr const char* SOUND_WATER_SHOWER = "water_shower";
  static constexpr const char* SOUND_COFFEE_DRINK = "coffee_drink";
  static constexpr const char* SOUND_COFFEE_POUR = "coffee_pour";
  static constexpr const char* SOUND_EAT = "player_eat";
  static constexpr const char* SOUND_SAUCE_SQUEEZE = "sauce_squeeze";
  static constexpr const char* SOUND_EGG_FRY = "egg_fry";
  static constexpr const char* SOUND_MACHINE = "machine_processing_loop";
  static constexpr const char* SOUND_MACHINE_DONE = "microwave_done";
  static constexpr const char* SOUND_FIRE_EXTINGUIST = "fire_extinguist_loop";
  // The constant and its clip share no word, so a search for the clip name leads here first and
  // the uses have to be found through the constant.
  static constexpr const char* SOUND_GIEO_HAT = "soil_placed";
  static constexpr const char* SOUND_PIANO = "piano_song";
  static constexpr const char* SOUND_PIANO_ERROR = "piano_error";
  static constexpr const char* SOUND_ARROW_HIT = "arrow_hit";
  static constexpr const char* SOUND_PLACE = "placed_heavy";

  // Family voices, rewards and pets
  static constexpr const char* SOUND_SON_SLEEP = "son_sleep";
  static constexpr const char* SOUND_POWDER_USE = "powder_use";
  static constexpr const char* SOUND_WIFE_REQUEST = "wife_request";
  static constexpr const char* SOUND_SON_REQUEST = "son_request";
  static constexpr const char* SOUND_BABY_HAPPY = "baby_happy";
  static constexpr const char* SOUND_WIFE_HAPPY = "wife_happy";
  static constexpr const char* SOUND_SON_HAPPY = "son_happy";
  // Three reward constants have similar names but different clips: SOUND_REWARD is "popup_reward",
  // this one is "reward_show", and SOUND_COLLECT_REWARD_ITEM is "reward_show 1".
  static constexpr const char* SOUND_REWARD_MONEY = "reward_show";
  static constexpr const char* SOUND_POP_MONEY = "pop";
  static constexpr const char* SOUND_FISH_REELING = "fish_reeling";
  static constexpr const char* SOUND_FISH_SUCCESS = "fishing_success";
  // Shares "game_fail" with SOUND_PLAYER_DEAD, so code that receives only the clip name cannot
  // tell a lost minigame from a dead player.
  static constexpr const char* SOUND_FAIL_MINIGAME = "game_fail";
  // A different clip from SOUND_MOTHER_SCREAM, which is "wife_scream" without the number.
  static constexpr const char* SOUND_WIFE_SCREAM = "wife_scream_1";
  static constexpr const char* SOUND_BUBBLE_SHOW = "bubble_show";
  static constexpr const char* SOUND_STEP_COMPLETE = "step_complete";
  static constexpr const char* SOUND_FATHER_POOP = "father_poop";
  static constexpr const char* SOUND_CASH_OUT = "cash_out";
  static constexpr const char* SOUND_LUCKY_SPIN = "lucky_spin";
  static constexpr const char* SOUND_POPUP_SHOW = "popup_show";
  static constexpr const char* SOUND_DOG_FEED_PET = "dog_feed_pet";
  static constexpr const char* SOUND_CAT_FEED_PET = "cat_feed_pet";
  static constexpr const char* SOUND_DOG_HAPPY = "dog_happy";
  static constexpr const char* SOUND_DOG_BARK = "dog_bark";
  static constexpr const char* SOUND_CAT_HAPPY = "cat_happy";
  static constexpr const char* SOUND_PET_FEED = "pet_feed";
  static constexpr const char* SOUND_BILLIARD = "pool_ball";
  static constexpr const char* SOUND_CONFETTI = "confetti";
  static constexpr const char* SOUND_LIVESTREAM = "bgm_livestream";

  // Baby, interface and minigame sounds
  static constexpr std::array<const char*, 4> SOUND_BABY_IDLE = {"baby_idle_1", "baby_idle_2", "baby_idle_3",
                                                                 "baby_idle_4"};
  static constexpr std::array<const char*, 4> SOUND_BABY_PLAY = {"baby_play_1", "baby_play_2", "baby_play_3",
                                                                 "baby_play_4"};
  static constexpr const char* SOUND_SON_WAKEUP = "son_wakeup";
  static constexpr const char* SOUND_BUTTON_ERROR = "btn_error";
  static constexpr const char* SOUND_CHEER = "ui_cheer";
  static constexpr const char* SOUND_LEVEL_UP = "level_up";
  static constexpr const char* SOUND_TOILET_FLUSH = "toilet_flush";
  static constexpr const char* SOUND_COLLECT_REWARD_ITEM = "reward_show 1";
  static constexpr const char* SOUND_POP_1 = "Pop 1";
  static constexpr const char* SOUND_SCORE = "Score";
  static constexpr const char* SOUND_BOUNCE = "bounce";
  static constexpr const char* SOUND_WATER_SPLASH = "water_splash";
  static constexpr const char* SOUND_TTT_O = "tictactoe-O";
  static constexpr const char* SOUND_TTT_X = "tictactoe-X";
  static constexpr const char* SOUND_TTT_WIN = "tictactoe-win";
  static constexpr const char* SOUND_UIIA = "uiia";
  static constexpr const char* SOUND_POPCAT = "popcat";
  static constexpr const char* SOUND_HUHCAT = "huh-cat-meme";

  // Grandparents, angry voices and garden tools
  static constexpr const char* SOUND_GRANDPA_ANGRY = "oldman_angry";
  static constexpr const char* SOUND_GRANNY_ANGRY = "woman_angry";
  static constexpr const char* SOUND_GRANDPA_SHOCK = "oldman_surprised";
  static constexpr const char* SOUND_GRANNY_SHOCK = "woman_surprised";
  static constexpr const char* SOUND_SCRIBBLE = "scribble";
  static constexpr const char* SOUND_RAKE_SMASH = "rake_smash";
  static constexpr const char* SOUND_GRANNY_WALK = "Granny_Step";
  static constexpr const char* SOUND_ANGRY_MALE = "Angry_Male";
  static constexpr const char* SOUND_ANGRY_FEMALE = "Angry_Female";
  static constexpr const char* SOUND_GRANNY_SLAP = "hit_slap";
  static constexpr const char* SOUND_SPRAY = "Spray";
  static constexpr const char* SOUND_ELECTRIC_SHOCK = "electric-shock";
  // Distinct from the clip above: "electricShock" and "electric-shock" differ in hyphen and
  // capital, and the exact comparison keeps them apart.
  static constexpr const char* SOUND_ELECTRIC_SHOCK_NPC = "electricShock";
  static constexpr const char* SOUND_SAW = "saw";
  static constexpr const char* SOUND_DROP_WOOD = "drop_wood";
  static constexpr const char* SOUND_HIT_BAT = "hit_bat";
  static constexpr const char* SOUND_BAT_SWING = "bat_swing";
  static constexpr const char* SOUND_LAWN_MOWER = "lawn_mower";
  static constexpr const char* SOUND_PLANT_KILLED = "plant_killed";
  // SOUND_SLIP_BANANA further down holds the same two words in reverse, "slip_banana", and is
  // another clip. Check which of the two a caller means before merging or replacing either.
  static constexpr const char* SOUND_BANAN_SLIP = "banana_slip";
  static constexpr const char* SOUND_BANAN_FALL = "banana_fall";
  static constexpr const char* SOUND_GRANDPA_COUGH = "male-cough";
  static constexpr const char* SOUND_GRANNY_COUGH = "female-cough";

  // Jigsaw, parrot, robot and gadgets
  static constexpr const char* SOUND_PICK_UP = "piece_pickup";
  static constexpr const char* SOUND_PUT_DOWN = "dat-manh-ghep-xuong";
  static constexpr const char* SOUND_MATCH_PIECE = "piece_success";
  // Pick among the jigsaw clips by constant, not by clip name: here "piece_next" is the break
  // sound, "piece_success" marks a matched piece and "piece_complete" a matched puzzle.
  static constexpr const char* SOUND_BREAK_JIGSAW = "piece_next";
  static constexpr const char* SOUND_MATCH_PUZZLE = "piece_complete";
  // The blank and the parentheses are part of each name. SOUND_FISHING_REEL uses the same style,
  // while other sets join the number with an underscore, so no single pattern produces the names
  // of all sets.
  static constexpr std::array<const char*, 6> SOUND_PARROT = {"parrot (1)", "parrot (2)", "parrot (3)",
                                                              "parrot (4)", "parrot (5)", "parrot (6)"};
  static constexpr const char* SOUND_PARROT_WELCOME = "message";
  static constexpr std::array<const char*, 6> SOUND_ROBOT = {"robot_move_1", "robot_move_2", "robot_move_3",
                                                             "robot_move_4", "robot_move_5", "robot_move_6"};
  static constexpr const char* SOUND_JETPACK_LOOP = "jetpack_loop";
  static constexpr const char* SOUND_FLAME_THROWER_LOOP = "flamethrower_loop";
  static constexpr const char* SOUND_FLAME_THROWER_STOP = "flamethrower_stop";
  static constexpr const char* SOUND_ELECTRIC_GUN_LOOP = "shock_loop";
  static constexpr const char* SOUND_SNOWBALL_HIT = "snow_explode";
  static constexpr const char* SOUND_SNOWBALL_SHOT = "snow_shot";
  static constexpr const char* SOUND_MOUSE_TRAP = "mouse_trap";
  static constexpr const char* SOUND_GRANDPA_SCREAM = "oldman_scream";
  static constexpr const char* SOUND_SON_SCREAM = "son_scream";
  static constexpr const char* SOUND_MOTHER_SCREAM = "wife_scream";
  static constexpr const char* SOUND_GRANNY_SCREAM = "woman_scream";
  static constexpr const char* SOUND_FART = "fart";
  static constexpr const char* SOUND_BIRD_TREE_FREE = "ahhhh";
  static constexpr const char* SOUND_BIRD_ATTACK = "bird_attack 1";
  static constexpr const char* SOUND_KEYLOCK = "keylock";
  static constexpr const char* SOUND_CAR = "rc_car";
  static constexpr const char* SOUND_PIG_IDLE = "pig_bgm";
  static constexpr const char* SOUND_PIG_ESCAPE = "pig_escape";

  // Player, thief, food, fireworks and falls
  static constexpr const char* SOUND_PLAYER_DEAD = "game_fail";
  static constexpr std::array<const char*, 3> SOUND_PUNCH = {"punch_1", "punch_2", "punch_3"};
  static constexpr std::array<const char*, 3> SOUND_PLAYER_HURT = {"player_hurt_1", "player_hurt_2",
                                                                   "player_hurt_3"};
  // The thief's constants play clips whose names start with "thug_", here and in the next two, so
  // searching the clips for "thief" does not find them.
  static constexpr std::array<const char*, 3> SOUND_THIEF_HURT = {"thug_hurt_1", "thug_hurt_2",
                                                                  "thug_hurt_3"};
  static constexpr const char* SOUND_THIEF_SPOTTED = "thug_spotted";
  static constexpr const char* SOUND_THIEF_DIE = "thug_die";
  static constexpr const char* SOUND_SPICY = "oldman_spicy";
  // A single clip in spite of the final "_1"; the same goes for the swallow sound below. Variants
  // exist only where the constant is an array.
  static constexpr const char* SOUND_BITE_HAMBURGER = "SFX_Eat_Bite_1";
  static constexpr const char* SOUND_EAT_HAMBURGER = "SFX_Eat_Swallow_1";
  static constexpr const char* SOUND_JUMP_INTO_POND = "hot_cooldown";
  // Has as many variants as SOUND_FIREWORK_EXPLOSION, so an index valid for one is valid for the
  // other. Nothing enforces that: code that uses one index for both needs the two sizes kept
  // equal.
  static constexpr std::array<const char*, 3> SOUND_FIREWORK_SHOOT = {
      "SFX_Firework_Shoot_1", "SFX_Firework_Shoot_2", "SFX_Firework_Shoot_3"};
  static constexpr std::array<const char*, 3> SOUND_FIREWORK_EXPLOSION = {
      "SFX_Firework_Explosion_1", "SFX_Firework_Explosion_2", "SFX_Firework_Explosion_3"};
  static constexpr const char* SOUND_BOUNCE_SPRING = "srping_sfx";
  static constexpr const char* SOUND_SON_CRY = "boy_cry";
  static constexpr const char* SOUND_SON_SURPRISED = "boy_surprised";
  static constexpr const char* SOUND_KNOCKOUT = "fall";
  static constexpr const char* SOUND_SLIP_BANANA = "slip_banana";
  static constexpr const char* SOUND_PISS = "sfx_pee";
  static constexpr const char* SOUND_POOP = "sfx_poop";
  static constexpr const char* SOUND_PLAYER_HIT = "monkey_damaged";
  static constexpr const char* SOUND_MONKEY_HAPPY = "monkey_laugh";
  static constexpr const char* SOUND_HEALING = "healing";
  static constexpr const char* SOUND_BONE_BREAK = "bone_break";
  static constexpr const char* SOUND_JUMPSCARE = "jumpscare";
  static constexpr const char* SOUND_REMOTE_BEEP = "remote_beep";
  static constexpr const char* SOUND_PARENT_TALKING = "Parent_Talking";
  static constexpr const char* SOUND_ITEM_HIT = "item_hit";
  static constexpr const char* SOUND_GRANDPA_JUMP = "player_jump";

  // Hit and sigh voices, reading, alarms and rewards
  static constexpr const char* SOUND_MAN_HIT = "Man_Hit";
  // The second word is in lower case here but capitalised in "Man_Hit", so the female name cannot
  // be derived from the male one by swapping a word.
  static constexpr const char* SOUND_WOMAN_HIT = "Woman_hit";
  static constexpr const char* SOUND_TELEVISION = "banana";
  static constexpr const char* SOUND_ERASER = "eraser";
  static constexpr const char* SOUND_WATER_DROP = "water_drop";
  static constexpr const char* SOUND_DOG_HIT = "Dog_Hit";
  static constexpr const char* SOUND_CAT_HIT = "Cat_Hit";
  static constexpr const char* SOUND_MAN_SIGH = "Man_Sigh";
  // The sigh and stand clips mix "Man", "Male" and "Female" as the first word, which is why each
  // has its own constant instead of being composed.
  static constexpr const char* SOUND_WOMAN_SIGH = "Female_Sigh";
  static constexpr const char* SOUND_GRANNY_SIGH = "granny_sigh";
  static constexpr const char* SOUND_WOMAN_STAND = "Female_Stand";
  static constexpr const char* SOUND_MAN_STAND = "Male_Stand";
  static constexpr const char* SOUND_SON_READING = "boy_reading";
  static constexpr const char* SOUND_SON_WRITING = "boy_writing";
  static constexpr const char* SOUND_STONE_HIT = "rock_hit";
  static constexpr const char* SOUND_SIREN = "siren";
  static constexpr const char* SOUND_FISHING_ROD_WOOSH = "fishing-rod-whoosh";
  static constexpr std::array<const char*, 3> SOUND_FISHING_REEL = {"fishing_reel (1)", "fishing_reel (2)",
                                                                    "fishing_reel (3)"};
  static constexpr const char* SOUND_EGG_EXPLODE = "egg_explosion";
  static constexpr const char* SOUND_NPC_TROLL_MONKEY = "npc_troll_monkey";
  // Written with a space and separate from "alarm" below: one constant for the press, one for the
  // alarm itself.
  static constexpr const char* SOUND_PRESS_ALARM = "press alarm";
  static constexpr const char* SOUND_ALARM = "alarm";
  static constexpr const char* SOUND_SHOW_PopupRewardItem = "PopupRewardItem";
  static constexpr const char* SOUND_SHOW_ITEM = "showItem";
  static constexpr const char* SOUND_SCALE = "scale";
  static constexpr const char* SOUND_SPARKLE = "Sparkle";
  static constexpr const char* SOUND_SLOT_RUNNING = "slot_running";
  static constexpr const char* SOUND_SLOT_REWARD = "slot_reward";

  // Weapons, ice, water, balloons and effects
  static constexpr const char* SOUND_SHORT_GUN = "ShotgunFire2";
  // The digits tell two clips apart and are not a variant count: "pistol03" belongs to this
  // constant and "pistol02" to SOUND_GLOCK.
  static constexpr const char* SOUND_REVOLVE = "etfx_shoot_pistol03";
  static constexpr const char* SOUND_GLOCK = "etfx_shoot_pistol02";
  static constexpr const char* SOUND_ALIEN_GUN = "ScifiGunshot1";
  static constexpr const char* SOUND_BAZOOKA = "DistanceGunShot3";
  static constexpr const char* SOUND_KNIFE = "knife";
  static constexpr const char* SOUND_ICED = "iced";
  static constexpr const char* SOUND_ICE_CRACKING = "ice-cracking";
  static constexpr const char* SOUND_DROWN = "drown";
  static constexpr const char* SOUND_GROUND_IMPACT = "ground-impact";
  static constexpr const char* SOUND_WATER_BUBBLE = "water-bubble";
  // Not the same clip as SOUND_ALIEN_GUN, which is "ScifiGunshot1".
  static constexpr const char* SOUND_ALIEN_SHOT = "Alien-Shot";
  static constexpr const char* SOUND_BALLOON_BLOWN = "balloon_blown";
  static constexpr const char* SOUND_BALLOON_POP = "balloon_pop";
  static constexpr const char* SOUND_FATHER_SLEEP = "father_snore";
  static constexpr const char* SOUND_SLAM = "slam";
  static constexpr const char* SOUND_GORILLA = "gorilla";
  static constexpr const char* SOUND_DISCO = "disco-dance";
  static constexpr const char* SOUND_GIRANDOLA = "girandola";
  static constexpr const char* SOUND_SCALE_NPC = "scale_npc";
  static constexpr const char* SOUND_DISCO_GUN = "etfx_shoot_laser";
  // Two constants with one text give two rows in SoundConstants() but a single entry in
  // AllSoundNames(), so the two results cannot be matched up by position or by count.
  static constexpr const char* SOUND_SCALE_GUN = "etfx_shoot_laser";
  static constexpr const char* SOUND_HAND_GUN = "hand-gun";
  static constexpr const char* SOUND_HAND_GUN_GRAB = "handgun-grab";

  // Clips played outside the list above.
  static constexpr const char* SOUND_BUTTON_TAP = "button_tap";        // every button click
  static constexpr const char* SOUND_GLASS_BREAK = "SFX_GlassBreak3";  // breakable objects' default

  // One row per constant of the sound list, in declaration order (the two clips outside it excluded).
  struct SoundConstant {
    // Identifies the row where the clip text cannot: "SOUND_PLANT_UP" and "SOUND_POP_MONEY" are
    // different here although both lead to "pop".
    std::string_view constant;           // the C++ name, for messages and tests
    // A view that owns nothing, so what it points at must outlive the row; the static constants
    // above live for the whole program. The row of SOUND_BGM has one element, that of
    // SOUND_WALK_INDOOR has two, and one loop serves both.
    std::span<const char* const> clips;  // one clip, or every variant of a set
  };
  // Returns a view rather than a copy. Adding, removing or moving a sound constant above calls for
  // the same change in these rows, or they no longer mirror the declarations.
  static std::span<const SoundConstant> SoundConstants();

  // Every distinct clip name the game plays, each once: the list above with every variant, the two
  // clips outside it, and the clips callers name directly. The placeholder-clip generator makes one
  // file per entry, so a name missing here is a silent sound in game.
  static std::vector<std::string_view> AllSoundNames();

  // ---- Analytics event names (sent by name, without parameters) ----
  static constexpr const char* FB_TUT_SHOW_UI = "TUT_SHOW_UI";
  static constexpr const char* FB_TUT_INT_PEN = "TUT_INT_PEN";
  static constexpr const char* FB_TUT_INT_BOOK = "TUT_INT_BOOK";
  static constexpr const char* FB_TUT_INT_CUTSCENE = "TUT_INT_CUTSCENE";
  static constexpr const char* FB_INTERACT_SPIN = "INTERACT_SPIN";
  static constexpr const char* FB_INTERACT_GACHA = "INTERACT_GACHA";
  static constexpr const char* FB_REWARD_ENERGY = "REWARD_ENERGY";

  // Composed analytics names. Training modes and skills are "Boxing", "Fishing" and "Piano";
  // house parts are "Roof", "Wall" and "Floor".
  static std::string FB_START_MISSION(int missionID);
  // These functions return a std::string by value. Keep the string itself if the name is needed
  // later: a string_view or c_str() taken from the temporary dangles once the full expression
  // ends.
  static std::string FB_COMPLETE_MISSION(int missionID);
  static std::string FB_REWARD_SKIP_(int missionID);
  // The prank functions are meant to get the analytics name, for instance "BananaPeel" from
  // MapObjectToPrank, rather than the scene object's name. Because that mapping returns an unknown
  // name unchanged, a new prank item without a mapping would be reported under its object name.
  static std::string FB_PRANK_PICK(std::string_view prankName);
  static std::string FB_PRANK_INTERACT(std::string_view prankName);
  static std::string FB_PRANK_COMPLETE(std::string_view prankName);
  static std::string FB_ITEM_PICK(std::string_view itemName);
  // The trailing underscore does not mark an unfinished prefix as it does in the SAVE_ constants:
  // the varying part is passed in as the argument.
  static std::string FB_REWARD_ITEM_(std::string_view itemName);
  static std::string FB_SKIN_BUY_(std::string_view skinName);
  static std::string FB_UPGRADE_HOUSE_(std::string_view part, int rank);
  // Training::Log passes its own name() as the mode, so the text here is the name column of the
  // table in training.cpp. Renaming a training there also renames its events.
  static std::string TRAINING_MODE_ENTER(std::string_view mode);
  static std::string TRAINING_MODE_SUCCESS(std::string_view mode);
  static std::string TRAINING_MODE_FAIL(std::string_view mode);
  // Training::Log has no case that leads here; its four events use the enter, success, fail and
  // exit names.
  static std::string TRAINING_MODE_COMPLETE(std::string_view mode);
  static std::string TRAINING_MODE_EXIT(std::string_view mode);
  static std::string SKILL_RANK_UP(std::string_view skill, int rank);
  static std::string FB_SHOW_POPUP_(std::string_view popupName);

  // The prank name analytics use for a prank item's object name ("Vỏ chuối" -> "BananaPeel");
  // any other name comes back unchanged.
  static std::string MapObjectToPrank(std::string_view objectName);
};

}  // namespace game
