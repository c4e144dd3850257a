#pragma once
// The persistent key-value store: integers, floats and strings by key, each write committed at
// once. Saved values have no save file and no save step; every read and write goes here.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::store {

// What a committed write did to its key.
enum class WriteKind { Int, Float, String, Delete };
const char* WriteKindName(WriteKind kind);  // "int", "float", "string", "delete"

// Told after each committed write, never for a failed one: a value a failed write kept is told
// when the file takes it. The value is left out on purpose:
// listeners journal what changed, not the player's data.
using WriteListener = std::function<void(std::string_view key, WriteKind kind)>;

class KeyValueStore {
 public:
  // Opens or creates the store in `file` and keeps it locked for this process while it lives.
  // A file SQLite finds damaged (not a database, malformed) is renamed aside (never deleted)
  // with one log line and a fresh store takes its place. Never fails: a file that cannot be
  // written this session (read-only, an I/O or permission error, held by another process) is
  // left where it is, and the session runs in memory on a copy of what could be read, or on the
  // defaults, said in one log line and in notKeptReason(). `vfs` names the SQLite file layer
  // (null: the system's; tests register one that fails on cue).
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, const char* vfs = nullptr);
  // A store that lives only as long as the object (tests).
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A missing key, or one holding a value of another type, reads as the default; so does a value
  // another program stored beyond the range of the type (an integer past 32 bits, a float past
  // the float's range or infinite), said once per key in a log line.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each call is one committed write. A write the file does not take (a full disk, an I/O
  // error) is never thrown: the session goes on with the value in memory, said once in a log
  // line and in unwrittenReason(), and each later write and the store's closing write it first
  // once the file takes it. What is still unwritten at closing is lost, said in one log line.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Tries the values kept in memory again with no new write (the app calls it now and then).
  void WriteUnwritten();

  // Listeners of this store's writes, by id. A listener may remove itself while it is told.
  int AddWriteListener(WriteListener listener);
  void RemoveWriteListener(int id);

  // The file in use; empty for a store in memory.
  const std::filesystem::path& file() const;
  bool inMemory() const { return file().empty(); }
  // Why this session's values will not be kept (a file that could not be written); empty when
  // they are kept, or for a store that was asked to live in memory.
  const std::string& notKeptReason() const;
  // Why values of this session wait in memory for the file: the first failed write since the file
  // last took every write; empty when none waits.
  const std::string& unwrittenReason() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Where saved values live unless told otherwise: prefs.sqlite3 in the data folder.
std::filesystem::path DefaultFile();

// The store the game reads and writes. Opened on first use from DefaultFile(), so the data
// folder must be set (--data-dir) before the first saved value is touched.
KeyValueStore& Current();
// Installs a store (tests install one in memory) and hands back the one it replaces, which may
// be null. Installing null makes the next Current() open the default file again.
std::unique_ptr<KeyValueStore> SetCurrent(std::unique_ptr<KeyValueStore> store);

}  // namespace engine::store
