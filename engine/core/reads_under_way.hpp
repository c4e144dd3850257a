#pragma once
// The names (files, mostly) being read on some thread into a cache, so that a thread asking for
// one of them waits for that read instead of reading it a second time.
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace engine {

class ReadsUnderWay {
 public:
  // One thread's turn at a name: made, it waits until no other thread reads `name` and then holds
  // `cacheMutex` (the mutex that guards the cache the reads fill), so the caller can look in the
  // cache. Claim() marks the name as read by this thread and lets go of the mutex; the turn's end
  // (after any lock the caller took again) takes the mark away and wakes the threads waiting.
  class Turn {
   public:
    Turn(ReadsUnderWay& reads, std::mutex& cacheMutex, const std::string& name);
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn();
    void Claim();

   private:
    ReadsUnderWay& reads_;
    std::unique_lock<std::mutex> lock_;
    const std::string& name_;
    bool claimed_ = false;
  };

  // Waits, with the cache's mutex held in `lock`, until no thread reads anything.
  void WaitForAll(std::unique_lock<std::mutex>& lock);

 private:
  std::condition_variable done_;  // a name left the ones being read
  std::set<std::string> reading_;
};

}  // namespace engine
