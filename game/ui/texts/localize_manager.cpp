#include "game/ui/texts/localize_manager.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/l10n/localization.hpp"
#include "game/core/prefs.hpp"

namespace game {

LW_REGISTER_COMPONENT(LocalizeManager);

void LocalizeManager::Start() {
  Super::Start();
  ChangeLocale(Prefs::SAVE_LANGUAGE());
}

void LocalizeManager::ChangeLocale(int localeId) {
  // The settings popup has saved and shows the language asked for: a change asked for while
  // another runs is not lost, the last one follows.
  if (IsChanging) {
    *next_ = localeId;
    return;
  }
  StartRoutine(IESetLocale(localeId));
}

engine::Routine LocalizeManager::IESetLocale(int localeId) {
  IsChanging = true;
  engine::l10n::Localization& l10n = engine::l10n::Localization::For(gameObject().world());
  co_await engine::Until{[&l10n] { return l10n.isInitialized(); }};
  if (localeId == -1) {
    const engine::l10n::Locale* selected = l10n.selectedLocale();
    Prefs::SAVE_LANGUAGE(selected ? l10n.IndexOf(selected->code) : -1);
  } else if (!l10n.SelectLocale(localeId)) {
    // A saved index from a build with more languages: stay with the current one.
    engine::Log().warn("No language with index {}; keeping the current one", localeId);
  }
  IsChanging = false;
  if (const std::optional<int> next = std::exchange(*next_, std::nullopt)) ChangeLocale(*next);
}

}  // namespace game
