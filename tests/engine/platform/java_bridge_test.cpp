/*
 * Tests the Java bridge end to end: objects are made by class name, methods are called by string
 * name, and native library callbacks arrive on components in a world. The fixture builds a world
 * and desktop services over it, and each test starts from the bridge those services offer. Calls
 * answer with a JavaResult, which the tests unpack into an object or a plain value. Callbacks come
 * only as the world steps frames, so a test must advance time between a load or show and its
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"

namespace {

using namespace engine::platform;

// Stands for a component the native library calls back.
class NativeCallbackProbe : public engine::Component {
  LW_COMPONENT(NativeCallbackProbe, engine::Component)

 public:
  std::vector<std::string> got;
  static void RegisterMethods(engine::MethodBuilder<NativeCallbackProbe>& m) {
    // The string is the name the Java side calls and the pointer is what runs, so the two may
    // differ. Listing a name here makes it reachable; a public method alone does not, as Unlisted
    // shows.
    m.Method("onAdLoading", &NativeCallbackProbe::Loading)
        .Method("onLoadSuccess", &NativeCallbackProbe::Loaded)
        .Method("onAdClosed", &NativeCallbackProbe::Closed)
        .Method("OnAdPaidEvent", &NativeCallbackProbe::Paid);
  }
  void Loading() { got.push_back("loading"); }
  void Loaded() { got.push_back("loaded"); }
  void Closed() { got.push_back("closed"); }
  void Paid(std::string message) { got.push_back("paid " + message); }
};

// A component that lists nothing: the Java side cannot reach it.
class Unlisted : public engine::Component {
  LW_COMPONENT(Unlisted, engine::Component)

 public:
  int calls = 0;
  void onLoadSuccess() { ++calls; }
};

class JavaBridgeTest : public ::testing::Test {
 protected:
  JavaBridgeTest() {
    // The world is made current and given a scene before the services are built over it and before
    // tests create objects in it.
    engine::World::SetCurrent(&world);
    world.CreateScene("Main");
    SimulatorSettings s;
    s.analyticsFile.clear();
    s.defaults.latency = 0.2;
    s.adSeconds = 1;
    s.closeAfterCountdown = 0.1;
    s.settingsStore["IABTCF_AddtlConsent"] = "2~2878~dv.1";
    services = std::make_unique<DesktopServices>(world, s);
  }
  ~JavaBridgeTest() override {
    // The services were built on a reference to the world, so they go first, while it is still
    // running.
    services.reset();
    world.Shutdown();
  }
  std::shared_ptr<JavaObject> Object(const JavaResult& r) {
    // A result holding another type, such as a string or an error, gives null here, so callers
    // check the pointer before using it.
    auto* o = std::get_if<std::shared_ptr<JavaObject>>(&r.value);
    return o ? *o : nullptr;
  }
  JavaBridge& java() { return *GetServices().java; }
  // Adding 0.5 rounds to the nearest frame before the cast truncates: 0.5 s gives 25.5, hence 25
  // frames of 0.02 s.
  void Seconds(double s) { world.StepFrames(static_cast<int>(s / 0.02 + 0.5), 0.02); }

  engine::World world;
  std::unique_ptr<DesktopServices> services;
};

TEST_F(JavaBridgeTest, UnknownClassesAndMethodsFailAsValues) {
  JavaResult r = java().NewObject("com.example.Nothing", {});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("ClassNotFoundException"), std::string::npos);
  auto native = Object(java().NewObject("com.orvisk.libnativead.nativead.LumenNativeFullScreen2", {}));
  ASSERT_TRUE(native);
  EXPECT_FALSE(native->Call("frobnicate", {}).ok);
  EXPECT_FALSE(java().GetStatic(JavaBridge::kPlayerClass, "nope").ok);
}

TEST_F(JavaBridgeTest, MakersSettingsStoreAnswersByKeyWithTheDefault) {
  auto activity = Object(java().GetStatic(JavaBridge::kPlayerClass, JavaBridge::kCurrentActivityField));
  ASSERT_TRUE(activity);
  auto prefs = Object(java().CallStatic("com.velmora.utility.PlayerPrefsNativeAndroid", "instance", {}));
  ASSERT_TRUE(prefs);
  JavaResult consent = prefs->Call("GetString", {activity, std::string("IABTCF_AddtlConsent"), std::string("")});
  EXPECT_EQ(std::get<std::string>(consent.value), "2~2878~dv.1");
  JavaResult missing = prefs->Call("GetString", {activity, std::string("other"), std::string("dflt")});
  EXPECT_EQ(std::get<std::string>(missing.value), "dflt");
  EXPECT_EQ(std::get<int>(prefs->Call("GetInt", {activity, std::string("n"), 7}).value), 7);
}

TEST_F(JavaBridgeTest, NativeLibraryCallsBackListedMethodsOnTheNamedObjectOnly) {
  auto* probe = world.CreateGameObject("NativeInter")->AddComponent<NativeCallbackProbe>();
  auto* unlisted = world.CreateGameObject("Stranger")->AddComponent<Unlisted>();
  auto make = [&] { return Object(java().NewObject("com.orvisk.libnativead.nativead.LumenNativeFullScreen2", {})); };
  // Three separate objects load for three names: a listed component, an unlisted one, and no
  // object at all. The last two must pass without a callback or a crash.
  auto native = make(), toStranger = make(), toNobody = make();
  native->Call("loadNativeFull", {std::string("NativeInter")});
  toStranger->Call("loadNativeFull", {std::string("Stranger")});
  toNobody->Call("loadNativeFull", {std::string("Nobody")});
  Seconds(0.5);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"loading", "loaded"}));
  EXPECT_EQ(unlisted->calls, 0);
  EXPECT_TRUE(std::get<bool>(native->Call("isNativeFullLoaded", {}).value));
  native->Call("showNativeFull", {std::string("NativeInter")});
  Seconds(0.1);
  ASSERT_TRUE(services->simulator().overlay().fullScreen);
  EXPECT_EQ(services->simulator().overlay().fullScreen->kind, "native");
  // The ad counts down for 1 s and closes 0.1 s later, so 1.5 s covers both the paid and the
  // closed callbacks.
  Seconds(1.5);
  EXPECT_EQ(probe->got, (std::vector<std::string>{"loading", "loaded", "paid 1000|USD", "closed"}));
  // Showing uses up the loaded ad, so another show would need a new load.
  EXPECT_FALSE(std::get<bool>(native->Call("isNativeFullLoaded", {}).value));
}

}  // namespace
