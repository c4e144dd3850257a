#pragma once
// The run's event journal (the app's --log-events file): one JSON object per line, in the order
// things happened, each naming its "source" and "event" and stamped "t" with the world's
// real-time clock, so a headless run can be read back and checked line by line.
//
// Lines may come from any thread (log lines do); each is written whole and flushed at once, so a
// run that is killed keeps every line written before.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

namespace spdlog::sinks {
class sink;
}

namespace engine::platform {

class EventJournal {
 public:
  EventJournal() = default;
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  // Opens `file` for appending. A file that cannot be opened is reported in the log, once, and
  // leaves the journal closed (false); a closed journal drops what it is given.
  bool Open(const std::filesystem::path& file);
  bool isOpen() const;

  // The time stamped on the lines written from now on, s. The app sets the world's unscaled
  // time before anything else runs in a frame; lines from other threads get the same stamp.
  void SetTime(double seconds) { time_.store(seconds, std::memory_order_relaxed); }
  double time() const { return time_.load(std::memory_order_relaxed); }

  // {"t", "source", "event", ...fields}. `fields` is an object (or null for none).
  void Write(std::string_view source, std::string_view event, nlohmann::json fields = nullptr);
  // A record made elsewhere (the service simulator's), written with its own keys; its "t" is
  // replaced by the journal's so that every line of the file reads on one clock.
  void WriteRecord(nlohmann::json record);

  // A log sink that writes every line at info level and above as
  // {"source": "log", "event": "line", "level", "text"}. It refers to this journal: take it off
  // the logger before the journal goes.
  std::shared_ptr<spdlog::sinks::sink> MakeLogSink();

 private:
  void WriteLine(nlohmann::json& record);

  mutable std::mutex mutex_;
  std::ofstream out_;
  std::filesystem::path file_;
  bool writeFailed_ = false;  // reported once; later lines are dropped
  std::atomic<double> time_{0};
};

}  // namespace engine::platform
