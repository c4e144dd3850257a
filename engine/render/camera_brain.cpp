/*
 * Moves the real camera to follow virtual ones. Enabled virtual cameras register with their world;
 * after the late phase of each frame the brain picks the best, starts or advances a blend, and
 * writes the resulting pose and lens to its own object. Blends form a chain through their from
 * sources, and evaluating the newest one works down that chain, so a picture interrupted in
 * mid-blend keeps moving smoothly.
 */
#include "engine/render/camera_brain.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(VirtualCamera);
LW_REGISTER_COMPONENT(CameraBrain);

CameraState LerpState(const CameraState& a, const CameraState& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

void VirtualCamera::OnEnable() {
  RenderRegistry& reg = Install(gameObject().world());
  // A fresh stamp on every enable means that switching a camera off and on makes it win ties in
  // priority.
  activationStamp_ = ++reg.activationCounter;
  RenderRegistry::Add(reg.virtualCameras, this);
}

void VirtualCamera::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).virtualCameras, this);
}

CameraState VirtualCamera::State() const { return {transform().position(), transform().rotation(), fieldOfView}; }

// Only the settings are copied. A shared blend_ would be advanced by both brains, and a copied
// hook_ would let one remove the other's hook.
CameraBrain::CameraBrain(const CameraBrain& o)
    : Component(o), defaultBlend(o.defaultBlend), blendStyle(o.blendStyle), ignoreTimeScale(o.ignoreTimeScale) {}

void CameraBrain::OnEnable() {
  World& w = gameObject().world();
  // The hook captures this, so OnDisable() has to remove it before the brain goes away.
  hook_ = w.AddPhaseHook(FramePhase::AfterLate, [this] {
    const Time& t = gameObject().world().time();
    ManualUpdate(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
  });
}

void CameraBrain::OnDisable() {
  gameObject().world().RemovePhaseHook(hook_);
  hook_ = 0;
}

VirtualCamera* CameraBrain::PickBest() const {
  RenderRegistry* reg = RenderRegistry::Find(gameObject().world());
  if (!reg) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : reg->virtualCameras) {
    if (!v->enabled()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  return best;
}

float CameraBrain::Ease(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  // Smoothstep starts and ends at zero speed: t 0.25 gives 0.156 and 0.5 gives 0.5.
  return blendStyle == BlendStyle::Linear ? t : t * t * (3.f - 2.f * t);
}

// Refreshes last while the source can still be read, so a camera that disappears during a blend
// leaves its final pose to blend from.
CameraState CameraBrain::Evaluate(Source& s) const {
  if (s.nested) {
    s.last = Evaluate(*s.nested);
  } else if (VirtualCamera* v = s.camera.Get()) {
    s.last = v->State();
  }
  return s.last;
}

CameraState CameraBrain::Evaluate(Blend& b) const {
  const CameraState from = Evaluate(b.from);
  const CameraState to = Evaluate(b.to);
  const float t = b.duration > 0 ? static_cast<float>(b.elapsed / b.duration) : 1.f;
  return LerpState(from, to, Ease(t));
}

// Inner blends are advanced too, and one that finishes is replaced by its target camera, which
// keeps the chain from growing. The small tolerance absorbs rounding in the summed time.
bool CameraBrain::Advance(Blend& b, double dt) {
  b.elapsed += dt;
  if (b.from.nested && Advance(*b.from.nested, dt)) {
    // The interrupted blend has arrived: its target is now a plain source.
    b.from.camera = b.from.nested->to.camera;
    b.from.nested.reset();
  }
  return b.elapsed >= b.duration - 1e-9;
}

void CameraBrain::ManualUpdate(double dt) {
  VirtualCamera* best = PickBest();
  VirtualCamera* live = live_.Get();
  if (best != live) {
    const float duration = blendStyle == BlendStyle::Cut ? 0.f : defaultBlend;
    if (!best) {
      blend_.reset();  // nothing to follow: the camera stays where it was
    } else if (!hasOutput_ || duration <= 0.f) {
      blend_.reset();  // a cut, and the very first camera is always taken at once
    } else {
      auto b = std::make_shared<Blend>();
      b->duration = duration;
      b->to.camera = best;
      b->to.last = best->State();
      if (blend_) {
        // Turning back to where the running blend came from takes only as long as it ran.
        if (!blend_->from.nested && blend_->from.camera.Get() == best)
          b->duration = std::min<double>(duration, std::max(blend_->elapsed, 1e-3));
        b->from.nested = blend_;
        b->from.last = output_;
      } else {
        // live may be null here if the last camera went away; the blend then starts from the last
        // output.
        b->from.camera = live;
        b->from.last = output_;
      }
      blend_ = std::move(b);
    }
    // A new blend isn't advanced in the frame that creates it, so it begins at its starting pose
    // without a jump.
    live_ = best;
  } else if (blend_ && Advance(*blend_, dt)) {
    blend_.reset();
  }

  if (blend_) {
    output_ = Evaluate(*blend_);
  } else if (VirtualCamera* v = live_.Get()) {
    output_ = v->State();
  } else {
    // With nothing to follow, the transform isn't written, so other code can place the camera.
    return;
  }
  hasOutput_ = true;
  transform().SetPosition(output_.position);
  transform().SetRotation(output_.rotation);
  if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = output_.fieldOfView;
}

// This is the plain share of time elapsed, not the eased weight used for the pose.
float CameraBrain::blendProgress() const {
  if (!blend_) return 1.f;
  return blend_->duration > 0 ? std::clamp(static_cast<float>(blend_->elapsed / blend_->duration), 0.f, 1.f) : 1.f;
}

float CameraBrain::blendDuration() const { return blend_ ? static_cast<float>(blend_->duration) : 0.f; }

}  // namespace engine::render
