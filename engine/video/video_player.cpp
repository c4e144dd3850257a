#include "engine/video/video_player.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/material.hpp"
#include "engine/video/theora_clip.hpp"

namespace engine::video {

LW_REGISTER_COMPONENT(VideoPlayer);

namespace {
constexpr const char* kMainTex = "_MainTex";
}

// A clone opens its own clip when it is prepared.
VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Component(o),
      clip(o.clip),
      targetRenderer(o.targetRenderer),
      isLooping(o.isLooping),
      playOnAwake(o.playOnAwake),
      hideWhenStopped(o.hideWhenStopped),
      playbackSpeed(o.playbackSpeed) {}

VideoPlayer::~VideoPlayer() {
  // A renderer may keep showing the texture: it gets the last frame while the clip is still here.
  if (texture_) texture_->Realize();
}

void VideoPlayer::FrameSource::FillPixels(render::Texture& texture) { clip->CopyFrame(texture.rgba); }

void VideoPlayer::Awake() {
  if (hideWhenStopped)
    if (render::MeshRenderer* r = Target()) r->SetEnabled(false);
}

void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

render::MeshRenderer* VideoPlayer::Target() {
  if (render::MeshRenderer* r = targetRenderer.Get()) return r;
  return gameObject().GetComponent<render::MeshRenderer>();
}

bool VideoPlayer::Prepare() {
  if (clip_) return true;
  if (failed_) return false;
  const auto file = platform::AssetPath("videos/" + clip + ".ogv");
  clip_ = TheoraClip::Open(file);
  if (!clip_) {
    failed_ = true;
    Log().warn("video {}: cannot read the clip {}", gameObject().name(), file.string());
    return false;
  }
  texture_ = render::Texture::FromPixels("video:" + clip, clip_->width(), clip_->height(), {});
  texture_->repeat = false;
  time_ = 0;
  frame_ = -1;
  DecodeNext();
  return true;
}

bool VideoPlayer::DecodeNext() {
  if (!clip_->Advance()) return false;
  frameSource_.clip = clip_.get();
  texture_->source = &frameSource_;
  ++texture_->version;
  ++frame_;
  ++decoded_;
  return true;
}

void VideoPlayer::Rewind() {
  // Every rewind is followed by the first frame, which the texture shows next: the frame before
  // the rewind is not decoded for it.
  clip_->Rewind();
}

void VideoPlayer::ShowOnTarget(bool show) {
  render::MeshRenderer* r = Target();
  if (!r || show == showing_) return;
  showing_ = show;
  if (render::Material* m = r->material()) {
    if (show) {
      previousTexture_ = m->GetTexture(kMainTex);
      m->SetTexture(kMainTex, texture_);
    } else {
      m->SetTexture(kMainTex, previousTexture_);
      previousTexture_.reset();
    }
  }
  if (hideWhenStopped) r->SetEnabled(show);
}

void VideoPlayer::Play() {
  if (!Prepare()) return;
  playing_ = true;
  ShowOnTarget(true);
}

void VideoPlayer::Stop() {
  playing_ = false;
  ShowOnTarget(false);
  if (!clip_) return;
  // Back to the start: the next Play begins at the first frame.
  Rewind();
  time_ = 0;
  frame_ = -1;
  DecodeNext();
}

void VideoPlayer::Update() {
  if (!playing_ || !clip_) return;
  const double fps = clip_->fps();
  if (fps <= 0) return;
  time_ += gameObject().world().time().deltaTime * playbackSpeed;
  const long wanted = static_cast<long>(std::floor(time_ * fps + 1e-6));
  while (frame_ < wanted) {
    if (DecodeNext()) continue;
    if (!isLooping) {
      playing_ = false;
      return;
    }
    // The end: start again, keeping the time past the end.
    const double length = (frame_ + 1) / fps;
    Rewind();
    frame_ = -1;
    time_ = std::fmod(time_, length);
    if (!DecodeNext()) return;
    const long again = static_cast<long>(std::floor(time_ * fps + 1e-6));
    while (frame_ < again && DecodeNext()) {
    }
    return;
  }
}

}  // namespace engine::video
