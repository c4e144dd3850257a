// The remote values copied into the ad manager: present keys set their field, a key the server
// does not define keeps the manager's value, and a failed fetch changes nothing.
#include <fmt/format.h>

#include "game/services/config_firebase_remote.hpp"
#include "tests/game/services/ads_scene.hpp"

namespace {

using ads_test::AdsTest;

class RemoteConfigTest : public AdsTest {
 protected:
  // The manager's nine remote fields as text, in table order.
  std::string Fields() {
    // The brackets make an empty string visible, and bools print as words, so one comparison also
    // shows a field that changed by mistake.
    return fmt::format("{} {} {} {} {} {} {} [{}] [{}]", ads->timeShowAds, ads->indexTypeShow, ads->showNative,
                       ads->indexShowNative, ads->v1, ads->v2, ads->v3, ads->ctaPos, ads->setCloseButtonSize);
  }
};

TEST_F(RemoteConfigTest, ServerValuesSetTheAdManagerAndMissingKeysKeepItsOwn) {
  const std::map<std::string, std::string> all = {
      {"Time_Show_Ads", "45"},  {"indexTypeShow", "1"}, {"activeNative", "false"},
      {"indexShowNative", "5"}, {"v1", "true"},         {"v2", "false"},
      {"v3", "true"},           {"ctaPos", "top"},      {"setCloseButtonSize", "small"}};
  struct Case {
    const char* name;
    std::string outcome;
    std::map<std::string, std::string> values;
    std::string fields;  // after the fetch; the editor's are "30 0 true 2 false false false [] []"
  };
  // A successful fetch can still leave a value out or alter it. A cadence of 0 is ignored and the
  // manager keeps 30, as it does for the text "soon"; "maybe" is read as false, although the
  // manager had true. 4294967297 is held at the largest 32-bit value, 2147483647, rather than
  // wrapping round to 1. The outcomes that are not a success still carry every value, so a field
  // applied in error would show.
  const std::vector<Case> cases = {
      {"every key", "success", all, "45 1 false 5 true false true [top] [small]"},
      {"no key", "success", {}, "30 0 true 2 false false false [] []"},
      {"zero cadence", "success", {{"Time_Show_Ads", "0"}}, "30 0 true 2 false false false [] []"},
      {"some keys",
       "success",
       {{"indexShowNative", "0"}, {"ctaPos", "bottom"}},
       "30 0 true 0 false false false [bottom] []"},
      {"wrong types",
       "success",
       {{"Time_Show_Ads", "soon"}, {"activeNative", "maybe"}, {"indexTypeShow", "1.5"}},
       "30 0 false 2 false false false [] []"},
      {"a value past 32 bits",
       "success",
       {{"indexShowNative", "4294967297"}},
       "30 0 true 2147483647 false false false [] []"},
      {"throttled", "throttled", all, "30 0 true 2 false false false [] []"},
      {"failed", "error", all, "30 0 true 2 false false false [] []"},
      {"pending", "pending", all, "30 0 true 2 false false false [] []"},
      {"never answers", "never", all, "30 0 true 2 false false false [] []"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = ads_test::QuickServices();
    s.remoteConfig.outcome = c.outcome;
    s.remoteConfig.values = c.values;
    s.remoteConfig.latency = 0.5;
    Make(s);
    world().CreateGameObject("ConfigFireBaseRemote")->AddComponent<game::ConfigFireBaseRemote>();
    // The wait and the 0.5 s latency put the answer at about 2.5 s: nothing is fetched at 1.9 s,
    // and all is applied by 2.9 s.
    Seconds(1.9);
    EXPECT_EQ(Count("remoteConfig", "fetch"), 0u) << "the fetch waits 2 s";
    Seconds(1);
    EXPECT_EQ(Count("remoteConfig", "fetch"), 1u);
    EXPECT_EQ(Fields(), c.fields);
    const bool applied = c.outcome == "success";
    // A success with no keys sends the parameters too; without a success neither ad gets any.
    EXPECT_EQ(Count("java", "setControlParams"), applied ? 2u : 0u) << "both native ads get the parameters";
  }
}

}  // namespace
