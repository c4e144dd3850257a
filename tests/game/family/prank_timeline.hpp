#pragma once
// A recorder of what a prank shows and sounds, with the game time of each: the sounds started
// (any source of the world), the journal's lines (activity changes, arrivals), the prank-done
// callback and the flips of named probes (tears shown, the clock ringing, the television's
// channel, ...). Tests read a prank's timeline from it as a table.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace test_support {

class PrankTimeline {
 public:
  struct Entry {
    double t;
    std::string what;
  };

  explicit PrankTimeline(engine::World& world) : world_(world) {
    listener_ = engine::audio::AudioSystem::Of(world).AddPlayListener(
        [this](const engine::audio::PlayEvent& e) { Add("sound " + std::string(e.clip)); });
    sink_ = std::make_shared<Sink>(this);
    engine::Log().sinks().push_back(sink_);
  }
  ~PrankTimeline() {
    if (auto* audio = engine::audio::AudioSystem::Find(world_)) audio->RemovePlayListener(listener_);
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  PrankTimeline(const PrankTimeline&) = delete;
  PrankTimeline& operator=(const PrankTimeline&) = delete;

  // A probe is read after every frame; each change from its first reading is written as
  // "<name> <value>".
  void Probe(std::string name, std::function<std::string()> read) {
    std::string first = read();
    probes_.push_back({std::move(name), std::move(read), std::move(first)});
  }
  void Add(std::string what) { entries_.push_back({world_.time().time, std::move(what)}); }
  // The prank-done callback to hand to the member: records "done".
  std::function<void()> Done() {
    return [this] { Add("done"); };
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world_.StepFrames(1, 0.02);
      Poll();
    }
  }
  // Steps until `what` is recorded or `seconds` have passed; true when it was.
  bool StepUntil(const std::string& what, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02) && !Has(what); ++i) Step();
    return Has(what);
  }

  bool Has(const std::string& what) const { return At(what).has_value(); }
  // The time of the first `what` at or after `from`.
  std::optional<double> At(const std::string& what, double from = -1) const {
    for (const Entry& e : entries_)
      if (e.t >= from - 1e-9 && e.what == what) return e.t;
    return std::nullopt;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.what == what;
    return n;
  }
  std::string Dump() const {
    std::string s;
    for (const Entry& e : entries_) s += std::to_string(e.t) + " " + e.what + "\n";
    return s;
  }

  // Expects each `what` at its offset from `t0`, within three frames: a wait ends on the first
  // frame at or past its time, so each wait of a routine may end up to a frame late.
  struct Expected {
    double offset;
    std::string what;
  };
  void ExpectAt(double t0, const std::vector<Expected>& table) const {
    for (const Expected& x : table) {
      const auto t = At(x.what, t0);
      ASSERT_TRUE(t.has_value()) << x.what << " never came\n" << Dump();
      EXPECT_NEAR(*t - t0, x.offset, 0.065) << x.what << "\n" << Dump();
    }
  }

 private:
  class Sink final : public spdlog::sinks::base_sink<std::mutex> {
   public:
    explicit Sink(PrankTimeline* owner) : owner_(owner) {}

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      owner_->Add(std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

   private:
    PrankTimeline* owner_;
  };
  struct ProbeState {
    std::string name;
    std::function<std::string()> read;
    std::optional<std::string> last;
  };
  void Poll() {
    for (ProbeState& p : probes_) {
      std::string v = p.read();
      if (p.last != v) Add(p.name + " " + v);
      p.last = std::move(v);
    }
  }

  engine::World& world_;
  int listener_ = -1;
  std::shared_ptr<Sink> sink_;
  std::vector<ProbeState> probes_;
  std::vector<Entry> entries_;
};

}  // namespace test_support
