#pragma once
// --frame-times: one CSV line per frame with where its time went, so a run can be measured from
// outside the game.
#include <cstdio>
#include <string>

namespace app {

struct FrameCost {
  long frame = 0;        // 1 for the first frame
  double totalMs = 0;    // from this frame's start to the next one's
  double updateMs = 0;   // the world's step without its fixed steps and the renderer
  double physicsMs = 0;  // the fixed steps: FixedUpdate, physics, contacts
  double renderMs = 0;   // the renderer issuing the frame (CPU side)
  double swapMs = 0;     // the overlay and the buffer swap, where a GPU's backlog shows
};

class FrameTimesFile {
 public:
  static constexpr const char* kHeader = "frame,total_ms,update_ms,physics_ms,render_ms,swap_ms";
  FrameTimesFile() = default;
  FrameTimesFile(const FrameTimesFile&) = delete;
  FrameTimesFile& operator=(const FrameTimesFile&) = delete;
  ~FrameTimesFile();
  // Creates (or empties) `path` and writes the header; false with a reason when it cannot.
  bool Open(const std::string& path, std::string* error);
  bool open() const { return file_ != nullptr; }
  void Write(const FrameCost& c);
  static std::string Line(const FrameCost& c);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace app
