#pragma once
// The build-settings asset: tells the rest of the game whether this is a marketing build.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/fields.hpp"

namespace game {

class GameGlobalSettings {
 public:
  // Resource name of the asset: assets/resources/GameGlobalSettings.json.
  static constexpr const char* ResourcesName = "GameGlobalSettings";

  bool isMKTBuild = false;  // marketing build: coins start at 99999, ads are off; never set in a shipped build

  static void Describe(engine::Fields<GameGlobalSettings>& f) { f("isMKTBuild", &GameGlobalSettings::isMKTBuild); }

  // The asset, loaded on first use. While it is missing or broken the answer is null and the file
  // is looked up again on the next use.
  static const GameGlobalSettings* Instance();
  // Installs settings of the caller's own (tests); null forgets them, so the next Instance()
  // reads the file again.
  static void SetInstance(std::unique_ptr<GameGlobalSettings> settings);

  // Reads one settings file; null with `error` set (file, field and what was expected) when the
  // file is missing or not valid settings.
  static std::unique_ptr<GameGlobalSettings> Load(const std::filesystem::path& file, std::string* error);

 private:
  static std::unique_ptr<GameGlobalSettings>& _instance();
};

}  // namespace game
