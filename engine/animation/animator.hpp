#pragma once
// The Animator: plays a controller's state machine on the model of its object. Each frame, after
// the tweens and before LateUpdate, it advances the playing states, takes at most one
// transition, writes the pose into the bone objects and then raises the animation events that
// playback crossed.
//
// Event rule: an event fires once each time playback crosses its time (also several times, or
// when one long frame skips past it); a state that is faded out or left fires none of its events
// from then on; the state being faded in fires its own.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/controller.hpp"
#include "engine/animation/model_asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine::animation {

class Model;

// Why `controller` cannot drive `model` (a state naming a clip the model lacks, an event past
// its clip's end), naming the controller file and the entry; ok when it can. `model` may be
// null (an object with no model: only clip-less states work).
data::LoadStatus CheckControllerAgainstModel(const AnimatorController& controller, const ModelAsset* model);

class Animator : public Component {
  LW_COMPONENT(Animator, Component)

 public:
  Animator() = default;
  // A copy starts from its controller's default state, as a fresh object would.
  Animator(const Animator& o);

  std::string controller;                   // asset-relative controller file, e.g. "animators/Pet.json"
  float speed = 1.f;                        // factor on playback (0 holds the pose; below 0 counts as 0)
  bool keepAnimatorStateOnDisable = false;  // when false, disabling returns it to its default state and values
  bool unscaledTime = false;                // plays on real time, also while the game is paused

  static void Describe(Fields<Animator>& f) {
    f("controller", &Animator::controller)("speed", &Animator::speed)(
        "keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)("unscaledTime", &Animator::unscaledTime);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Parameters. A name the controller lacks (or has as another kind) is logged once and ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name);
  int GetInteger(std::string_view name);
  float GetFloat(std::string_view name);
  bool IsTriggerSet(std::string_view name);

  // Jumps to the state at once (no cross-fade), at a normalised time; an unknown name is logged once.
  void Play(std::string_view state, float normalizedTime = 0.f);

  // The state playing (during a cross-fade: the one being left), and its normalised time (the
  // whole part counts loops of a looping state; a one-shot state stops at 1).
  std::string_view currentStateName();
  float normalizedTime();
  bool IsInTransition() const { return inTransition_; }
  std::string_view nextStateName();  // empty outside a cross-fade

  // The controller and model in use; null until bound or when either failed to load.
  const AnimatorController* controllerAsset();
  // Names warned about (parameters, "state:" and "event:" names) and the warnings themselves.
  const std::set<std::string>& warnedNames() const { return warned_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

  // One frame of playback by `dt` seconds (the frame hook calls it with the frame's time).
  void Tick(float dt);

 private:
  struct Playback {
    int state = -1;
    float time = 0.f;   // s into the clip, counting on through loops
    bool fresh = true;  // nothing of it has played: an event at its start time is still due
  };
  struct Bone {
    Ref<Transform> transform;
    Pose rest;
    Transform* resolved = nullptr;  // what `transform` last resolved to, kept to skip the type test
    // The pose last put on `written` and the transform's local serial right after: while both
    // stay the same, the bone holds that pose and writing it again would change nothing.
    Transform* written = nullptr;
    uint32_t serial = 0;
    Pose pose;
  };
  struct PendingEvent {
    const AnimationEvent* event;
    int state;
    float at;  // s of playback it was met at
  };

  bool Bind();
  int Param(std::string_view name, ParameterType type);
  void SetParam(int index, float value);
  void Warn(const std::string& key, const std::string& message);
  void ResetToDefault();
  float Length(int state) const;
  // Advances one playback; returns its normalised times before and after.
  std::pair<float, float> Advance(Playback& p, float step, bool fireEvents);
  void CollectEvents(int state, float t0, float t1, bool inclusiveStart);
  bool ConditionsHold(const Transition& t) const;
  bool ExitReached(const Transition& t, float n0, float n1) const;
  void StartTransition(const Transition& t);
  void EvaluateTransitions(float n0, float n1);
  void SampleState(const Playback& p, std::vector<Pose>& out) const;
  void WritePose();
  void DispatchEvents();

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const ModelAsset> model_;
  bool bound_ = false;
  bool failed_ = false;
  int hook_ = 0;
  std::vector<float> params_;
  uint64_t paramsSerial_ = 1;                      // counts changes of the parameters
  uint64_t heldAnySerial_ = 0;                     // the parameters `heldAny_` was worked out for
  std::vector<int> heldAny_;                       // any-state transitions whose conditions held, in file order
  std::vector<std::vector<int>> transitionsFrom_;  // per state: its own transitions, in file order
  std::vector<Bone> bones_;
  std::vector<std::vector<int>> slots_;      // per state: per clip channel, the bone slot (-1: not ours)
  std::vector<const AnimationClip*> clips_;  // per state
  Playback current_, next_;
  bool inTransition_ = false;
  bool interruptible_ = false;
  bool fromSnapshot_ = false;  // the fade starts from a frozen pose (a cut-in transition)
  float fadeElapsed_ = 0.f, fadeDuration_ = 0.f;
  std::vector<Pose> poseA_, poseB_, snapshot_;
  std::vector<Transform*> boneTransforms_;  // WritePose's lookups of the bones, this frame
  std::vector<bool> stillState_;      // per state: its clip holds one pose throughout (or it has none)
  int heldState_ = -1;                // the still state `poseA_` holds the pose of; -1 when none
  std::vector<PendingEvent> pending_;
  std::set<std::string> warned_;
  std::vector<std::string> warnings_;
  bool resetOnEnable_ = false;
};

}  // namespace engine::animation
