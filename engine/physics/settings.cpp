/*
 * Turns the project's physics JSON into a Settings value. The file is read into a plain record,
 * then its layer names are copied before the ignored pairs are resolved, because the pairs are
 * looked up by those names. The first problem ends LoadSettings with a message and no value, so
 * callers never get half-applied settings; LoadProjectSettings answers that with a warning and the
 * defaults.
 */
#include "engine/physics/settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/fields.hpp"
#include "engine/data/resources.hpp"
#include "engine/platform/paths.hpp"

namespace engine::physics {

// Writes both layers' masks so that the relation stays symmetric: for layers 8 and 9, bit 9
// changes in mask 8 and bit 8 in mask 9.
void Settings::SetCollides(int a, int b, bool collide) {
  const uint32_t bitA = 1u << Index(a);
  const uint32_t bitB = 1u << Index(b);
  if (collide) {
    collisionMasks[Index(a)] |= bitB;
    collisionMasks[Index(b)] |= bitA;
  } else {
    collisionMasks[Index(a)] &= ~bitB;
    collisionMasks[Index(b)] &= ~bitA;
  }
}

namespace {

// A name from the file's own list first (it may rename or add layers), else the engine's.
int LayerByName(const Settings& s, const std::string& name) {
  for (int i = 0; i < Layers::kCount; ++i)
    if (s.layerNames[static_cast<size_t>(i)] == name) return i;
  // Engine names count only for slots the file left unnamed, so a renamed layer no longer answers
  // to its engine name.
  for (int i = 0; i < Layers::kCount; ++i)
    if (s.layerNames[static_cast<size_t>(i)].empty() && Layers::LayerToName(i) == name) return i;
  return -1;
}

}  // namespace

// The file as written; every key it may hold is listed here, so a misspelt one is an error.
struct SettingsFile {
  glm::vec3 gravity{0.f, -9.81f, 0.f};
  bool queriesHitTriggers = true;
  std::vector<std::string> layers;
  std::vector<std::vector<std::string>> ignoreCollisions;  // pairs of layer names

  static void Describe(Fields<SettingsFile>& f) {
    f("gravity", &SettingsFile::gravity)("queriesHitTriggers", &SettingsFile::queriesHitTriggers)(
        "layers", &SettingsFile::layers)("ignoreCollisions", &SettingsFile::ignoreCollisions);
  }
};

std::optional<Settings> LoadSettings(const std::filesystem::path& file, std::string* error) {
  const std::string shown = file.string();
  auto fail = [&](const data::LoadStatus& status) -> std::optional<Settings> {
    if (error) *error = status.message;
    return std::nullopt;
  };
  SettingsFile f;
  if (data::LoadStatus status = data::LoadRecordFile(file, shown, f); !status.ok) return fail(status);
  Settings s;
  s.gravity = f.gravity;
  s.queriesHitTriggers = f.queriesHitTriggers;
  // Must precede the copy, which indexes layerNames by list position. A shorter list leaves the
  // remaining slots with their engine names.
  if (f.layers.size() > static_cast<size_t>(Layers::kCount))
    return fail(data::LoadStatus::Fail(shown, "/layers", "expected at most 32 layer names, got " +
                                                              std::to_string(f.layers.size())));
  for (size_t i = 0; i < f.layers.size(); ++i) s.layerNames[i] = f.layers[i];
  for (size_t i = 0; i < f.ignoreCollisions.size(); ++i) {
    // Points the message at the faulty entry: a bad first name in the second pair is reported at
    // /ignoreCollisions/1/0.
    const std::string path = "/ignoreCollisions/" + std::to_string(i);
    const auto& pair = f.ignoreCollisions[i];
    if (pair.size() != 2) return fail(data::LoadStatus::Fail(shown, path, "expected two layer names"));
    int layers[2];
    for (size_t k = 0; k < 2; ++k) {
      layers[k] = LayerByName(s, pair[k]);
      if (layers[k] < 0)
        return fail(data::LoadStatus::Fail(shown, path + "/" + std::to_string(k), "unknown layer \"" + pair[k] + "\""));
    }
    // Only clears bits, so a pair that is repeated or reversed changes nothing further.
    s.SetCollides(layers[0], layers[1], false);
  }
  return s;
}

Settings LoadProjectSettings() {
  const auto file = platform::AssetPath("settings/physics.json");
  std::string error;
  if (auto s = LoadSettings(file, &error)) return *s;
  Log().warn("physics settings not loaded, using defaults: {}", error);
  return Settings{};
}

}  // namespace engine::physics
