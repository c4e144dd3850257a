/*
 * Keeps no switch state of its own: each click handler flips a flag held by SoundManager, and
 * ShowSwitches then reads all three flags again, so the pictures follow the flags. Every language
 * change, from Start or from the next and back buttons, goes through SetLanguage, which bounds the
 * index, saves it and changes the locale.
 */
#include "game/ui/popups/popup_setting.hpp"

#include "engine/core/log.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/ui/texts/localize_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupSetting);

namespace {
// Each reference is tested on its own, so a missing picture does not stop its partner from being
// switched.
void PopupSettingShowPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off,
                          bool isOn) {
  if (engine::GameObject* go = on.Get()) go->SetActive(isOn);
  if (engine::GameObject* go = off.Get()) go->SetActive(!isOn);
}
// Zero covers both a missing manager and an empty list, so callers test one value before dividing
// by it.
int PopupSettingLanguageCount() {
  LocalizeManager* l10n = LocalizeManager::InstanceIfAlive();
  return l10n ? static_cast<int>(l10n->listSupportedLanguage.size()) : 0;
}
}  // namespace

void PopupSetting::Describe(engine::Fields<PopupSetting>& f) {
  f("soundButton", &PopupSetting::soundButton)("soundOn", &PopupSetting::soundOn)("soundOff", &PopupSetting::soundOff)(
      "musicButton", &PopupSetting::musicButton)("musicOn", &PopupSetting::musicOn)(
      "musicOff", &PopupSetting::musicOff)("vibrateButton", &PopupSetting::vibrateButton)(
      "vibrateOn", &PopupSetting::vibrateOn)("vibrateOff", &PopupSetting::vibrateOff)(
      "language", &PopupSetting::language)("nextButton", &PopupSetting::nextButton)("backButton",
                                                                                    &PopupSetting::backButton);
}

void PopupSetting::Start() {
  Super::Start();
  // The saved index is taken unchecked; SetLanguage bounds it and writes the corrected one back.
  selectedLanguageId = Prefs::SAVE_LANGUAGE();
  SetLanguage(selectedLanguageId);
  const auto bind = [this](const engine::Ref<engine::ui::Button>& button, void (PopupSetting::*click)()) {
    if (engine::ui::Button* b = button.Get()) b->onClick.AddListener(this, [this, click] { (this->*click)(); });
  };
  bind(soundButton, &PopupSetting::OnSoundClick);
  bind(musicButton, &PopupSetting::OnMusicClick);
  bind(vibrateButton, &PopupSetting::OnVibrateClick);
  bind(nextButton, &PopupSetting::OnNextClick);
  bind(backButton, &PopupSetting::OnBackClick);
}

void PopupSetting::OnEnable() {
  Super::OnEnable();
  ShowSwitches();
}

void PopupSetting::ShowSwitches() {
  // The flags mean "muted" or "disabled", hence the negation: a muted flag hides soundOn and shows
  // soundOff.
  PopupSettingShowPair(soundOn, soundOff, !SoundManager::IsFxMuted());
  PopupSettingShowPair(musicOn, musicOff, !SoundManager::IsMusicMute());
  PopupSettingShowPair(vibrateOn, vibrateOff, !SoundManager::IsHapticDisabled());
}

void PopupSetting::SetLanguage(int id) {
  LocalizeManager* l10n = LocalizeManager::InstanceIfAlive();
  const int count = PopupSettingLanguageCount();
  if (!l10n || count == 0) {
    engine::Log().error("settings: no language list; the language stays as it is");
    return;
  }
  // A saved index from a build with more languages, or a damaged one.
  if (id < 0 || id >= count) id = 0;
  // With three languages a saved 5 has become 0 by now, so the list access below stays in range.
  selectedLanguageId = id;
  const std::string& name = l10n->listSupportedLanguage[static_cast<size_t>(id)];
  if (engine::ui::Text* text = language.Get()) text->SetText(name);
  Prefs::SAVE_LANGUAGE(id);
  l10n->ChangeLocale(id);
  engine::Log().info("settings: language {} ({})", id, name);
}

void PopupSetting::OnNextClick() {
  SoundManager::TryClick();
  const int count = PopupSettingLanguageCount();
  // With three languages, 2 goes to (2 + 1) % 3 = 0. The count test avoids a division by zero.
  SetLanguage(count > 0 ? (selectedLanguageId + 1) % count : 0);
}

void PopupSetting::OnBackClick() {
  SoundManager::TryClick();
  const int count = PopupSettingLanguageCount();
  // Adding the count first keeps the dividend from going negative, since % in C++ takes its sign:
  // (0 - 1 + 3) % 3 = 2, where -1 % 3 would be -1.
  SetLanguage(count > 0 ? (selectedLanguageId - 1 + count) % count : 0);
}

void PopupSetting::OnSoundClick() {
  SoundManager::TryClick();
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundMute(!SoundManager::IsFxMuted());
  ShowSwitches();
}

void PopupSetting::OnMusicClick() {
  SoundManager::TryClick();
  if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicMute(!SoundManager::IsMusicMute());
  ShowSwitches();
}

void PopupSetting::OnVibrateClick() {
  SoundManager::TryClick();
  // The same name reads the flag without an argument and writes it with one.
  SoundManager::IsHapticDisabled(!SoundManager::IsHapticDisabled());
  ShowSwitches();
}

}  // namespace game
