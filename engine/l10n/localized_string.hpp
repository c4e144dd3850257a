#pragma once
// A reference to one entry of a string table, usable as an editor value. Its string-changed
// handlers receive the entry's text in the selected locale: once the table is there (at once when
// it is loaded already, else when the load completes) and again after every change of locale.
// An entry the table lacks delivers the entry name itself; a failed load delivers nothing and is
// logged. A copy carries only the reference, not the handlers; a move carries both.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/fields.hpp"
#include "engine/ui/event.hpp"

namespace engine {
class Component;
}

namespace engine::l10n {

class LocalizedString {
 public:
  std::string table = "Game";  // string table name
  std::string entry;           // entry key

  static void Describe(Fields<LocalizedString>& f) {
    f("table", &LocalizedString::table)("entry", &LocalizedString::entry);
  }

  LocalizedString() = default;
  LocalizedString(std::string tableName, std::string entryName);
  LocalizedString(const LocalizedString& o) : table(o.table), entry(o.entry) {}
  LocalizedString& operator=(const LocalizedString& o);
  // A move keeps the handlers (a list of references may grow).
  LocalizedString(LocalizedString&& o) noexcept;
  LocalizedString& operator=(LocalizedString&& o) noexcept;
  ~LocalizedString();

  using Handler = std::function<void(const std::string&)>;
  // Subscribes in the current world. A handler tied to a component is dropped once it dies.
  ui::ListenerId AddStringChangedHandler(Handler fn, const Component* owner = nullptr);
  void RemoveStringChangedHandler(ui::ListenerId id);
  bool hasHandlers() const;
  // Fetches the text again and delivers it to the handlers.
  void RefreshString();
  // The text now, when the table is loaded in the selected locale.
  std::optional<std::string> GetLocalizedString() const;

  struct State;  // shared with the callbacks, which outlive nothing they point at

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::l10n
