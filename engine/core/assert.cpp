#include "engine/core/assert.hpp"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace engine {
namespace {
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

void AssertFailed(const char* expr, const std::string& message, const char* file, int line) {
  if (Handler()) Handler()(expr, message, file, line);
  Log().critical("assert failed: {} ({}) at {}:{}", message, expr, file, line);
  // A handler that returns (tests) gets an exception so the caller never runs on a broken invariant.
  throw std::logic_error(message);
}

void NotBuilt(const std::string& what, const char* file, int line) {
  const std::string message = "not built yet: " + what;
  if (Handler()) AssertFailed("not built", message, file, line);
  Log().error("{} ({}:{}); refused", message, file, line);
}

}  // namespace engine
