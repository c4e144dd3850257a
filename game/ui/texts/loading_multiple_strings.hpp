#pragma once
// Translated strings of the string table "Game" for text labels. Asking returns at once; the
// label is filled once the table has loaded (with a number put in for "{0}" and an optional
// translated prefix) and filled again whenever the language changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_singleton.hpp"

namespace game {

// One request for a label, remembered so the label can be filled again in a new language.
struct TranslatedString {
  std::string key;           // entry of the table
  std::string addtional;     // entry whose translation goes in front; empty for none
  int replaceNumeric = -1;   // the number for "{0}"; -1 leaves "{0}" in the text
};

class LoadingMultipleStrings final : public GameSingleton<LoadingMultipleStrings> {
  LW_COMPONENT(LoadingMultipleStrings, GameSingleton<LoadingMultipleStrings>)

 public:
  static constexpr int kNoNumber = -1;

  std::string stringTableCollectionName = "Game";
  std::vector<std::string> stringKeys;  // every key the game asks for; these are loaded up front

  static void Describe(engine::Fields<LoadingMultipleStrings>& f) {
    f("stringTableCollectionName", &LoadingMultipleStrings::stringTableCollectionName)(
        "stringKeys", &LoadingMultipleStrings::stringKeys);
  }

  bool IsLoadingCompleted = false;                       // the table has been loaded once
  std::map<std::string, std::string> translatedStrings;  // key -> text in the current language

  void OnEnable() override;
  void OnDisable() override;

  // Fills `textUsed` once the table is loaded and again after each change of language; a later
  // request for the same label replaces this one.
  void GetTranslatedString(engine::ui::Text* textUsed, std::string key, std::string additionalString,
                           int replaceNumericBy);
  // The translation of `key` now, without a number. A key missing from `stringKeys` is looked
  // up in the loaded table; one the table lacks shows as itself.
  std::string GetTranslatedString(const std::string& key) const;
  // One entry of a table loaded in the current language; the entry name when there is none.
  std::string GetLocalizedString(const std::string& table, const std::string& entryName) const;

  // Every "{0}" of `text` replaced by `number`, unless the number is -1.
  static std::string ReplaceNumber(std::string text, int number);
  // The request for a label, if it has one.
  const TranslatedString* RequestFor(const engine::ui::Text* label) const;

 private:
  struct LabelEntry {
    engine::Ref<engine::ui::Text> label;
    TranslatedString request;
  };
  engine::Routine LoadStrings();
  engine::Routine IEGetTranslatedString(engine::Ref<engine::ui::Text> label, TranslatedString request);
  void Remember(engine::ui::Text& label, TranslatedString request);
  void Fill(engine::ui::Text& label, const TranslatedString& request) const;
  void RefillAll();

  std::vector<LabelEntry> TextEventAddedDict;  // label -> its last request, in first-request order
  std::shared_ptr<const engine::l10n::StringTable> table_;
  engine::ui::ListenerId localeListener_ = 0;
  engine::RoutineHandle loadRoutine_;
};

}  // namespace game
