/*
 * Runs work on std::threads started for each call and joined before it returns, with the caller
 * working alongside them.
 */
#include "engine/core/work_threads.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

size_t WorkerThreads(size_t items, size_t most) {
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  return std::max<size_t>(1, std::min({items, cores, most}));
}

void RunOnThreads(size_t threads, const std::function<void()>& work) {
  std::vector<std::thread> helpers;
  // Counts from 1 because the caller is one of the threads; 0 or 1 starts no helper.
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& h : helpers) h.join();
}

void ForEachIndexOnThreads(size_t count, size_t most, const std::function<void(size_t)>& each) {
  std::atomic<size_t> next{0};
  RunOnThreads(WorkerThreads(count, most), [&] {
    // The atomic increment hands each index to one thread.
    for (size_t i = next++; i < count; i = next++) each(i);
  });
}

}  // namespace engine
