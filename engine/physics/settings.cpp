#include "engine/physics/settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/json_settings.hpp"
#include "engine/platform/paths.hpp"

namespace engine::physics {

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
  for (int i = 0; i < Layers::kCount; ++i)
    if (s.layerNames[static_cast<size_t>(i)].empty() && Layers::LayerToName(i) == name) return i;
  return -1;
}

}  // namespace

std::optional<Settings> LoadSettings(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Settings> {
    if (error) *error = file.string() + ": " + why;
    return std::nullopt;
  };
  std::string why;
  const std::optional<nlohmann::json> parsed = platform::ReadJsonObjectFile(file, &why);
  if (!parsed) return fail(why);
  const nlohmann::json& j = *parsed;
  Settings s;
  try {
    if (j.contains("gravity")) {
      const auto& g = j.at("gravity");
      if (!g.is_array() || g.size() != 3) return fail("\"gravity\" must be three numbers");
      s.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
    }
    if (j.contains("queriesHitTriggers")) s.queriesHitTriggers = j.at("queriesHitTriggers").get<bool>();
    if (j.contains("layers")) {
      const auto& names = j.at("layers");
      if (!names.is_array() || names.size() > static_cast<size_t>(Layers::kCount))
        return fail("\"layers\" must be a list of at most 32 names");
      for (size_t i = 0; i < names.size(); ++i) s.layerNames[i] = names[i].get<std::string>();
    }
    if (j.contains("ignoreCollisions")) {
      for (const auto& pair : j.at("ignoreCollisions")) {
        if (!pair.is_array() || pair.size() != 2) return fail("each of \"ignoreCollisions\" must name two layers");
        const std::string a = pair[0].get<std::string>();
        const std::string b = pair[1].get<std::string>();
        const int la = LayerByName(s, a);
        const int lb = LayerByName(s, b);
        if (la < 0) return fail("unknown layer \"" + a + "\"");
        if (lb < 0) return fail("unknown layer \"" + b + "\"");
        s.SetCollides(la, lb, false);
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("wrong value type: ") + e.what());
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
