#pragma once
// The maker's Android settings store, reached through the Java bridge: its single instance of
// com.velmora.utility.PlayerPrefsNativeAndroid read with the current activity. A missing class,
// instance or activity, or a failed call, gives the default.
#include <string>

namespace game {

class PlayerPrefsNative {
 public:
  static constexpr const char* kApiClass = "com.velmora.utility.PlayerPrefsNativeAndroid";

  // Values are not written to the log: the store holds consent answers.
  static std::string GetString(const std::string& key, const std::string& valueDefault);
  static int GetInt(const std::string& key, int valueDefault);
};

}  // namespace game
