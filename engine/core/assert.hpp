#pragma once
// One assert for broken invariants. The handler is replaceable: tests turn a failed assert into a
// test failure, the game logs and aborts. Release builds keep the check (fail safe, never silent).
#include <functional>
#include <string>

namespace engine {

using AssertHandler = std::function<void(const char* expr, const std::string& message, const char* file, int line)>;

// Installs a handler and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expr, const std::string& message, const char* file, int line);

}  // namespace engine

#define LW_ASSERT(cond, msg)                                           \
  do {                                                                 \
    if (!(cond)) ::engine::AssertFailed(#cond, (msg), __FILE__, __LINE__); \
  } while (0)

// Marks an operation whose behaviour belongs to a later part of the game.
#define LW_NOT_BUILT(what) ::engine::AssertFailed("not built", std::string("not built yet: ") + (what), __FILE__, __LINE__)
