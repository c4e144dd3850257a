#include "engine/store/key_value_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>


#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"
#include "tests/engine/store/faulty_vfs.hpp"
#include "tests/support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::store::KeyValueStore;

struct StoreTempDir {
  fs::path path;
  StoreTempDir() {
    std::string templ = (fs::temp_directory_path() / "larkwood-store-XXXXXX").string();
    path = mkdtemp(templ.data());
  }
  ~StoreTempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

using test_support::LogCapture;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) out.push_back(e.path());
  return out;
}

TEST(KeyValueStoreTest, ValuesReadBackByTypeAndMissingOrMistypedKeysReadAsDefaults) {
  auto store = KeyValueStore::OpenInMemory();
  EXPECT_TRUE(store->inMemory());

  store->SetInt("Money", 120);
  store->SetInt("Level", -3);
  store->SetFloat("SFX.Volume", 0.35f);
  store->SetString("Last.Time.Login", "2024-05-01 09:30:00");
  store->SetString("Skin.Bố", "Áo đỏ");
  // A key is data, never SQL: quotes and statement breaks are just characters of the name.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  store->SetInt(hostile, 7);

  EXPECT_EQ(store->GetInt("Money"), 120);
  EXPECT_EQ(store->GetInt("Level"), -3);
  EXPECT_FLOAT_EQ(store->GetFloat("SFX.Volume"), 0.35f);
  EXPECT_EQ(store->GetString("Last.Time.Login"), "2024-05-01 09:30:00");
  EXPECT_EQ(store->GetString("Skin.Bố"), "Áo đỏ");
  EXPECT_EQ(store->GetInt(hostile), 7);
  EXPECT_EQ(store->GetInt("Money"), 120) << "the table survived the hostile key";

  // Missing keys and values of another type give the caller's default.
  EXPECT_EQ(store->GetInt("Piss", 3), 3);
  EXPECT_FLOAT_EQ(store->GetFloat("Music.Volume", 1.f), 1.f);
  EXPECT_EQ(store->GetString("nothing", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("SFX.Volume", 9), 9);
  EXPECT_FLOAT_EQ(store->GetFloat("Money", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("Money", "-"), "-");

  // Overwrite changes the type along with the value.
  store->SetFloat("Money", 1.5f);
  EXPECT_EQ(store->GetInt("Money", -1), -1);
  EXPECT_FLOAT_EQ(store->GetFloat("Money"), 1.5f);

  EXPECT_TRUE(store->HasKey("Level"));
  store->DeleteKey("Level");
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_EQ(store->GetInt("Level", 1), 1);
  store->DeleteKey("never written");  // harmless
  EXPECT_FALSE(store->HasKey(""));
}

// Values another program left in the file, beyond what the game's integer and float hold: each
// reads as the caller's default (never wrapped or infinite), said once per key however often it
// is read; the edges of each range read as they are.
TEST(KeyValueStoreTest, StoredNumbersBeyondTheirTypeReadAsTheDefaultSaidOnce) {
  struct Outside {
    const char* sql;  // the value as another program wrote it
    bool integer;     // read with GetInt, else GetFloat
    double reads;     // what the read gives, with -1 as the default
  };
  const std::vector<Outside> cases = {
      {"4294967303", true, -1},
      {"2147483648", true, -1},
      {"-2147483649", true, -1},
      {"9223372036854775807", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483648.0},
      {"1e308", false, -1},
      {"-1e39", false, -1},
      {"9e999", false, -1},
      {"3.4e38", false, 3.4e38f},
      {"1e-45", false, 1e-45f},
  };
  StoreTempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  KeyValueStore::Open(file)->SetInt("Money", 0);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::string sql = "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', " + cases[i].sql + ")";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
  }
  auto store = KeyValueStore::Open(file);
  LogCapture log;
  size_t refused = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Outside& c = cases[i];
    SCOPED_TRACE(c.sql);
    const std::string key = "k" + std::to_string(i);
    for (int read = 0; read < 3; ++read) {
      if (c.integer) {
        EXPECT_EQ(store->GetInt(key, -1), static_cast<int>(c.reads));
      } else {
        EXPECT_FLOAT_EQ(store->GetFloat(key, -1.f), static_cast<float>(c.reads));
      }
    }
    if (c.reads != -1) continue;
    ++refused;
    ASSERT_EQ(log.Lines().size(), refused) << log.out.str();
    EXPECT_NE(log.Lines().back().find("\"" + key + "\""), std::string::npos) << log.Lines().back();
  }
}

TEST(KeyValueStoreTest, FileKeepsEveryValueAndDeletionAcrossReopen) {
  StoreTempDir dir;
  const fs::path file = dir.path / "nested" / "prefs.sqlite3";
  {
    auto store = KeyValueStore::Open(file);
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->file(), file);
    store->SetInt("Main.Quest.ID", 4);
    store->SetFloat("Music.Volume", 0.25f);
    store->SetString("Last.Time.Login", "2024-01-02 03:04:05");
    store->SetInt("Unlock.Skin.Mẹ_3", 1);
    store->SetInt("Unlock.Skin.Mẹ_4", 1);
    store->DeleteKey("Unlock.Skin.Mẹ_4");
  }
  auto store = KeyValueStore::Open(file);
  EXPECT_EQ(store->GetInt("Main.Quest.ID"), 4);
  EXPECT_FLOAT_EQ(store->GetFloat("Music.Volume"), 0.25f);
  EXPECT_EQ(store->GetString("Last.Time.Login"), "2024-01-02 03:04:05");
  EXPECT_TRUE(store->HasKey("Unlock.Skin.Mẹ_3"));
  EXPECT_FALSE(store->HasKey("Unlock.Skin.Mẹ_4"));
  EXPECT_TRUE(AsideFiles(file.parent_path()).empty());
}

// A writer that is killed with no warning, between or inside writes, loses none of the writes it
// had finished: each one was committed before the call returned.
TEST(KeyValueStoreTest, WritesFinishedBeforeAKillNineSurviveIt) {
  StoreTempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(acks[0]);
    auto store = KeyValueStore::Open(file);
    for (int i = 0; i < 10'000'000; ++i) {
      store->SetInt("n." + std::to_string(i), i);
      store->SetString("s." + std::to_string(i), "lần " + std::to_string(i));
      // Reported only once both writes have returned.
      if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
  }
  close(acks[1]);
  int last = -1;
  for (int v; last < 400 && read(acks[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) last = v;
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Acknowledgements still in the pipe count too.
  for (int v; read(acks[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) last = v;
  close(acks[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer finished before the kill";
  ASSERT_GE(last, 400);

  LogCapture log;
  auto store = KeyValueStore::Open(file);
  EXPECT_TRUE(AsideFiles(dir.path).empty()) << "a killed writer must not leave a damaged store";
  int lost = 0;
  for (int i = 0; i <= last; ++i) {
    if (store->GetInt("n." + std::to_string(i), -1) != i) ++lost;
    if (store->GetString("s." + std::to_string(i)) != "lần " + std::to_string(i)) ++lost;
  }
  EXPECT_EQ(lost, 0) << "of " << 2 * (last + 1) << " finished writes";
  EXPECT_TRUE(log.Lines().empty()) << log.out.str();
}

struct DamagedFile {
  const char* label;
  bool movedAside;
  std::function<void(const fs::path&)> make;
};

TEST(KeyValueStoreTest, DamagedFileIsMovedAsideWithOneLogLineAndPlayStartsFresh) {
  const std::vector<DamagedFile> cases = {
      {"text instead of a store", true,
       [](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << std::string(3000, 'x') << "\nnot a store\n";
       }},
      {"a store with overwritten pages", true,
       [](const fs::path& f) {
         {
           auto s = KeyValueStore::Open(f);
           for (int i = 0; i < 3000; ++i) s->SetString("key." + std::to_string(i), std::string(40, 'v'));
         }
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(4096 * 2);
         const std::string junk(4096 * 4, '\xA5');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      // A file cut to nothing (a crash while it was first made) is a valid empty store.
      {"an empty file", false, [](const fs::path& f) { std::ofstream(f, std::ios::binary); }},
  };
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.label);
    StoreTempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    c.make(file);
    const std::string before = ReadFile(file);

    LogCapture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_FALSE(store->inMemory());
    EXPECT_FALSE(store->HasKey("key.1"));
    store->SetInt("Money", 5);
    EXPECT_EQ(store->GetInt("Money"), 5);

    const auto aside = AsideFiles(dir.path);
    if (c.movedAside) {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadFile(aside[0]), before) << "the damaged file is kept as it was";
      ASSERT_EQ(log.Lines().size(), 1u) << log.out.str();
      EXPECT_NE(log.Lines()[0].find(aside[0].string()), std::string::npos) << log.Lines()[0];
    } else {
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(log.Lines().empty()) << log.out.str();
    }
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(file)->GetInt("Money"), 5) << "the fresh store is a real file";
  }
}

TEST(KeyValueStoreTest, SecondDamagedFileGetsItsOwnAsideName) {
  StoreTempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  for (int round = 0; round < 2; ++round) {
    std::ofstream(file, std::ios::binary) << "garbage " << round << std::string(2000, '#');
    KeyValueStore::Open(file);
  }
  EXPECT_EQ(AsideFiles(dir.path).size(), 2u);
}

TEST(KeyValueStoreTest, CurrentStoreOpensInTheDataFolderUnlessOneIsInstalled) {
  StoreTempDir dir;
  const fs::path oldData = engine::platform::GetPaths().data;
  engine::platform::SetDataDir(dir.path);
  auto previous = engine::store::SetCurrent(nullptr);

  EXPECT_EQ(engine::store::DefaultFile(), dir.path / "prefs.sqlite3");
  EXPECT_EQ(engine::store::Current().file(), dir.path / "prefs.sqlite3");
  engine::store::Current().SetInt("Level", 2);

  auto memory = KeyValueStore::OpenInMemory();
  KeyValueStore* installed = memory.get();
  auto fileStore = engine::store::SetCurrent(std::move(memory));
  EXPECT_EQ(&engine::store::Current(), installed);
  EXPECT_EQ(engine::store::Current().GetInt("Level", 1), 1);
  EXPECT_EQ(fileStore->GetInt("Level"), 2);

  engine::store::SetCurrent(std::move(previous));
  engine::platform::SetDataDir(oldData);
}

}  // namespace

namespace {

// A store the session cannot write: the file stays exactly where and as it was, this session
// runs in memory on a copy of it (said in one log line and in notKeptReason), its writes read
// back, and the next start opens the file again with the values saved before.
struct UnwritableFile {
  const char* label;
  test::VfsFaults faults;  // through the failing file layer; none: a real state of the folder
  std::function<void(const fs::path&)> make, undo;
};

TEST(KeyValueStoreTest, FileThatCannotBeWrittenStaysInPlaceAndTheSessionRunsInMemory) {
  auto noop = [](const fs::path&) {};
  auto folderAt = [](const char* suffix) {
    return [suffix](const fs::path& f) { fs::create_directory(f.string() + suffix); };
  };
  auto removeAt = [](const char* suffix) {
    return [suffix](const fs::path& f) { fs::remove(f.string() + suffix); };
  };
  const std::vector<UnwritableFile> cases = {
      {"a folder where the -wal file goes", {}, folderAt("-wal"), removeAt("-wal")},
      {"a disk I/O error opening the journal", {SQLITE_IOERR, false}, noop, noop},
      {"a full disk creating the journal", {SQLITE_FULL, false}, noop, noop},
      {"a read-only file (another owner, a read-only disk)", {SQLITE_OK, true}, noop, noop},
  };
  for (const UnwritableFile& c : cases) {
    SCOPED_TRACE(c.label);
    StoreTempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    KeyValueStore::Open(file)->SetInt("Money", 120);
    const std::string before = ReadFile(file);
    c.make(file);

    LogCapture log;
    const bool faulty = c.faults.openJournal != SQLITE_OK || c.faults.readOnly;
    auto store = KeyValueStore::Open(file, faulty ? test::FaultyVfs(&c.faults) : nullptr);
    EXPECT_TRUE(store->inMemory());
    EXPECT_FALSE(store->notKeptReason().empty());
    EXPECT_EQ(store->GetInt("Money"), 120) << "the session starts from what the file holds";
    store->SetInt("Money", 135);
    EXPECT_EQ(store->GetInt("Money"), 135) << "a value earned this session reads back";
    ASSERT_EQ(log.Lines().size(), 1u) << log.out.str();
    EXPECT_NE(log.Lines()[0].find("will not be kept"), std::string::npos) << log.Lines()[0];
    store.reset();
    test::FaultyVfs(nullptr);

    EXPECT_TRUE(AsideFiles(dir.path).empty()) << "a healthy file is never moved aside";
    EXPECT_EQ(ReadFile(file), before);
    c.undo(file);
    auto next = KeyValueStore::Open(file);
    EXPECT_FALSE(next->inMemory());
    EXPECT_EQ(next->GetInt("Money"), 120) << "the next start reads what was saved before";
  }
}

// A write that fails during play (the disk fills up, the disk answers with an I/O error): the
// session goes on with the value, said once, and the file takes it with the next write once it
// can. Values still unwritten when the store closes are lost, said in one line, and the file
// keeps what it held.
TEST(KeyValueStoreTest, WriteThatFailsDuringPlayIsKeptForTheSessionAndWrittenOnceTheFileTakesIt) {
  for (const int answer : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(sqlite3_errstr(answer));
    for (const bool diskFreed : {true, false}) {
      SCOPED_TRACE(diskFreed ? "space comes back" : "the session ends on a full disk");
      StoreTempDir dir;
      const fs::path file = dir.path / "prefs.sqlite3";
      {
        auto store = KeyValueStore::Open(file, test::FaultyVfs(nullptr));
        ASSERT_FALSE(store->inMemory());
        store->SetInt("Money", 120);
        store->SetString("Name", "Khỉ");
        store->DeleteKey("Level");

        test::VfsFaults faults;
        faults.write = answer;
        LogCapture log;
        test::FaultyVfs(&faults);
        store->SetInt("Money", 135);
        store->SetInt("Money", 150);
        store->SetFloat("Music.Volume", 0.5f);
        store->DeleteKey("Name");
        EXPECT_EQ(store->GetInt("Money"), 150) << "the session goes on with the value it wrote";
        EXPECT_FLOAT_EQ(store->GetFloat("Music.Volume", 1.f), 0.5f);
        EXPECT_EQ(store->GetInt("Music.Volume", -1), -1) << "a kept value keeps its type";
        EXPECT_FALSE(store->HasKey("Name"));
        EXPECT_EQ(store->GetString("Name", "-"), "-");
        EXPECT_FALSE(store->unwrittenReason().empty());
        EXPECT_TRUE(store->notKeptReason().empty()) << "the file is still the store's";
        ASSERT_EQ(log.Lines().size(), 1u) << "told once: " << log.out.str();
        EXPECT_NE(log.Lines()[0].find("Money"), std::string::npos) << log.Lines()[0];

        if (diskFreed) {
          test::FaultyVfs(nullptr);
          store->WriteUnwritten();  // with no new write
          EXPECT_TRUE(store->unwrittenReason().empty());
          EXPECT_EQ(log.Lines().size(), 2u) << log.out.str();
          store->SetInt("Level", 2);
        } else {
          store.reset();
          test::FaultyVfs(nullptr);
          ASSERT_EQ(log.Lines().size(), 2u) << log.out.str();
          EXPECT_NE(log.Lines()[1].find("lost"), std::string::npos) << log.Lines()[1];
        }
      }
      auto next = KeyValueStore::Open(file);
      if (diskFreed) {
        EXPECT_EQ(next->GetInt("Money"), 150);
        EXPECT_FLOAT_EQ(next->GetFloat("Music.Volume"), 0.5f);
        EXPECT_FALSE(next->HasKey("Name"));
        EXPECT_EQ(next->GetInt("Level"), 2);
      } else {
        EXPECT_EQ(next->GetInt("Money"), 120) << "the file keeps the last value it took";
        EXPECT_FALSE(next->HasKey("Music.Volume"));
        EXPECT_TRUE(next->HasKey("Name"));
      }
      EXPECT_TRUE(AsideFiles(dir.path).empty());
    }
  }
}

// The store holds no shared-memory file: a folder in its place changes nothing.
TEST(KeyValueStoreTest, FolderWhereTheShmFileGoesDoesNotStopTheStore) {
  StoreTempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  KeyValueStore::Open(file)->SetInt("Money", 120);
  fs::create_directory(file.string() + "-shm");
  LogCapture log;
  {
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store->inMemory()) << log.out.str();
    store->SetInt("Money", 150);
  }
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("Money"), 150);
  EXPECT_TRUE(AsideFiles(dir.path).empty());
  EXPECT_TRUE(log.Lines().empty()) << log.out.str();
}

// Another process in the middle of a write: the store does not wait on its lock, neither at
// open nor at each write, and the session runs in memory from what the file held.
TEST(KeyValueStoreTest, StoreHeldByAnotherProcessFailsOverToMemoryAtOnce) {
  StoreTempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  KeyValueStore::Open(file)->SetInt("Money", 120);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Any other program with the file open in a write: an older copy of the game, a tool.
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(1);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('Other', 1)", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
      _exit(1);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(1);
    (void)!read(done[0], &c, 1);  // holds the write until told
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  LogCapture log;
  auto store = KeyValueStore::Open(file);
  EXPECT_TRUE(store->inMemory());
  EXPECT_FALSE(store->notKeptReason().empty());
  EXPECT_EQ(store->GetInt("Money"), 120);
  for (int i = 0; i < 5; ++i) store->SetInt("Money", 121 + i);
  EXPECT_EQ(store->GetInt("Money"), 125);
  EXPECT_EQ(log.Lines().size(), 1u) << log.out.str();

  ASSERT_EQ(write(done[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  store.reset();
  EXPECT_TRUE(AsideFiles(dir.path).empty());
  EXPECT_EQ(KeyValueStore::Open(file)->GetInt("Money"), 120);
}

// While the game has the store open, a second opener is the one that fails over.
TEST(KeyValueStoreTest, OpenStoreIsHeldForTheSession) {
  StoreTempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  auto first = KeyValueStore::Open(file);
  first->SetInt("Money", 10);
  LogCapture log;
  auto second = KeyValueStore::Open(file);
  EXPECT_TRUE(second->inMemory());
  first->SetInt("Money", 11);
  EXPECT_EQ(first->GetInt("Money"), 11);
}

}  // namespace
