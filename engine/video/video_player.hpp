#pragma once
// Plays an Ogg Theora clip (assets "videos/<clip>.ogv") onto the main texture of a renderer's own
// material, on scaled game time. Prepare opens the clip and shows its first frame, Play runs it,
// Stop ends it and goes back to the start; the renderer shows its own look again when stopped.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine::video {

class TheoraClip;

class VideoPlayer : public Component {
  LW_COMPONENT(VideoPlayer, Component)

 public:
  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& o);
  ~VideoPlayer() override;

  std::string clip;                          // name of the clip under videos/, without ".ogv"
  Ref<render::MeshRenderer> targetRenderer;  // shows the frames; this object's renderer when unset
  bool isLooping = true;                     // starts again at the end, else stops there
  bool playOnAwake = false;                  // plays from the first frame of the object
  bool hideWhenStopped = false;              // the renderer is switched off while not playing
  float playbackSpeed = 1.f;                 // factor on game time

  static void Describe(Fields<VideoPlayer>& f) {
    f("clip", &VideoPlayer::clip)("targetRenderer", &VideoPlayer::targetRenderer)("isLooping", &VideoPlayer::isLooping)(
        "playOnAwake", &VideoPlayer::playOnAwake)("hideWhenStopped", &VideoPlayer::hideWhenStopped)(
        "playbackSpeed", &VideoPlayer::playbackSpeed);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Opens the clip and decodes its first frame; false (logged once) when it cannot be read.
  bool Prepare();
  void Play();
  void Stop();

  bool isPrepared() const { return clip_ != nullptr; }
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }            // s into the clip
  long frame() const { return frame_; }            // index of the frame shown; -1 before the first
  long framesDecoded() const { return decoded_; }  // frames decoded since the player was made
  // The picture of the frame shown (its pixels are made when first read).
  const std::shared_ptr<render::Texture>& texture() const {
    if (texture_) texture_->Realize();
    return texture_;
  }

 private:
  render::MeshRenderer* Target();
  bool DecodeNext();
  void Rewind();
  void ShowOnTarget(bool show);

  // Turns the clip's frame decoded last into the texture's pixels.
  struct FrameSource final : render::PixelSource {
    TheoraClip* clip = nullptr;
    void FillPixels(render::Texture& texture) override;
  };

  std::unique_ptr<TheoraClip> clip_;
  FrameSource frameSource_;
  std::shared_ptr<render::Texture> texture_;
  std::shared_ptr<render::Texture> previousTexture_;  // the renderer's own, put back at Stop
  bool playing_ = false;
  bool showing_ = false;
  bool failed_ = false;
  double time_ = 0;
  long frame_ = -1;
  long decoded_ = 0;
};

}  // namespace engine::video
