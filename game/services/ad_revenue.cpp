/*
 * Turns ad earnings from four kinds of source into one pair of reports. Each reporting function
 * reads its source's form into an amount and a currency, drops it when it is missing, malformed or
 * out of bounds, and passes the rest to Send, which gives the same amount to attribution and then
 * to analytics. The source decides which labels are filled in. No state is kept here, so reporting
 * the same ad twice counts it twice.
 */
#include "game/services/ad_revenue.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/services/services.hpp"

namespace game {

namespace {

using engine::platform::AdRevenueRecord;
using engine::platform::AnalyticsParameter;
using engine::platform::Attribution;

// Expects an amount that has already passed RevenueInBounds, and both services to be present.
void Send(const AdRevenueRecord& record, const std::vector<AnalyticsParameter>& parameters) {
  const engine::platform::Services& svc = engine::platform::GetServices();
  svc.attribution->TrackAdRevenue(record);
  svc.analytics->LogEvent("ad_impression", parameters);
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed: a plain char may be negative for bytes above 127, and
  // std::tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The parts of a native paid message, or false when it is not "amount|currency".
bool SplitPaidMessage(const std::string& message, std::string& amount, std::string& currency) {
  const auto bar = message.find('|');
  // Exactly one bar is accepted: "2500|USD" splits into "2500" and "USD", while "2500" and
  // "2500|USD|x" are refused. Empty parts still pass here; ReportNativeRevenue rejects them
  // itself.
  if (bar == std::string::npos || message.find('|', bar + 1) != std::string::npos) return false;
  amount = message.substr(0, bar);
  currency = message.substr(bar + 1);
  return true;
}

}  // namespace

const char* MobileAdsFormatLabel(MobileAdsFormat format) {
  switch (format) {
    case MobileAdsFormat::AppOpen: return "app_open";
    case MobileAdsFormat::Banner: return "banner";
    case MobileAdsFormat::MediumRectangle: return "mrec";
  }
  return "app_open";
}

// NaN and the infinities fail as well. The bounds apply to the bare number, whatever its currency.
bool RevenueInBounds(double revenue) { return std::isfinite(revenue) && revenue >= 0 && revenue <= 1; }

bool ReportMediatedRevenue(const engine::platform::AdInfo* info) {
  if (!info || !RevenueInBounds(info->revenue)) return false;
  Send(
      {Attribution::kSourceMediation, info->revenue, "USD", info->networkName, info->adUnitIdentifier, info->placement},
      {{"ad_platform", std::string(kMediationPlatformLabel)},
       {"ad_source", info->networkName},
       {"ad_unit_name", info->adUnitIdentifier},
       {"ad_format", info->format},
       {"currency", std::string("USD")},
       {"value", info->revenue}});
  return true;
}

bool ReportMobileAdsRevenue(const engine::platform::AdValue* value, MobileAdsFormat format) {
  if (!value) return false;
  // The value counts millionths, so 2500 becomes 0.0025. The product is computed in float, so the
  // double carries only float precision, about seven digits.
  const double revenue = static_cast<double>(static_cast<float>(value->valueMicros) * 0.000001f);
  if (!RevenueInBounds(revenue)) return false;
  // An empty code counts as USD here, whereas ReportNativeRevenue refuses a message without one.
  const std::string currency = value->currencyCode.empty() ? "USD" : value->currencyCode;
  Send({Attribution::kSourceMobileAds, revenue, currency, {}, {}, {}},
       {{"ad_source", std::string(kMobileAdsLabel)},
        {"ad_format", std::string(MobileAdsFormatLabel(format))},
        {"currency", currency},
        {"value", revenue}});
  return true;
}

// Tests only the split and reports no revenue: the amount is not parsed, so "abc|USD" passes.
bool NativePaidMessageWellFormed(const std::string& message) {
  std::string amount, currency;
  if (SplitPaidMessage(message, amount, currency)) return true;
  engine::Log().warn("OnAdPaidEvent received malformed message: {}", message);
  return false;
}

bool ReportNativeRevenue(const std::string& message) {
  engine::Log().info("On Ad Paid Event Inter");
  std::string amount, currency;
  if (!SplitPaidMessage(message, amount, currency)) {
    engine::Log().warn("OnAdPaidEvent received malformed message: {}", message);
    return false;
  }
  double micros = 0;
  // The whole amount must be consumed: "2500" gives 0.0025, while "2500x" stops at the x and is
  // refused. from_chars ignores the locale and accepts neither leading spaces nor a plus sign.
  const auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), micros);
  if (ec != std::errc() || end != amount.data() + amount.size() || currency.empty()) {
    engine::Log().warn("OnAdPaidEvent received malformed message: {}", message);
    return false;
  }
  const double revenue = micros / 1000000.0;
  if (!RevenueInBounds(revenue)) return false;
  Send({Attribution::kSourceMobileAds, revenue, currency, {}, {}, {}},
       {{"ad_platform", std::string("nativeAd")}, {"currency", currency}, {"value", revenue}});
  engine::Log().info("Inter Value:{}", revenue);
  return true;
}

std::string BillboardUnitName(int width, int height) {
  // The lowercased service name followed by the size: 300 by 250 ends in "_300x250".
  return Lower(engine::platform::BillboardAds::kServiceName) + "_" + std::to_string(width) + "x" +
         std::to_string(height);
}

bool ReportBillboardRevenue(double price, int width, int height) {
  if (!RevenueInBounds(price)) return false;
  const std::string unit = BillboardUnitName(width, height);
  Send({Attribution::kSourceBillboard, price, "USD", {}, unit, {}},
       {{"ad_platform", std::string(engine::platform::BillboardAds::kServiceName)},
        {"value", price},
        {"currency", std::string("USD")},
        {"ad_unit_name", unit}});
  return true;
}

}  // namespace game
