#pragma once
// Vibration presets. On the desktop they play as gamepad rumble when a pad with rumble is
// plugged in, and as nothing otherwise. A pattern of several pulses plays out over real time,
// one pulse after another, from the world's frame.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::haptics {

enum class Preset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

struct Pulse {
  float low;      // 0..1, the heavy (low-frequency) motor
  float high;     // 0..1, the light (high-frequency) motor
  float seconds;  // how long the pulse lasts
  float pause;    // s of stillness after it, before the next pulse
};

// The pulses a preset plays, in order.
std::span<const Pulse> PatternOf(Preset preset);
std::string_view PresetName(Preset preset);

// Where pulses go: a pad's motors, or nowhere.
class Rumble {
 public:
  virtual ~Rumble() = default;
  virtual bool present() = 0;
  virtual void Pulse(float low, float high, double seconds) = 0;
};

// The first game controller that can rumble, opened when first needed (pads plugged in later
// are found at the next preset). Nothing happens without one.
std::unique_ptr<Rumble> MakeGamepadRumble();
std::unique_ptr<Rumble> MakeNoRumble();

class Haptics {
 public:
  static Haptics& Of(const World& world);  // the installed one (asserts without one)
  // Null when none is installed.
  static Haptics* Find(const World& world);
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // Starts a preset, cutting off one that is still playing.
  void Play(Preset preset);
  bool playing() const { return next_ < pending_.size(); }
  void Update(double realSeconds);  // run from the world's frame

 private:
  friend Haptics& Install(World& world, std::unique_ptr<Rumble> rumble);
  Haptics(World& world, std::unique_ptr<Rumble> rumble);

  World& world_;
  std::unique_ptr<Rumble> rumble_;
  std::vector<Pulse> pending_;
  size_t next_ = 0;
  double wait_ = 0;  // s until the next pulse starts
  int hook_ = 0;     // the world's frame step that runs Update
};

// Installs the world's haptics on `rumble` (MakeGamepadRumble() in the window build,
// MakeNoRumble() headless); a second call returns the one already there.
Haptics& Install(World& world, std::unique_ptr<Rumble> rumble);

}  // namespace engine::haptics
