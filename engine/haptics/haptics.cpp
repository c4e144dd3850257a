/*
 * Turns a preset into a fixed table of pulses and feeds them in order to a Rumble as real time
 * passes. Install keeps one Haptics per world and hooks its Update to the Input phase, so a
 * pattern begun by Play goes on without its caller. Play copies the table into pending_ and
 * rewinds; Update counts wait_ down and moves next_ past the pulses that have come due. The
 * position advances even with no pad present, so playing() turns false just the same.
 */
#include "engine/haptics/haptics.hpp"


#include "engine/core/world.hpp"

namespace engine::haptics {
namespace {

// Modelled on the phone presets the game was designed with: impacts are one tap of rising
// weight, notifications a short rhythm.
constexpr Pulse kSelection[] = {{0.f, 0.35f, 0.02f, 0.f}};
constexpr Pulse kSuccess[] = {{0.2f, 0.6f, 0.05f, 0.08f}, {0.3f, 0.9f, 0.08f, 0.f}};
constexpr Pulse kWarning[] = {{0.5f, 0.5f, 0.08f, 0.1f}, {0.5f, 0.5f, 0.08f, 0.f}};
// Pulses start at 0, 0.14 and 0.28 s, as each waits out the one before: 0.08 + 0.06.
constexpr Pulse kFailure[] = {{0.7f, 0.6f, 0.08f, 0.06f}, {0.7f, 0.6f, 0.08f, 0.06f}, {1.f, 0.8f, 0.15f, 0.f}};
constexpr Pulse kLight[] = {{0.15f, 0.45f, 0.03f, 0.f}};
constexpr Pulse kMedium[] = {{0.45f, 0.6f, 0.05f, 0.f}};
constexpr Pulse kHeavy[] = {{0.9f, 0.7f, 0.08f, 0.f}};
constexpr Pulse kRigid[] = {{0.2f, 1.f, 0.03f, 0.f}};
constexpr Pulse kSoft[] = {{0.55f, 0.1f, 0.07f, 0.f}};

class NoRumble final : public Rumble {
 public:
  bool present() override { return false; }
  void Pulse(float, float, double) override {}
};

}  // namespace

std::span<const Pulse> PatternOf(Preset preset) {
  switch (preset) {
    case Preset::Selection: return kSelection;
    case Preset::Success: return kSuccess;
    case Preset::Warning: return kWarning;
    case Preset::Failure: return kFailure;
    case Preset::LightImpact: return kLight;
    case Preset::MediumImpact: return kMedium;
    case Preset::HeavyImpact: return kHeavy;
    case Preset::RigidImpact: return kRigid;
    case Preset::SoftImpact: return kSoft;
  }
  // A value outside the enum gets an empty pattern, which makes Play just stop the current one.
  return {};
}

std::string_view PresetName(Preset preset) {
  // Indexed by the enum's value, so the order must match Preset.
  static constexpr std::string_view kNames[] = {"Selection",    "Success",     "Warning",
                                                "Failure",      "LightImpact", "MediumImpact",
                                                "HeavyImpact",  "RigidImpact", "SoftImpact"};
  const auto i = static_cast<size_t>(preset);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

std::unique_ptr<Rumble> MakeNoRumble() { return std::make_unique<NoRumble>(); }

Haptics& Install(World& world, std::unique_ptr<Rumble> rumble) {
  if (Haptics* existing = Haptics::Find(world)) return *existing;
  // A null rumble is replaced here, so Update can use rumble_ unchecked.
  Haptics& haptics = world.InstallModule(
      std::shared_ptr<Haptics>(new Haptics(world, rumble ? std::move(rumble) : MakeNoRumble())));
  Haptics* h = &haptics;
  haptics.hook_ = world.AddPhaseHook(FramePhase::Input, [h, &world] { h->Update(world.time().unscaledDeltaTime); });
  return haptics;
}

Haptics& Haptics::Of(const World& world) { return world.GetModule<Haptics>(); }

Haptics* Haptics::Find(const World& world) { return world.FindModule<Haptics>(); }

Haptics::Haptics(World& world, std::unique_ptr<Rumble> rumble) : world_(world), rumble_(std::move(rumble)) {}

Haptics::~Haptics() { world_.RemovePhaseHook(hook_); }

void Haptics::Play(Preset preset) {
  const auto pattern = PatternOf(preset);
  pending_.assign(pattern.begin(), pattern.end());
  next_ = 0;
  wait_ = 0;
  Update(0);  // the first pulse starts now, not at the next frame
}

void Haptics::Update(double realSeconds) {
  // Time left over carries on: if wait_ reaches -0.02, a pulse taking 0.14 s leaves 0.12, and late
  // frames don't stretch the rhythm.
  wait_ -= realSeconds;
  while (next_ < pending_.size() && wait_ <= 1e-9) {
    const Pulse& p = pending_[next_++];
    if (rumble_->present()) rumble_->Pulse(p.low, p.high, p.seconds);
    wait_ += p.seconds + p.pause;
  }
}

}  // namespace engine::haptics
