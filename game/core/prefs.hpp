#pragma once
// The player's progress and settings, one saved key per value. Nothing is cached: every read goes
// to the store and every write is committed at once. Setters of progress that displays and
// unlock checks follow raise their topic after the write, on every write, also when the value is
// unchanged; listeners run inside the setter and read the new value.
//
// Booleans are stored as 1 or 0 and read as true only when the stored integer is exactly 1.
// Each property is a pair: NAME() reads, NAME(value) writes.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

class Prefs {
 public:
  Prefs() = delete;

  static bool SAVE_RATE();
  static void SAVE_RATE(bool value);
  static bool SAVE_SHOW_TUT();
  static void SAVE_SHOW_TUT(bool value);
  static int SAVE_LANGUAGE();
  static void SAVE_LANGUAGE(int value);
  static std::string SAVE_LAST_TIME_LOGIN();  // "yyyy-MM-dd HH:mm:ss"
  static void SAVE_LAST_TIME_LOGIN(std::string_view value);

  static int SAVE_MONEY();  // 99999 while unwritten in a marketing build
  static void SAVE_MONEY(int value);
  static int SAVE_LEVEL();
  static void SAVE_LEVEL(int value);
  static int SAVE_XP();
  static void SAVE_XP(int value);
  static int SAVE_PIANO_XP();
  static void SAVE_PIANO_XP(int value);
  static int SAVE_BOXING_XP();
  static void SAVE_BOXING_XP(int value);
  static int SAVE_FISHING_XP();
  static void SAVE_FISHING_XP(int value);
  static int SAVE_IQ();  // rank 0 to 5
  static void SAVE_IQ(int value);
  static int SAVE_DAME();  // rank 0 to 5
  static void SAVE_DAME(int value);
  static int SAVE_MAX_HP();  // rank 0 to 5
  static void SAVE_MAX_HP(int value);
  static int SAVE_MAIN_QUEST_ID();
  static void SAVE_MAIN_QUEST_ID(int value);
  static int SAVE_COMPLETE_MISSION_TIME();  // read as a pass through the mission gate
  static void SAVE_COMPLETE_MISSION_TIME(int value);
  static int SAVE_ROOF_LEVEL();
  static void SAVE_ROOF_LEVEL(int value);
  static int SAVE_WALL_LEVEL();
  static void SAVE_WALL_LEVEL(int value);
  static int SAVE_FLOOR_LEVEL();
  static void SAVE_FLOOR_LEVEL(int value);
  static int SAVE_PISS();  // pee charges left
  static void SAVE_PISS(int value);
  static int SAVE_SHIT();  // poop charges left
  static void SAVE_SHIT(int value);

  // Composed keys: prefix + name.
  static int SAVE_SEED_(std::string_view seedName);
  static void SAVE_SEED_(std::string_view seedName, int value);
  static bool SAVE_STOCK_(std::string_view seedName);
  static void SAVE_STOCK_(std::string_view seedName, bool value);
  static int SAVE_FISH_(std::string_view fishName);
  static void SAVE_FISH_(std::string_view fishName, int value);
  static bool SAVE_UNLOCK_REWARD_ITEM_(std::string_view itemName);
  static void SAVE_UNLOCK_REWARD_ITEM_(std::string_view itemName, bool value);
  static int SAVE_SKIN_(std::string_view category);  // equipped skin id of the character so named
  static void SAVE_SKIN_(std::string_view category, int id);

  // Owned skins: "Unlock.Skin." + category + "_" + id. Skin 0 is always owned.
  static bool GET_UNLOCK_SKIN(std::string_view category, int id);
  static void SET_UNLOCK_SKIN(std::string_view category, int id, bool value);
  static void DELETE_UNLOCK_SKIN_KEY(std::string_view category, int id);
  static std::string UnlockSkinKey(std::string_view category, int id);

  // "x y z" and back; an empty string reads as the zero vector.
  static std::string Vector3ToString(glm::vec3 v);
  static glm::vec3 StringToVector3(std::string_view s);
};

}  // namespace game
