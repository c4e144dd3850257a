/*
 * Checks the JSON layer in both directions: loading records, dumping records, components and
 * objects, and reading named resources through a cache. The records list their fields in Describe,
 * and the loader and dumper work from that list. Loads report a LoadStatus with the file, the path
 * inside it and what was expected, and a failed load must leave the target record unchanged. The
 * resource test redirects the asset folders with FixtureAssets, which restores the earlier ones
 * when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/data/json_fields.hpp"
#include "engine/data/resources.hpp"
#include "tests/engine/data/probe_components.hpp"

namespace {

using nlohmann::json;
using probes::ProbeLoot;

// Holds one field for each value shape under test. A new member is loaded and dumped only if
// Describe lists it too.
struct Sample {
  bool flag = false;
  int count = 0;
  float f = 0;
  double d = 0;
  std::string s;
  glm::vec2 v2{0.f};
  glm::vec3 v3{0.f};
  glm::vec4 v4{0.f};
  // GLM's constructor takes w first, so this is the identity; the JSON form puts w last, as [0, 0,
  // 0, 1].
  glm::quat q{1.f, 0.f, 0.f, 0.f};
  std::vector<int> list;
  ProbeLoot nested;
  std::vector<ProbeLoot> loots;
  static void Describe(engine::Fields<Sample>& f) {
    f("flag", &Sample::flag)("count", &Sample::count)("f", &Sample::f)("d", &Sample::d)("s", &Sample::s)(
        "v2", &Sample::v2)("v3", &Sample::v3)("v4", &Sample::v4)("q", &Sample::q)("list", &Sample::list)(
        "nested", &Sample::nested)("loots", &Sample::loots);
  }
};

TEST(JsonFieldsTest, ValuesOfTheWrongShapeNameTheirPathAndWhatWasExpected) {
  struct Case {
    const char* json;
    // Relative to the record; the test puts "/root" in front. Paths follow JSON Pointer, where a
    // slash inside a key is written ~1, so key "a/b" becomes "/a~1b".
    const char* path;
    const char* what;
  };
  const Case cases[] = {
      {R"({"flag": 1})", "/flag", "expected true or false, got an integer"},
      {R"({"count": 2.5})", "/count", "expected an integer, got a number"},
      {R"({"count": 3000000000})", "/count", "expected an integer that fits in 32 bits"},
      {R"({"f": 1e300})", "/f", "expected a number in float range"},
      {R"({"s": null})", "/s", "expected a string, got null"},
      {R"({"v3": [1, 2]})", "/v3", "expected an array of 3 numbers, got an array of 2"},
      {R"({"v3": [1, "x", 3]})", "/v3/1", "expected a number, got a string"},
      {R"({"q": [0, 0, 0, 0]})", "/q", "expected a quaternion of non-zero length"},
      {R"({"q": [0, 0]})", "/q", "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]"},
      {R"({"list": [1, "two"]})", "/list/1", "expected an integer, got a string"},
      {R"({"nested": 5})", "/nested", "expected an object, got an integer"},
      {R"({"loots": [{"item": "a"}, {"itme": "b"}]})", "/loots/1/itme",
       "unknown field \"itme\" on record (fields: item, count)"},
      {R"({"a/b": 1})", "/a~1b", "unknown field \"a/b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Sample out;
    // 42 differs from the default 0, so both a partial write and a reset to defaults would show.
    out.count = 42;
    const auto status = engine::data::LoadRecord(json::parse(c.json), out, "settings/sample.json", "/root");
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, "settings/sample.json");
    EXPECT_EQ(status.path, std::string("/root") + c.path);
    // Looks for a part of the message, so a case may give only the start of a longer text.
    EXPECT_NE(status.what.find(c.what), std::string::npos) << status.what;
    EXPECT_EQ(out.count, 42) << "a failed load leaves the record as it was";
  }
}

TEST(JsonFieldsTest, DumpListsLoadedValuesInTheShapesTheLoaderReads) {
  // Every field of Sample is present because the dump writes them all. The fractions are exact in
  // binary: 0.5 survives the trip through float, while 0.1 would come back as a slightly different
  // double and fail the comparison.
  const json input = json::parse(R"({
    "flag": true, "count": -3, "f": 0.5, "d": 0.25, "s": "Bút bi",
    "v2": [1.0, 2.0], "v3": [1.0, 2.0, 3.0], "v4": [0.0, 0.5, 1.0, 1.0], "q": [0.0, 0.0, 0.0, 1.0],
    "list": [4, 5], "nested": {"item": "Trứng", "count": 3}, "loots": [{"item": "Đá", "count": 1}]
  })");
  Sample loaded;
  const auto status = engine::data::LoadRecord(input, loaded, "x.json");
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(engine::data::DumpRecord(loaded), input);

  // Euler angles in, a quaternion out: the same rotation either way.
  Sample turned;
  ASSERT_TRUE(engine::data::LoadRecord(json::parse(R"({"q": [0, 90, 0]})"), turned, "x.json").ok);
  const json q = engine::data::DumpRecord(turned)["q"];
  // A turn of 90 degrees about y has y = sin 45° and w = cos 45°, both about 0.7071, at places 1
  // and 3 of [x, y, z, w].
  EXPECT_NEAR(q[1].get<float>(), 0.7071f, 1e-4f);
  EXPECT_NEAR(q[3].get<float>(), 0.7071f, 1e-4f);
}

TEST(JsonFieldsTest, ComponentDumpShowsInheritedFieldsAndWhatHandlesPointAt) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Main");
  auto* dog = world.CreateGameObject("Chó");
  auto* sw = dog->AddComponent<probes::ProbeSwitch>();
  auto* father = world.CreateGameObject("Bố");
  father->SetLayer(engine::Layers::NameToLayer("NPC"));
  auto* mover = father->AddComponent<probes::ProbeFastMover>();
  mover->target = sw;
  mover->boost = 2;

  const json fields = engine::data::DumpFields(*mover);
  EXPECT_EQ(fields["boost"], 2.0);
  // Declared in the base class ProbeMover and left at its default, which shows that inherited
  // fields are dumped along with boost.
  EXPECT_EQ(fields["speed"], 1.0);
  // A set handle is written as the type and object name of its target; the unset one below becomes
  // null.
  EXPECT_EQ(fields["target"], json({{"type", "ProbeSwitch"}, {"object", "Chó"}}));
  EXPECT_TRUE(fields["follow"].is_null());
  EXPECT_EQ(fields["onArrive"], json({{"calls", json::array()}}));

  const json object = engine::data::DumpObject(*father);
  EXPECT_EQ(object["name"], "Bố");
  EXPECT_EQ(object["layer"], "NPC");
  // Only one component was added here; the Transform comes with the object and is listed first.
  ASSERT_EQ(object["components"].size(), 2u);
  EXPECT_EQ(object["components"][0]["type"], "Transform");
  EXPECT_EQ(object["components"][1]["type"], "ProbeFastMover");
}

// The defaults differ from the values expected from the fixture, so a field that was not loaded is
// noticed.
struct ProbeSettings {
  bool isMKTBuild = true;
  float volume = 1.f;
  std::string title;
  static void Describe(engine::Fields<ProbeSettings>& f) {
    f("isMKTBuild", &ProbeSettings::isMKTBuild)("volume", &ProbeSettings::volume)("title", &ProbeSettings::title);
  }
};

TEST(ResourcesTest, NamedResourceLoadsOnceIntoItsRecordAndAFaultyOneIsNotKept) {
  probes::FixtureAssets assets;
  // Drops anything cached by earlier tests, so the first load below has to read the fixture.
  engine::data::ClearResourceCache();

  engine::data::LoadStatus status;
  const json* first = engine::data::LoadResource("ProbeSettings", &status);
  ASSERT_NE(first, nullptr) << status.message;
  // An equal pointer means the second call was answered from the cache.
  EXPECT_EQ(engine::data::LoadResource("ProbeSettings"), first);

  ProbeSettings settings;
  ASSERT_TRUE(engine::data::LoadResourceInto("ProbeSettings", settings).ok);
  EXPECT_FALSE(settings.isMKTBuild);
  EXPECT_FLOAT_EQ(settings.volume, 0.8f);
  EXPECT_EQ(settings.title, "Làng quê");

  ProbeSettings untouched;
  status = engine::data::LoadResourceInto("ProbeBadSettings", untouched);
  EXPECT_EQ(status.message, "resources/ProbeBadSettings.json /isMKTBuild: expected true or false, got a string");
  // Still the default, so the wrongly typed value did not reach the record.
  EXPECT_TRUE(untouched.isMKTBuild);

  status = engine::data::LoadResourceInto("../scenes/RoundTrip", untouched);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.what.find("cannot leave the asset folder"), std::string::npos);

  // A missing resource is looked for again on each use, so one that appears later is found.
  const auto dir = std::filesystem::temp_directory_path() / "larkwood-data-test-late";
  // Removes leftovers of an interrupted run; a Late.json found there would make the first lookup
  // succeed.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "resources");
  // Saves the folders set by assets and is destroyed before it, so the two restore in the right
  // order.
  probes::FixtureAssets temp(dir);
  EXPECT_EQ(engine::data::LoadResource("Late", &status), nullptr);
  EXPECT_NE(status.message.find("resources/Late.json: file not found"), std::string::npos) << status.message;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next load.
  std::ofstream(dir / "resources" / "Late.json") << R"({"volume": 0.5})";
  ASSERT_TRUE(engine::data::LoadResourceInto("Late", settings).ok);
  EXPECT_FLOAT_EQ(settings.volume, 0.5f);
  std::filesystem::remove_all(dir);
}

}  // namespace
