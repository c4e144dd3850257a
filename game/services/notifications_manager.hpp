#pragma once
// Calls the player back: every time the game loses focus it schedules a fresh week of local
// notifications, two a day at 11:00 and 20:00, each repeating weekly, in the player's language.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/event.hpp"
#include "game/core/game_singleton.hpp"
#include "game/services/android_notifications.hpp"

namespace engine::l10n {
class StringTable;
}

namespace game {

class NotificationsManager final : public GameSingleton<NotificationsManager> {
  LW_COMPONENT(NotificationsManager, GameSingleton<NotificationsManager>)

 public:
  static constexpr int length = 10;                // the number of records
  static constexpr const char* kStringTable = "Game";
  static constexpr int kSlotHours[2] = {11, 20};   // h of the day's two notifications

  engine::Ref<AndroidNotifications> androidNotifications;  // the phone's notifications
  engine::Ref<::game::iOSNotifications> iOSNotifications;  // placeholder, never used
  // One record per entry pair: lead emoji "|" first line's entry and tail "|" whole second line.
  // Empty until the strings first load.
  std::vector<std::string> notiDataBuilder = std::vector<std::string>(length);

  static void Describe(engine::Fields<NotificationsManager>& f) {
    f("androidNotifications", &NotificationsManager::androidNotifications)(
        "iOSNotifications", &NotificationsManager::iOSNotifications);
  }

  void Awake() override {
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
  }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationFocus(bool focus) override;

  // The entry's text in the table loaded in the selected language; the entry's name when the
  // table is not loaded or lacks it.
  std::string GetLocalizedString(const std::string& table, const std::string& entryName) const;

 private:
  void StartLoadingStrings();
  engine::Routine IELoadStrings();
  void BuildRecords(const engine::l10n::StringTable& table);
  void ScheduleWeek();

  engine::ui::ListenerId localeListener_ = 0;
  engine::RoutineHandle loadRoutine_;
};

}  // namespace game
