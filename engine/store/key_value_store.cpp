#include "engine/store/key_value_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"

namespace engine::store {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER, REAL or TEXT) and a read can tell an int from a float from a string.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Why an open failed. Only a file shown to be damaged or unreadable is moved aside; a busy or
// full disk leaves it where it is.
enum class OpenFailure { None, Unreadable, Other };

struct OpenResult {
  Db db;
  Stmt select, upsert, erase;
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

bool MeansUnreadable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_ERROR:  // a database of another shape (no such column, ...)
      return true;
    default:
      return false;
  }
}

OpenResult Fail(OpenResult r, int rc, std::string reason) {
  r.failure = MeansUnreadable(rc) ? OpenFailure::Unreadable : OpenFailure::Other;
  // The integrity check answers in several lines; the log gets one.
  std::replace(reason.begin(), reason.end(), '\n', ' ');
  r.reason = std::move(reason);
  r.select.reset();
  r.upsert.reset();
  r.erase.reset();
  r.db.reset();
  return r;
}

OpenResult TryOpen(const std::string& target, bool inMemory) {
  OpenResult r;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  r.db.reset(raw);
  if (rc != SQLITE_OK) {
    std::string msg = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return Fail(std::move(r), rc, msg);
  }
  sqlite3* db = r.db.get();
  sqlite3_extended_result_codes(db, 1);
  // A second copy of the game holding the file gets a moment before it counts as busy.
  sqlite3_busy_timeout(db, 2000);

  auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
  if (!inMemory) {
    // WAL: a write is one append to the log, and a killed process never leaves a torn store.
    // synchronous=NORMAL keeps every committed write across a crash of the process; only a
    // power cut can drop the last few, and even then the store stays whole.
    if (rc = exec("PRAGMA journal_mode=WAL"); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
    if (rc = exec("PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
    // A file with a valid header can still hold broken pages; find out now rather than at the
    // first read of a coin count.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &check, nullptr);
    Stmt checkStmt(check);
    if (rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) return Fail(std::move(r), rc, sqlite3_errmsg(db));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!verdict || std::string_view(verdict) != "ok")
      return Fail(std::move(r), SQLITE_CORRUPT, verdict ? verdict : "integrity check failed");
  }
  if (rc = exec(kSchema); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));

  auto prepare = [&](const char* sql, Stmt& out) {
    sqlite3_stmt* s = nullptr;
    int prc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return prc;
  };
  if (rc = prepare(kSelect, r.select); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  if (rc = prepare(kUpsert, r.upsert); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  if (rc = prepare(kDelete, r.erase); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  return r;
}

// Renames the store and its journal files to "<name>.corrupt-<local time>", adding a counter
// when that name is taken. Returns the new name of the main file, or nothing when the rename
// failed (the file then stays untouched).
std::optional<fs::path> MoveAside(const fs::path& file) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(now));
  std::string suffix = ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(file.string() + suffix, ec); ++n) suffix = fmt::format(".corrupt-{}-{}", stamp, n);

  const fs::path aside = file.string() + suffix;
  fs::rename(file, aside, ec);
  if (ec) return std::nullopt;
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path j = file.string() + journal;
    if (fs::exists(j, ec)) fs::rename(j, j.string() + suffix, ec);
  }
  return aside;
}

}  // namespace

struct KeyValueStore::Impl {
  Db db;
  Stmt select, upsert, erase;
  fs::path file;
  std::vector<std::pair<int, WriteListener>> listeners;
  int nextListener = 1;

  explicit Impl(OpenResult&& r, fs::path f)
      : db(std::move(r.db)), select(std::move(r.select)), upsert(std::move(r.upsert)), erase(std::move(r.erase)),
        file(std::move(f)) {}

  // Runs `fn` with the statement's key bound; the statement is reset afterwards whatever happens.
  template <class Fn>
  auto WithKey(sqlite3_stmt* s, std::string_view key, Fn&& fn) const {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    struct Reset {
      sqlite3_stmt* s;
      ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
      }
    } reset{s};
    return fn(s);
  }

  void Write(std::string_view key, WriteKind kind, const std::function<void(sqlite3_stmt*)>& bindValue) {
    const bool done = WithKey(upsert.get(), key, [&](sqlite3_stmt* s) {
      bindValue(s);
      if (sqlite3_step(s) == SQLITE_DONE) return true;
      Log().error("saved values: writing {} \"{}\" failed: {}", WriteKindName(kind), key,
                  sqlite3_errmsg(db.get()));
      return false;
    });
    if (done) Notify(key, kind);
  }

  void Notify(std::string_view key, WriteKind kind) {
    const auto copy = listeners;  // a listener may remove itself
    for (const auto& [id, fn] : copy) fn(key, kind);
  }
};

const char* WriteKindName(WriteKind kind) {
  switch (kind) {
    case WriteKind::Int: return "int";
    case WriteKind::Float: return "float";
    case WriteKind::String: return "string";
    case WriteKind::Delete: return "delete";
  }
  return "?";
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  OpenResult r = TryOpen(":memory:", true);
  // An in-memory database only fails when memory is gone; nothing sensible is left to do.
  if (!r.db) throw std::runtime_error("saved values: in-memory store could not be made: " + r.reason);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(r), fs::path())));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
  auto inMemory = [&](const std::string& why) {
    Log().error("saved values: cannot use {} ({}); this run keeps its values in memory only", file.string(), why);
    return OpenInMemory();
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemory("cannot create its folder: " + ec.message());
  }
  const bool existed = fs::exists(file, ec);
  OpenResult r = TryOpen(file.string(), false);
  if (r.db) return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(r), file)));
  if (!existed || r.failure != OpenFailure::Unreadable) return inMemory(r.reason);

  const std::optional<fs::path> aside = MoveAside(file);
  if (!aside) return inMemory(r.reason + "; moving it aside failed too");
  Log().error("saved values: {} is not a readable store ({}); moved it to {} and starting with fresh values",
              file.string(), r.reason, aside->string());
  OpenResult fresh = TryOpen(file.string(), false);
  if (!fresh.db) return inMemory(fresh.reason);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(fresh), file)));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  return impl_->WithKey(impl_->select.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_INTEGER) return defaultValue;
    return sqlite3_column_int(s, 0);
  });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  return impl_->WithKey(impl_->select.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_FLOAT) return defaultValue;
    return static_cast<float>(sqlite3_column_double(s, 0));
  });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return impl_->WithKey(impl_->select.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return impl_->WithKey(impl_->select.get(), key, [](sqlite3_stmt* s) { return sqlite3_step(s) == SQLITE_ROW; });
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  impl_->Write(key, WriteKind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  impl_->Write(key, WriteKind::Float,
               [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Write(key, WriteKind::String, [value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const bool done = impl_->WithKey(impl_->erase.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) == SQLITE_DONE) return true;
    Log().error("saved values: deleting \"{}\" failed: {}", key, sqlite3_errmsg(impl_->db.get()));
    return false;
  });
  if (done) impl_->Notify(key, WriteKind::Delete);
}

int KeyValueStore::AddWriteListener(WriteListener listener) {
  impl_->listeners.emplace_back(impl_->nextListener, std::move(listener));
  return impl_->nextListener++;
}

void KeyValueStore::RemoveWriteListener(int id) {
  std::erase_if(impl_->listeners, [id](const auto& l) { return l.first == id; });
}

const fs::path& KeyValueStore::file() const { return impl_->file; }

fs::path DefaultFile() { return platform::GetPaths().data / "prefs.sqlite3"; }

namespace {
std::unique_ptr<KeyValueStore>& CurrentSlot() {
  static std::unique_ptr<KeyValueStore> current;
  return current;
}
}  // namespace

KeyValueStore& Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = KeyValueStore::Open(DefaultFile());
  return *slot;
}

std::unique_ptr<KeyValueStore> SetCurrent(std::unique_ptr<KeyValueStore> store) {
  return std::exchange(CurrentSlot(), std::move(store));
}

}  // namespace engine::store
