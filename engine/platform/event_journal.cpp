#include "engine/platform/event_journal.hpp"

#include <cmath>
#include <string>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"

namespace engine::platform {

namespace {

// No lock of its own: the journal serialises its lines, and a sink lock would be taken twice
// when the journal reports a failed write through the same logger.
class JournalLogSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  explicit JournalLogSink(EventJournal& journal) : journal_(journal) { set_level(spdlog::level::info); }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const auto level = spdlog::level::to_string_view(msg.level);
    journal_.Write("log", "line",
                   {{"level", std::string(level.data(), level.size())},
                    {"text", std::string(msg.payload.data(), msg.payload.size())}});
  }
  void flush_() override {}

 private:
  EventJournal& journal_;
};

}  // namespace

bool EventJournal::Open(const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    if (out_.is_open()) out_.close();
    out_.clear();
    out_.open(file, std::ios::app | std::ios::binary);
    file_ = file;
    writeFailed_ = false;
    if (out_) return true;
    out_.close();
  }
  Log().error("event journal: cannot write {}", file.string());
  return false;
}

bool EventJournal::isOpen() const {
  std::lock_guard lock(mutex_);
  return out_.is_open() && !writeFailed_;
}

void EventJournal::Write(std::string_view source, std::string_view event, nlohmann::json fields) {
  nlohmann::json record = fields.is_null() ? nlohmann::json::object() : std::move(fields);
  LW_ASSERT(record.is_object(), "the fields of a journal record are a JSON object");
  record["source"] = std::string(source);
  record["event"] = std::string(event);
  WriteLine(record);
}

void EventJournal::WriteRecord(nlohmann::json record) {
  LW_ASSERT(record.is_object(), "a journal record is a JSON object");
  WriteLine(record);
}

void EventJournal::WriteLine(nlohmann::json& record) {
  std::string failedFile;
  {
    std::lock_guard lock(mutex_);
    if (!out_.is_open() || writeFailed_) return;
    // Read under the lock: the stamps of the file's lines never go backwards.
    record["t"] = std::round(time() * 1000) / 1000;
    // Text from outside (log lines, file names) need not be valid UTF-8; a bad byte becomes
    // U+FFFD instead of losing the line or throwing out of a log call.
    out_ << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (out_) return;
    writeFailed_ = true;
    failedFile = file_.string();
  }
  // Outside the lock: this line reaches the journal's own log sink, which now drops it.
  Log().error("event journal: writing {} failed; the rest of the run is not journaled", failedFile);
}

std::shared_ptr<spdlog::sinks::sink> EventJournal::MakeLogSink() { return std::make_shared<JournalLogSink>(*this); }

}  // namespace engine::platform
