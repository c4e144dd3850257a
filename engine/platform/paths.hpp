#pragma once
// Every file path the game uses comes from here.
#include <filesystem>
#include <string>

namespace engine::platform {

struct Paths {
  std::filesystem::path assets;       // authored content (scenes, settings, strings)
  std::filesystem::path builtAssets;  // content made at build time (sounds, fonts)
  std::filesystem::path data;         // saved values and logs
  std::filesystem::path overlay;      // --assets: files here are read before the others; empty: none
};

// Set once at start-up; defaults to the source and build asset folders and
// $XDG_DATA_HOME/larkwood (or ~/.local/share/larkwood).
const Paths& GetPaths();
void SetDataDir(const std::filesystem::path& dir);
void SetAssetDirs(const std::filesystem::path& assets, const std::filesystem::path& builtAssets);
void SetAssetOverlay(const std::filesystem::path& dir);
// An asset by relative path: the overlay first when set, then the build's folder (generated
// content), then the authored one.
std::filesystem::path AssetPath(const std::string& relative);

}  // namespace engine::platform
