#pragma once
// Tweens: values driven from where they are to where they should be over time, eased.
//
// A tween is created by one of the functions below and starts on its own: its start value is
// read when it first runs (after its delay), in the frame's tween step, which comes after
// Update and the routines and before animation. Settings chain on the returned handle:
//
//   tween::Move(tf, target, 0.5f).SetEase(Ease::Linear).OnComplete([this] { Arrive(); });
//
// Targets are held by handle: a tween whose target was destroyed is dropped without a callback.
// A handle stays safe to use after its tween has ended; its calls then do nothing.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"

namespace engine {
class World;
class Transform;
}  // namespace engine

namespace engine::tween {

enum class LoopType {
  Restart,  // each cycle starts again from the start value
  Yoyo,     // every other cycle plays backwards
};

enum class RotateMode {
  Fast,           // Euler angles, each axis the short way round (never more than 180° per axis)
  FastBeyond360,  // Euler angles as given: 0 to 720 turns twice
  Shortest,       // straight to the end orientation along the shortest arc
};

enum class PathType {
  Linear,      // straight segments between the points
  CatmullRom,  // a smooth curve through every point
};

class TweenManager;
struct TweenCore;

// The value side of a tween: reads the start when the tween starts and applies an eased
// progress (0 at the start, 1 at the end, beyond either for overshooting eases).
class Tweener {
 public:
  virtual ~Tweener() = default;
  // `target` is the tween's live target, or null for a tween without one.
  virtual void Startup(Object* target) = 0;
  virtual void Apply(Object* target, float eased) = 0;
};

// Handle to a tween or a sequence.
class Tween {
 public:
  Tween() = default;

  // True from creation until the tween completes or is killed.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  // `loops` cycles in all; -1 repeats until killed.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time keeps running while the time scale is 0 (pause popups animate this way).
  Tween& SetUpdate(bool realTime);
  Tween& SetDelay(float seconds);
  Tween& SetId(std::string id);
  // The object whose death ends the tween and that Kill(target) finds. Transform tweens set it.
  Tween& SetTarget(const Object* target);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Ends the tween. With `complete` it first jumps to its end and runs OnComplete; a tween that
  // repeats forever has no end and is only stopped. A tween inside a sequence belongs to the
  // sequence and ignores both calls.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  float duration() const;  // one cycle, s
  double elapsed() const;  // s since creation, delay included

 protected:
  friend class TweenManager;
  Tween(std::weak_ptr<TweenManager> manager, uint32_t slot, uint32_t generation)
      : manager_(std::move(manager)), slot_(slot), generation_(generation) {}
  TweenCore* Core() const;

  std::weak_ptr<TweenManager> manager_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Tweens and callbacks placed on one timeline. Build it before its first frame; its parts then
// belong to it (their own handles no longer control them).
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Append(const Tween& t);              // after everything so far
  Sequence& Join(const Tween& t);                // with the last appended part
  Sequence& Insert(float at, const Tween& t);    // at a time, s
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 private:
  friend class TweenManager;
  using Tween::Tween;
};

// One per world, run at the frame's tween step.
class TweenManager : public std::enable_shared_from_this<TweenManager> {
 public:
  // The manager installed on `world`; asserts when none is.
  static TweenManager& Of(const World& world);
  static TweenManager* Find(const World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  Tween Create(std::unique_ptr<Tweener> tweener, float duration, const Object* target);
  Sequence CreateSequence();

  // One frame: every running tween advances by the frame's scaled or real time.
  void Update();

  // Kills the running tweens whose target is `target` (or whose id is `id`); returns how many.
  // Tweens started by the callbacks of those being completed are left running.
  int Kill(const Object& target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  void KillAll(bool complete = false);
  size_t activeCount() const;  // running top-level tweens and sequences
  World& world() const { return world_; }

 private:
  friend class Tween;
  friend class Sequence;
  friend TweenManager& Install(World& world);
  class Busy;
  explicit TweenManager(World& world);

  TweenCore* Get(uint32_t slot, uint32_t generation) const;
  std::pair<uint32_t, TweenCore*> Allocate();
  void Advance(TweenCore& c, double dt);
  void Startup(TweenCore& c, Object* target);
  void Goto(TweenCore& c, Object* target, double position, bool done);
  void SequenceGoto(TweenCore& c, int cycle, float time);
  void SequenceMove(TweenCore& c, float from, float to);
  void ChildGoto(TweenCore& parent, size_t item, float childTime);
  void Finish(TweenCore& c, bool runCallback);
  void KillCore(TweenCore& c, bool complete);
  void Release(TweenCore& c);
  void AddToSequence(TweenCore& seq, const Tween& child, float at, bool join);
  Object* Resolve(const TweenCore& c, bool* dead) const;
  void Collect();

  World& world_;
  std::vector<std::unique_ptr<TweenCore>> slots_;
  std::vector<uint32_t> free_;
  std::vector<bool> isFree_;  // by slot: listed in free_, so a slot is never handed out twice
  void FreeSlot(uint32_t slot);
  std::vector<uint32_t> active_;  // top-level tweens in creation order
  int busy_ = 0;  // nesting depth of calls that may run callbacks
  int hookId_ = 0;
};

// Installs the world's manager and its frame hook; later calls return the same manager.
TweenManager& Install(World& world);

// ---- Transforms (the target is the transform) ----
Tween Move(Transform& t, glm::vec3 to, float duration);
Tween LocalMove(Transform& t, glm::vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);
// `euler` in degrees, in the transform's Euler convention.
Tween Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& t, glm::quat to, float duration);
Tween LocalRotateQuaternion(Transform& t, glm::quat to, float duration);
Tween Scale(Transform& t, glm::vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);
// Through `waypoints` from where the transform is when the tween starts, at an even speed.
Tween Path(Transform& t, std::span<const glm::vec3> waypoints, float duration, PathType type = PathType::Linear);
Tween LocalPath(Transform& t, std::span<const glm::vec3> waypoints, float duration,
                PathType type = PathType::Linear);
// Shakes the local position about where it was and ends back there. `strength` is the largest
// offset per axis, `vibrato` the shakes per second, `randomness` how far (0-180°) each shake's
// direction may turn from straight back; `fadeOut` shrinks the shakes towards the end.
Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
// Adds `by` to the position over time instead of setting it, so it blends with other blendable
// moves and with whatever else moves the transform (physics, animation, other code).
Tween BlendableMoveBy(Transform& t, glm::vec3 by, float duration);
Tween BlendableLocalMoveBy(Transform& t, glm::vec3 by, float duration);

// ---- Any value through a getter and a setter ----
// Value types: float, glm::vec2, glm::vec3, glm::vec4 (colours are vec4 RGBA).
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> || std::same_as<V, glm::vec3> ||
                     std::same_as<V, glm::vec4>;

namespace detail {
template <TweenValue V>
class ValueTweener final : public Tweener {
 public:
  using Get = std::function<V(Object*)>;
  using Set = std::function<void(Object*, V)>;
  ValueTweener(Get get, Set set, V end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Startup(Object* target) override { start_ = get_(target); }
  void Apply(Object* target, float e) override { set_(target, start_ + (end_ - start_) * e); }

 private:
  Get get_;
  Set set_;
  V start_{};
  V end_;
};

class AlphaTweener final : public Tweener {
 public:
  using Get = std::function<glm::vec4(Object*)>;
  using Set = std::function<void(Object*, glm::vec4)>;
  AlphaTweener(Get get, Set set, float end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Startup(Object* target) override { start_ = get_(target).a; }
  void Apply(Object* target, float e) override {
    glm::vec4 c = get_(target);  // the colour as it is now: only the alpha is ours
    c.a = start_ + (end_ - start_) * e;
    set_(target, c);
  }

 private:
  Get get_;
  Set set_;
  float start_ = 0;
  float end_;
};

TweenManager& ManagerFor(const Object* target);
}  // namespace detail

// No target: runs in the current world until it completes or is killed.
template <TweenValue V, class G, class S>
  requires std::invocable<G> && std::invocable<S, V>
Tween To(G getter, S setter, V end, float duration) {
  auto t = std::make_unique<detail::ValueTweener<V>>([g = std::move(getter)](Object*) { return static_cast<V>(g()); },
                                                     [s = std::move(setter)](Object*, V v) { s(v); }, end);
  return detail::ManagerFor(nullptr).Create(std::move(t), duration, nullptr);
}

// On a target held by handle: `getter(target)` and `setter(target, value)`, member functions
// included (`tween::To(image, &Image::fillAmount, &Image::SetFillAmount, 1.f, 1.5f)`).
template <TweenValue V, class C, class G, class S>
  requires std::derived_from<C, Object> && std::invocable<G, C&> && std::invocable<S, C&, V>
Tween To(C& target, G getter, S setter, V end, float duration) {
  auto t = std::make_unique<detail::ValueTweener<V>>(
      [g = std::move(getter)](Object* o) { return static_cast<V>(std::invoke(g, *static_cast<C*>(o))); },
      [s = std::move(setter)](Object* o, V v) { std::invoke(s, *static_cast<C*>(o), v); }, end);
  return detail::ManagerFor(&target).Create(std::move(t), duration, &target);
}

// An image's fill amount, kept within [0, 1].
template <class C, class G, class S>
Tween Fill(C& target, G getter, S setter, float end, float duration) {
  return To<float>(target, std::move(getter), std::move(setter), glm::clamp(end, 0.f, 1.f), duration);
}

// A colour (RGBA).
template <class C, class G, class S>
Tween Color(C& target, G getter, S setter, glm::vec4 end, float duration) {
  return To<glm::vec4>(target, std::move(getter), std::move(setter), end, duration);
}

// Only the alpha of a colour; the other channels are left as they are at each step.
template <class C, class G, class S>
  requires std::derived_from<C, Object>
Tween Fade(C& target, G getter, S setter, float alpha, float duration) {
  auto t = std::make_unique<detail::AlphaTweener>(
      [g = std::move(getter)](Object* o) { return static_cast<glm::vec4>(std::invoke(g, *static_cast<C*>(o))); },
      [s = std::move(setter)](Object* o, glm::vec4 v) { std::invoke(s, *static_cast<C*>(o), v); }, alpha);
  return detail::ManagerFor(&target).Create(std::move(t), duration, &target);
}

// A number from `from` to `to`, handed to `onValue` at every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

Sequence MakeSequence();
Sequence MakeSequence(World& world);

// Kills the tweens on `target` (in its world) or with `id` (in the current world).
int Kill(const Object& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);

}  // namespace engine::tween
