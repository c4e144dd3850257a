#pragma once
// The device and the Android side: device information with the foreground and background
// events, the main-thread dispatcher, the Java bridge, local notifications and the in-game
// billboard service.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::platform {

enum class DevicePlatform { Android, IPhone, Other };
enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

// A date and time of day as the device's wall clock shows it (local, no time zone). Day
// arithmetic is on the calendar, so a day added at 11:00 lands at 11:00 across any change of
// daylight saving.
struct LocalDateTime {
  int year = 2000;
  int month = 1;   // 1-12
  int day = 1;     // 1-31, within the month
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59

  bool IsValid() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  LocalDateTime AddDays(int days) const;
  LocalDateTime AddSeconds(int64_t seconds) const;
  std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"
  bool operator==(const LocalDateTime&) const = default;
};

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  virtual std::string SystemLanguage() const = 0;  // "English", "Vietnamese", ...
  virtual DevicePlatform Platform() const = 0;
  virtual int ScreenWidth() const = 0;   // px
  virtual int ScreenHeight() const = 0;  // px
  virtual float Dpi() const = 0;         // dots per inch
  // Foreground and background changes, on the main thread; returns an id for removal.
  virtual int SubscribeAppState(std::function<void(AppState)> listener) = 0;
  virtual void UnsubscribeAppState(int id) = 0;
  // The local clock now.
  virtual LocalDateTime LocalNow() const = 0;
};

// Work handed to the main thread from any thread; run at the next frame's start.
class MainThreadDispatcher {
 public:
  virtual ~MainThreadDispatcher() = default;
  virtual void Enqueue(std::function<void()> action) = 0;
};

class JavaObject;
using JavaValue = std::variant<std::monostate, bool, int, int64_t, double, std::string, std::shared_ptr<JavaObject>>;

// A failed call is a value, as a Java exception caught at the bridge.
struct JavaResult {
  bool ok = true;
  JavaValue value;
  std::string error;
  static JavaResult Fail(std::string message) { return {false, {}, std::move(message)}; }
};

class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual std::string_view className() const = 0;
  virtual JavaResult Call(std::string_view method, const std::vector<JavaValue>& args) = 0;
};

// Java classes by name. Java code answers by calling a method by name on a named scene object;
// those calls come to the main thread and reach only methods a component class lists by name.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  virtual JavaResult NewObject(std::string_view className, const std::vector<JavaValue>& args) = 0;
  virtual JavaResult CallStatic(std::string_view className, std::string_view method,
                                const std::vector<JavaValue>& args) = 0;
  virtual JavaResult GetStatic(std::string_view className, std::string_view field) = 0;

  // The engine's Java player class and its field holding the current activity.
  static constexpr const char* kPlayerClass = "org.larkwood.engine.GamePlayer";
  static constexpr const char* kCurrentActivityField = "currentActivity";
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string fireTime;     // local date and time, "yyyy-MM-dd HH:mm:ss"
  int repeatDays = 0;       // 0: no repeat
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual bool HasPermission(const std::string& permission) const = 0;
  virtual void RequestPermission(const std::string& permission) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void CancelAll() = 0;
};

// The in-game billboard advertising service.
struct BillboardListener {
  std::function<void(double price, int width, int height)> onAdReady;
  std::function<void(int placementId)> onAdViewed;
  std::function<void()> onBrowserOpened;
  std::function<void()> onBrowserClosed;
  std::function<void(float x, float y, float width, float height)> onPreviewOpened;
  std::function<void()> onPreviewClosed;
};

struct PlacementListener {
  std::function<void(const std::string& placement)> onRegistered;
  std::function<void(const std::string& placement)> onRegisterFailed;
  std::function<void(const std::string& placement)> onActivated;
};

class BillboardAds {
 public:
  virtual ~BillboardAds() = default;
  virtual void SetMainCamera(const std::string& cameraName) = 0;
  virtual void SetUserConsent(bool consent) = 0;
  virtual void Initialize() = 0;
  virtual void Terminate() = 0;
  virtual bool IsInitialized() const = 0;
  // Returns an id for removal.
  virtual int Subscribe(BillboardListener listener) = 0;
  virtual void Unsubscribe(int id) = 0;
  // A placement object announces itself; its events follow once the service runs.
  virtual void RegisterPlacement(const std::string& placement, PlacementListener listener) = 0;
  static constexpr const char* kServiceName = "Billboard";
};

}  // namespace engine::platform
