#include "app/boot.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/navigation/settings.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/settings.hpp"
#include "engine/platform/paths.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/prefs.hpp"

namespace app {

Modules InstallModules(engine::World& world, const Options& options, int screenWidth, int screenHeight) {
  return InstallModules(world, options, [&](engine::World& w) {
    // The event log is the app's own journal (main.cpp), which the services write into.
    return engine::platform::InstallDesktopServices(w, {options.services, screenWidth, screenHeight});
  });
}

Modules InstallModules(engine::World& world, const Options& options, const ServicesMaker& makeServices) {
  Modules m;
  engine::physics::Install(world);
  engine::nav::Install(world);
  engine::tween::Install(world);
  engine::audio::Install(world, options.headless ? engine::audio::Output::Null : engine::audio::Output::Device);
  engine::haptics::Install(world, options.headless ? engine::haptics::MakeNoRumble() : engine::haptics::MakeGamepadRumble());
  if (makeServices) m.services = makeServices(world);
  if (!options.locale.empty()) {
    // The game starts in the language the player saved, so the flag saves its choice the same
    // way the settings popup does; an unknown code changes nothing.
    engine::l10n::Localization& l10n = engine::l10n::Localization::For(world);
    if (l10n.SelectLocale(options.locale)) game::Prefs::SAVE_LANGUAGE(l10n.IndexOf(options.locale));
  }
  return m;
}

engine::data::LoadStatus CheckProjectSettings() {
  std::string error;
  if (!engine::physics::LoadSettings(engine::platform::AssetPath("settings/physics.json"), &error))
    return engine::data::LoadStatus::Fail("settings/physics.json", "", error);
  if (!engine::nav::LoadSettings(engine::platform::AssetPath("settings/navigation.json"), &error))
    return engine::data::LoadStatus::Fail("settings/navigation.json", "", error);
  return {};
}

std::string StartSceneName(const Options& options) { return options.scene.empty() ? "Loading" : options.scene; }

}  // namespace app
