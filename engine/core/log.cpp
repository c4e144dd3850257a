#include "engine/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
spdlog::logger& Log() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("larkwood");
    l->set_pattern("[%l] %v");
    return l;
  }();
  return *logger;
}
}  // namespace engine
