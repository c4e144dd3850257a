/*
 * Delivers the text of one table entry to its handlers, across table loads and changes of locale.
 * The handlers sit in a shared State; its Fetch takes the text from a loaded table or starts a
 * load whose callback delivers it later. The first handler ties the State to the world's locale
 * event, and removing the last one or destroying the string unties it.
 */
#include "engine/l10n/localized_string.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/l10n/localization.hpp"

namespace engine::l10n {

// Kept on the heap so that moving the string leaves the callbacks' target in place. Its table and
// entry are copies taken by RefreshString: a changed public field does not affect the handlers
// until then.
struct LocalizedString::State : std::enable_shared_from_this<State> {
  std::string table, entry;
  std::weak_ptr<Localization> localization;
  ui::ListenerId localeListener = 0;
  ui::Event<const std::string&> changed;
  std::shared_ptr<TableLoad> pending;  // only the latest load delivers

  void Deliver(const StringTable& t) {
    const std::string* text = t.Find(entry);
    if (!text) Log().warn("string table \"{}\" ({}) has no entry \"{}\"", table, t.locale(), entry);
    changed.Invoke(text ? *text : entry);
  }

  void Fetch() {
    auto loc = localization.lock();
    if (!loc) return;
    if (auto t = loc->LoadedTable(table)) {
      pending.reset();
      Deliver(*t);
      return;
    }
    auto load = loc->LoadTableAsync(table);
    // Set before the callback is registered, which compares against it. If the locale goes from
    // "en" to "vi" while the first load waits, that load finds another one here and delivers
    // nothing.
    pending = load;
    std::weak_ptr<State> weak = weak_from_this();
    // The raw pointer serves only for that comparison; a shared one would make the load own itself
    // through its callback.
    load->OnCompleted([weak, load = load.get()](const TableLoad& done) {
      auto self = weak.lock();
      if (!self || self->pending.get() != load) return;  // gone, or a newer fetch replaced this one
      // Cleared before delivery, so a fetch started by a handler keeps its own pending load.
      self->pending.reset();
      if (done.status() != TableLoad::Status::Succeeded) {
        Log().error("could not load string table \"{}\" for \"{}\": {}", self->table, self->entry, done.error());
        return;
      }
      self->Deliver(*done.result());
    });
  }

  void Unsubscribe() {
    if (auto loc = localization.lock(); loc && localeListener) loc->selectedLocaleChanged.RemoveListener(localeListener);
    localeListener = 0;
    pending.reset();
  }
};

LocalizedString::LocalizedString(std::string tableName, std::string entryName)
    : table(std::move(tableName)), entry(std::move(entryName)) {}

LocalizedString& LocalizedString::operator=(const LocalizedString& o) {
  if (this == &o) return *this;
  table = o.table;
  entry = o.entry;
  if (hasHandlers()) RefreshString();
  return *this;
}

LocalizedString::LocalizedString(LocalizedString&& o) noexcept
    : table(std::move(o.table)), entry(std::move(o.entry)), state_(std::move(o.state_)) {}

LocalizedString& LocalizedString::operator=(LocalizedString&& o) noexcept {
  if (this == &o) return *this;
  if (state_) state_->Unsubscribe();
  table = std::move(o.table);
  entry = std::move(o.entry);
  state_ = std::move(o.state_);
  return *this;
}

LocalizedString::~LocalizedString() {
  if (state_) state_->Unsubscribe();
}

ui::ListenerId LocalizedString::AddStringChangedHandler(Handler fn, const Component* owner) {
  if (!state_) state_ = std::make_shared<State>();
  State& s = *state_;
  const bool first = s.changed.listenerCount() == 0;
  // fn is moved into the event below, and a later handler is called directly through this copy.
  Handler copy = fn;
  const ui::ListenerId id = owner ? s.changed.AddListener(owner, std::move(fn)) : s.changed.AddListener(std::move(fn));
  if (first) {
    World* w = World::Current();
    if (!w) {
      Log().error("localised string \"{}\" subscribed with no current world", entry);
      return id;
    }
    Localization& loc = Localization::For(*w);
    s.localization = loc.weak_from_this();
    std::weak_ptr<State> weak = state_;
    s.localeListener = loc.selectedLocaleChanged.AddListener([weak](const Locale&) {
      if (auto self = weak.lock()) self->Fetch();
    });
    // When the table is already loaded, this calls the handler before the caller has received its
    // id.
    RefreshString();
    return id;
  }
  // A later handler gets the current text without repeating it to the others.
  auto loc = s.localization.lock();
  if (auto t = loc ? loc->LoadedTable(s.table) : nullptr; t && !s.pending) {
    const std::string* text = t->Find(s.entry);
    copy(text ? *text : s.entry);
  } else if (!s.pending) {
    s.Fetch();
  }
  return id;
}

void LocalizedString::RemoveStringChangedHandler(ui::ListenerId id) {
  if (!state_) return;
  state_->changed.RemoveListener(id);
  if (state_->changed.listenerCount() == 0) state_->Unsubscribe();
}

bool LocalizedString::hasHandlers() const { return state_ && state_->changed.listenerCount() > 0; }

void LocalizedString::RefreshString() {
  if (!hasHandlers()) return;
  state_->table = table;
  state_->entry = entry;
  state_->Fetch();
}

// Reads the public fields, not the State's copies, and starts no load; nullopt means no current
// world or a table not loaded yet.
std::optional<std::string> LocalizedString::GetLocalizedString() const {
  World* w = World::Current();
  if (!w) return std::nullopt;
  auto t = Localization::For(*w).LoadedTable(table);
  if (!t) return std::nullopt;
  const std::string* text = t->Find(entry);
  return text ? *text : entry;
}

}  // namespace engine::l10n
