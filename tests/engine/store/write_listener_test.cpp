/*
 * Exercises the store's write listeners by collecting the key and kind they are given into a
 * vector and comparing the whole vector, so a missing, extra or reordered call fails. In-memory
 * stores serve for plain delivery and for removal. A file store under a lowered file-size limit
 * serves for a write that the file refuses at first and takes later. The vector is captured by
 * reference, so it has to stay alive through the last write that can reach its listener.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/key_value_store.hpp"

namespace {

namespace fs = std::filesystem;
using engine::store::KeyValueStore;
using engine::store::WriteKind;

using Told = std::vector<std::pair<std::string, WriteKind>>;

int Listen(KeyValueStore& store, Told& told) {
  // emplace_back builds a std::string from the view, so the record does not depend on the key's
  // storage after the callback returns. The returned id is what RemoveWriteListener takes.
  return store.AddWriteListener([&told](std::string_view key, WriteKind kind) { told.emplace_back(key, kind); });
}

TEST(StoreWriteListenerTest, EachCommittedWriteIsToldOnceWithItsKeyAndKind) {
  auto store = KeyValueStore::OpenInMemory();
  Told told;
  Listen(*store, told);
  store->SetInt("Coins", 5);
  store->SetFloat("Music.Volume", 0.5f);
  store->SetString("Vỏ chuối", "2024-01-02 03:04:05");
  store->SetInt("Coins", 6);  // an overwrite is a write too
  store->DeleteKey("Coins");
  (void)store->GetInt("Coins");  // reads are not writes
  (void)store->HasKey("Vỏ chuối");
  const Told expected{{"Coins", WriteKind::Int},
                      {"Music.Volume", WriteKind::Float},
                      {"Vỏ chuối", WriteKind::String},
                      {"Coins", WriteKind::Int},
                      {"Coins", WriteKind::Delete}};
  EXPECT_EQ(told, expected);
  EXPECT_STREQ(engine::store::WriteKindName(WriteKind::String), "string");
  EXPECT_STREQ(engine::store::WriteKindName(WriteKind::Delete), "delete");
}

// The disk fills up under the store: the file-size limit makes the write to the log fail the
// way a full disk does.
struct FileSizeLimit {
  rlimit previous{};
  sighandler_t previousHandler;
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous);
    // Ignored before the limit drops, because the default action of SIGXFSZ ends the process.
    previousHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a killed process
    rlimit small = previous;
    // Lowers the soft limit alone; the hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so the low limit is never in force with the default
    // action.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
  }
};

// A failed write is told when the file takes it, with the next write, and before that write.
TEST(StoreWriteListenerTest, WriteThatFailsIsToldOnlyOnceTheFileTakesIt) {
  std::string templ = (fs::temp_directory_path() / "larkwood-listener-XXXXXX").string();
  const fs::path dir = mkdtemp(templ.data());
  {
    auto store = KeyValueStore::Open(dir / "prefs.sqlite3");
    ASSERT_FALSE(store->inMemory());
    store->SetInt("Coins", 1);
    Told told;
    Listen(*store, told);
    {
      // 64 KiB against a value of 1 MiB: the write cannot fit. The inner block lifts the limit
      // before the next write.
      FileSizeLimit limit(64 * 1024);
      store->SetString("Big", std::string(1 << 20, 'x'));
    }
    EXPECT_TRUE(told.empty()) << "told of a write the file did not take";
    EXPECT_EQ(store->GetString("Big").size(), 1u << 20) << "the session reads what it wrote";
    store->SetInt("Coins", 2);
    EXPECT_EQ(told, (Told{{"Big", WriteKind::String}, {"Coins", WriteKind::Int}}));
    EXPECT_EQ(store->GetInt("Coins"), 2);
  }
  // The block above has closed the first store, so this open reads the file itself.
  EXPECT_EQ(KeyValueStore::Open(dir / "prefs.sqlite3")->GetString("Big").size(), 1u << 20);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(StoreWriteListenerTest, RemovedListenerIsNotToldAndOneMayRemoveItselfWhileTold) {
  auto store = KeyValueStore::OpenInMemory();
  Told kept, removed, once;
  Listen(*store, kept);
  const int gone = Listen(*store, removed);
  store->RemoveWriteListener(gone);
  int self = 0;
  // The lambda reads self by reference when it is called, so the id must be assigned before the
  // first write.
  self = store->AddWriteListener([&](std::string_view key, WriteKind kind) {
    once.emplace_back(key, kind);
    store->RemoveWriteListener(self);
  });
  store->SetInt("A", 1);
  store->SetInt("B", 2);
  store->RemoveWriteListener(12345);  // an id never handed out changes nothing
  store->SetInt("C", 3);
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(once, (Told{{"A", WriteKind::Int}}));
  EXPECT_EQ(kept, (Told{{"A", WriteKind::Int}, {"B", WriteKind::Int}, {"C", WriteKind::Int}}));
}

}  // namespace
