#pragma once
// Independent pieces of work spread over a few threads, the calling thread one of them.
#include <cstddef>
#include <functional>

namespace engine {

// The threads worth starting for `items` independent pieces: one a core, at most `most`, at least
// one, and no more than there are pieces.
size_t WorkerThreads(size_t items, size_t most);

// Runs `work` on `threads` threads at once (the calling thread one of them; at least it) and
// returns when every one has returned.
void RunOnThreads(size_t threads, const std::function<void()>& work);

// Calls `each` once for every index below `count`, on WorkerThreads(count, most) threads, each
// index taken by whichever thread is free next. Returns when every call has returned.
void ForEachIndexOnThreads(size_t count, size_t most, const std::function<void(size_t)>& each);

}  // namespace engine
