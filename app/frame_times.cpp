/*
 * Writes frame costs as CSV: a successful open puts down the header, and each later write adds one
 * formatted row.
 */
#include "app/frame_times.hpp"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

namespace app {

FrameTimesFile::~FrameTimesFile() {
  if (file_) std::fclose(file_);
}

bool FrameTimesFile::Open(const std::string& path, std::string* error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the frame times to \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  std::fprintf(file_, "%s\n", kHeader);
  return true;
}

std::string FrameTimesFile::Line(const FrameCost& c) {
  // The order must match kHeader, since readers know the columns by position; 16.66667 ms is
  // written as 16.667.
  return fmt::format("{},{:.3f},{:.3f},{:.3f},{:.3f},{:.3f}", c.frame, c.totalMs, c.updateMs, c.physicsMs, c.renderMs,
                     c.swapMs);
}

void FrameTimesFile::Write(const FrameCost& c) {
  // Without --frame-times the run loops still call this each frame.
  if (!file_) return;
  const std::string line = Line(c);
  std::fprintf(file_, "%s\n", line.c_str());
}

}  // namespace app
