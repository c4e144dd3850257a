/*
 * Passes permission, channel and scheduling requests on to the platform's notification service and
 * keeps no state of its own. SendNotification posts to the channel that
 * RegisterNotificationChannel sets up, so the channel should be registered first.
 */
#include "game/services/android_notifications.hpp"

#include "engine/platform/services/services.hpp"

namespace game {

LW_REGISTER_COMPONENT(AndroidNotifications);
LW_REGISTER_COMPONENT(iOSNotifications);

namespace {
engine::platform::LocalNotifications& Platform() { return *engine::platform::GetServices().notifications; }
}  // namespace

void AndroidNotifications::RequestAuthorization() {
  if (!Platform().HasPermission(kPermission)) Platform().RequestPermission(kPermission);
}

void AndroidNotifications::RegisterNotificationChannel() {
  Platform().RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
}

void AndroidNotifications::SendNotification(const std::string& title, const std::string& text,
                                            const engine::platform::LocalDateTime& fireTime) {
  // The fields are positional: title, text, small icon, large icon, first time as text, days
  // between repeats.
  Platform().Schedule({title, text, kSmallIcon, kLargeIcon, fireTime.ToString(), kRepeatDays}, kChannelId);
}

void AndroidNotifications::CancelAllNotifications() { Platform().CancelAll(); }

}  // namespace game
