#pragma once
// The native banner and the collapsible native banner of the maker's native-ads library,
// reached through the Java bridge. The library answers by calling the methods listed below by
// name on the component's object; no other method can be reached that way.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/platform/services/device.hpp"

namespace game {

// The library object of one native-ad component, created by class name; null (and an error in
// the log) when the bridge cannot make it.
std::shared_ptr<engine::platform::JavaObject> CreateNativeLibraryObject(const char* javaClass,
                                                                        const std::string& owner);

class NativeBanner : public engine::Component {
  LW_COMPONENT(NativeBanner, engine::Component)

 public:
  static constexpr const char* kJavaClass = "com.orvisk.libnativead.nativead.LumenNativeBanner";

  std::shared_ptr<engine::platform::JavaObject> nativeAdUtils;  // the library object; null when its creation failed
  std::string nativeKeys;  // key string for the library, from the services settings
  int retryCount = 0;      // load retries since the last successful load
  static constexpr int maxRetries = 3;
  float retryDelay = 10;  // s of game time before a retry

  static void Describe(engine::Fields<NativeBanner>& f) { f("retryDelay", &NativeBanner::retryDelay); }
  static void RegisterMethods(engine::MethodBuilder<NativeBanner>& m) {
    m.Method("onAdLoading", &NativeBanner::onAdLoading)
        .Method("onLoadSuccess", &NativeBanner::onLoadSuccess)
        .Method("onLoadFail", &NativeBanner::onLoadFail)
        .Method("onAdClosed", &NativeBanner::onAdClosed)
        .Method("OnAdPaidEvent", &NativeBanner::OnAdPaidEvent);
  }

  void Awake() override;
  void Start() override;

  // Loads now, or once the ad manager allows ad requests.
  void LoadNativeBanner();
  void LoadIfWaiting();
  void SetAutoReload(bool autoReload);
  void SetTimeReloadBanner(const std::string& timeReloadInMillisecond);
  bool IsNativeBannerLoaded();
  void ShowNativeBanner();
  void DestroyNativeBanner();
  void Hide();
  void Show();

  void onAdLoading();
  void onLoadSuccess();
  void onLoadFail();
  void onAdClosed();
  void OnAdPaidEvent(std::string message);

 private:
  engine::platform::JavaResult Call(const char* method, std::vector<engine::platform::JavaValue> args);
  engine::Routine IELoadAfter(double seconds);
  bool loadWaiting_ = false;
};

class NativeCollap : public engine::Component {
  LW_COMPONENT(NativeCollap, engine::Component)

 public:
  static constexpr const char* kJavaClass = "com.orvisk.libnativead.nativead.LumenNativeCollapse";

  std::shared_ptr<engine::platform::JavaObject> nativeAdUtils;  // the library object; null when its creation failed
  std::string nativeKeys;  // key string for the library, from the services settings
  int retryCount = 0;      // load retries since the last successful load
  static constexpr int maxRetries = 3;
  float retryDelay = 10;  // s of game time before a retry

  static void Describe(engine::Fields<NativeCollap>& f) { f("retryDelay", &NativeCollap::retryDelay); }
  static void RegisterMethods(engine::MethodBuilder<NativeCollap>& m) {
    m.Method("onAdLoading", &NativeCollap::onAdLoading)
        .Method("onLoadSuccess", &NativeCollap::onLoadSuccess)
        .Method("onLoadFail", &NativeCollap::onLoadFail)
        .Method("onAdClosed", &NativeCollap::onAdClosed)
        .Method("onMinimize", &NativeCollap::onMinimize)
        .Method("OnAdPaidEvent", &NativeCollap::OnAdPaidEvent);
  }

  void Awake() override;
  void Start() override;

  void LoadNativeCollap();
  void LoadIfWaiting();
  bool IsNativeCollapLoaded();
  void ShowNativeCollap();
  void HideNativeCollap();
  void SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos);

  void onAdLoading();
  void onLoadSuccess();
  void onLoadFail();
  void onAdClosed();
  // May come from the library's own thread: only queues a load on the main thread.
  void onMinimize();
  void OnAdPaidEvent(std::string message);

 private:
  engine::platform::JavaResult Call(const char* method, std::vector<engine::platform::JavaValue> args);
  engine::Routine IELoadAfter(double seconds);
  bool loadWaiting_ = false;
};

}  // namespace game
