/*
 * Hooks an extra sink into the engine's logger for the object's lifetime, so a test can read the
 * text back or search it.
 */
#pragma once
// Collects what the engine logs while it lives, one line per record.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/log.hpp"

namespace test_support {

struct LogCapture {
  std::ostringstream out;
  // The sink keeps a reference to the stream, so `out` must stay declared first: it is then built
  // before the sink and destroyed after it.
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  LogCapture() { engine::Log().sinks().push_back(sink); }
  ~LogCapture() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  bool Has(const std::string& text) const { return out.str().find(text) != std::string::npos; }
};

}  // namespace test_support
