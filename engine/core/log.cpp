/*
 * Passes the engine's log calls to a single spdlog logger, built on first use. Messages with
 * arguments are formatted here through fmt, and spdlog receives only finished text.
 */
#include "engine/core/log.hpp"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {
spdlog::logger& Backend() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    // spdlog registers the logger under this name and throws if the name is taken, so the static
    // initializer must run this just once.
    auto l = spdlog::stderr_color_mt("larkwood");
    l->set_pattern("[%l] %v");
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpdlog(Logger::Level level) {
  switch (level) {
    case Logger::Level::Trace: return spdlog::level::trace;
    case Logger::Level::Debug: return spdlog::level::debug;
    case Logger::Level::Info: return spdlog::level::info;
    case Logger::Level::Warn: return spdlog::level::warn;
    case Logger::Level::Error: return spdlog::level::err;
    case Logger::Level::Critical: return spdlog::level::critical;
  }
  return spdlog::level::critical;
}
}  // namespace

Logger& Log() {
  static Logger logger;
  return logger;
}

std::vector<std::shared_ptr<spdlog::sinks::sink>>& Logger::sinks() { return Backend().sinks(); }

void Logger::set_level(spdlog::level::level_enum level) { Backend().set_level(level); }

void Logger::Write(Level level, fmt::string_view format, fmt::format_args args) {
  spdlog::logger& backend = Backend();
  const spdlog::level::level_enum to = ToSpdlog(level);
  // Checked before formatting, so a message below the current level costs no formatting work.
  if (!backend.should_log(to)) return;
  fmt::memory_buffer text;
  fmt::vformat_to(fmt::appender(text), format, args);
  // Passed as a string view, not a format string, so braces that came in with an argument are not
  // parsed again.
  backend.log(to, spdlog::string_view_t(text.data(), text.size()));
}

void Logger::Write(Level level, std::string_view message) {
  Backend().log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}
}  // namespace engine
