#include "engine/store/key_value_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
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

// Why an open failed. Only a file SQLite shows to be damaged (not a database, or malformed) is
// moved aside; an I/O, permission, lock or read-only answer says nothing about the file itself,
// so it stays where it is and the next start tries it again.
enum class OpenFailure { None, Damaged, Unusable };

struct OpenResult {
  Db db;
  Stmt select, upsert, erase;
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

bool MeansDamaged(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    default:
      return false;
  }
}

OpenResult Fail(OpenResult r, int rc, std::string reason) {
  r.failure = MeansDamaged(rc) ? OpenFailure::Damaged : OpenFailure::Unusable;
  // The integrity check answers in several lines; the log gets one.
  std::replace(reason.begin(), reason.end(), '\n', ' ');
  r.reason = std::move(reason);
  r.select.reset();
  r.upsert.reset();
  r.erase.reset();
  r.db.reset();
  return r;
}

OpenResult Prepare(OpenResult r) {
  sqlite3* db = r.db.get();
  if (int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Fail(std::move(r), rc, sqlite3_errmsg(db));
  auto prepare = [&](const char* sql, Stmt& out) {
    sqlite3_stmt* s = nullptr;
    int prc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return prc;
  };
  for (auto [sql, stmt] : {std::pair{kSelect, &r.select}, std::pair{kUpsert, &r.upsert}, std::pair{kDelete, &r.erase}})
    if (int rc = prepare(sql, *stmt); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  return r;
}

// An empty database in memory, with no table or statement yet.
OpenResult OpenMemoryDb() {
  OpenResult r;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  r.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(std::move(r), rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  return r;
}

OpenResult TryOpenMemory() { return Prepare(OpenMemoryDb()); }

OpenResult TryOpenFile(const std::string& target, const char* vfs) {
  OpenResult r;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  r.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(std::move(r), rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3* db = r.db.get();
  sqlite3_extended_result_codes(db, 1);
  // The file is ours alone for the whole session: taken at once or not at all, so a write never
  // waits on another process's lock. Set before the journal mode, this also keeps the WAL index
  // in this process's memory, with no -shm file to open.
  sqlite3_busy_timeout(db, 0);
  auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
  if (rc = exec("PRAGMA locking_mode=EXCLUSIVE"); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  // WAL: a write is one append to the log, and a killed process never leaves a torn store.
  // synchronous=NORMAL keeps every committed write across a crash of the process; only a
  // power cut can drop the last few, and even then the store stays whole.
  if (rc = exec("PRAGMA journal_mode=WAL"); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  if (rc = exec("PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  // Takes the lock it keeps.
  if (rc = exec("BEGIN EXCLUSIVE"); rc != SQLITE_OK) return Fail(std::move(r), rc, sqlite3_errmsg(db));
  exec("COMMIT");
  // A file the process may read but not write (its mode, its owner, the disk) opens read-only
  // without a word; every write would then be dropped.
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(std::move(r), SQLITE_READONLY, "the file is read-only");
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
  checkStmt.reset();
  return Prepare(std::move(r));
}

// `file` as a URI opened as a file nobody changes: no lock, no journal, only the main file.
std::string ImmutableUri(const std::string& file) {
  std::string uri = "file:";
  for (const unsigned char c : file) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  return uri + "?immutable=1";
}

bool CopyFrom(sqlite3* memory, const std::string& target, int flags, const char* vfs) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(target.c_str(), &raw, flags, vfs);
  Db source(raw);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(raw, 0);
  sqlite3_backup* backup = sqlite3_backup_init(memory, "main", raw, "main");
  if (!backup) return false;
  const int step = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  return step == SQLITE_DONE;
}

// What can still be read of a file the session cannot use, copied into memory: values saved
// before stay readable while this session's writes are kept apart. The file with its journal
// first; when the journal cannot be had, the main file alone (writes of a session killed before
// its journal was folded in are then missed). False when nothing could be read: the session
// starts from the defaults.
bool CopyInto(sqlite3* memory, const std::string& file, const char* vfs) {
  return CopyFrom(memory, file, SQLITE_OPEN_READONLY, vfs) ||
         CopyFrom(memory, ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
}

int CountValues(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) != SQLITE_OK) return 0;
  Stmt stmt(s);
  return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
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

// A value a failed write left in memory: the session reads it, and each later write tries it
// again until the file takes it.
struct Unwritten {
  WriteKind kind = WriteKind::Delete;
  int i = 0;
  float f = 0;
  std::string s;
};

struct KeyValueStore::Impl {
  Db db;
  Stmt select, upsert, erase;
  fs::path file;
  std::string notKept;  // why this session's values will not be kept; empty when they will
  std::vector<std::pair<int, WriteListener>> listeners;
  int nextListener = 1;
  std::map<std::string, Unwritten, std::less<>> unwritten;  // by key, waiting for the file
  std::string unwrittenWhy;                                 // the first failure since the file last took every write
  bool retrying = false;
  mutable std::set<std::string, std::less<>> refusedReads;  // keys whose stored value was refused, told once

  explicit Impl(OpenResult&& r, fs::path f)
      : db(std::move(r.db)), select(std::move(r.select)), upsert(std::move(r.upsert)), erase(std::move(r.erase)),
        file(std::move(f)) {}

  // The last try at the values kept in memory; the listeners may be gone by now, so none is told.
  ~Impl() {
    listeners.clear();
    Retry();
    if (unwritten.empty()) return;
    std::string keys;
    for (const auto& [key, value] : unwritten) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Log().error("saved values: {} of this session's values could not be written to {} ({}) and are lost: {}",
                unwritten.size(), Where(), unwrittenWhy, keys);
  }

  std::string Where() const { return file.empty() ? std::string("memory") : file.string(); }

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

  // One write of `value` to the file; true when it is committed.
  bool Commit(std::string_view key, const Unwritten& value) {
    sqlite3_stmt* stmt = value.kind == WriteKind::Delete ? erase.get() : upsert.get();
    return WithKey(stmt, key, [&](sqlite3_stmt* s) {
      switch (value.kind) {
        case WriteKind::Int: sqlite3_bind_int(s, 2, value.i); break;
        case WriteKind::Float: sqlite3_bind_double(s, 2, static_cast<double>(value.f)); break;
        case WriteKind::String:
          sqlite3_bind_text(s, 2, value.s.data(), static_cast<int>(value.s.size()), SQLITE_TRANSIENT);
          break;
        case WriteKind::Delete: break;
      }
      return sqlite3_step(s) == SQLITE_DONE;
    });
  }

  // Values kept in memory go to the file before the write that follows them. A value the file
  // does not take stays kept; the others are written and told.
  void Retry() {
    if (unwritten.empty() || retrying) return;
    retrying = true;
    std::vector<std::string> written;
    for (const auto& [key, value] : unwritten)
      if (Commit(key, value)) written.push_back(key);
    std::vector<std::pair<std::string, WriteKind>> told;
    for (const std::string& key : written) {
      auto it = unwritten.find(key);
      told.emplace_back(key, it->second.kind);
      unwritten.erase(it);
    }
    retrying = false;
    if (unwritten.empty()) AllWritten();
    for (const auto& [key, kind] : told) Notify(key, kind);
  }

  // The file took the last value kept in memory: said once, as the failure was.
  void AllWritten() {
    if (unwrittenWhy.empty()) return;
    Log().info("saved values: {} takes writes again; the values kept in memory are written", Where());
    unwrittenWhy.clear();
  }

  void Write(std::string_view key, Unwritten value) {
    Retry();
    if (Commit(key, value)) {
      if (auto it = unwritten.find(key); it != unwritten.end()) {
        unwritten.erase(it);
        if (unwritten.empty()) AllWritten();
      }
      Notify(key, value.kind);
      return;
    }
    // The session goes on with the value; the player is told once, at the first failure.
    if (unwrittenWhy.empty()) {
      unwrittenWhy = sqlite3_errmsg(db.get());
      Log().error(
          "saved values: writing {} \"{}\" to {} failed ({}); this session goes on with its values in memory and "
          "writes them as soon as the file takes them",
          WriteKindName(value.kind), key, Where(), unwrittenWhy);
    }
    if (auto it = unwritten.find(key); it != unwritten.end()) {
      it->second = std::move(value);
    } else {
      unwritten.emplace(std::string(key), std::move(value));
    }
  }

  const Unwritten* Kept(std::string_view key) const {
    auto it = unwritten.find(key);
    return it == unwritten.end() ? nullptr : &it->second;
  }

  // A stored value the game's type cannot hold (written by something else) reads as the
  // default; each key is told once.
  template <class T>
  T Refuse(std::string_view key, const std::string& stored, const char* type, T defaultValue) const {
    if (refusedReads.emplace(key).second)
      Log().error("saved values: \"{}\" holds {}, beyond the range of {}; it reads as {}", key, stored, type,
                  defaultValue);
    return defaultValue;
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
  OpenResult r = TryOpenMemory();
  // An in-memory database only fails when memory is gone; nothing sensible is left to do.
  if (!r.db) throw std::runtime_error("saved values: in-memory store could not be made: " + r.reason);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(r), fs::path())));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, const char* vfs) {
  // The session goes on in memory, from what could be read of the file or from the defaults;
  // the file is left as it is and the next start opens it again.
  auto inMemory = [&](const std::string& why, bool readable) {
    OpenResult r = OpenMemoryDb();
    bool copied = r.db && readable && CopyInto(r.db.get(), file.string(), vfs);
    r = Prepare(std::move(r));
    if (!r.db && copied) {
      copied = false;  // the copy held no store of ours
      r = TryOpenMemory();
    }
    if (!r.db) throw std::runtime_error("saved values: in-memory store could not be made: " + r.reason);
    const std::string from =
        copied ? fmt::format("starting from the {} values it could read", CountValues(r.db.get())) : "starting from the defaults";
    Log().error("saved values: cannot write {} ({}); this session keeps its values in memory, {}, and they will not be kept",
                file.string(), why, from);
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(r), fs::path())));
    store->impl_->notKept = why;
    return store;
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemory("cannot create its folder: " + ec.message(), false);
  }
  const bool existed = fs::exists(file, ec);
  OpenResult r = TryOpenFile(file.string(), vfs);
  if (r.db) return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(r), file)));
  if (!existed || r.failure != OpenFailure::Damaged) return inMemory(r.reason, existed);

  const std::optional<fs::path> aside = MoveAside(file);
  if (!aside) return inMemory(r.reason + "; moving it aside failed too", false);
  Log().error("saved values: {} is not a readable store ({}); moved it to {} and starting with fresh values",
              file.string(), r.reason, aside->string());
  OpenResult fresh = TryOpenFile(file.string(), vfs);
  if (!fresh.db) return inMemory(fresh.reason, false);
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>(std::move(fresh), file)));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  if (const Unwritten* kept = impl_->Kept(key)) return kept->kind == WriteKind::Int ? kept->i : defaultValue;
  const std::optional<sqlite3_int64> stored = impl_->WithKey(impl_->select.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_INTEGER)
      return std::optional<sqlite3_int64>();
    return std::optional<sqlite3_int64>(sqlite3_column_int64(s, 0));
  });
  if (!stored) return defaultValue;
  if (*stored < std::numeric_limits<int>::min() || *stored > std::numeric_limits<int>::max())
    return impl_->Refuse(key, std::to_string(*stored), "a saved integer", defaultValue);
  return static_cast<int>(*stored);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  if (const Unwritten* kept = impl_->Kept(key)) return kept->kind == WriteKind::Float ? kept->f : defaultValue;
  const std::optional<double> stored = impl_->WithKey(impl_->select.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_FLOAT) return std::optional<double>();
    return std::optional<double>(sqlite3_column_double(s, 0));
  });
  if (!stored) return defaultValue;
  if (!std::isfinite(*stored) || std::abs(*stored) > static_cast<double>(std::numeric_limits<float>::max()))
    return impl_->Refuse(key, fmt::format("{}", *stored), "a saved float", defaultValue);
  return static_cast<float>(*stored);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (const Unwritten* kept = impl_->Kept(key))
    return kept->kind == WriteKind::String ? kept->s : std::string(defaultValue);
  return impl_->WithKey(impl_->select.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
}

bool KeyValueStore::HasKey(std::string_view key) const {
  if (const Unwritten* kept = impl_->Kept(key)) return kept->kind != WriteKind::Delete;
  return impl_->WithKey(impl_->select.get(), key, [](sqlite3_stmt* s) { return sqlite3_step(s) == SQLITE_ROW; });
}

void KeyValueStore::SetInt(std::string_view key, int value) { impl_->Write(key, {WriteKind::Int, value, 0, {}}); }

void KeyValueStore::SetFloat(std::string_view key, float value) { impl_->Write(key, {WriteKind::Float, 0, value, {}}); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Write(key, {WriteKind::String, 0, 0, std::string(value)});
}

void KeyValueStore::DeleteKey(std::string_view key) { impl_->Write(key, {WriteKind::Delete, 0, 0, {}}); }

void KeyValueStore::WriteUnwritten() { impl_->Retry(); }

int KeyValueStore::AddWriteListener(WriteListener listener) {
  impl_->listeners.emplace_back(impl_->nextListener, std::move(listener));
  return impl_->nextListener++;
}

void KeyValueStore::RemoveWriteListener(int id) {
  std::erase_if(impl_->listeners, [id](const auto& l) { return l.first == id; });
}

const fs::path& KeyValueStore::file() const { return impl_->file; }
const std::string& KeyValueStore::notKeptReason() const { return impl_->notKept; }
const std::string& KeyValueStore::unwrittenReason() const { return impl_->unwrittenWhy; }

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
