/*
 * Lets one thread read a name while others wait on a condition variable, with the set of names
 * touched only under the cache's mutex.
 */
#include "engine/core/reads_under_way.hpp"

namespace engine {

ReadsUnderWay::Turn::Turn(ReadsUnderWay& reads, std::mutex& cacheMutex, const std::string& name)
    : reads_(reads), lock_(cacheMutex), name_(name) {
  reads_.done_.wait(lock_, [&] { return !reads_.reading_.contains(name_); });
}

void ReadsUnderWay::Turn::Claim() {
  reads_.reading_.insert(name_);
  claimed_ = true;
  lock_.unlock();
}

ReadsUnderWay::Turn::~Turn() {
  // An unclaimed turn left no mark, and `lock_` frees the mutex.
  if (!claimed_) return;
  lock_.lock();
  reads_.reading_.erase(name_);
  lock_.unlock();
  reads_.done_.notify_all();
}

void ReadsUnderWay::WaitForAll(std::unique_lock<std::mutex>& lock) {
  done_.wait(lock, [&] { return reading_.empty(); });
}

}  // namespace engine
