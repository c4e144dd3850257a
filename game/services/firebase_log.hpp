#pragma once
// The door through which analytics events leave the game.
#include <string>

#include "game/core/game_singleton.hpp"

namespace game {

// Names of the events the advertising and popup code sends itself.
namespace AnalyticsEvent {
inline constexpr const char* SHOW_INTER = "SHOW_INTER";
inline constexpr const char* SHOW_REWARDED = "SHOW_REWARDED";
inline constexpr const char* SHOW_POPUP_ = "SHOW_POPUP_";
inline constexpr const char* ad_impression = "ad_impression";
// Parameters of "ad_impression".
inline constexpr const char* ad_platform = "ad_platform";
inline constexpr const char* ad_source = "ad_source";
inline constexpr const char* ad_unit_name = "ad_unit_name";
inline constexpr const char* ad_format = "ad_format";
inline constexpr const char* currency = "currency";
inline constexpr const char* value = "value";
}  // namespace AnalyticsEvent

class FirebaseLog final : public GameSingleton<FirebaseLog> {
  LW_COMPONENT(FirebaseLog, GameSingleton<FirebaseLog>)

 public:
  void Awake() override {
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
  }
  // Sends one event by name, unchanged and at once, whether or not collection is on yet.
  void LogEvent(const std::string& eventName);
  // The same through the scene's instance; nothing when the scene has none.
  static void TryLogEvent(const std::string& eventName);

  // Switches collection off, then on again once the service reports its dependencies available.
  // The service's answer runs on a worker thread; it only writes the log and the switch.
  static void CheckReadiness();
};

}  // namespace game
