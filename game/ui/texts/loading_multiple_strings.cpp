/*
 * Loads a string table in a routine and keeps text labels filled from it. Requests made before the
 * first successful load wait in routines of their own; later ones are filled at once. In both
 * cases the request is remembered for its label, so that a load after a change of language can
 * fill the label again through RefillAll. IsLoadingCompleted separates the two paths and is not
 * reset, so during a reload labels still get the texts held from before.
 */
#include "game/ui/texts/loading_multiple_strings.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

LW_REGISTER_COMPONENT(LoadingMultipleStrings);

void LoadingMultipleStrings::OnEnable() {
  Super::OnEnable();
  translatedStrings.clear();
  engine::l10n::Localization& l10n = engine::l10n::Localization::For(gameObject().world());
  localeListener_ = l10n.selectedLocaleChanged.AddListener(this, [this](const engine::l10n::Locale&) {
    // Stops a load still under way, so that one for the previous language cannot finish late and
    // overwrite the newer texts.
    StopRoutine(loadRoutine_);
    loadRoutine_ = StartRoutine(LoadStrings());
  });
  loadRoutine_ = StartRoutine(LoadStrings());
}

void LoadingMultipleStrings::OnDisable() {
  engine::l10n::Localization::For(gameObject().world()).selectedLocaleChanged.RemoveListener(localeListener_);
  localeListener_ = 0;
  Super::OnDisable();
}

engine::Routine LoadingMultipleStrings::LoadStrings() {
  engine::l10n::Localization& l10n = engine::l10n::Localization::For(gameObject().world());
  std::shared_ptr<engine::l10n::TableLoad> load = l10n.LoadTableAsync(stringTableCollectionName);
  // A wait written in place may not own its captures; the frame keeps the load alive.
  const engine::l10n::TableLoad* pending = load.get();
  co_await engine::Until{[pending] { return pending->isDone(); }};
  // A failed load leaves the earlier table and texts in place. If none has succeeded yet, waiting
  // requests go on waiting for a later load.
  if (load->status() != engine::l10n::TableLoad::Status::Succeeded || !load->result()) {
    engine::Log().error("Could not load String Table\n{}", load->error());
    co_return;
  }
  table_ = load->result();
  for (const std::string& key : stringKeys) translatedStrings[key] = table_->TextOr(key);
  // On the first load nothing is remembered yet, so this fills no label; the waiting requests do
  // it themselves once the flag below is set.
  RefillAll();
  IsLoadingCompleted = true;
}

void LoadingMultipleStrings::GetTranslatedString(engine::ui::Text* textUsed, std::string key,
                                                 std::string additionalString, int replaceNumericBy) {
  if (!textUsed) return;
  TranslatedString request{std::move(key), std::move(additionalString), replaceNumericBy};
  if (IsLoadingCompleted) {
    Remember(*textUsed, request);
    Fill(*textUsed, request);
    return;
  }
  StartRoutine(IEGetTranslatedString(engine::Ref<engine::ui::Text>(textUsed), std::move(request)));
}

engine::Routine LoadingMultipleStrings::IEGetTranslatedString(engine::Ref<engine::ui::Text> label,
                                                              TranslatedString request) {
  co_await engine::Until{[this] { return IsLoadingCompleted; }};
  if (engine::ui::Text* text = label.Get()) {
    Remember(*text, request);
    Fill(*text, request);
  }
}

// Keeps one entry per label, so a card reused for another skin replaces its old request and a
// change of language does not bring the old name back.
void LoadingMultipleStrings::Remember(engine::ui::Text& label, TranslatedString request) {
  for (LabelEntry& entry : TextEventAddedDict) {
    if (entry.label == &label) {
      entry.request = std::move(request);
      return;
    }
  }
  TextEventAddedDict.push_back({engine::Ref<engine::ui::Text>(&label), std::move(request)});
}

const TranslatedString* LoadingMultipleStrings::RequestFor(const engine::ui::Text* label) const {
  // The null check matters: the Ref of a destroyed label also yields null and would otherwise
  // match a null argument.
  for (const LabelEntry& entry : TextEventAddedDict)
    if (label && entry.label.Get() == label) return &entry.request;
  return nullptr;
}

void LoadingMultipleStrings::RefillAll() {
  // Labels destroyed since their request are forgotten.
  std::erase_if(TextEventAddedDict, [](const LabelEntry& e) { return !e.label; });
  for (const LabelEntry& entry : TextEventAddedDict) Fill(*entry.label.Get(), entry.request);
}

std::string LoadingMultipleStrings::ReplaceNumber(std::string text, int number) {
  if (number == kNoNumber) return text;
  static constexpr std::string_view kSlot = "{0}";
  const std::string value = std::to_string(number);
  // The search resumes behind the inserted number: "{0}/{0}" with 12 becomes "12/{0}", continues
  // at index 2 and ends as "12/12".
  for (size_t at = text.find(kSlot); at != std::string::npos; at = text.find(kSlot, at + value.size()))
    text.replace(at, kSlot.size(), value);
  return text;
}

// The number goes into both parts, and they are joined without a space: the prefix "Day " and the
// text "{0} left" with 3 give "Day 3 left".
void LoadingMultipleStrings::Fill(engine::ui::Text& label, const TranslatedString& request) const {
  std::string text = ReplaceNumber(GetTranslatedString(request.key), request.replaceNumeric);
  if (!request.addtional.empty())
    text = ReplaceNumber(GetTranslatedString(request.addtional), request.replaceNumeric) + text;
  label.SetText(std::move(text));
}

// Looks in the preloaded texts first, then in the loaded table; before any table is loaded the key
// itself is returned.
std::string LoadingMultipleStrings::GetTranslatedString(const std::string& key) const {
  if (auto it = translatedStrings.find(key); it != translatedStrings.end()) return it->second;
  return table_ ? table_->TextOr(key) : key;
}

// Asks the localization directly and does not use the table or the texts held here, so it works
// for other tables too.
std::string LoadingMultipleStrings::GetLocalizedString(const std::string& table, const std::string& entryName) const {
  engine::World* world = engine::World::Current();
  if (!world) return entryName;
  return engine::l10n::Localization::For(*world).LoadedText(table, entryName);
}

}  // namespace game
