#pragma once
// A full-screen native ad of the maker's native-ads library, reached through the Java bridge.
// The library answers by calling the methods listed below by name on this component's object.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/platform/services/device.hpp"

namespace game {

class NativeInterstitial : public engine::Component {
  LW_COMPONENT(NativeInterstitial, engine::Component)

 public:
  static constexpr const char* kJavaClass = "com.orvisk.libnativead.nativead.LumenNativeFullScreen2";

  std::shared_ptr<engine::platform::JavaObject> nativeAdUtils;  // the library object; null when its creation failed
  std::string nativeKeys;   // key string for the library, from the services settings
  int retryCount = 0;       // load retries since the last successful load
  static constexpr int maxRetries = 3;
  float retryDelay = 10;    // s of game time before a retry
  float showTimeout = 60;   // s of real time a show waits for the library's close or failure

  // Set by the ad manager before a show. The close event runs once; the failure event stays
  // installed and runs on every load or show failure.
  std::function<void()> OnInterCloseEvent;
  std::function<void()> OnInterLoadedEvent;
  std::function<void()> OnInterLoadedFailEvent;

  static void Describe(engine::Fields<NativeInterstitial>& f) {
    f("retryDelay", &NativeInterstitial::retryDelay)("showTimeout", &NativeInterstitial::showTimeout);
  }
  static void RegisterMethods(engine::MethodBuilder<NativeInterstitial>& m) {
    m.Method("onAdLoading", &NativeInterstitial::onAdLoading)
        .Method("onLoadSuccess", &NativeInterstitial::onLoadSuccess)
        .Method("onLoadFail", &NativeInterstitial::onLoadFail)
        .Method("onAdClosed", &NativeInterstitial::onAdClosed)
        .Method("onAdShowFailed", &NativeInterstitial::onAdShowFailed)
        .Method("OnAdPaidEvent", &NativeInterstitial::OnAdPaidEvent);
  }

  void Awake() override;
  void Start() override;

  // Loads now, or once the ad manager allows ad requests.
  void LoadNativeAd();
  void LoadIfWaiting();
  bool IsNativeFullLoaded();
  // Pauses the game until the ad closes or fails; a show the library leaves unanswered for
  // `showTimeout` ends as a failure.
  void ShowNativeFull();
  bool isShowingFull() const { return showingFull_; }
  void SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos, const std::string& setCloseButtonSize);
  void setCloseButtonCountdownTimer(int sec);

  // Library callbacks.
  void onAdLoading();
  void onLoadSuccess();
  void onLoadFail();
  void onAdClosed();
  void onAdShowFailed();
  void OnAdPaidEvent(std::string message);

 private:
  engine::platform::JavaResult CallLibrary(const char* method, std::vector<engine::platform::JavaValue> args);
  void RetryLoad();
  engine::Routine IELoadAfter(double seconds);
  engine::Routine IELoadNextFrame();
  engine::Routine IEShowTimeout();
  void EndShow();

  bool showingFull_ = false;
  bool loadWaiting_ = false;
  int answers_ = 0;  // closes and show failures so far
  engine::RoutineHandle showTimeoutRoutine_;
};

}  // namespace game
