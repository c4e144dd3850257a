// The simulated Java side: the bridge with its registry of fake classes (the maker's native-ad
// classes and settings store), the main-thread dispatcher and the device.
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/log.hpp"
#include "engine/platform/services/simulator_services.hpp"

namespace engine::platform {

namespace {

// Ends with a dot because class names are appended to it. NewObject also uses it as a prefix to
// tell which classes belong to the native-ad library.
constexpr const char* kNativePackage = "com.orvisk.libnativead.nativead.";

// A missing argument or one of another type reads as an empty string, since get_if gives null
// where std::get would throw. The two readers below follow the same rule.
std::string StringArg(const std::vector<JavaValue>& args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}
bool BoolArg(const std::vector<JavaValue>& args, size_t i) {
  if (i < args.size())
    if (auto* b = std::get_if<bool>(&args[i])) return *b;
  return false;
}
// No conversion takes place: an argument holding the text 5 reads as 0, not 5.
int IntArg(const std::vector<JavaValue>& args, size_t i) {
  if (i < args.size())
    if (auto* v = std::get_if<int>(&args[i])) return *v;
  return 0;
}
// Worded like the Java error, with class and method joined by a dot, and returned as a failed
// result instead of thrown.
JavaResult NoSuchMethod(std::string_view cls, std::string_view method) {
  return JavaResult::Fail(fmt::format("java.lang.NoSuchMethodError: {}.{}", cls, method));
}

// Stands for the activity that GetStatic hands out. It exists to be passed along as an argument,
// so each method called on it fails.
class FakeActivity final : public JavaObject {
 public:
  std::string_view className() const override { return "android.app.Activity"; }
  JavaResult Call(std::string_view method, const std::vector<JavaValue>&) override {
    return NoSuchMethod(className(), method);
  }
};

// The maker's settings store: strings and ints by key, read with a default.
class FakePrefsNative final : public JavaObject {
 public:
  explicit FakePrefsNative(Core& core) : core_(core) {}
  std::string_view className() const override { return "com.velmora.utility.PlayerPrefsNativeAndroid"; }
  JavaResult Call(std::string_view method, const std::vector<JavaValue>& args) override {
    // The key is the second argument and the default the third; the first is not looked at.
    const std::string key = StringArg(args, 1);
    auto it = core_.store.find(key);
    if (method == "GetString") {
      return {true, it != core_.store.end() ? it->second : StringArg(args, 2), {}};
    }
    if (method == "GetInt") {
      if (it == core_.store.end()) return {true, IntArg(args, 2), {}};
      try {
        // The store holds text, so 42 is parsed to a number here. Text that is no number, or too
        // large for an int, makes stoi throw, which becomes a failed result like a Java cast
        // error.
        return {true, std::stoi(it->second), {}};
      } catch (const std::exception&) {
        return JavaResult::Fail("java.lang.ClassCastException: " + key + " is not an int");
      }
    }
    return NoSuchMethod(className(), method);
  }

 private:
  Core& core_;
};

// Common part of the three native-ad classes: the key set-up and loads that answer by calling
// back methods on the scene object whose name came with the request.
class FakeNative : public JavaObject, public std::enable_shared_from_this<FakeNative> {
 public:
  FakeNative(Core& core, std::string cls, std::string knobsKey) : core_(core), cls_(std::move(cls)), knobsKey_(std::move(knobsKey)) {}
  std::string_view className() const override { return cls_; }

 protected:
  void Rec(std::string_view method, const std::string& detail = {}) {
    // Records the class name without its package: the part after the last dot, or the whole name
    // when there is no dot, because npos + 1 wraps to 0.
    core_.Record("java", std::string(method), cls_.substr(cls_.rfind('.') + 1), detail);
  }
  void StartLoad(const std::string& objectName) {
    // Sent on each request, even one that is then ignored because a load is out. The success or
    // failure message goes only to the object named in the load that was started.
    core_.SendToObject(objectName, "onAdLoading", std::nullopt);
    if (loading_) return;
    const UnitKnobs knobs = core_.settings.Unit(objectName, knobsKey_);
    const LoadOutcome outcome = core_.DecideLoad(objectName, knobs);
    // The loading flag is still false here, so a request that gets no answer does not block a
    // later one.
    if (outcome == LoadOutcome::Never) return;
    loading_ = true;
    // Needs the object to be owned by a shared_ptr, which NewObject sees to. If the game drops the
    // object during the latency, the answer is dropped with it.
    std::weak_ptr<FakeNative> weak = weak_from_this();
    core_.Schedule(knobs.latency, [this, weak, objectName, outcome] {
      if (weak.expired()) return;
      loading_ = false;
      // A failed load also clears the flag of an ad loaded earlier, so after it the object reports
      // nothing ready.
      loaded_ = outcome == LoadOutcome::Fill;
      core_.Record("java", loaded_ ? "native_loaded" : "native_load_failed", objectName);
      core_.SendToObject(objectName, loaded_ ? "onLoadSuccess" : "onLoadFail", std::nullopt);
    });
  }
  void PayFor(const std::string& objectName) {
    const double revenue = core_.settings.Unit(objectName, knobsKey_).revenue;
    core_.Record("java", "revenue_paid", objectName, fmt::format("{:.6f}", revenue));
    // The amount travels as text in micro-units with the currency after a bar: 0.0123 dollars are
    // sent as 12300|USD.
    core_.SendToObject(objectName, "OnAdPaidEvent", fmt::format("{}|USD", std::llround(revenue * 1e6)));
  }

  Core& core_;
  std::string cls_;
  std::string knobsKey_;
  std::string keys_;
  bool loaded_ = false;
  bool loading_ = false;
};

// Each method name is matched in turn, and an unknown one fails as it would in Java. A show needs
// a finished load, and one load serves one show; results arrive as messages to the scene object
// named in the call.
class FakeNativeFullScreen final : public FakeNative {
 public:
  explicit FakeNativeFullScreen(Core& core)
      : FakeNative(core, std::string(kNativePackage) + "LumenNativeFullScreen2", "native.fullScreen") {}
  JavaResult Call(std::string_view method, const std::vector<JavaValue>& args) override {
    if (method == "setupNativeKey") {
      keys_ = StringArg(args, 1);
      // Recorded without detail, which keeps the key string out of the record.
      Rec(method);
      return {};
    }
    if (method == "loadNativeFull") {
      Rec(method, StringArg(args, 0));
      StartLoad(StringArg(args, 0));
      return {};
    }
    if (method == "isNativeFullLoaded") return {true, loaded_, {}};
    if (method == "showNativeFull") {
      const std::string name = StringArg(args, 0);
      Rec(method, name);
      if (core_.Dead(core_.settings.Unit(name, knobsKey_))) return {};  // taken, never answered
      // Either refusal leaves loaded_ as it was, so an ad blocked by another full-screen ad can
      // still be shown later.
      if (!loaded_ || core_.fullScreen) {
        core_.SendToObject(name, "onAdShowFailed", std::nullopt);
        return {};
      }
      // Spent before the outcome is drawn, so a display failure costs the ad and a new load is
      // needed.
      loaded_ = false;
      const ShowOutcome outcome = core_.DecideShow(name, core_.settings.Unit(name, knobsKey_), false);
      if (outcome == ShowOutcome::DisplayFail) {
        core_.SendToObject(name, "onAdShowFailed", std::nullopt);
        return {};
      }
      FullScreenHandlers handlers;
      // The handler captures the core and the name but not this object, so the close is still
      // reported if the game lets go of the object while the ad is up.
      Core* core = &core_;
      handlers.onClosed = [core, name] {
        core->Record("java", "native_closed", name);
        core->SendToObject(name, "onAdClosed", std::nullopt);
      };
      core_.OpenFullScreen("native", name, false, outcome, std::move(handlers));
      // Paid only once the ad has really opened; the refusals and the display failure above return
      // before this.
      PayFor(name);
      return {};
    }
    if (method == "setControlParams") {
      // Missing flags are recorded as false, so a call without arguments gives false,false,false
      // and an empty last part.
      Rec(method, fmt::format("{},{},{},{}", BoolArg(args, 0), BoolArg(args, 1), BoolArg(args, 2), StringArg(args, 3)));
      return {};
    }
    if (method == "setCloseButtonSize") {
      Rec(method, StringArg(args, 0));
      return {};
    }
    if (method == "setCloseButtonCountdownTimer") {
      Rec(method, std::to_string(IntArg(args, 0)));
      return {};
    }
    return NoSuchMethod(cls_, method);
  }
};

// Keeps apart the loaded ad, the object that showed it and what is on screen now, so that a banner
// can be taken off the screen and brought back without a new load.
class FakeNativeBanner final : public FakeNative {
 public:
  explicit FakeNativeBanner(Core& core) : FakeNative(core, std::string(kNativePackage) + "LumenNativeBanner", "native.banner") {}
  JavaResult Call(std::string_view method, const std::vector<JavaValue>& args) override {
    if (method == "setupNativeKey") {
      keys_ = StringArg(args, 1);
      Rec(method);
      return {};
    }
    if (method == "loadNativeBanner") {
      Rec(method, StringArg(args, 0));
      StartLoad(StringArg(args, 0));
      return {};
    }
    if (method == "isNativeBannerLoaded") return {true, loaded_, {}};
    if (method == "showNativeBanner") {
      Rec(method, StringArg(args, 0));
      // With nothing loaded the call is recorded and ignored, with no message back. The ad stays
      // loaded after a show, unlike the full-screen one, and each successful show sends a payment.
      if (loaded_) {
        shownOn_ = StringArg(args, 0);
        core_.nativeBannerShown = shownOn_;
        PayFor(shownOn_);
      }
      return {};
    }
    if (method == "setAutoReload" || method == "setTimeReload" || method == "hideNativeBanner" ||
        method == "inactiveNativeBanner" || method == "activeNativeBanner") {
      Rec(method);
      // Hiding gives up the ad and forgets who showed it, so a new load and show are needed. Going
      // inactive touches neither.
      if (method == "hideNativeBanner") {
        loaded_ = false;
        shownOn_.clear();
      }
      // Inactive hides the banner on screen; active brings a shown one back.
      if (method == "hideNativeBanner" || method == "inactiveNativeBanner") core_.nativeBannerShown.clear();
      // After a show on Hud and an inactive call, this puts Hud back. After a hide, shownOn_ is
      // empty and nothing returns to the screen.
      if (method == "activeNativeBanner") core_.nativeBannerShown = shownOn_;
      return {};
    }
    return NoSuchMethod(cls_, method);
  }
 private:
  std::string shownOn_;  // the object that showed the banner last
};

class FakeNativeCollapse final : public FakeNative {
 public:
  explicit FakeNativeCollapse(Core& core)
      : FakeNative(core, std::string(kNativePackage) + "LumenNativeCollapse", "native.collapse") {}
  JavaResult Call(std::string_view method, const std::vector<JavaValue>& args) override {
    if (method == "setupNativeKey") {
      keys_ = StringArg(args, 1);
      Rec(method);
      return {};
    }
    if (method == "loadCollapse") {
      Rec(method, StringArg(args, 0));
      StartLoad(StringArg(args, 0));
      return {};
    }
    if (method == "isNativeCollapseLoaded") return {true, loaded_, {}};
    if (method == "showCollapse") {
      const std::string name = StringArg(args, 0);
      Rec(method, name);
      // A show without a loaded ad is ignored without a failure message; the caller can ask
      // isNativeCollapseLoaded first.
      if (!loaded_) return {};
      PayFor(name);
      // The library reports the minimise from its own thread.
      Core* core = &core_;
      // The wait runs on the core's schedule, and only then is a worker started to send the
      // message. Both lambdas hold the core and a copy of the name, not this object, so they do
      // not depend on its lifetime.
      core_.Schedule(core_.settings.adSeconds, [core, name] {
        core->workers.emplace_back([core, name] { core->SendToObject(name, "onMinimize", std::nullopt); });
      });
      return {};
    }
    if (method == "hideNativeCollapse" || method == "setControlParams") {
      Rec(method);
      if (method == "hideNativeCollapse") loaded_ = false;
      return {};
    }
    return NoSuchMethod(cls_, method);
  }
};

}  // namespace

// The activity and the settings store are made once, so the game gets the same object each time it
// asks for one of them.
SimJavaBridge::SimJavaBridge(Core& core)
    : core_(core), activity_(std::make_shared<FakeActivity>()), prefs_(std::make_shared<FakePrefsNative>(core)) {}

JavaResult SimJavaBridge::NewObject(std::string_view className, const std::vector<JavaValue>&) {
  core_.Record("java", "new", std::string(className));
  const std::string name(className);
  // Tested before the known names, so that with this setting all three ad classes fail as unknown,
  // the way a build without the library behaves.
  if (core_.settings.nativeLibraryMissing && name.starts_with(kNativePackage))
    return JavaResult::Fail("java.lang.ClassNotFoundException: " + name);
  // Each call makes a separate object with its own loaded and loading flags, so a load on one is
  // not seen by another of the same class.
  if (name == std::string(kNativePackage) + "LumenNativeFullScreen2")
    return {true, std::shared_ptr<JavaObject>(std::make_shared<FakeNativeFullScreen>(core_)), {}};
  if (name == std::string(kNativePackage) + "LumenNativeBanner")
    return {true, std::shared_ptr<JavaObject>(std::make_shared<FakeNativeBanner>(core_)), {}};
  if (name == std::string(kNativePackage) + "LumenNativeCollapse")
    return {true, std::shared_ptr<JavaObject>(std::make_shared<FakeNativeCollapse>(core_)), {}};
  return JavaResult::Fail("java.lang.ClassNotFoundException: " + name);
}

JavaResult SimJavaBridge::CallStatic(std::string_view className, std::string_view method, const std::vector<JavaValue>&) {
  core_.Record("java", "static", std::string(className), std::string(method));
  // The only static call answered is the store's instance accessor; any other class or method
  // fails as a missing method.
  if (className == prefs_->className() && method == "instance") return {true, prefs_, {}};
  return NoSuchMethod(className, method);
}

JavaResult SimJavaBridge::GetStatic(std::string_view className, std::string_view field) {
  // The only static field that can be read. Unlike the calls above, a read leaves no entry in the
  // record.
  if (className == kPlayerClass && field == kCurrentActivityField) return {true, activity_, {}};
  return JavaResult::Fail(fmt::format("java.lang.NoSuchFieldError: {}.{}", className, field));
}

// ---------------------------------------------------------------------------------------------
// Device

DevicePlatform SimDevice::Platform() const {
  const std::string& p = core_.settings.device.platform;
  // The match is exact and in lower case, so Android with a capital falls through to Other.
  if (p == "android") return DevicePlatform::Android;
  if (p == "iphone") return DevicePlatform::IPhone;
  return DevicePlatform::Other;
}

int SimDevice::SubscribeAppState(std::function<void(AppState)> listener) {
  listeners_[nextId_] = std::move(listener);
  // Returns the id the listener was just stored under and then moves the counter on, so the next
  // subscriber gets a fresh key.
  return nextId_++;
}

LocalDateTime SimDevice::LocalNow() const {
  if (core_.localTime) {
    // Whole seconds since the time was set: set at 10.0 with the clock now at 12.7 gives 2. A
    // clock behind the set point counts as 0, so the time does not run backwards.
    const auto elapsed = static_cast<int64_t>(std::floor(std::max(0.0, core_.clock - core_.localTimeSetAt)));
    return core_.localTime->AddSeconds(elapsed);
  }
  // Without a set time the real local clock is used. Its fields count years from 1900 and months
  // from 0, hence the additions below: 124 and 0 mean January 2024.
  const std::tm t = fmt::localtime(std::time(nullptr));
  // A leap second shows as the last ordinary one.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, std::min(t.tm_sec, 59)};
}

void SimDevice::Raise(AppState state) {
  // Listeners are told from the core's queue and not from the caller's stack; the state is copied,
  // so several raised in a row each keep their own value.
  core_.Enqueue([this, state] {
    core_.Record("device", "app_state", {}, AppStateName(state));
    // The listeners are copied first, so one that subscribes or unsubscribes during its call
    // cannot upset the loop. A listener added meanwhile hears only the next state.
    std::vector<std::function<void(AppState)>> ls;
    for (const auto& [id, l] : listeners_) ls.push_back(l);
    for (const auto& l : ls)
      if (l) l(state);
  });
}

}  // namespace engine::platform
