/*
 * Keeps one process-wide set of folders, built on first use from build-time constants and the
 * environment, and resolves asset names against it. The setters overwrite that shared set, so a
 * path already resolved does not follow a later change.
 */
#include "engine/platform/paths.hpp"

#include <cstdlib>
#include <system_error>

namespace engine::platform {
namespace {
Paths& Mutable() {
  static Paths paths = [] {
    Paths p;
    p.assets = LARKWOOD_SOURCE_ASSETS;
    p.builtAssets = LARKWOOD_BUILD_ASSETS;
    // An empty variable counts as unset: XDG_DATA_HOME="" with HOME=/home/u gives
    // /home/u/.local/share/larkwood.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      p.data = std::filesystem::path(xdg) / "larkwood";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      p.data = std::filesystem::path(home) / ".local" / "share" / "larkwood";
    } else {
      p.data = std::filesystem::current_path() / "larkwood-data";
    }
    return p;
  }();
  return paths;
}
}  // namespace

const Paths& GetPaths() { return Mutable(); }
void SetDataDir(const std::filesystem::path& dir) { Mutable().data = dir; }
void SetAssetDirs(const std::filesystem::path& assets, const std::filesystem::path& builtAssets) {
  Mutable().assets = assets;
  Mutable().builtAssets = builtAssets;
}

void SetAssetOverlay(const std::filesystem::path& dir) { Mutable().overlay = dir; }

std::filesystem::path AssetPath(const std::string& relative) {
  // Never throws: a name too long to exist is simply not there.
  std::error_code ec;
  if (!GetPaths().overlay.empty()) {
    std::filesystem::path over = GetPaths().overlay / relative;
    if (std::filesystem::exists(over, ec)) return over;
  }
  std::filesystem::path built = GetPaths().builtAssets / relative;
  if (std::filesystem::exists(built, ec)) return built;
  // Returned without an existence check, so a missing asset shows only when the caller opens this
  // path.
  return GetPaths().assets / relative;
}

}  // namespace engine::platform
