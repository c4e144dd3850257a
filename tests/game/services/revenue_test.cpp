// Every ad source's revenue report: the attribution record and the "ad_impression" event, with
// the amounts kept in [0, 1] and each source's own currency and format.
#include <spdlog/sinks/ringbuffer_sink.h>

#include "engine/core/log.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/adjust_manager.hpp"
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;
using engine::platform::AdInfo;
using engine::platform::AdValue;
using engine::platform::AnalyticsParameter;

class RevenueTest : public AdsTest {
 protected:
  void SetUp() override { MakeEmpty(ads_test::QuickServices()); }
  // The last "ad_impression" as name=value pairs.
  std::string LastImpression() {
    // Each impression found clears what the one before it built, so the last one wins; with none
    // in the journal the result is empty. The parameters keep the order in which they were
    // reported, so a comparison pins that order too.
    std::string out;
    for (const auto& r : sim().analyticsJournal()) {
      if (r.name != "ad_impression") continue;
      out.clear();
      for (const AnalyticsParameter& p : r.parameters) {
        if (!out.empty()) out += " ";
        out += p.name + "=";
        // A value that is not text must be a double, or std::get throws. Six fixed decimals show a
        // single micro, so 0.0005 reads as 0.000500.
        if (const auto* s = std::get_if<std::string>(&p.value))
          out += *s;
        else
          out += fmt::format("{:.6f}", std::get<double>(p.value));
      }
    }
    return out;
  }
};

TEST_F(RevenueTest, EachSourceReportsInBoundsAmountsWithItsOwnCurrencyAndFormat) {
  enum Source { Mediated, AppOpen, Banner, Mrec, Native, Billboard };
  struct Case {
    const char* name;
    Source source;
    double amount;           // USD, or micros for the mobile-ads and native sources
    std::string currency;    // mobile-ads and native sources
    std::string impression;  // empty: nothing reported
    std::string recordCurrency;
  };
  // Both ends of the range are allowed: 0 and 1 are reported, while -0.01 and 1.000001 are not.
  // Micros count as millionths, so 1000000 passes as 1 and 1000001 is refused. The currency is
  // passed on without conversion: 1000 micros of yen stay yen, as 0.001. An amount outside the
  // range is dropped, not cut down to the limit.
  const std::vector<Case> cases = {
      {"mediated negative", Mediated, -0.01, "", "", ""},
      {"mediated zero", Mediated, 0, "",
       "ad_platform=mediation ad_source=Net ad_unit_name=u ad_format=INTER currency=USD value=0.000000", "USD"},
      {"mediated one", Mediated, 1, "",
       "ad_platform=mediation ad_source=Net ad_unit_name=u ad_format=INTER currency=USD value=1.000000", "USD"},
      {"mediated just over one", Mediated, 1.000001, "", "", ""},
      {"app-open 999,999 micros", AppOpen, 999999, "USD",
       "ad_source=mobileads ad_format=app_open currency=USD value=0.999999", "USD"},
      {"app-open 1.5", AppOpen, 1500000, "USD", "", ""},
      {"app-open negative", AppOpen, -10000, "USD", "", ""},
      {"banner in euros", Banner, 250000, "EUR", "ad_source=mobileads ad_format=banner currency=EUR value=0.250000",
       "EUR"},
      {"rectangle in yen", Mrec, 1000, "JPY", "ad_source=mobileads ad_format=mrec currency=JPY value=0.001000", "JPY"},
      {"native in euros", Native, 250000, "EUR", "ad_platform=nativeAd currency=EUR value=0.250000", "EUR"},
      {"native one", Native, 1000000, "USD", "ad_platform=nativeAd currency=USD value=1.000000", "USD"},
      {"native just over one", Native, 1000001, "USD", "", ""},
      {"native negative", Native, -10000, "USD", "", ""},
      {"billboard 320x50", Billboard, 0.0005, "",
       "ad_platform=Billboard value=0.000500 currency=USD ad_unit_name=billboard_320x50", "USD"},
      {"billboard 1.5", Billboard, 1.5, "", "", ""},
      {"billboard negative", Billboard, -0.01, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The journals grow through all the cases, so each case is measured against the sizes it
    // started with.
    const size_t records = sim().revenueJournal().size();
    const size_t events = AnalyticsCount("ad_impression");
    bool reported = false;
    switch (c.source) {
      case Mediated: {
        AdInfo info;
        info.adUnitIdentifier = "u";
        info.format = "INTER";
        info.networkName = "Net";
        info.revenue = c.amount;
        reported = game::ReportMediatedRevenue(&info);
        break;
      }
      case AppOpen:
      case Banner:
      case Mrec: {
        // The table keeps amounts as doubles for all sources; the ones used here are whole micros,
        // so the cast loses nothing.
        const AdValue value{static_cast<int64_t>(c.amount), c.currency};
        const game::MobileAdsFormat format = c.source == AppOpen  ? game::MobileAdsFormat::AppOpen
                                             : c.source == Banner ? game::MobileAdsFormat::Banner
                                                                  : game::MobileAdsFormat::MediumRectangle;
        reported = game::ReportMobileAdsRevenue(&value, format);
        break;
      }
      // The native message is the amount and the currency with a bar between, such as
      // "250000|EUR".
      case Native: reported = game::ReportNativeRevenue(fmt::format("{}|{}", c.amount, c.currency)); break;
      case Billboard: reported = game::ReportBillboardRevenue(c.amount, 320, 50); break;
    }
    const bool expected = !c.impression.empty();
    EXPECT_EQ(reported, expected);
    ASSERT_EQ(sim().revenueJournal().size(), records + (expected ? 1 : 0));
    ASSERT_EQ(AnalyticsCount("ad_impression"), events + (expected ? 1 : 0));
    // Without a new impression, LastImpression would return the one from an earlier case.
    if (!expected) continue;
    EXPECT_EQ(LastImpression(), c.impression);
    EXPECT_EQ(sim().revenueJournal().back().currency, c.recordCurrency);
  }
  EXPECT_FALSE(game::ReportMediatedRevenue(nullptr));
  EXPECT_FALSE(game::ReportMobileAdsRevenue(nullptr, game::MobileAdsFormat::Banner));
}

// A native paid message of another form is a warning and reports nothing; it never throws.
TEST_F(RevenueTest, MalformedNativeMessagesAreWarningsAndReportNothing) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  engine::Log().sinks().push_back(sink);
  // In turn: no bar, nothing at all, two empty parts, a third part, an amount that is not a
  // number, no currency, letters after the digits, and an amount beyond the range of a double.
  const std::vector<std::string> messages = {"250000",  "",        "|",         "250000|EUR|x",
                                             "abc|USD", "250000|", "12abc|USD", "1e400|USD"};
  for (const std::string& m : messages) {
    SCOPED_TRACE(m);
    EXPECT_NO_THROW(EXPECT_FALSE(game::ReportNativeRevenue(m)));
  }
  engine::Log().sinks().pop_back();
  int warnings = 0;
  // The payload is a view without a closing zero, so its length is passed along. One warning for
  // each message is expected, and a buffer of 64 has room for them all.
  for (const auto& m : sink->last_raw())
    warnings +=
        m.level == spdlog::level::warn &&
        std::string_view(m.payload.data(), m.payload.size()).starts_with("OnAdPaidEvent received malformed message: ");
  EXPECT_EQ(warnings, static_cast<int>(messages.size()));
  EXPECT_TRUE(sim().revenueJournal().empty());
}

TEST_F(RevenueTest, AttributionStartsWithTheTokenFromTheSettingsAndLogsItsCallbacks) {
  auto s = ads_test::QuickServices();
  s.ids.attributionAppToken = "token-from-settings";
  // SetUp has already built a world, but the token has to be in the settings before the component
  // is made, so the world is built again with it.
  MakeEmpty(s);
  auto* adjust = world().CreateGameObject("AdjustManager")->AddComponent<game::AdjustManager>();
  // Read before a frame is stepped: the token is taken while the component is being added.
  EXPECT_EQ(adjust->appToken, "token-from-settings");
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  engine::Log().sinks().push_back(sink);
  Seconds(1);
  engine::Log().sinks().pop_back();
  EXPECT_EQ(Count("attribution", "initialize"), 1u);
  std::vector<std::string> lines;
  for (const auto& m : sink->last_raw()) lines.emplace_back(m.payload.data(), m.payload.size());
  bool session = false, attribution = false;
  // The session line is matched by its start and its id, as the message between them is left open;
  // the attribution line must match in full.
  for (const std::string& l : lines) {
    session |=
        l.starts_with("Session tracked successfully!\nMessage: ") && l.find("\nAdid: sim-adid") != std::string::npos;
    attribution |= l == "Attribution changed!\nTracker name: Organic\nTracker token: organic\nNetwork: Organic";
  }
  EXPECT_TRUE(session);
  EXPECT_TRUE(attribution);
}

}  // namespace
