#include "game/core/game_global_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"

namespace game {

std::unique_ptr<GameGlobalSettings>& GameGlobalSettings::_instance() {
  static std::unique_ptr<GameGlobalSettings> instance;
  return instance;
}

const GameGlobalSettings* GameGlobalSettings::Instance() {
  auto& instance = _instance();
  if (!instance) {
    auto settings = std::make_unique<GameGlobalSettings>();
    const engine::data::LoadStatus status = engine::data::LoadResourceInto(ResourcesName, *settings);
    if (status.ok) instance = std::move(settings);
    // Said once: a missing asset is asked for again on every use and the log would drown.
    static bool told = false;
    if (!instance && !told) {
      told = true;
      engine::Log().error("{}", status.message);
    }
  }
  return instance.get();
}

void GameGlobalSettings::SetInstance(std::unique_ptr<GameGlobalSettings> settings) {
  _instance() = std::move(settings);
}

std::unique_ptr<GameGlobalSettings> GameGlobalSettings::Load(const std::filesystem::path& file, std::string* error) {
  // Every setting is listed in Describe: a misspelt one is an error, not a silent default.
  auto settings = std::make_unique<GameGlobalSettings>();
  const engine::data::LoadStatus status = engine::data::LoadRecordFile(file, file.string(), *settings);
  if (status.ok) return settings;
  if (error) *error = status.message;
  return nullptr;
}

}  // namespace game
