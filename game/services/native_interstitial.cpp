/*
 * Runs a full-screen ad as a cycle of load, show and answer, with each request passing through
 * CallLibrary to the Java object made in Start. Answers come back through the on... methods, which
 * run the owner's events and queue the next load. A show holds the game's pause until EndShow,
 * reached from a close, a show failure or the timeout. While ad requests are not allowed, a load
 * is only remembered, and LoadIfWaiting must be called later to send it.
 */
#include "game/services/native_interstitial.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/services.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/manager_ads.hpp"
#include "game/services/native_banner.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(NativeInterstitial);

using engine::platform::JavaBridge;
using engine::platform::JavaResult;
using engine::platform::JavaValue;

void NativeInterstitial::Awake() {
  if (const auto* ids = engine::platform::GetServices().ids) nativeKeys = ids->nativeFullScreen;
}

void NativeInterstitial::Start() {
  nativeAdUtils = CreateNativeLibraryObject(kJavaClass, name());
  if (!nativeAdUtils) return;
  JavaBridge* java = engine::platform::GetServices().java;
  JavaResult activity = java->GetStatic(JavaBridge::kPlayerClass, JavaBridge::kCurrentActivityField);
  // The keys go in before the first load; Awake has already copied them from the services
  // settings.
  CallLibrary("setupNativeKey", {activity.value, nativeKeys});
  LoadNativeAd();
}

// Failures are logged here once, so callers that ignore the result still leave a trace.
JavaResult NativeInterstitial::CallLibrary(const char* method, std::vector<JavaValue> args) {
  if (!nativeAdUtils) return JavaResult::Fail("no library object");
  JavaResult r = nativeAdUtils->Call(method, args);
  if (!r.ok) engine::Log().error("NativeInterstitial {}: {} failed: {}", name(), method, r.error);
  return r;
}

void NativeInterstitial::LoadNativeAd() {
  if (!nativeAdUtils) return;
  if (!ManagerAds::AdRequestsAllowed()) {
    loadWaiting_ = true;
    return;
  }
  loadWaiting_ = false;
  CallLibrary("loadNativeFull", {name()});
}

void NativeInterstitial::LoadIfWaiting() {
  // Calling this repeatedly is harmless: LoadNativeAd clears the flag once it gets past the
  // permission check.
  if (loadWaiting_) LoadNativeAd();
}

bool NativeInterstitial::IsNativeFullLoaded() {
  if (!nativeAdUtils) return false;
  JavaResult r = CallLibrary("isNativeFullLoaded", {});
  // An answer that is not a bool gives a null pointer and counts as not loaded.
  const bool* loaded = std::get_if<bool>(&r.value);
  return r.ok && loaded && *loaded;
}

void NativeInterstitial::ShowNativeFull() {
  if (!nativeAdUtils) return;
  // A counter is needed because showingFull_ is false both before the call and after an answer
  // given inside it.
  const int answersBefore = answers_;
  CallLibrary("showNativeFull", {name()});
  // The library answers by name, maybe within this very call; a show already answered holds nothing.
  if (answers_ != answersBefore) return;
  showingFull_ = true;
  UIManager::HoldPause(*this, true);
  // A second show gets its own full wait instead of being cut short by the earlier timer.
  StopRoutine(showTimeoutRoutine_);
  showTimeoutRoutine_ = StartRoutine(IEShowTimeout());
}

void NativeInterstitial::EndShow() {
  ++answers_;
  StopRoutine(showTimeoutRoutine_);
  showTimeoutRoutine_ = {};
  showingFull_ = false;
  UIManager::HoldPause(*this, false);
}

engine::Routine NativeInterstitial::IEShowTimeout() {
  // Real time, since the show itself holds the game paused.
  co_await engine::RealSeconds{showTimeout};
  // Cleared first, because onAdShowFailed leads to EndShow, which would otherwise stop the very
  // routine that is running it.
  showTimeoutRoutine_ = {};
  if (!showingFull_) co_return;
  engine::Log().warn("NativeInterstitial {}: no answer to the show within {} s; it ends as a failure", name(),
                     showTimeout);
  // The sequence ends here; a close that still comes later must not carry it on.
  OnInterCloseEvent = nullptr;
  onAdShowFailed();
}

void NativeInterstitial::SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos,
                                          const std::string& setCloseButtonSize) {
  if (!nativeAdUtils) return;
  CallLibrary("setControlParams", {v1, v2, v3, ctaPos});
  CallLibrary("setCloseButtonSize", {setCloseButtonSize});
}

void NativeInterstitial::setCloseButtonCountdownTimer(int sec) {
  // Seconds are passed on as thousandths: 5 becomes 5000.
  if (nativeAdUtils) CallLibrary("setCloseButtonCountdownTimer", {sec * 1000});
}

void NativeInterstitial::onAdLoading() { engine::Log().info("Đang tải quảng cáo interstital"); }

void NativeInterstitial::onLoadSuccess() {
  engine::Log().info("Tải xong quảng cáo interstital");
  retryCount = 0;
  // The member is emptied before the call, so the callback can install a new event without it
  // being wiped afterwards.
  if (auto fn = std::exchange(OnInterLoadedEvent, nullptr)) fn();
}

void NativeInterstitial::onLoadFail() {
  engine::Log().info("Không tải được quảng cáo interstital");
  RetryLoad();
  if (OnInterLoadedFailEvent) {
    auto fn = OnInterLoadedFailEvent;  // stays installed
    fn();
  }
}

void NativeInterstitial::onAdClosed() {
  engine::Log().info("Đóng quảng cáo");
  // The pause hold is released before the event runs, so the callback already sees isShowingFull()
  // as false.
  EndShow();
  if (auto fn = std::exchange(OnInterCloseEvent, nullptr)) fn();
  StartRoutine(IELoadNextFrame());
}

void NativeInterstitial::onAdShowFailed() {
  engine::Log().info("Không có quảng cáo để hiển thị interstital");
  RetryLoad();
  EndShow();
  if (OnInterLoadedFailEvent) {
    auto fn = OnInterLoadedFailEvent;
    fn();
  }
}

void NativeInterstitial::OnAdPaidEvent(std::string message) { ReportNativeRevenue(message); }

void NativeInterstitial::RetryLoad() {
  // Load and show failures share this budget: failures one to three each queue a load, a fourth
  // queues none until onLoadSuccess resets the count.
  if (retryCount >= maxRetries) return;
  ++retryCount;
  StartRoutine(IELoadAfter(retryDelay));
}

engine::Routine NativeInterstitial::IELoadAfter(double seconds) {
  co_await engine::Seconds{seconds};
  LoadNativeAd();
}

engine::Routine NativeInterstitial::IELoadNextFrame() {
  co_await engine::NextFrame{};
  LoadNativeAd();
}

}  // namespace game
