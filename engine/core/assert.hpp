#pragma once
// One assert for broken invariants. The handler is replaceable: tests turn a failed assert into a
// test failure, the game logs and aborts. Release builds keep the check (fail safe, never silent).
//
// A call into an operation the game does not have is no broken invariant: under a handler (tests)
// it is reported and stops the caller like a failed assert, so a test that reaches it fails; in a
// run of the game (no handler) it logs an error line and returns, and the caller refuses.
#include <functional>
#include <string>

namespace engine {

using AssertHandler = std::function<void(const char* expr, const std::string& message, const char* file, int line)>;

// Installs a handler and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expr, const std::string& message, const char* file, int line);
// Reports a call into what is not built: see above. Returns only where no handler is installed.
void NotBuilt(const std::string& what, const char* file, int line);

}  // namespace engine

#define LW_ASSERT(cond, msg)                                               \
  do {                                                                     \
    if (!(cond)) ::engine::AssertFailed(#cond, (msg), __FILE__, __LINE__); \
  } while (0)

// Marks a step the game does not have; in a run of the game the caller goes on without that step
// (a caller whose whole action it is returns at once: the action is refused).
#define LW_NOT_BUILT(what) ::engine::NotBuilt((what), __FILE__, __LINE__)
