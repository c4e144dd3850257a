/*
 * Checks how simulator settings are read from the shipped JSON file, from inline text and from bad
 * input. Parsing gives an optional result with an error text, while loading from a path gives a
 * settings object even when the file is absent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/paths.hpp"
#include "engine/platform/services/simulator_settings.hpp"

namespace {

using namespace engine::platform;

TEST(ServiceSettingsTest, ShippedFileHoldsPlaceholderIdsOnly) {
  const SimulatorSettings s = LoadSimulatorSettings(GetPaths().assets / "settings/services.json");
  EXPECT_EQ(s.ids.interstitialNormal, "YOUR_ANDROID_INTERSTITIAL_AD_UNIT_ID");
  EXPECT_EQ(s.ids.rewardedNormal, "YOUR_ANDROID_REWARDEDADS_AD_UNIT_ID");
  EXPECT_EQ(s.ids.mediationBanner, "YOUR_ANDROID_BANNER_AD_UNIT_ID");
  EXPECT_TRUE(s.ids.interstitialHigh.empty());
  EXPECT_TRUE(s.ids.rewardedMedium.empty());
  // The mobile-ads units are the service's published test units.
  EXPECT_EQ(s.ids.appOpen.rfind("ca-app-pub-3940256099942544/", 0), 0u);
  EXPECT_EQ(s.ids.banner.rfind("ca-app-pub-3940256099942544/", 0), 0u);
  EXPECT_EQ(s.ids.attributionAppToken.size(), 12u);
  EXPECT_TRUE(s.ids.nativeFullScreen.empty());
}

TEST(ServiceSettingsTest, UnitEntriesOverrideTheDefaultsFieldByField) {
  std::string error;
  auto s = ParseSimulatorSettings(R"({"simulator": {
      "defaults": {"latency": 0.25, "fillRate": 0.5},
      "units": {"A": {"fillRate": 0}, "native.fullScreen": {"latency": 3}},
      "user": {"rewarded": "closeEarly", "adSeconds": 2},
      "remoteConfig": {"values": {"Time_Show_Ads": 45, "activeNative": true, "ctaPos": "top"}}}})",
                                  &error);
  ASSERT_TRUE(s) << error;
  // Entry A sets only fillRate, so its latency still comes from the defaults, 0.25.
  EXPECT_DOUBLE_EQ(s->Unit("A").latency, 0.25);
  EXPECT_DOUBLE_EQ(s->Unit("A").fillRate, 0.0);
  EXPECT_DOUBLE_EQ(s->Unit("B").fillRate, 0.5);
  // No entry has this unit's name, so the second argument picks the native.fullScreen entry and
  // its latency of 3.
  EXPECT_DOUBLE_EQ(s->Unit("NativeInterIngame1", "native.fullScreen").latency, 3.0);
  EXPECT_EQ(s->rewardedChoice, UserChoice::CloseEarly);
  EXPECT_DOUBLE_EQ(s->adSeconds, 2.0);
  // Numbers and booleans are kept as text, so 45 becomes "45" and true becomes "true".
  EXPECT_EQ(s->remoteConfig.values.at("Time_Show_Ads"), "45");
  EXPECT_EQ(s->remoteConfig.values.at("activeNative"), "true");
  EXPECT_EQ(s->remoteConfig.values.at("ctaPos"), "top");
}

TEST(ServiceSettingsTest, MalformedTextIsRefusedAndAMissingFileGivesEmptyIds) {
  std::string error;
  // The JSON is well formed here, but a seed given as a string has the wrong type, and that alone
  // refuses the whole text.
  EXPECT_FALSE(ParseSimulatorSettings("{\"simulator\": {\"seed\": \"x\"}}", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ParseSimulatorSettings("{\"ids\": 3}", &error));
  EXPECT_FALSE(ParseSimulatorSettings("not json", &error));
  const SimulatorSettings s = LoadSimulatorSettings("/nonexistent/services.json");
  EXPECT_TRUE(s.ids.interstitialNormal.empty());
  EXPECT_TRUE(s.ids.appOpen.empty());
}

}  // namespace
