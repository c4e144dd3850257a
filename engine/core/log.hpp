#pragma once
// The engine's one logger ("larkwood", writing to stderr and to any sink added). A call checks its
// format string at compile time and hands the packed arguments to log.cpp, which formats them: the
// header carries no formatting code of its own.
#include <memory>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
namespace level {
enum level_enum : int;
}
}  // namespace spdlog

namespace engine {

class Logger {
 public:
  enum class Level : int { Trace, Debug, Info, Warn, Error, Critical };

  template <typename Arg, typename... Args>
  void info(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    Write(Level::Info, format, fmt::make_format_args(arg, args...));
  }
  template <typename Arg, typename... Args>
  void warn(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    Write(Level::Warn, format, fmt::make_format_args(arg, args...));
  }
  template <typename Arg, typename... Args>
  void error(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    Write(Level::Error, format, fmt::make_format_args(arg, args...));
  }
  template <typename Arg, typename... Args>
  void critical(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    Write(Level::Critical, format, fmt::make_format_args(arg, args...));
  }
  // A message without arguments is written as it is.
  void info(std::string_view message) { Write(Level::Info, message); }
  void warn(std::string_view message) { Write(Level::Warn, message); }
  void error(std::string_view message) { Write(Level::Error, message); }
  void critical(std::string_view message) { Write(Level::Critical, message); }

  // The sinks every line goes to, and the lowest level written.
  std::vector<std::shared_ptr<spdlog::sinks::sink>>& sinks();
  void set_level(spdlog::level::level_enum level);

 private:
  void Write(Level level, fmt::string_view format, fmt::format_args args);
  void Write(Level level, std::string_view message);
};

Logger& Log();
}  // namespace engine
