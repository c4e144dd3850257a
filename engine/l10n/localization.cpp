/*
 * Reads the locale list and the string tables from JSON and hands tables out through load objects
 * that end on a later frame. A request only queues a TableLoad; the Input phase hook passes the
 * due ones to Read, which ends each with a table from the cache or the disk, or with an error.
 * Tables are immutable and shared, so a holder keeps its table after the cache is cleared. The
 * direct text lookups consult the cache alone and start no load.
 */
#include "engine/l10n/localization.hpp"

#include <cctype>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/json_file.hpp"
#include "engine/platform/paths.hpp"

namespace engine::l10n {

namespace {

// Table and locale names become file names: letters, digits, '_' and '-' only.
bool IsPlainName(std::string_view s) {
  // LoadTableAsync passes an empty locale when none is selected, so this test is what turns such a
  // load into a failure.
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// Bad items are skipped one by one instead of spoiling the list, and the result has at least one
// locale, so the constructor can select index 0.
std::vector<Locale> ReadLocales(const std::filesystem::path& file) {
  std::vector<Locale> out;
  nlohmann::json doc;
  const platform::LoadStatus read = platform::ReadJsonFile(file, file.string(), doc);
  if (!read.ok) Log().error("locales not read: {}", read.message);
  if (read.ok && doc.is_array()) {
    for (const auto& item : doc) {
      if (!item.is_object() || !item.contains("code") || !item["code"].is_string()) continue;
      const std::string code = item["code"].get<std::string>();
      if (!IsPlainName(code)) continue;
      const std::string name = item.contains("name") && item["name"].is_string() ? item["name"].get<std::string>() : code;
      out.push_back({code, name});
    }
  }
  if (out.empty()) {
    Log().error("no locales in {}; using English only", file.string());
    out.push_back({"en", "English"});
  }
  return out;
}

// A plain name holds no '.', so two different pairs of plain names cannot share a key: "Game" and
// "vi" give "Game.vi".
std::string CacheKey(std::string_view table, std::string_view locale) {
  return std::string(table) + "." + std::string(locale);
}

}  // namespace

// The pointer leads into this table's map, so it is good only while the caller keeps the table
// alive.
const std::string* StringTable::Find(std::string_view entry) const {
  auto it = entries_.find(entry);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string StringTable::TextOr(std::string_view entry) const {
  const std::string* text = Find(entry);
  return text ? *text : std::string(entry);
}

void TableLoad::OnCompleted(std::function<void(const TableLoad&)> fn) {
  if (!fn) return;
  if (isDone()) {
    fn(*this);
  } else {
    completed_.push_back(std::move(fn));
  }
}

// The table alone decides the outcome: null means Failed. The status is set before the callbacks
// run, so one that registers another callback on this load has it called at once rather than added
// to the list.
void TableLoad::Finish(std::shared_ptr<const StringTable> table, std::string error) {
  result_ = std::move(table);
  error_ = std::move(error);
  status_ = result_ ? Status::Succeeded : Status::Failed;
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& fn : callbacks) fn(*this);
}

Localization& Localization::For(World& world) {
  if (Localization* found = world.FindModule<Localization>()) return *found;
  // The world owns the facility and tears it down after its objects.
  Localization& made = world.InstallModule(std::shared_ptr<Localization>(new Localization(world)));
  // The hook captures a plain pointer, which is why the destructor has to remove the hook.
  Localization* self = &made;
  made.hook_ = world.AddPhaseHook(FramePhase::Input, [self] { self->CompletePendingLoads(self->world_.time().frameCount); });
  return made;
}

Localization& Localization::Current() {
  World* w = World::Current();
  LW_ASSERT(w, "localisation used with no current world");
  return For(*w);
}

Localization::Localization(World& world) : world_(world) {
  SetAvailableLocales(ReadLocales(platform::AssetPath("strings/locales.json")));
}

Localization::~Localization() { world_.RemovePhaseHook(hook_); }

void Localization::SetAvailableLocales(std::vector<Locale> locales) {
  locales_ = std::move(locales);
  selected_ = locales_.empty() ? -1 : 0;
}

int Localization::IndexOf(std::string_view code) const {
  for (size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i].code == code) return static_cast<int>(i);
  return -1;
}

const Locale* Localization::selectedLocale() const {
  return selected_ >= 0 && selected_ < static_cast<int>(locales_.size()) ? &locales_[static_cast<size_t>(selected_)]
                                                                        : nullptr;
}

bool Localization::SelectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) {
    Log().warn("no locale with index {} ({} available)", index, locales_.size());
    return false;
  }
  if (index == selected_) return true;
  // Stored before the event is raised, because listeners fetch their tables through the selected
  // locale.
  selected_ = index;
  const Locale locale = locales_[static_cast<size_t>(index)];  // a listener may replace the list
  selectedLocaleChanged.Invoke(locale);
  return true;
}

bool Localization::SelectLocale(std::string_view code) {
  const int index = IndexOf(code);
  if (index < 0) {
    Log().warn("locale \"{}\" is not available", code);
    return false;
  }
  return SelectLocale(index);
}

std::shared_ptr<TableLoad> Localization::LoadTableAsync(std::string_view table) {
  const Locale* locale = selectedLocale();
  return LoadTableAsync(table, locale ? std::string_view(locale->code) : std::string_view());
}

std::shared_ptr<TableLoad> Localization::LoadTableAsync(std::string_view table, std::string_view locale) {
  auto load = std::make_shared<TableLoad>(std::string(table), std::string(locale));
  load->requestedFrame_ = world_.time().frameCount;
  // The queue shares ownership, so the load still completes if the caller drops it.
  pending_.push_back(load);
  return load;
}

std::shared_ptr<const StringTable> Localization::LoadedTable(std::string_view table) const {
  const Locale* locale = selectedLocale();
  if (!locale) return nullptr;
  auto it = cache_.find(CacheKey(table, locale->code));
  return it == cache_.end() ? nullptr : it->second;
}

std::string Localization::LoadedText(std::string_view table, std::string_view entry) const {
  const std::shared_ptr<const StringTable> loaded = LoadedTable(table);
  return loaded ? loaded->TextOr(entry) : std::string(entry);
}

// Tables from the old directory must not be served as the new one's. Loads still pending look in
// the new directory, since their path is built only in Read.
void Localization::SetStringsDirectory(std::filesystem::path dir) {
  directory_ = std::move(dir);
  cache_.clear();
}

std::filesystem::path Localization::TablePath(std::string_view table, std::string_view locale) const {
  const std::string file = std::string(table) + "." + std::string(locale) + ".json";
  return directory_ ? *directory_ / file : platform::AssetPath("strings/" + file);
}

void Localization::CompletePendingLoads(uint64_t frame) {
  // Loads asked for during this frame wait for the next one.
  std::vector<std::shared_ptr<TableLoad>> due, later;
  // With frame 11, a load asked for in frame 10 is due and one asked for in frame 11 waits.
  for (auto& load : pending_) (load->requestedFrame_ < frame ? due : later).push_back(load);
  // Replaced before the reads start, because a completion callback may ask for another load, which
  // appends to pending_.
  pending_ = std::move(later);
  for (auto& load : due) Read(*load);
}

void Localization::Read(TableLoad& load) {
  if (!IsPlainName(load.tableName()) || !IsPlainName(load.locale())) {
    load.Finish(nullptr, "invalid table or locale name \"" + load.tableName() + "\" / \"" + load.locale() + "\"");
    return;
  }
  const std::string key = CacheKey(load.tableName(), load.locale());
  if (auto it = cache_.find(key); it != cache_.end()) {
    load.Finish(it->second, {});
    return;
  }
  const std::filesystem::path path = TablePath(load.tableName(), load.locale());
  nlohmann::json doc;
  if (const platform::LoadStatus read = platform::ReadJsonFile(path, path.string(), doc); !read.ok) {
    load.Finish(nullptr, read.message);
    return;
  }
  if (!doc.is_object()) {
    load.Finish(nullptr, path.string() + " is not a JSON object of entries");
    return;
  }
  std::map<std::string, std::string, std::less<>> entries;
  for (const auto& [entry, value] : doc.items()) {
    // One bad value fails the whole table and nothing is cached, so a later request reads the file
    // again.
    if (!value.is_string()) {
      load.Finish(nullptr, path.string() + ": entry \"" + entry + "\" is not a string");
      return;
    }
    entries.emplace(entry, value.get<std::string>());
  }
  auto table = std::make_shared<const StringTable>(load.tableName(), load.locale(), std::move(entries));
  // Cached before Finish, so a callback already finds the table through LoadedTable when its
  // locale is the selected one.
  cache_[key] = table;
  load.Finish(table, {});
}

}  // namespace engine::l10n
