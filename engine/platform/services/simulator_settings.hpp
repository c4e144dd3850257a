#pragma once
// Knobs of the desktop service simulator, read from assets/settings/services.json (or the file
// given with --services). Every field has its default here; a file sets only what it names.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/services/services.hpp"

namespace engine::platform {

// How one ad unit answers. A unit's entry in the file overrides the defaults field by field.
struct UnitKnobs {
  double fillRate = 1.0;          // chance in [0, 1] that a load fills
  double latency = 0.5;           // s of real time from a request to its answer
  int failFirstLoads = 0;         // the first N loads of the unit fail
  double displayFailRate = 0.0;   // chance in [0, 1] that showing a loaded ad fails
  bool neverAnswers = false;      // loads (and native full-screen shows) are taken and never answered
  double revenue = 0.001;         // USD an impression earns
  std::string network = "SimNetwork";
};

enum class UserChoice { WatchToEnd, CloseEarly, StayOpen };
UserChoice UserChoiceFromName(const std::string& name);  // "watch", "closeEarly", "stay"

struct ConsentKnobs {
  std::string updateError;             // non-empty: the consent update fails with this text
  bool formRequired = true;
  std::string formError;               // non-empty: the form fails with this text
  bool userConsents = true;            // the user's answer on the form
  bool canRequestAds = true;
  double formSeconds = 1.0;            // s the user takes to answer
  std::string consentString = "2~2878.3300~dv.1";  // written to the settings store on consent
};

struct RemoteConfigKnobs {
  std::string outcome = "success";     // success, pending, throttled, error, invalid, never
  std::string task = "completed";      // completed, faulted, cancelled
  double latency = 1.0;                // s
  std::map<std::string, std::string> values;  // the server's values, as text
};

struct DeviceKnobs {
  std::string language = "English";
  std::string platform = "android";    // android, iphone, other
  int width = 1280;                    // px
  int height = 720;                    // px
  float dpi = 160;                     // dots per inch
};

struct SimulatorSettings {
  ServiceIds ids;
  uint64_t seed = 1;
  bool neverAnswers = false;           // no service answers anything (a dead network)
  double initLatency = 0.3;            // s the ad services take to initialise
  UnitKnobs defaults;
  std::map<std::string, UnitKnobs> units;  // by unit id, or "native.fullScreen" / "native.banner" / "native.collapse"
  UserChoice rewardedChoice = UserChoice::WatchToEnd;
  UserChoice fullScreenChoice = UserChoice::WatchToEnd;  // interstitial, app-open and native full screen
  double adSeconds = 5.0;              // s of a full-screen ad before the reward and the close button
  double closeEarlyAfter = 2.0;        // s after which a user who closes early does so
  double closeAfterCountdown = 0.5;    // s the user takes to press close once it shows
  double bannerRefreshSeconds = 30.0;  // s before a banner that failed to load tries again
  ConsentKnobs consent;
  RemoteConfigKnobs remoteConfig;
  DeviceKnobs device;
  std::map<std::string, std::string> settingsStore;  // the maker's native settings store at start
  bool analyticsAvailable = true;      // the analytics dependency check succeeds
  double analyticsCheckSeconds = 0.2;  // s
  std::string analyticsFile = "analytics.jsonl";  // JSON lines in the data directory; empty: none
  bool notificationPermission = true;  // the user grants notifications when asked
  bool nativeLibraryMissing = false;   // the maker's native-ad classes cannot be created
  double billboardPrice = 0.0005;      // USD of each billboard ad
  double billboardEvery = 20.0;        // s between billboard ads once running; 0: none

  // The knobs of one unit: its own entry, else `fallbackKey`'s entry, else the defaults.
  UnitKnobs Unit(const std::string& unit, const std::string& fallbackKey = {}) const;
  // A unit's own entry for changing from code; made from the defaults the first time, as a
  // file's entry is.
  UnitKnobs& EditUnit(const std::string& unit);
};

// Parses the JSON text of a services file over the defaults; nullopt and `error` when malformed.
std::optional<SimulatorSettings> ParseSimulatorSettings(const std::string& json, std::string* error);
// Reads a file (default: the asset settings/services.json). A missing or broken file logs an
// error and gives the defaults, which hold no unit ids.
SimulatorSettings LoadSimulatorSettings(const std::filesystem::path& file = {});

}  // namespace engine::platform
