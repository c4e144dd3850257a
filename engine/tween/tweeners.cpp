// The tween kinds: what each one reads at its start and writes at every step.
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/path.hpp"
#include "engine/tween/tween.hpp"

namespace engine::tween {
namespace {

// The cast is unchecked, so the target must be a Transform; OnTransform guarantees it by passing
// the transform's address. FloatTweener gets a null target and must stay away from this helper.
Transform& TransformOf(Object* target) { return *static_cast<Transform*>(target); }

enum class Space { World, Local };

glm::vec3 PositionOf(const Transform& t, Space s) { return s == Space::World ? t.position() : t.localPosition(); }
void SetPositionOf(Transform& t, Space s, glm::vec3 p) {
  if (s == Space::World) t.SetPosition(p);
  else t.SetLocalPosition(p);
}

// Position, whole or one axis.
class MoveTweener final : public Tweener {
 public:
  MoveTweener(Space space, glm::vec3 end, int axis) : space_(space), end_(end), axis_(axis) {}
  // The start is read here and not in the constructor, so the move sets out from wherever the
  // object is when Startup runs.
  void Startup(Object* target) override { start_ = PositionOf(TransformOf(target), space_); }
  void Apply(Object* target, float e) override {
    Transform& t = TransformOf(target);
    if (axis_ < 0) {
      // e is not clamped, so an easing value above 1 overshoots: from 2 to 10, an e of 1.1 gives
      // 10.8.
      SetPositionOf(t, space_, start_ + (end_ - start_) * e);
    } else {
      // The other axes stay where they are now, so something else may move them meanwhile.
      glm::vec3 p = PositionOf(t, space_);
      p[axis_] = start_[axis_] + (end_[axis_] - start_[axis_]) * e;
      SetPositionOf(t, space_, p);
    }
  }

 private:
  Space space_;
  glm::vec3 start_{0.f};
  glm::vec3 end_;
  int axis_;  // -1 for all three
};

class BlendableMoveTweener final : public Tweener {
 public:
  BlendableMoveTweener(Space space, glm::vec3 by) : space_(space), by_(by) {}
  // Clearing the running total lets a repeated Startup add the whole of `by_` again from wherever
  // the object then is.
  void Startup(Object*) override { applied_ = glm::vec3(0.f); }
  void Apply(Object* target, float e) override {
    Transform& t = TransformOf(target);
    const glm::vec3 now = by_ * e;
    // Adds just the change since the previous step to the current position, so other movers of the
    // same transform add up with this one. With `by_` 10 on an axis, e going from 0.25 to 0.6
    // first adds 2.5 and then 3.5; an e that falls takes some back.
    SetPositionOf(t, space_, PositionOf(t, space_) + (now - applied_));
    applied_ = now;
  }

 private:
  Space space_;
  glm::vec3 by_;
  glm::vec3 applied_{0.f};  // how much of `by_` this tween has added so far
};

// Wraps each axis of a difference into (-180, 180].
glm::vec3 ShortAngles(glm::vec3 delta) {
  // fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so a single
  // correction is enough. For example 270 becomes -90, -190 becomes 170, and -180 becomes 180, as
  // the lower bound is excluded.
  for (int i = 0; i < 3; ++i) {
    float d = std::fmod(delta[i], 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    delta[i] = d;
  }
  return delta;
}

class RotateTweener final : public Tweener {
 public:
  // Both forms of the end are kept because Apply uses the quaternion in Shortest mode and the
  // Euler angles otherwise.
  RotateTweener(Space space, glm::vec3 endEuler, RotateMode mode)
      : space_(space), mode_(mode), endEuler_(endEuler), endQuat_(QuatFromEuler(endEuler)) {}
  // A quaternion end forces Shortest, so the Euler difference that Startup still works out is not
  // used by Apply.
  RotateTweener(Space space, glm::quat end)
      : space_(space), mode_(RotateMode::Shortest), endEuler_(EulerFromQuat(end)), endQuat_(end) {}

  void Startup(Object* target) override {
    Transform& t = TransformOf(target);
    startQuat_ = space_ == Space::World ? t.rotation() : t.localRotation();
    startEuler_ = space_ == Space::World ? t.eulerAngles() : t.localEulerAngles();
    // The plain difference keeps full turns, so going from 0 to 720 spins twice. Fast wraps it:
    // from 350 to 10 the plain change is -340, the wrapped one 20.
    change_ = endEuler_ - startEuler_;
    if (mode_ == RotateMode::Fast) change_ = ShortAngles(change_);
  }
  void Apply(Object* target, float e) override {
    Transform& t = TransformOf(target);
    if (mode_ == RotateMode::Shortest) {
      // slerp goes along the shorter arc between the two orientations, so extra turns in the Euler
      // end are lost in this mode.
      const glm::quat q = glm::slerp(startQuat_, endQuat_, e);
      if (space_ == Space::World) t.SetRotation(q);
      else t.SetLocalRotation(q);
      return;
    }
    // Each angle is interpolated by itself from the angles read at Startup, not from the current
    // ones, so rounding does not build up over the steps.
    const glm::vec3 euler = startEuler_ + change_ * e;
    if (space_ == Space::World) t.SetEulerAngles(euler);
    else t.SetLocalEulerAngles(euler);
  }

 private:
  Space space_;
  RotateMode mode_;
  glm::vec3 endEuler_;
  glm::quat endQuat_;
  glm::quat startQuat_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 startEuler_{0.f};
  glm::vec3 change_{0.f};
};

class ScaleTweener final : public Tweener {
 public:
  ScaleTweener(glm::vec3 end, int axis) : end_(end), axis_(axis) {}
  void Startup(Object* target) override { start_ = TransformOf(target).localScale(); }
  void Apply(Object* target, float e) override {
    Transform& t = TransformOf(target);
    if (axis_ < 0) {
      t.SetLocalScale(start_ + (end_ - start_) * e);
    } else {
      // Reads the current scale again so that the two other axes keep whatever something else has
      // given them since the last step.
      glm::vec3 s = t.localScale();
      s[axis_] = start_[axis_] + (end_[axis_] - start_[axis_]) * e;
      t.SetLocalScale(s);
    }
  }

 private:
  glm::vec3 start_{1.f};
  glm::vec3 end_;
  int axis_;
};

class PathTweener final : public Tweener {
 public:
  PathTweener(Space space, std::vector<glm::vec3> waypoints, PathType type)
      : space_(space), waypoints_(std::move(waypoints)), type_(type) {}
  // The curve can only be built here, as its first point is the object's position at the start.
  // The waypoints are copied and not moved out, so another Startup can build a new curve from a
  // new position.
  void Startup(Object* target) override {
    std::vector<glm::vec3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(PositionOf(TransformOf(target), space_));
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    curve_ = PathCurve(std::move(points), type_);
  }
  // Needs the curve from Startup; the position is written in the same space the first point was
  // read in.
  void Apply(Object* target, float e) override { SetPositionOf(TransformOf(target), space_, curve_.At(e)); }

 private:
  Space space_;
  std::vector<glm::vec3> waypoints_;
  PathType type_;
  PathCurve curve_;
};

// A shake is a run of straight hops between offsets picked at its start; each hop heads roughly
// back the way the last one came, turned by up to `randomness` degrees, and the last hop lands
// on the start.
class ShakeTweener final : public Tweener {
 public:
  ShakeTweener(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
      : duration_(duration), strength_(strength), vibrato_(vibrato), randomness_(randomness), fadeOut_(fadeOut) {}

  void Startup(Object* target) override {
    Transform& t = TransformOf(target);
    start_ = t.localPosition();
    Random& random = t.gameObject().world().random();
    // `vibrato_` counts hops per second: 10 over 0.5 seconds gives 5 hops. At least two are
    // needed, since with one hop both ends would be zero and nothing would move.
    const int hops = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration_)));
    // One more offset than hops, all reset to zero. The loop below fills just the inner ones,
    // which is what makes the shake begin and end exactly at the start position.
    offsets_.assign(static_cast<size_t>(hops) + 1, glm::vec3(0.f));
    glm::vec3 direction = RandomDirection(random);
    for (int k = 1; k < hops; ++k) {
      // Fading shrinks the offsets linearly: 5 hops give sizes of 0.8, 0.6, 0.4 and 0.2 before the
      // final zero.
      const float size = fadeOut_ ? static_cast<float>(hops - k) / static_cast<float>(hops) : 1.f;
      // The product is per axis, so an axis with zero strength stays still.
      offsets_[static_cast<size_t>(k)] = direction * strength_ * size;
      // Turns the unscaled direction, so neither strength nor fading affects the angle between
      // hops.
      direction = Turn(-direction, random);
    }
  }

  void Apply(Object* target, float e) override {
    // e is clamped because it picks an index, and an overshooting ease would run past the array.
    // Startup must have run first: the subtractions here and below rely on at least two offsets.
    const float along = std::clamp(e, 0.f, 1.f) * static_cast<float>(offsets_.size() - 1);
    // At e of 1, `along` equals the hop count, and the cap keeps the last hop with u at 1. With 5
    // hops, an e of 0.5 gives 2.5, which is halfway through hop 2.
    const size_t hop = std::min(static_cast<size_t>(along), offsets_.size() - 2);
    const float u = along - static_cast<float>(hop);
    const glm::vec3 offset = offsets_[hop] + (offsets_[hop + 1] - offsets_[hop]) * u;
    // Writes an absolute local position, so anything else that moves the object during the shake
    // is overwritten.
    TransformOf(target).SetLocalPosition(start_ + offset);
  }

 private:
  static glm::vec3 RandomDirection(Random& random) {
    // A vector near zero has no usable direction and would break normalize, so it is drawn again.
    // The tries are limited, with the x axis as the fallback, so this cannot loop forever.
    for (int i = 0; i < 8; ++i) {
      glm::vec3 v = random.InsideUnitSphere();
      if (glm::length(v) > 1e-3f) return glm::normalize(v);
    }
    return glm::vec3(1.f, 0.f, 0.f);
  }
  // The axis is perpendicular to `direction`, so the picked angle is the full angle between the
  // old and the new direction. Without randomness the hops run back and forth along one line.
  glm::vec3 Turn(glm::vec3 direction, Random& random) const {
    if (randomness_ <= 0.f) return direction;
    glm::vec3 axis = glm::cross(direction, RandomDirection(random));
    // The random vector was almost parallel to `direction`, leaving no axis to turn about, so this
    // hop goes straight back.
    if (glm::length(axis) < 1e-3f) return direction;
    axis = glm::normalize(axis);
    const float angle = glm::radians(random.Range(-randomness_, randomness_));
    return glm::normalize(glm::angleAxis(angle, axis) * direction);
  }

  float duration_;
  glm::vec3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  glm::vec3 start_{0.f};
  std::vector<glm::vec3> offsets_;  // offset at each hop's start; the first and last are zero
};

class FloatTweener final : public Tweener {
 public:
  FloatTweener(float from, float to, std::function<void(float)> onValue)
      : from_(from), to_(to), onValue_(std::move(onValue)) {}
  void Startup(Object*) override {}
  void Apply(Object*, float e) override {
    // Calling an empty std::function throws, so a tween without a callback simply runs its time.
    if (onValue_) onValue_(from_ + (to_ - from_) * e);
  }

 private:
  float from_;
  float to_;
  std::function<void(float)> onValue_;
};

// Shared by the tweens that act on a transform; its address becomes the target handed to Startup
// and Apply.
Tween OnTransform(Transform& t, std::unique_ptr<Tweener> tweener, float duration) {
  return Install(t.gameObject().world()).Create(std::move(tweener), duration, &t);
}

// The zeros on the other axes are fillers: with an axis of 0 or more, MoveTweener reads just that
// component of the end.
Tween MoveAxis(Transform& t, Space space, int axis, float to, float duration) {
  glm::vec3 end(0.f);
  end[axis] = to;
  return OnTransform(t, std::make_unique<MoveTweener>(space, end, axis), duration);
}

Tween ScaleAxis(Transform& t, int axis, float to, float duration) {
  glm::vec3 end(1.f);
  end[axis] = to;
  return OnTransform(t, std::make_unique<ScaleTweener>(end, axis), duration);
}

}  // namespace

Tween Move(Transform& t, glm::vec3 to, float duration) {
  return OnTransform(t, std::make_unique<MoveTweener>(Space::World, to, -1), duration);
}
Tween LocalMove(Transform& t, glm::vec3 to, float duration) {
  return OnTransform(t, std::make_unique<MoveTweener>(Space::Local, to, -1), duration);
}
Tween MoveX(Transform& t, float to, float duration) { return MoveAxis(t, Space::World, 0, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return MoveAxis(t, Space::World, 1, to, duration); }
Tween MoveZ(Transform& t, float to, float duration) { return MoveAxis(t, Space::World, 2, to, duration); }
Tween LocalMoveX(Transform& t, float to, float duration) { return MoveAxis(t, Space::Local, 0, to, duration); }
Tween LocalMoveY(Transform& t, float to, float duration) { return MoveAxis(t, Space::Local, 1, to, duration); }
Tween LocalMoveZ(Transform& t, float to, float duration) { return MoveAxis(t, Space::Local, 2, to, duration); }

Tween Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
  return OnTransform(t, std::make_unique<RotateTweener>(Space::World, euler, mode), duration);
}
Tween LocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
  return OnTransform(t, std::make_unique<RotateTweener>(Space::Local, euler, mode), duration);
}
Tween RotateQuaternion(Transform& t, glm::quat to, float duration) {
  return OnTransform(t, std::make_unique<RotateTweener>(Space::World, to), duration);
}
Tween LocalRotateQuaternion(Transform& t, glm::quat to, float duration) {
  return OnTransform(t, std::make_unique<RotateTweener>(Space::Local, to), duration);
}

Tween Scale(Transform& t, glm::vec3 to, float duration) {
  return OnTransform(t, std::make_unique<ScaleTweener>(to, -1), duration);
}
Tween Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }
Tween ScaleX(Transform& t, float to, float duration) { return ScaleAxis(t, 0, to, duration); }
Tween ScaleY(Transform& t, float to, float duration) { return ScaleAxis(t, 1, to, duration); }
Tween ScaleZ(Transform& t, float to, float duration) { return ScaleAxis(t, 2, to, duration); }

// The waypoints are copied into the tweener, so the caller's array need not outlive this call.
Tween Path(Transform& t, std::span<const glm::vec3> waypoints, float duration, PathType type) {
  return OnTransform(
      t, std::make_unique<PathTweener>(Space::World, std::vector<glm::vec3>(waypoints.begin(), waypoints.end()), type),
      duration);
}
Tween LocalPath(Transform& t, std::span<const glm::vec3> waypoints, float duration, PathType type) {
  return OnTransform(
      t, std::make_unique<PathTweener>(Space::Local, std::vector<glm::vec3>(waypoints.begin(), waypoints.end()), type),
      duration);
}

// Turn picks an angle on either side, so 180 already allows any angle and more would add nothing.
// A negative value becomes 0, which means no turning.
Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return OnTransform(
      t, std::make_unique<ShakeTweener>(duration, strength, vibrato, std::clamp(randomness, 0.f, 180.f), fadeOut),
      duration);
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// `by` is a displacement and not a destination, so two of these running together end at the sum of
// both.
Tween BlendableMoveBy(Transform& t, glm::vec3 by, float duration) {
  return OnTransform(t, std::make_unique<BlendableMoveTweener>(Space::World, by), duration);
}
Tween BlendableLocalMoveBy(Transform& t, glm::vec3 by, float duration) {
  return OnTransform(t, std::make_unique<BlendableMoveTweener>(Space::Local, by), duration);
}

// There is no transform to take a world from, so the manager is looked up with null and the target
// is null too.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return detail::ManagerFor(nullptr).Create(std::make_unique<FloatTweener>(from, to, std::move(onValue)), duration,
                                           nullptr);
}

}  // namespace engine::tween
