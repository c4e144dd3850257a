// Every kind of bad input that fuzzing found to abort the game, as a small fixture run through
// the real loader: each is refused with the file, the JSON path where there is one, and what was
// expected, and nothing throws. Inputs too big to keep as files (deep nesting, long names,
// folders in place of files) are made in a temporary folder by the case itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_bindings.hpp"
#include "engine/input/input_script.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/navigation/settings.hpp"
#include "engine/physics/settings.hpp"
#include "engine/platform/services/simulator_settings.hpp"
#include "engine/render/material.hpp"
#include "tests/engine/data/probe_components.hpp"
#include "tests/support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::World;

// This folder is laid out as an assets folder of its own (scenes, templates, resources, materials,
// settings, scripts), so it serves both as the root for loads by name and as the start of a full
// path for loaders that take a file.
fs::path Fixtures() { return probes::FixtureAssets::Default() / "refused"; }

// Owns one folder on disk: made under a fresh name in the constructor, removed with its contents
// in the destructor. A case can therefore write fixed names such as scenes/Deep.json without
// meeting what another case left.
struct TempAssets {
  fs::path path;
  TempAssets() {
    std::string templ = (fs::temp_directory_path() / "larkwood-refused-XXXXXX").string();
    // mkdtemp writes the chosen letters over the six X's in the buffer it is given, so it needs
    // templ's own writable characters. It returns that same buffer, which path copies before templ
    // goes out of scope.
    path = mkdtemp(templ.data());
  }
  ~TempAssets() {
    // The overload with an error code reports failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // Makes a directory even when the name ends in .json, which is how a case puts a folder where a
  // loader expects a file. The full path comes back so it can be handed straight to that loader.
  fs::path Folder(const std::string& relative) const {
    fs::create_directories(path / relative);
    return path / relative;
  }
  // The parent folders come first because an ofstream does not create them. The stream is a
  // temporary, so it is flushed and closed by the end of the statement and the file is complete
  // before a loader opens it.
  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << text;
  }
};

// Repeats the opening text, puts the inner text once, then repeats the closing text as often:
// Nested(2, "[", "1", "]") gives "[[1]]". The loops keep the helper itself from recursing,
// whatever the depth.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  out += inner;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

// The refusal each loader gives, as text: its status, its error, or what it logged.
std::string Scene(const fs::path& assets, const std::string& name) {
  // Named, so that it lives until the function returns; an unnamed temporary would be gone before
  // the load below.
  probes::FixtureAssets use(assets);
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  const engine::data::LoadStatus status = engine::data::LoadScene(name);
  // The world is a local, so the current pointer is cleared before it dies and does not dangle
  // into the next case.
  World::SetCurrent(nullptr);
  // Empty text stands for success throughout these helpers, so a loader that failed with an empty
  // message would count as having accepted the input.
  return status.ok ? "" : status.message;
}

std::string Resource(const fs::path& assets, const std::string& name) {
  probes::FixtureAssets use(assets);
  // Cleared before and after, so that neither an earlier load of this name nor this one can answer
  // for another case. The result is reduced to a bool first, and no pointer to the resource is
  // used after the second clearing.
  engine::data::ClearResourceCache();
  engine::data::LoadStatus status;
  const bool loaded = engine::data::LoadResource(name, &status) != nullptr;
  engine::data::ClearResourceCache();
  return loaded ? "" : status.message;
}

std::string Material(const fs::path& assets, const std::string& name) {
  probes::FixtureAssets use(assets);
  test_support::LogCapture log;
  // Find hands back no reason, so the refusal is what it logged. The added "(no material)" keeps
  // the text from being empty when nothing was logged. The condition runs before the log is read,
  // so lines written by Find are in it.
  return engine::render::MaterialLibrary::Find(name) ? "" : log.out.str() + "(no material)";
}

// Takes a callable with a path and an error string whose result can be tested as true or false.
// The loaded value itself is dropped, which lets loaders with different return types share this.
template <class Loader>
std::string ErrorOf(Loader load, const fs::path& file) {
  std::string error;
  return load(file, &error) ? "" : error;
}

std::string Bindings(const fs::path& file) {
  return ErrorOf([](const fs::path& f, std::string* e) { return engine::input::InputBindings::Load(f, e); }, file);
}
std::string Script(const fs::path& file) {
  return ErrorOf([](const fs::path& f, std::string* e) { return engine::input::InputScript::Load(f, e); }, file);
}
std::string Physics(const fs::path& file) {
  return ErrorOf([](const fs::path& f, std::string* e) { return engine::physics::LoadSettings(f, e); }, file);
}
std::string Navigation(const fs::path& file) {
  return ErrorOf([](const fs::path& f, std::string* e) { return engine::nav::LoadSettings(f, e); }, file);
}

// There is no status to ask for here: the whole log is the answer, so a stray line would already
// make it non-empty. The parts listed in the case are what tell a real refusal apart.
std::string Locales(const fs::path& assets) {
  probes::FixtureAssets use(assets);
  test_support::LogCapture log;
  World world;
  engine::l10n::Localization::For(world);
  world.Shutdown();
  return log.out.str();
}

// Parses text rather than a file, so its refusal is checked for the reason alone.
std::string Services(const std::string& text) {
  std::string error;
  return engine::platform::ParseSimulatorSettings(text, &error) ? "" : error;
}

// One row of the table. The load function is handed a fresh temporary folder, which rows built on
// the fixtures ignore; the parts in says may stand anywhere in the refusal, in any order.
struct Refusal {
  const char* label;
  std::function<std::string(const TempAssets&)> load;  // the refusal given; empty when accepted
  std::vector<std::string> says;                       // file, JSON path, what was expected
};

TEST(RefusedInputsTest, EachBadInputIsRefusedWithItsFilePathAndWhatWasExpected) {
  const fs::path f = Fixtures();
  const std::string longName(300, 'a');
  // Grows by 7 characters a turn and stops at 601 repeats, 4,207 characters. The single folder
  // names stay short, so it is the length of the whole path that is refused and not that of a
  // name.
  std::string longPath;
  while (longPath.size() <= 4200) longPath += "folder/";
  // The rows capture the fixture path and the long names by reference, which holds because they
  // are called further down in this same function.
  const std::vector<Refusal> cases = {
      // Numbers beyond the range of a double.
      {"a number out of range in a scene", [&](auto&) { return Scene(f, "HugeNumber"); },
       {"scenes/HugeNumber.json", "at line 1, column 57", "number overflow parsing '1e400'"}},
      {"a number out of range in a template", [&](auto&) { return Scene(f, "HugeTemplate"); },
       {"templates/HugeNumber.json", "number overflow parsing '-1e400'"}},
      {"a number out of range in a resource", [&](auto&) { return Resource(f, "HugeNumber"); },
       {"resources/HugeNumber.json", "number overflow"}},
      // Values of the wrong type.
      {"a number for a material's shader", [&](auto&) { return Material(f, "ShaderNumber"); },
       {"materials/ShaderNumber.json /shader: expected a string, got an integer"}},
      {"text for a material's transparent flag", [&](auto&) { return Material(f, "TransparentText"); },
       {"materials/TransparentText.json /transparent: expected true or false, got a string"}},
      {"a number for a material's double-sided flag", [&](auto&) { return Material(f, "DoubleSidedNumber"); },
       {"materials/DoubleSidedNumber.json /doubleSided: expected true or false, got an integer"}},
      {"text for a joystick's radius", [&](auto&) { return Bindings(f / "settings/input_radius_text.json"); },
       {"input_radius_text.json /joysticks/movement/radius: expected a number, got a string"}},
      {"a number for a button's description",
       [&](auto&) { return Bindings(f / "settings/input_description_number.json"); },
       {"input_description_number.json /buttons/jump/description: expected a string, got an integer"}},
      {"text for a drag's duration in a script", [&](auto&) { return Script(f / "scripts/duration_text.json"); },
       {"duration_text.json", "event 0", "\"duration\" expected a number, got a string"}},
      {"a number for a physics layer name", [&](auto&) { return Physics(f / "settings/physics_layer_number.json"); },
       {"physics_layer_number.json /layers/1: expected a string, got an integer"}},
      {"text for the agent radius", [&](auto&) { return Navigation(f / "settings/navigation_radius_text.json"); },
       {"navigation_radius_text.json /agent/radius: expected a number, got a string"}},
      // A misspelt key of the project settings is an error, not a silent default.
      {"a misspelt physics key", [&](auto&) { return Physics(f / "settings/physics_misspelt.json"); },
       {"physics_misspelt.json /gravty: unknown field"}},
      {"a misspelt navigation key", [&](auto&) { return Navigation(f / "settings/navigation_misspelt.json"); },
       {"navigation_misspelt.json /cellSise: unknown field"}},
      // A folder where a JSON file is expected.
      {"a folder for a script", [](auto& t) { return Script(t.Folder("script.json")); },
       {"script.json", "expected a JSON file, found a folder"}},
      {"a folder for the bindings", [](auto& t) { return Bindings(t.Folder("settings/input.json")); },
       {"settings/input.json", "found a folder"}},
      {"a folder for the physics settings", [](auto& t) { return Physics(t.Folder("settings/physics.json")); },
       {"settings/physics.json", "found a folder"}},
      {"a folder for the navigation settings",
       [](auto& t) { return Navigation(t.Folder("settings/navigation.json")); },
       {"settings/navigation.json", "found a folder"}},
      {"a folder for the locales",
       [](auto& t) {
         // The folder takes the place of the locale list itself, while the loader is given the
         // root above it and finds the list by its usual name.
         t.Folder("strings/locales.json");
         return Locales(t.path);
       },
       {"locales not read", "strings/locales.json", "found a folder"}},
      {"a folder for a material",
       [](auto& t) {
         t.Folder("materials/Folder.json");
         return Material(t.path, "Folder");
       },
       {"materials/Folder.json", "found a folder"}},
      {"a folder for a resource",
       [](auto& t) {
         t.Folder("resources/GameGlobalSettings.json");
         return Resource(t.path, "GameGlobalSettings");
       },
       {"resources/GameGlobalSettings.json", "found a folder"}},
      // Names and paths longer than the system takes.
      {"a scene name over 255 bytes", [&](auto& t) { return Scene(t.path, longName); }, {"over 255"}},
      {"a resource name over 255 bytes", [&](auto& t) { return Resource(t.path, longName); }, {"over 255"}},
      {"a material name over 255 bytes", [&](auto& t) { return Material(t.path, longName); }, {"(no material)"}},
      {"a scene path over 4096 bytes", [&](auto& t) { return Scene(t.path, longPath); }, {"over 4096"}},
      // Nesting deeper than the readers walk.
      {"scene objects 1,500 deep",
       [](auto& t) {
         t.Write("scenes/Deep.json",
                 "{\"objects\": [" + Nested(1500, "{\"name\": \"n\", \"children\": [", "", "]}") + "]}");
         return Scene(t.path, "Deep");
       },
       {"scenes/Deep.json", "nested deeper than 256 levels at line 1"}},
      {"40 templates in a chain, each 120 objects deep",
       [](auto& t) {
         // One file holds 119 wrappers of an object and an array plus the inner object, 239 levels
         // of brackets, which stays under 256. Two files joined come to about 240 objects, so the
         // limit is crossed inside the third, Chain2.
         constexpr int kTemplates = 40;
         for (int i = 0; i < kTemplates; ++i) {
           // The last file ends in a plain object, so the chain is finite and cannot be refused as
           // a template that includes itself.
           const std::string inner = i + 1 < kTemplates
                                         ? "{\"template\": \"templates/Chain" + std::to_string(i + 1) + ".json\"}"
                                         : "{\"name\": \"leaf\"}";
           t.Write("templates/Chain" + std::to_string(i) + ".json",
                   Nested(119, "{\"name\": \"n\", \"children\": [", inner, "]}"));
         }
         t.Write("scenes/Chain.json", "{\"objects\": [{\"template\": \"templates/Chain0.json\"}]}");
         return Scene(t.path, "Chain");
       },
       {"templates/Chain2.json", "objects nested deeper than 256 levels", "template used by templates/Chain1.json"}},
      {"a services value 3,000 deep",
       [](auto&) {
         // The 3,000 arrays sit inside four objects and close properly around a 1, so the text is
         // well-formed JSON and its depth is what gets refused.
         return Services("{\"simulator\": {\"remoteConfig\": {\"values\": {\"k\": " + Nested(3000, "[", "1", "]") +
                         "}}}}");
       },
       {"nested deeper than 256 levels"}},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.label);
    TempAssets temp;
    std::string refusal;
    // The text is declared outside the macro because the macro runs the statement in a block of
    // its own. An exception fails the test here and ends it, leaving the later rows unrun.
    ASSERT_NO_THROW(refusal = c.load(temp));
    ASSERT_FALSE(refusal.empty()) << "accepted";
    for (const std::string& part : c.says) EXPECT_NE(refusal.find(part), std::string::npos) << refusal;
  }
}

}  // namespace
