#pragma once
// An Ogg Theora clip held in memory and decoded frame by frame into RGBA pixels. Only the first
// Theora stream of the file is read; other streams are skipped.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine::video {

class TheoraClip {
 public:
  // Null when the file is missing or holds no complete Theora stream.
  static std::unique_ptr<TheoraClip> Open(const std::filesystem::path& file);
  static std::unique_ptr<TheoraClip> FromBytes(std::vector<unsigned char> bytes);
  ~TheoraClip();
  TheoraClip(const TheoraClip&) = delete;
  TheoraClip& operator=(const TheoraClip&) = delete;

  int width() const;  // pixels of the picture
  int height() const;
  double fps() const;  // frames per second

  // Decodes the next frame into `rgba` (width * height * 4, first row at the bottom, as textures
  // hold them). False at the end of the stream, `rgba` left as it was.
  bool NextFrame(std::vector<uint8_t>& rgba);
  // NextFrame in two halves: steps to the next frame (false at the end of the stream), and turns
  // the frame stepped to last into pixels. A frame is decoded only when its pixels are read (with
  // the frames it needs), so stepping over frames nobody reads costs little.
  bool Advance();
  void CopyFrame(std::vector<uint8_t>& rgba) const;
  // Back to the first frame.
  void Rewind();

 private:
  struct Impl;
  explicit TheoraClip(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::video
