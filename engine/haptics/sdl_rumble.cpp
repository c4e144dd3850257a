// Gamepad rumble through SDL's game controller layer. SDL is seen only here in this module.
#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/haptics/haptics.hpp"

namespace engine::haptics {
namespace {

// The clamp keeps the cast within 16 bits; 0.5 becomes 32767.
Uint16 Strength(float v) { return static_cast<Uint16>(std::clamp(v, 0.f, 1.f) * 65535.f); }

class GamepadRumble final : public Rumble {
 public:
  GamepadRumble() { ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
  ~GamepadRumble() override {
    if (pad_) SDL_GameControllerClose(pad_);
    // SDL counts subsystem starts, so only a successful one is paired with a quit, after the pad
    // is closed.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  bool present() override { return Pad() != nullptr; }

  void Pulse(float low, float high, double seconds) override {
    // SDL stops the motors itself once the given milliseconds have passed, so no stop is sent.
    if (SDL_GameController* pad = Pad())
      SDL_GameControllerRumble(pad, Strength(low), Strength(high), static_cast<Uint32>(seconds * 1000.0));
  }

 private:
  // Keeps the open pad while it stays attached; otherwise closes it and scans again. With no pad
  // held, each call scans, which is how one plugged in later is found.
  SDL_GameController* Pad() {
    if (!ready_) return nullptr;
    if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
    if (pad_) {
      SDL_GameControllerClose(pad_);
      pad_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* pad = SDL_GameControllerOpen(i);
      if (!pad) continue;
      if (SDL_GameControllerHasRumble(pad)) {
        pad_ = pad;
        Log().info("haptics: rumble on {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "a gamepad");
        return pad_;
      }
      // Opened only to ask about rumble, so it is closed again and pad_ holds nothing but pads
      // that can.
      SDL_GameControllerClose(pad);
    }
    return nullptr;
  }

  bool ready_ = false;
  SDL_GameController* pad_ = nullptr;
};

}  // namespace

std::unique_ptr<Rumble> MakeGamepadRumble() { return std::make_unique<GamepadRumble>(); }

}  // namespace engine::haptics
