/*
 * Checks that the physics settings loader turns a JSON file into layer names, a layer collision
 * table and gravity, and that it refuses bad input with a message. The project's own file is read
 * from the source assets, while the small test texts are first written to the temp directory
 * because the loader takes a path. A failed load gives an empty result and leaves the reason in
 * the error string.
 */
#include "engine/physics/settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/layers.hpp"

namespace {

namespace ph = engine::physics;

// The unnamed stream dies at the end of its statement, so the text is flushed and the file closed
// before a caller loads it.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("larkwood_physics_" + name + ".json");
  std::ofstream(path) << text;
  return path;
}

TEST(PhysicsSettingsTest, TheProjectFileNamesTheGameLayersAndKeepsThrownLootOffCharacters) {
  std::string error;
  const auto s = ph::LoadSettings(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "settings/physics.json", &error);
  ASSERT_TRUE(s) << error;
  // Searches the names loaded from the file, not the engine's own table, so the comparison below
  // sets one against the other.
  auto layer = [&](const char* name) {
    for (int i = 0; i < engine::Layers::kCount; ++i)
      if (s->layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
  };
  for (const char* name : {"Interactable", "Player", "NPC", "Ground", "StolenObject"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(layer(name), engine::Layers::NameToLayer(name));  // the engine's defaults agree
  }
  const int stolen = layer("StolenObject");
  EXPECT_FALSE(s->Collides(stolen, layer("NPC")));
  EXPECT_FALSE(s->Collides(stolen, layer("Player")));
  EXPECT_TRUE(s->Collides(stolen, layer("Ground")));
  EXPECT_TRUE(s->Collides(layer("Interactable"), layer("NPC")));
  EXPECT_NEAR(s->gravity.y, -9.81f, 1e-6f);
}

TEST(PhysicsSettingsTest, BrokenFilesAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"unknown_layer", R"({"ignoreCollisions": [["Player", "Ghosts"]]})", "unknown layer \"Ghosts\""},
      {"not_json", "{", "malformed JSON at line 1"},
      {"short_gravity", R"({"gravity": [0, -9.81]})", "/gravity: expected an array of 3 numbers"},
      {"half_pair", R"({"ignoreCollisions": [["Player"]]})", "/ignoreCollisions/0: expected two layer names"},
      {"wrong_type", R"({"queriesHitTriggers": "yes"})", "/queriesHitTriggers: expected true or false, got a string"},
      // Every key is known: a misspelt one is not silently left at its default.
      {"misspelt_key", R"({"queriesHitTrigers": false})", "/queriesHitTrigers: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ph::LoadSettings(WriteTemp(c.name, c.text), &error));
    // Only part of the message is matched, so the loader may put more text around the reason.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ph::LoadSettings("/nonexistent/physics.json", &error));
  EXPECT_NE(error.find("file not found"), std::string::npos);
}

TEST(PhysicsSettingsTest, LayersNamedByTheFileCanBeIgnored) {
  std::string error;
  const auto s =
      ph::LoadSettings(WriteTemp("renamed", R"({"layers": ["Default", "", "", "", "", "", "", "", "", "", "", "Fire"],
                               "ignoreCollisions": [["Fire", "Default"]]})"),
                       &error);
  ASSERT_TRUE(s) << error;
  // Fire is the twelfth entry, so its index is 11. The pair is listed once but must be ignored in
  // both orders, while Fire against itself is not listed and still collides.
  EXPECT_FALSE(s->Collides(11, 0));
  EXPECT_FALSE(s->Collides(0, 11));
  EXPECT_TRUE(s->Collides(11, 11));
}

}  // namespace
