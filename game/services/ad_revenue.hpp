#pragma once
// What an ad earned, reported twice: to the attribution service as an ad-revenue record and to
// analytics as "ad_impression". Only amounts from 0 to 1 inclusive are reported; a report that
// is dropped returns false.
#include <string>

namespace engine::platform {
struct AdInfo;
struct AdValue;
}  // namespace engine::platform

namespace game {

// The format label a mobile-ads report carries.
enum class MobileAdsFormat { AppOpen, Banner, MediumRectangle };
const char* MobileAdsFormatLabel(MobileAdsFormat format);

inline constexpr const char* kMediationPlatformLabel = "mediation";
inline constexpr const char* kMobileAdsLabel = "mobileads";

bool RevenueInBounds(double revenue);

// A mediated interstitial or rewarded ad (null: no description, nothing reported).
bool ReportMediatedRevenue(const engine::platform::AdInfo* info);
// The app-open ad, the bottom banner or the medium rectangle, in the value's own currency.
bool ReportMobileAdsRevenue(const engine::platform::AdValue* value, MobileAdsFormat format);
// The native full-screen library's message: micros, "|", the currency code. A message of
// another form, or an amount that is not a number, is a warning and reports nothing.
bool ReportNativeRevenue(const std::string& message);
// The form test of the native banners' paid messages; a malformed one is a warning.
bool NativePaidMessageWellFormed(const std::string& message);
// A billboard ad of `width` x `height` at `price` USD.
bool ReportBillboardRevenue(double price, int width, int height);
std::string BillboardUnitName(int width, int height);

}  // namespace game
