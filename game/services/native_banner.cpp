/*
 * Drives two native ad formats through a Java library object that each component creates in Start.
 * Awake fetches the keys, Start hands them over and asks for the first ad, and the library reports
 * back through the on... methods. Loads pass through one gate: if the ad manager does not allow
 * requests yet, the component notes that it is waiting, and the manager later calls LoadIfWaiting.
 * A failed load is retried after a delay, up to a limit that a successful load resets. When the
 * library object cannot be made, the public calls do nothing.
 */
#include "game/services/native_banner.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/services/services.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

LW_REGISTER_COMPONENT(NativeBanner);
LW_REGISTER_COMPONENT(NativeCollap);

using engine::platform::JavaBridge;
using engine::platform::JavaObject;
using engine::platform::JavaResult;
using engine::platform::JavaValue;

namespace {

// Shared by both components. A failed Java call is logged under the owner's name and returned, so
// callers may ignore the result; a missing object gives a failure without a log line.
JavaResult CallOn(const std::shared_ptr<JavaObject>& object, const std::string& owner, const char* method,
                  std::vector<JavaValue> args) {
  if (!object) return JavaResult::Fail("no library object");
  JavaResult r = object->Call(method, args);
  if (!r.ok) engine::Log().error("{}: {} failed: {}", owner, method, r.error);
  return r;
}

// A failed call or an answer that is not a bool counts as false, since get_if gives null for
// another type.
bool AnswersTrue(const JavaResult& r) {
  const bool* b = std::get_if<bool>(&r.value);
  return r.ok && b && *b;
}

// Uses the bridge without a null check, so call it only once a library object exists, as both
// Start methods do.
JavaValue CurrentActivity() {
  return engine::platform::GetServices()
      .java->GetStatic(JavaBridge::kPlayerClass, JavaBridge::kCurrentActivityField)
      .value;
}

}  // namespace

std::shared_ptr<JavaObject> CreateNativeLibraryObject(const char* javaClass, const std::string& owner) {
  JavaBridge* java = engine::platform::GetServices().java;
  JavaResult made = java ? java->NewObject(javaClass, {}) : JavaResult::Fail("no Java bridge");
  auto* object = std::get_if<std::shared_ptr<JavaObject>>(&made.value);
  // Three cases end here: the call failed, the value is not an object, or the object is null.
  if (!made.ok || !object || !*object) {
    // Caught here: the component stays silent and reports nothing loaded.
    engine::Log().error("{}: cannot create {}: {}", owner, javaClass, made.ok ? "no object" : made.error);
    return nullptr;
  }
  return *object;
}

// ---------------------------------------------------------------------------------------------
// Native banner

void NativeBanner::Awake() {
  if (const auto* ids = engine::platform::GetServices().ids) nativeKeys = ids->nativeBanner;
}

void NativeBanner::Start() {
  engine::Log().info("Here1");
  nativeAdUtils = CreateNativeLibraryObject(kJavaClass, name());
  if (!nativeAdUtils) return;
  engine::Log().info("Here2");
  engine::Log().info("Here3");
  // The keys go in before the first load, which needs them.
  Call("setupNativeKey", {CurrentActivity(), nativeKeys});
  LoadNativeBanner();
  SetAutoReload(true);
}

JavaResult NativeBanner::Call(const char* method, std::vector<JavaValue> args) {
  return CallOn(nativeAdUtils, name(), method, std::move(args));
}

void NativeBanner::LoadNativeBanner() {
  if (!nativeAdUtils) return;
  // Set afresh on each call, so a load that goes through also clears the wait and LoadIfWaiting
  // will not repeat it.
  loadWaiting_ = !ManagerAds::AdRequestsAllowed();
  if (!loadWaiting_) Call("loadNativeBanner", {name()});
}

void NativeBanner::LoadIfWaiting() {
  if (loadWaiting_) LoadNativeBanner();
}

void NativeBanner::SetAutoReload(bool autoReload) {
  if (nativeAdUtils) Call("setAutoReload", {autoReload});
}

void NativeBanner::SetTimeReloadBanner(const std::string& timeReloadInMillisecond) {
  if (nativeAdUtils) Call("setTimeReload", {timeReloadInMillisecond});
}

bool NativeBanner::IsNativeBannerLoaded() { return nativeAdUtils && AnswersTrue(Call("isNativeBannerLoaded", {})); }

// If nothing is loaded, this call only starts a load; the caller has to ask again to show the
// banner.
void NativeBanner::ShowNativeBanner() {
  if (!nativeAdUtils) return;
  const bool loaded = IsNativeBannerLoaded();
  engine::Log().info("Show Nativ Banner:{}", loaded ? "True" : "False");
  if (loaded) {
    Call("showNativeBanner", {name()});
  } else {
    LoadNativeBanner();
  }
}

// Hides the current ad and requests the next one; the library object stays in use. Hide, by
// contrast, requests nothing.
void NativeBanner::DestroyNativeBanner() {
  if (!nativeAdUtils) return;
  Call("hideNativeBanner", {});
  LoadNativeBanner();
}

void NativeBanner::Hide() {
  if (nativeAdUtils) Call("inactiveNativeBanner", {});
}

void NativeBanner::Show() {
  if (nativeAdUtils) Call("activeNativeBanner", {});
}

void NativeBanner::onAdLoading() { engine::Log().info("Đang tải quảng cáo banner"); }

void NativeBanner::onLoadSuccess() {
  engine::Log().info("Tải xong quảng cáo banner");
  retryCount = 0;
}

void NativeBanner::onLoadFail() {
  engine::Log().info("Không tải được quảng cáo banner");
  // With maxRetries at 3, the first three failures in a row each schedule a load and the fourth
  // stops. A success sets the count back to 0.
  if (retryCount >= maxRetries) return;
  ++retryCount;
  StartRoutine(IELoadAfter(retryDelay));
}

void NativeBanner::onAdClosed() { engine::Log().info("Đóng quảng cáo banner"); }

void NativeBanner::OnAdPaidEvent(std::string message) { NativePaidMessageWellFormed(message); }

engine::Routine NativeBanner::IELoadAfter(double seconds) {
  co_await engine::Seconds{seconds};
  // Goes through LoadNativeBanner, so the ad manager's permission is checked again after the wait.
  LoadNativeBanner();
}

// ---------------------------------------------------------------------------------------------
// Collapsible native banner

void NativeCollap::Awake() {
  if (const auto* ids = engine::platform::GetServices().ids) nativeKeys = ids->nativeCollapse;
}

// Same order as the banner's Start, but auto reload is not switched on; new loads come from
// hiding, minimizing and retries.
void NativeCollap::Start() {
  engine::Log().info("Here1");
  nativeAdUtils = CreateNativeLibraryObject(kJavaClass, name());
  if (!nativeAdUtils) return;
  engine::Log().info("Here2");
  engine::Log().info("Here3");
  Call("setupNativeKey", {CurrentActivity(), nativeKeys});
  LoadNativeCollap();
}

JavaResult NativeCollap::Call(const char* method, std::vector<JavaValue> args) {
  return CallOn(nativeAdUtils, name(), method, std::move(args));
}

void NativeCollap::LoadNativeCollap() {
  if (!nativeAdUtils) return;
  loadWaiting_ = !ManagerAds::AdRequestsAllowed();
  if (!loadWaiting_) Call("loadCollapse", {name()});
}

void NativeCollap::LoadIfWaiting() {
  if (loadWaiting_) LoadNativeCollap();
}

bool NativeCollap::IsNativeCollapLoaded() { return nativeAdUtils && AnswersTrue(Call("isNativeCollapseLoaded", {})); }

// Unlike ShowNativeBanner, this does not check for a loaded ad or start a load; callers can ask
// IsNativeCollapLoaded first.
void NativeCollap::ShowNativeCollap() {
  if (nativeAdUtils) Call("showCollapse", {name()});
}

// Hiding also requests the next ad, so one can be ready for the next show.
void NativeCollap::HideNativeCollap() {
  if (!nativeAdUtils) return;
  Call("hideNativeCollapse", {});
  LoadNativeCollap();
}

void NativeCollap::SetControlParram(bool v1, bool v2, bool v3, const std::string& ctaPos) {
  if (nativeAdUtils) Call("setControlParams", {v1, v2, v3, ctaPos});
}

void NativeCollap::onAdLoading() { engine::Log().info("Đang tải quảng cáo collap"); }

void NativeCollap::onLoadSuccess() {
  retryCount = 0;
  engine::Log().info("Tải xong quảng cáo collap");
}

void NativeCollap::onLoadFail() {
  engine::Log().info("Không tải được quảng cáo collap");
  // Same limit as the banner, with a separate count for this component.
  if (retryCount >= maxRetries) return;
  ++retryCount;
  StartRoutine(IELoadAfter(retryDelay));
}

void NativeCollap::onAdClosed() { engine::Log().info("Đóng quảng cáo collap"); }

void NativeCollap::onMinimize() {
  engine::platform::MainThreadDispatcher* main = engine::platform::GetServices().mainThread;
  if (!main) return;
  engine::Ref<NativeCollap> self(this);
  // The component may be gone when the queue runs, so the task holds a Ref and checks it. Without
  // a dispatcher, no load is queued.
  main->Enqueue([self] {
    if (NativeCollap* c = self.Get()) c->LoadNativeCollap();
  });
}

void NativeCollap::OnAdPaidEvent(std::string message) { NativePaidMessageWellFormed(message); }

engine::Routine NativeCollap::IELoadAfter(double seconds) {
  co_await engine::Seconds{seconds};
  LoadNativeCollap();
}

}  // namespace game
