/*
 * Turns asset-relative paths into parsed JSON, checking each path before its file is opened. The
 * cached read keeps a document with its file's time stamp and size, and reuses it only while both
 * still match. The prefetch runs that cached read on several threads and follows the links found
 * in each document, so that later single reads find the files already in memory.
 */
#include "engine/data/json_file.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/work_threads.hpp"
#include "engine/platform/paths.hpp"

namespace engine::data {

std::string CheckAssetRelativePath(std::string_view relative) {
  if (relative.empty()) return "an asset path cannot be empty";
  const std::filesystem::path p{std::string(relative)};
  if (p.is_absolute() || relative.front() == '/') return "an asset path must be relative to the asset folder";
  // Whole path parts are compared, so "a..b.json" passes, while "a/../b.json" is refused even
  // though it would stay inside.
  for (const auto& part : p)
    if (part == "..") return "an asset path cannot leave the asset folder (\"..\")";
  return platform::CheckPathLength(p);
}

LoadStatus ReadJsonAsset(const std::string& relative, nlohmann::json& out) {
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) return LoadStatus::Fail(relative, "", why);
  return platform::ReadJsonFile(platform::AssetPath(relative), relative, out);
}

std::shared_ptr<const nlohmann::json> ReadJsonAssetCached(const std::string& relative, LoadStatus& status) {
  struct Entry {
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    std::shared_ptr<const nlohmann::json> json;
  };
  // Never freed: the documents last as long as the process, whose exit need not take them apart.
  static auto& cache = *new std::map<std::string, Entry>;
  static std::mutex mutex;
  status = {};
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) {
    status = LoadStatus::Fail(relative, "", why);
    return nullptr;
  }
  const std::filesystem::path file = platform::AssetPath(relative);
  std::error_code ec;
  // Taken before the read: if the file changes in between, the entry carries the older stamp and
  // the next call reads again.
  const auto stamp = std::filesystem::last_write_time(file, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  const std::string key = file.string();
  if (!ec) {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end() && it->second.stamp == stamp && it->second.size == size)
      return it->second.json;
  }
  auto json = std::make_shared<nlohmann::json>();
  status = ReadJsonAsset(relative, *json);
  // The lock is not held while parsing, so threads can read side by side. Two that want the same
  // new file may both parse it, and the later entry stays.
  std::lock_guard lock(mutex);
  if (!status.ok) {
    cache.erase(key);
    return nullptr;
  }
  if (!ec) cache[key] = Entry{stamp, size, json};
  return json;
}

std::vector<std::shared_ptr<const nlohmann::json>> PrefetchJsonAssets(const std::vector<std::string>& files,
                                                                      const JsonAssetLinks& links) {
  std::map<std::string, std::shared_ptr<const nlohmann::json>> read;
  std::mutex mutex;
  std::condition_variable changed;
  // Holds each name ever queued, so duplicates and files that link to each other are read once and
  // the work ends.
  std::set<std::string> seen(files.begin(), files.end());
  std::deque<std::string> waiting(seen.begin(), seen.end());
  size_t reading = 0;
  // Each worker takes a waiting file; it stops once none waits and no read under way can add one.
  auto work = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return !waiting.empty() || reading == 0; });
      if (waiting.empty()) return;
      const std::string file = std::move(waiting.front());
      waiting.pop_front();
      ++reading;
      lock.unlock();
      LoadStatus status;
      std::vector<std::string> found;
      std::shared_ptr<const nlohmann::json> doc = ReadJsonAssetCached(file, status);
      if (doc) links(*doc, found);
      lock.lock();
      if (doc) read.emplace(file, std::move(doc));
      // The count drops and the found files are queued under one lock. Otherwise another worker
      // could see nothing waiting and nothing being read, and stop too early.
      --reading;
      for (std::string& f : found)
        if (seen.insert(f).second) waiting.push_back(std::move(f));
      changed.notify_all();
    }
  };
  // As many readers as files to start from (a scene's files fan out from there), at most eight.
  RunOnThreads(WorkerThreads(seen.size(), 8), work);
  std::vector<std::shared_ptr<const nlohmann::json>> docs;
  // The map is ordered by path, so the result does not depend on which thread finished first.
  for (auto& [file, doc] : read) docs.push_back(std::move(doc));
  return docs;
}

}  // namespace engine::data
