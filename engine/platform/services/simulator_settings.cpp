/*
 * Turns JSON into a SimulatorSettings. ParseSimulatorSettings starts from text and
 * LoadSimulatorSettings from a file, and both end in FromJson, which hands the `ids` and
 * `simulator` objects to ReadIds and ReadSimulator. The readers write into a struct that already
 * holds the defaults, so a key the JSON leaves out keeps its default. A value of the wrong type
 * throws, and FromJson turns that into an error text and no settings at all, while an unknown key
 * only logs a warning.
 */
#include "engine/platform/services/simulator_settings.hpp"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <type_traits>

#include "engine/core/log.hpp"
#include "engine/platform/json_file.hpp"
#include "engine/platform/paths.hpp"

namespace engine::platform {

namespace {

using nlohmann::json;

// Reads the known keys of one object and warns about the others, so a misspelt knob is seen.
class Section {
 public:
  // Keeps a reference to `j`, so the JSON value must outlive the Section. When this throws, the
  // destructor does not run, so its loop sees objects only.
  Section(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) throw std::runtime_error(path_ + " must be an object");
  }
  // The check waits for the destructor because only then have all Get and Child calls marked the
  // keys they know.
  ~Section() {
    for (const auto& [key, value] : j_.items())
      if (!used_.count(key)) Log().warn("services settings: unknown key {}.{}", path_, key);
  }
  // A value of another type refuses the whole file, naming the key.
  template <class T>
  void Get(const char* key, T& out) {
    used_.insert(key);
    auto it = j_.find(key);
    // An absent key leaves `out` as it was, which is how defaults survive.
    if (it == j_.end()) return;
    if constexpr (std::is_same_v<T, unsigned long>) {  // the seed
      // The JSON library marks a parsed whole number as unsigned only when it is not negative: 7
      // passes, while -1, 1.5 and "7" are refused.
      if (!it->is_number_unsigned())
        throw std::runtime_error(path_ + "." + key + ": expected a whole number of at least 0, got " + it->dump());
      out = it->template get<unsigned long>();
    } else {
      JsonChecker check("services settings");
      if (!check.Read(*it, "", out)) throw std::runtime_error(path_ + "." + key + ": " + check.status().what);
    }
  }
  // Gives a pointer into the parsed JSON, or null when the key is absent. The key counts as known
  // either way. The child's type is not checked here; a Section built on it does that.
  const json* Child(const char* key) {
    used_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  const std::string& path() const { return path_; }

 private:
  const json& j_;
  std::string path_;
  std::set<std::string> used_;
};

// `u` comes in already holding the values to fall back on, and only the keys present in `j`
// overwrite them.
void ReadUnit(const json& j, const std::string& path, UnitKnobs& u) {
  Section s(j, path);
  s.Get("fillRate", u.fillRate);
  s.Get("latency", u.latency);
  s.Get("failFirstLoads", u.failFirstLoads);
  s.Get("displayFailRate", u.displayFailRate);
  s.Get("neverAnswers", u.neverAnswers);
  s.Get("revenue", u.revenue);
  s.Get("network", u.network);
}

void ReadRungs(const json* j, const std::string& path, std::string& high, std::string& medium, std::string& normal) {
  // Child gives null for an absent group, and the three ids then stay as they are.
  if (!j) return;
  Section s(*j, path);
  s.Get("high", high);
  s.Get("medium", medium);
  s.Get("normal", normal);
}

void ReadIds(const json& j, ServiceIds& ids) {
  Section s(j, "ids");
  if (const json* m = s.Child("mediation")) {
    // The full dotted path goes into each nested Section so that messages point to the place: a
    // misspelt `baner` here is reported as ids.mediation.baner.
    Section ms(*m, "ids.mediation");
    ms.Get("banner", ids.mediationBanner);
    ReadRungs(ms.Child("interstitial"), "ids.mediation.interstitial", ids.interstitialHigh, ids.interstitialMedium,
              ids.interstitialNormal);
    ReadRungs(ms.Child("rewarded"), "ids.mediation.rewarded", ids.rewardedHigh, ids.rewardedMedium, ids.rewardedNormal);
  }
  if (const json* m = s.Child("mobileAds")) {
    Section ms(*m, "ids.mobileAds");
    ms.Get("appOpen", ids.appOpen);
    ms.Get("banner", ids.banner);
    ms.Get("mediumRectangle", ids.mediumRectangle);
  }
  if (const json* a = s.Child("attribution")) {
    Section as(*a, "ids.attribution");
    as.Get("appToken", ids.attributionAppToken);
  }
  if (const json* n = s.Child("nativeKeys")) {
    Section ns(*n, "ids.nativeKeys");
    ns.Get("fullScreen", ids.nativeFullScreen);
    ns.Get("banner", ids.nativeBanner);
    ns.Get("collapse", ids.nativeCollapse);
  }
}

// Strings are taken as they are because dump() would put quotes around them. Other values become
// their JSON text: 5 gives "5", and an array gives its compact form.
std::string ValueText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

void ReadSimulator(const json& j, SimulatorSettings& out) {
  Section s(j, "simulator");
  s.Get("seed", out.seed);
  s.Get("neverAnswers", out.neverAnswers);
  s.Get("initLatency", out.initLatency);
  s.Get("bannerRefreshSeconds", out.bannerRefreshSeconds);
  // Must come before the units, since each unit starts as a copy of out.defaults. With a default
  // latency of 2 and a unit that names only fillRate 0.5, the unit gets latency 2 and fillRate
  // 0.5. The order of the keys in the file does not matter.
  if (const json* d = s.Child("defaults")) ReadUnit(*d, "simulator.defaults", out.defaults);
  if (const json* units = s.Child("units")) {
    // Checked by hand because no Section is used: any unit id is a valid key, and a Section would
    // warn about each one. Without the check an array would be read as units named "0", "1" and so
    // on.
    if (!units->is_object()) throw std::runtime_error("simulator.units must be an object");
    for (const auto& [id, knobs] : units->items()) {
      UnitKnobs u = out.defaults;
      ReadUnit(knobs, "simulator.units." + id, u);
      out.units[id] = u;
    }
  }
  if (const json* u = s.Child("user")) {
    Section us(*u, "simulator.user");
    // Read as text first, since the settings hold an enum. An empty string, whether absent or
    // written so, keeps the choice already set.
    std::string rewarded, fullScreen;
    us.Get("rewarded", rewarded);
    us.Get("fullScreen", fullScreen);
    if (!rewarded.empty()) out.rewardedChoice = UserChoiceFromName(rewarded);
    if (!fullScreen.empty()) out.fullScreenChoice = UserChoiceFromName(fullScreen);
    us.Get("adSeconds", out.adSeconds);
    us.Get("closeEarlyAfter", out.closeEarlyAfter);
    us.Get("closeAfterCountdown", out.closeAfterCountdown);
  }
  if (const json* c = s.Child("consent")) {
    Section cs(*c, "simulator.consent");
    cs.Get("updateError", out.consent.updateError);
    cs.Get("formRequired", out.consent.formRequired);
    cs.Get("formError", out.consent.formError);
    cs.Get("userConsents", out.consent.userConsents);
    cs.Get("canRequestAds", out.consent.canRequestAds);
    cs.Get("formSeconds", out.consent.formSeconds);
    cs.Get("consentString", out.consent.consentString);
  }
  if (const json* r = s.Child("remoteConfig")) {
    Section rs(*r, "simulator.remoteConfig");
    rs.Get("outcome", out.remoteConfig.outcome);
    rs.Get("task", out.remoteConfig.task);
    rs.Get("latency", out.remoteConfig.latency);
    // The keys are free names, so they are copied without a Section and none is reported as
    // unknown.
    if (const json* v = rs.Child("values"))
      for (const auto& [key, value] : v->items()) out.remoteConfig.values[key] = ValueText(value);
  }
  if (const json* d = s.Child("device")) {
    Section ds(*d, "simulator.device");
    ds.Get("language", out.device.language);
    ds.Get("platform", out.device.platform);
    ds.Get("width", out.device.width);
    ds.Get("height", out.device.height);
    ds.Get("dpi", out.device.dpi);
  }
  if (const json* st = s.Child("settingsStore"))
    for (const auto& [key, value] : st->items()) out.settingsStore[key] = ValueText(value);
  if (const json* a = s.Child("analytics")) {
    Section as(*a, "simulator.analytics");
    as.Get("available", out.analyticsAvailable);
    as.Get("checkSeconds", out.analyticsCheckSeconds);
    as.Get("file", out.analyticsFile);
  }
  if (const json* n = s.Child("notifications")) {
    Section ns(*n, "simulator.notifications");
    ns.Get("permission", out.notificationPermission);
  }
  if (const json* n = s.Child("nativeAds")) {
    Section ns(*n, "simulator.nativeAds");
    ns.Get("libraryMissing", out.nativeLibraryMissing);
  }
  if (const json* b = s.Child("billboards")) {
    Section bs(*b, "simulator.billboards");
    bs.Get("price", out.billboardPrice);
    bs.Get("every", out.billboardEvery);
  }
}

}  // namespace

// A wrong name is not an error, unlike a wrong type. Case matters: "Stay" logs a warning and gives
// WatchToEnd.
UserChoice UserChoiceFromName(const std::string& name) {
  if (name == "closeEarly") return UserChoice::CloseEarly;
  if (name == "stay") return UserChoice::StayOpen;
  if (name != "watch") Log().warn("services settings: unknown user choice \"{}\", using \"watch\"", name);
  return UserChoice::WatchToEnd;
}

// The first entry found is returned whole and never merged with the fallback's or the defaults.
// The result is a copy, so changing it does not change the settings; EditUnit is for that.
UnitKnobs SimulatorSettings::Unit(const std::string& unit, const std::string& fallbackKey) const {
  if (auto it = units.find(unit); it != units.end()) return it->second;
  if (!fallbackKey.empty())
    if (auto it = units.find(fallbackKey); it != units.end()) return it->second;
  return defaults;
}

UnitKnobs& SimulatorSettings::EditUnit(const std::string& unit) {
  auto it = units.find(unit);
  // The defaults are copied at this moment, so later changes to `defaults` do not reach this unit.
  // The returned reference stays valid when other units are added, because std::map does not move
  // its entries.
  if (it == units.end()) it = units.emplace(unit, defaults).first;
  return it->second;
}

namespace {

std::optional<SimulatorSettings> FromJson(const json& j, std::string* error) {
  // Filled locally, so a throw halfway through discards what was read so far and the caller never
  // sees half-read settings.
  SimulatorSettings out;
  try {
    Section top(j, "services");
    if (const json* ids = top.Child("ids")) ReadIds(*ids, out.ids);
    if (const json* sim = top.Child("simulator")) ReadSimulator(*sim, out);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return out;
}

}  // namespace

// `error` may be null. Broken JSON syntax is caught here, wrong types and shapes in FromJson.
std::optional<SimulatorSettings> ParseSimulatorSettings(const std::string& text, std::string* error) {
  json j;
  if (const LoadStatus read = ParseJsonText(text, "services settings", j); !read.ok) {
    if (error) *error = read.what;
    return std::nullopt;
  }
  return FromJson(j, error);
}

// Failures show only in the log: the caller gets default settings and cannot tell them from a file
// that sets nothing. Code that must know uses ParseSimulatorSettings.
SimulatorSettings LoadSimulatorSettings(const std::filesystem::path& file) {
  const std::filesystem::path path = file.empty() ? AssetPath("settings/services.json") : file;
  json j;
  if (const LoadStatus read = ReadJsonFile(path, path.string(), j); !read.ok) {
    Log().error("services settings: {}; services start with no unit ids", read.message);
    return {};
  }
  std::string error;
  auto parsed = FromJson(j, &error);
  if (!parsed) {
    Log().error("services settings: {} is not valid: {}; services start with no unit ids", path.string(), error);
    return {};
  }
  Log().info("services settings read from {}", path.string());
  return *parsed;
}

}  // namespace engine::platform
