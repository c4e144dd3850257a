#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. Game time is scaled by timeScale; real time is not.
struct Time {
  double time = 0;               // s of scaled game time since start
  double deltaTime = 0;          // s of scaled game time this frame (fixedDeltaTime inside a fixed step)
  double unscaledTime = 0;       // s of real time since start
  double unscaledDeltaTime = 0;  // s of real time this frame
  double fixedDeltaTime = 0.02;  // s per fixed step
  double fixedTime = 0;          // s of game time at the current fixed step
  double timeScale = 1;          // 0 pauses fixed steps and scaled waits
  uint64_t frameCount = 0;       // frames begun
  uint64_t fixedStepCount = 0;   // fixed steps run
  bool inFixedStep = false;
  int targetFrameRate = 60;      // frames per second the window build caps at
};

}  // namespace engine
