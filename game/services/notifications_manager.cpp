#include "game/services/notifications_manager.hpp"

#include <array>
#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/platform/services/services.hpp"

namespace game {

LW_REGISTER_COMPONENT(NotificationsManager);

namespace {

// The emoji around each record's two entries; "" where a line has no tail.
struct RecordEmoji {
  const char* firstLead;
  const char* firstTail;
  const char* secondLead;
  const char* secondTail;
};
constexpr std::array<RecordEmoji, NotificationsManager::length> kRecordEmoji = {{
    {"🐒", "🍌", "🐒", "🤣"},
    {"🤪", "", "🍌", "🤪"},
    {"🐒", "", "🐵", "💨"},
    {"💣", "", "💣", "💥"},
    {"🍌", "", "🍌", "🐒"},
    {"🔥", "", "📢", "🔥"},
    {"🙊", "🤫", "🤫", "🙊"},
    {"🐒", "🏠", "🎉", ""},
    {"🤡", "", "🤡", "🍌"},
    {"🌟", "🐒", "🌟", "🐒"},
}};

// A record's title is its whole first line and its text the whole second line, so the player
// sees both. The second line is everything after the second "|".
std::pair<std::string, std::string> TitleAndText(const std::string& record) {
  const size_t first = record.find('|');
  const size_t second = first == std::string::npos ? std::string::npos : record.find('|', first + 1);
  if (second == std::string::npos) return {record, {}};
  return {record.substr(0, first) + record.substr(first + 1, second - first - 1), record.substr(second + 1)};
}

}  // namespace

void NotificationsManager::OnEnable() {
  Super::OnEnable();
  engine::l10n::Localization& l10n = engine::l10n::Localization::For(gameObject().world());
  localeListener_ =
      l10n.selectedLocaleChanged.AddListener(this, [this](const engine::l10n::Locale&) { StartLoadingStrings(); });
  StartLoadingStrings();
}

void NotificationsManager::OnDisable() {
  engine::l10n::Localization::For(gameObject().world()).selectedLocaleChanged.RemoveListener(localeListener_);
  localeListener_ = 0;
  Super::OnDisable();
}

void NotificationsManager::Start() {
  Super::Start();
  AndroidNotifications* android = androidNotifications.Get();
  if (!android) {
    engine::Log().error("NotificationsManager: androidNotifications is not set; no permission asked, no channel");
    return;
  }
  android->RequestAuthorization();
  android->RegisterNotificationChannel();
}

void NotificationsManager::OnApplicationFocus(bool focus) {
  if (!focus) ScheduleWeek();
}

std::string NotificationsManager::GetLocalizedString(const std::string& table, const std::string& entryName) const {
  engine::World* world = engine::World::Current();
  if (!world) return entryName;
  return engine::l10n::Localization::For(*world).LoadedText(table, entryName);
}

void NotificationsManager::StartLoadingStrings() {
  // Only the latest language counts: a load still running for the previous one is dropped.
  StopRoutine(loadRoutine_);
  loadRoutine_ = StartRoutine(IELoadStrings());
}

engine::Routine NotificationsManager::IELoadStrings() {
  std::shared_ptr<engine::l10n::TableLoad> load =
      engine::l10n::Localization::For(gameObject().world()).LoadTableAsync(kStringTable);
  // A wait written in place may not own its captures; the frame keeps the load alive.
  const engine::l10n::TableLoad* pending = load.get();
  co_await engine::Until{[pending] { return pending->isDone(); }};
  if (load->status() != engine::l10n::TableLoad::Status::Succeeded || !load->result()) {
    engine::Log().error("Could not load String Table\n{}", load->error());
    co_return;
  }
  BuildRecords(*load->result());
}

void NotificationsManager::BuildRecords(const engine::l10n::StringTable& table) {
  std::vector<std::string> records(length);
  for (int j = 0; j < length; ++j) {
    const RecordEmoji& e = kRecordEmoji[static_cast<size_t>(j)];
    const std::string prefix = "Noti_" + std::to_string(j);
    records[static_cast<size_t>(j)] = std::string(e.firstLead) + "|" + table.TextOr(prefix + "_1") + " " +
                                      e.firstTail + "|" + e.secondLead + table.TextOr(prefix + "_2") + " " +
                                      e.secondTail;
  }
  notiDataBuilder = std::move(records);
}

void NotificationsManager::ScheduleWeek() {
  if (notiDataBuilder.empty() || notiDataBuilder[0].empty()) return;  // the strings have not loaded yet
  AndroidNotifications* android = androidNotifications.Get();
  if (!android) {
    engine::Log().error("NotificationsManager: androidNotifications is not set; nothing scheduled");
    return;
  }
  android->CancelAllNotifications();

  const engine::platform::LocalDateTime now = engine::platform::GetServices().device->LocalNow();
  const int weekday = now.DayOfWeek();
  // The week starts two records further each weekday, so the same weekday always opens with the
  // same pair.
  const int firstRecord = (2 * weekday) % length;
  for (int i = 0; i < 7; ++i) {
    for (int s = 0; s < 2; ++s) {
      const int index = (2 * i + s + firstRecord) % length;
      const auto [title, text] = TitleAndText(notiDataBuilder[static_cast<size_t>(index)]);
      engine::platform::LocalDateTime fire{now.year, now.month, now.day, kSlotHours[s], 0, 0};
      // Today's slot that has begun already opens next week instead; it repeats weekly anyway.
      fire = fire.AddDays(i == 0 && now.hour >= kSlotHours[s] ? 7 : i);
      android->SendNotification(title, text, fire);
    }
  }
}

}  // namespace game
