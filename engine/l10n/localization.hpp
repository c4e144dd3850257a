#pragma once
// Localisation: the available locales (assets/strings/locales.json, in the order the game's
// language list uses), the selected one, and string tables loaded asynchronously from
// assets/strings/<table>.<locale>.json (a flat JSON object of entry -> text). A load completes
// at the start of a later frame, whether the file was read already or not, so callers always
// wait the same way. One Localization per world, made on first use.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/event.hpp"

namespace engine {
class World;
}

namespace engine::l10n {

struct Locale {
  std::string code;  // "en", "vi": the file name part
  std::string name;  // shown in the language list, "Tiếng Việt"
};

class StringTable {
 public:
  StringTable(std::string name, std::string locale, std::map<std::string, std::string, std::less<>> entries)
      : name_(std::move(name)), locale_(std::move(locale)), entries_(std::move(entries)) {}
  const std::string& name() const { return name_; }
  const std::string& locale() const { return locale_; }
  // The text of an entry, or null when the table has none.
  const std::string* Find(std::string_view entry) const;
  // The text of an entry, or the entry's own name when the table has none.
  std::string TextOr(std::string_view entry) const;
  size_t size() const { return entries_.size(); }

 private:
  std::string name_;
  std::string locale_;
  std::map<std::string, std::string, std::less<>> entries_;
};

// One asynchronous load of a table in a locale.
class TableLoad {
 public:
  enum class Status { Loading, Succeeded, Failed };
  TableLoad(std::string table, std::string locale) : table_(std::move(table)), locale_(std::move(locale)) {}

  bool isDone() const { return status_ != Status::Loading; }
  Status status() const { return status_; }
  const std::string& error() const { return error_; }  // why it failed
  std::shared_ptr<const StringTable> result() const { return result_; }
  const std::string& tableName() const { return table_; }
  const std::string& locale() const { return locale_; }
  // Called once when the load ends; at once when it has ended already.
  void OnCompleted(std::function<void(const TableLoad&)> fn);

 private:
  friend class Localization;
  void Finish(std::shared_ptr<const StringTable> table, std::string error);

  std::string table_;
  std::string locale_;
  Status status_ = Status::Loading;
  std::string error_;
  std::shared_ptr<const StringTable> result_;
  uint64_t requestedFrame_ = 0;
  std::vector<std::function<void(const TableLoad&)>> completed_;
};

class Localization : public std::enable_shared_from_this<Localization> {
 public:
  static Localization& For(World& world);
  static Localization& Current();  // the current world's
  ~Localization();

  // The locales are read when the facility is made; nothing else has to finish first.
  bool isInitialized() const { return true; }
  const std::vector<Locale>& availableLocales() const { return locales_; }
  // Replaces the list (tests, tools); the selection moves to the first locale.
  void SetAvailableLocales(std::vector<Locale> locales);
  int IndexOf(std::string_view code) const;  // -1 when not available

  // The selected locale; index -1 only when no locale is available. The game stores the index
  // in its own saved values.
  int selectedLocaleIndex() const { return selected_; }
  const Locale* selectedLocale() const;
  // Select by index or code; false (and nothing changes) when it is not available. A change
  // raises selectedLocaleChanged at once; selecting the current locale raises nothing.
  bool SelectLocale(int index);
  bool SelectLocale(std::string_view code);
  ui::Event<const Locale&> selectedLocaleChanged;

  // Starts loading a table in the selected locale (or the one given).
  std::shared_ptr<TableLoad> LoadTableAsync(std::string_view table);
  std::shared_ptr<TableLoad> LoadTableAsync(std::string_view table, std::string_view locale);
  // A table already loaded in the selected locale, or null.
  std::shared_ptr<const StringTable> LoadedTable(std::string_view table) const;
  // An entry's text in that table, or the entry's own name while the table is not loaded or
  // lacks it.
  std::string LoadedText(std::string_view table, std::string_view entry) const;
  // Where the table files are; AssetPath("strings") by default.
  void SetStringsDirectory(std::filesystem::path dir);
  void ClearCache() { cache_.clear(); }

  // Ends the loads asked for before this frame (the frame hook calls it).
  void CompletePendingLoads(uint64_t frame);

 private:
  Localization(World& world);
  std::filesystem::path TablePath(std::string_view table, std::string_view locale) const;
  void Read(TableLoad& load);

  World& world_;
  int hook_ = 0;  // the world's frame step that completes the pending loads
  std::vector<Locale> locales_;
  int selected_ = -1;
  std::optional<std::filesystem::path> directory_;
  std::map<std::string, std::shared_ptr<const StringTable>, std::less<>> cache_;  // by "table.locale"
  std::vector<std::shared_ptr<TableLoad>> pending_;
};

}  // namespace engine::l10n
