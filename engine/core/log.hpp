#pragma once
#include <spdlog/spdlog.h>

namespace engine {
// The engine's one logger ("larkwood"), writing to stderr.
spdlog::logger& Log();
}  // namespace engine
