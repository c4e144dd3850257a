#pragma once
// The advertising services the game talks to: the ad mediation service (interstitial and rewarded
// units), the mobile-ads service (app-open ads, banner views, the medium rectangle) and its
// consent-form library. Every event is raised on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine::platform {

// What the mediation service tells about one ad.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;       // "INTER" or "REWARDED"
  std::string networkName;  // the network that filled the request
  std::string placement;
  double revenue = 0;       // USD earned by this impression
  std::string description;  // a readable summary for the log
};

struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

// Handlers of one mediated format; each names the unit. Unset handlers are skipped.
struct MediationListener {
  std::function<void(const std::string& unit, const AdInfo&)> onLoaded;
  std::function<void(const std::string& unit, const std::string& error)> onLoadFailed;
  std::function<void(const std::string& unit, const AdInfo&)> onDisplayed;
  std::function<void(const std::string& unit, const std::string& error, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string& unit, const AdInfo&)> onClicked;
  std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;
  std::function<void(const std::string& unit, const AdInfo&)> onHidden;
  std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> onRewardReceived;  // rewarded only
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetInterstitialListener(MediationListener listener) = 0;
  virtual void SetRewardedListener(MediationListener listener) = 0;
  virtual void SetInterstitialExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void SetRewardedExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;
};

// The value a mobile-ads ad earned.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct AdRequest {
  std::map<std::string, std::string> extras;
};

// A loaded app-open ad. Handlers are set by the owner after the load.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseDescription() const = 0;

  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenOpened;
  std::function<void()> onFullScreenClosed;
  std::function<void(const std::string& error)> onFullScreenFailed;
};

struct AdSizeDp {
  int width = 320;  // dp
  int height = 50;  // dp
};
inline constexpr AdSizeDp kMediumRectangle{300, 250};

// Where a banner view sits: anchored at the bottom of the screen, or at x/y in dp from the top left.
struct BannerPlacement {
  bool anchoredBottom = false;
  int x = 0;  // dp
  int y = 0;  // dp
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(int xDp, int yDp) = 0;
  virtual void Destroy() = 0;
  virtual bool HasResponse() const = 0;  // an ad has arrived
  virtual std::string ResponseDescription() const = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onLoadFailed;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenOpened;
  std::function<void()> onFullScreenClosed;
};

// The consent-form library of the mobile-ads service. Errors are texts; none means success.
class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;
  virtual void Reset() = 0;
  virtual void Update(bool tagUnderAgeOfConsent, std::function<void(std::optional<std::string> error)> done) = 0;
  virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string> error)> dismissed) = 0;
  virtual bool CanRequestAds() const = 0;
};

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Pause the application while a full-screen ad shows (iPhone only).
  virtual void SetAppPauseOnFullScreen(bool pause) = 0;
  // The service raises its events on the main thread; the desktop service always does.
  virtual void SetRaiseEventsOnMainThread(bool mainThread) = 0;
  // Answers with an ad, or with null and an error text.
  virtual void LoadAppOpenAd(const std::string& unit, const AdRequest& request,
                             std::function<void(std::shared_ptr<AppOpenAd>, const std::string& error)> done) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSizeDp size,
                                                       BannerPlacement placement) = 0;
  virtual int DeviceSafeWidthDp() const = 0;
  virtual ConsentInformation& Consent() = 0;
};

}  // namespace engine::platform
