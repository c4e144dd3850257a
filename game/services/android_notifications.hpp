#pragma once
// The phone's side of the call-back notifications. Android gets the permission, the channel and
// the weekly notifications; iOS has only a placeholder so a scene can name both.
#include <string>

#include "engine/core/component.hpp"
#include "engine/platform/services/device.hpp"

namespace game {

class AndroidNotifications final : public engine::Component {
  LW_COMPONENT(AndroidNotifications, engine::Component)

 public:
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* kChannelId = "default_channel";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Full Lives";
  static constexpr int kChannelImportance = 3;  // the platform's default importance
  static constexpr const char* kSmallIcon = "icon_1";
  static constexpr const char* kLargeIcon = "icon_0";
  static constexpr int kRepeatDays = 7;

  // Asks the player for the notification permission unless it is granted already.
  void RequestAuthorization();
  void RegisterNotificationChannel();
  // One notification on the channel, repeating weekly from `fireTime` on.
  void SendNotification(const std::string& title, const std::string& text,
                        const engine::platform::LocalDateTime& fireTime);
  // Every notification the game has scheduled.
  void CancelAllNotifications();
};

class iOSNotifications final : public engine::Component {
  LW_COMPONENT(iOSNotifications, engine::Component)
};

}  // namespace game
