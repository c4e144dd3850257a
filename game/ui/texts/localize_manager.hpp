#pragma once
// Selects the language by its index in the available locales, applies the saved language at
// start and survives the change from the loading scene to the game scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "game/core/game_singleton.hpp"

namespace game {

class LocalizeManager final : public GameSingleton<LocalizeManager> {
  LW_COMPONENT(LocalizeManager, GameSingleton<LocalizeManager>)

 public:
  // Display name of each available language, in the order of the available locales.
  std::vector<std::string> listSupportedLanguage;

  static void Describe(engine::Fields<LocalizeManager>& f) {
    f("listSupportedLanguage", &LocalizeManager::listSupportedLanguage);
  }

  bool IsChanging = false;  // a change is in progress; the last one asked for meanwhile follows it

  void Awake() override {
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
  }
  void Start() override;

  // -1 only saves the index of the selected locale in "Save.Language"; any other value selects
  // the available locale with that index.
  void ChangeLocale(int localeId);

 private:
  engine::Routine IESetLocale(int localeId);
  engine::NotCopied<std::optional<int>> next_;  // asked for while a change ran
};

}  // namespace game
