#include "game/core/game_global_settings.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"

namespace game {

std::unique_ptr<GameGlobalSettings>& GameGlobalSettings::_instance() {
  static std::unique_ptr<GameGlobalSettings> instance;
  return instance;
}

const GameGlobalSettings* GameGlobalSettings::Instance() {
  auto& instance = _instance();
  if (!instance) {
    const auto file = engine::platform::AssetPath(std::string("resources/") + ResourcesName + ".json");
    std::string error;
    instance = Load(file, &error);
    // Said once: a missing asset is asked for again on every use and the log would drown.
    static bool told = false;
    if (!instance && !told) {
      told = true;
      engine::Log().error("{}", error);
    }
  }
  return instance.get();
}

void GameGlobalSettings::SetInstance(std::unique_ptr<GameGlobalSettings> settings) {
  _instance() = std::move(settings);
}

std::unique_ptr<GameGlobalSettings> GameGlobalSettings::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<GameGlobalSettings> {
    if (error) *error = file.string() + ": " + what;
    return nullptr;
  };
  std::ifstream in(file);
  if (!in) return fail("settings asset not found");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("/: expected an object of settings");

  auto settings = std::make_unique<GameGlobalSettings>();
  for (const auto& [key, value] : doc.items()) {
    if (key == "isMKTBuild") {
      if (!value.is_boolean()) return fail("/isMKTBuild: expected true or false, found " + value.dump());
      settings->isMKTBuild = value.get<bool>();
    } else {
      // A misspelt flag would silently keep its default; say so instead.
      return fail("/" + key + ": unknown setting");
    }
  }
  return settings;
}

}  // namespace game
