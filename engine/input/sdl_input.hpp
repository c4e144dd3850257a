#pragma once
// SDL2 events into input frames; the only place SDL's input types are seen.
#include <memory>

#include "engine/input/input_frame.hpp"

namespace engine::input {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Takes one SDL_Event (passed untyped so callers need no SDL header).
  void Feed(const void* sdlEvent);
  // What the devices did since the last call, and what they hold now.
  InputFrame TakeFrame(glm::vec2 screenSize);
  // The mouse belongs to the overlay while it is over one of its windows.
  void SetMouseBlocked(bool blocked) { mouseBlocked_ = blocked; }
  // The keyboard belongs to the overlay while it edits a text field.
  void SetKeyboardBlocked(bool blocked) { keyboardBlocked_ = blocked; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool mouseBlocked_ = false;
  bool keyboardBlocked_ = false;
};

}  // namespace engine::input
