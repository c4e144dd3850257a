#pragma once
// What the engine logs while it lives, taken in line by line with the time the caller names:
// end-to-end runs stamp each frame's lines with the game time after that frame. Nothing is
// dropped however long the run logs.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>

#include "engine/core/log.hpp"

namespace test_support {

struct TimedLine {
  double t;
  std::string text;
};

class TimedLog {
 public:
  TimedLog() {
    sink_->set_pattern("%v");
    engine::Log().sinks().push_back(sink_);
  }
  ~TimedLog() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  TimedLog(const TimedLog&) = delete;
  TimedLog& operator=(const TimedLog&) = delete;

  // Appends the lines logged since the last call to `into`, each stamped `t`.
  void Take(double t, std::vector<TimedLine>& into) {
    for (std::string& text : sink_->TakePending()) into.push_back({t, std::move(text)});
  }

 private:
  class Sink : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<std::string> TakePending() {
      std::lock_guard<std::mutex> lock(mutex_);
      return std::exchange(pending_, {});
    }

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      spdlog::memory_buf_t out;
      formatter_->format(msg, out);
      std::string text(out.data(), out.size());
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      pending_.push_back(std::move(text));
    }
    void flush_() override {}

   private:
    std::vector<std::string> pending_;
  };
  std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace test_support
