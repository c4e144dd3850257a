#pragma once
// The settings popup: sound effects, music and vibration switches, each with an on and an off
// picture, and the language chooser, whose next and back buttons wrap around the language list.
// A saved language index outside the list selects the first language.
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class PopupSetting : public BasePanel {
  LW_COMPONENT(PopupSetting, BasePanel)

 public:
  engine::Ref<engine::ui::Button> soundButton;
  engine::Ref<engine::GameObject> soundOn;
  engine::Ref<engine::GameObject> soundOff;
  engine::Ref<engine::ui::Button> musicButton;
  engine::Ref<engine::GameObject> musicOn;
  engine::Ref<engine::GameObject> musicOff;
  engine::Ref<engine::ui::Button> vibrateButton;
  engine::Ref<engine::GameObject> vibrateOn;
  engine::Ref<engine::GameObject> vibrateOff;
  engine::Ref<engine::ui::Text> language;  // the selected language's name
  engine::Ref<engine::ui::Button> nextButton;
  engine::Ref<engine::ui::Button> backButton;

  static void Describe(engine::Fields<PopupSetting>& f);

  int selectedLanguageId = 0;  // own state: index in the language list

  // The base step, the saved language, then the five buttons.
  void Start() override;
  // The base step, then each switch's pictures from the sound manager's flags.
  void OnEnable() override;

  void SetLanguage(int id);
  void OnNextClick();
  void OnBackClick();
  void OnSoundClick();
  void OnMusicClick();
  void OnVibrateClick();

 private:
  void ShowSwitches();
};

}  // namespace game
