/*
 * Plays a controller's state machine over a model's clips and puts the resulting pose on the bone
 * transforms. Binding is lazy: the first tick or accessor that needs the controller loads it,
 * checks it against the model and builds tables indexed by state, which the rest of the code reads
 * unchecked. From then on a per-frame hook drives one fixed sequence: advance the playbacks and
 * gather the events they cross, take at most one transition, write the pose, deliver the events.
 * Parameters of every kind live in one float array, and a serial counting their changes tells the
 * transition code when its cached condition results are stale.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/animation/model.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine::animation {

LW_REGISTER_COMPONENT(Animator);

namespace {
constexpr float kEmptyStateLength = 1.f;  // s: a state with no clip still has a time for exits
}

// Returns the first problem found, in state order. Bind relies on a pass here: afterwards each
// named clip exists and no event lies past its clip, or past 1 s in a state without a clip.
data::LoadStatus CheckControllerAgainstModel(const AnimatorController& c, const ModelAsset* model) {
  for (size_t i = 0; i < c.states.size(); ++i) {
    const State& s = c.states[i];
    const std::string path = "/states/" + std::to_string(i);
    float length = kEmptyStateLength;
    if (!s.clip.empty()) {
      if (!model)
        return data::LoadStatus::Fail(
            c.file, path + "/clip",
            "state \"" + s.name + "\" plays clip \"" + s.clip + "\" but the animator has no model");
      const AnimationClip* clip = model->FindClip(s.clip);
      if (!clip)
        return data::LoadStatus::Fail(
            c.file, path + "/clip",
            "state \"" + s.name + "\" plays clip \"" + s.clip + "\", which " + model->file + " does not have");
      length = clip->length;
    }
    // The 1e-4 s of slack absorbs rounding: on a 0.5 s clip an event at 0.50005 passes and one at
    // 0.501 fails.
    for (size_t k = 0; k < s.events.size(); ++k)
      if (s.events[k].time > length + 1e-4f)
        return data::LoadStatus::Fail(c.file, path + "/events/" + std::to_string(k) + "/time",
                                      "event \"" + s.events[k].function + "\" at " + std::to_string(s.events[k].time) +
                                          " s is past the end of its clip (" + std::to_string(length) + " s)");
  }
  return {};
}

// Copies the four settings and nothing else. The copy has no hook, bones or parameters of the
// source, so it binds to its own object on first use and its OnDisable cannot remove the source's
// hook.
Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      speed(o.speed),
      keepAnimatorStateOnDisable(o.keepAnimatorStateOnDisable),
      unscaledTime(o.unscaledTime) {}

// ---------------------------------------------------------------------------------------------
// Binding

bool Animator::Bind() {
  // Both outcomes are remembered, because nearly every accessor calls this. A broken controller
  // costs one attempt and one logged error rather than one per frame, and changing `controller`
  // after either outcome has no effect on this instance.
  if (bound_) return true;
  if (failed_) return false;
  failed_ = true;  // until every step below has succeeded
  if (controller.empty()) {
    Log().error("animator of \"{}\" names no controller", gameObject().name());
    return false;
  }
  data::LoadStatus status;
  controller_ = LoadController(controller, status);
  if (!controller_) {
    Log().error("animator of \"{}\": {}", gameObject().name(), status.message);
    return false;
  }
  Model* model = GetComponent<Model>();
  const ModelAsset* asset = nullptr;
  // Without a usable model the asset stays null and binding goes on; the check below then accepts
  // just those controllers whose states name no clip.
  if (model && model->Build()) asset = model->asset();
  status = CheckControllerAgainstModel(*controller_, asset);
  if (!status) {
    Log().error("animator of \"{}\": {}", gameObject().name(), status.message);
    return false;
  }
  const AnimatorController& c = *controller_;
  // A bone slot for every node any state's clip moves.
  std::vector<int> slotOfNode(asset ? asset->nodes.size() : 0, -1);
  clips_.assign(c.states.size(), nullptr);
  slots_.assign(c.states.size(), {});
  for (size_t s = 0; s < c.states.size(); ++s) {
    if (c.states[s].clip.empty()) continue;
    // Neither the asset nor the clip can be null here, since the check above has refused both
    // cases.
    const AnimationClip* clip = asset->FindClip(c.states[s].clip);
    clips_[s] = clip;
    for (const Channel& ch : clip->channels) {
      // States share one slot per node, handed out on first sight. If one clip moves nodes 4 and 7
      // and the next moves 7 and 9, the bones are 4, 7, 9 and the slot lists are {0, 1} and {1,
      // 2}.
      int& slot = slotOfNode[static_cast<size_t>(ch.node)];
      if (slot < 0) {
        slot = static_cast<int>(bones_.size());
        const size_t node = static_cast<size_t>(ch.node);
        Bone& bone = bones_.emplace_back();
        // A node without a built transform still takes a slot, so that the slot lists stay
        // parallel to the clips' channels.
        bone.transform = node < model->nodes.size() ? model->nodes[node] : Ref<Transform>();
        bone.rest = asset->nodes[node].rest;
      }
      slots_[s].push_back(slot);
    }
  }
  // Still means that each channel's keys all equal its first one exactly. States without a clip
  // keep the initial true, and a channel with no keys never reaches front().
  stillState_.assign(c.states.size(), true);
  for (size_t s = 0; s < c.states.size(); ++s)
    if (clips_[s])
      for (const Channel& ch : clips_[s]->channels)
        if (std::any_of(ch.values.begin(), ch.values.end(), [&](const glm::vec4& v) { return v != ch.values.front(); }))
          stillState_[s] = false;
  // Indices are grouped by source state in file order, and that order is the priority when several
  // transitions could be taken.
  transitionsFrom_.assign(c.states.size(), {});
  for (size_t i = 0; i < c.transitions.size(); ++i)
    transitionsFrom_[static_cast<size_t>(c.transitions[i].from)].push_back(static_cast<int>(i));
  // clips_ holds raw pointers into the model's asset, so the asset has to outlive them; this
  // shared reference is held for as long as the animator.
  if (model) model_ = LoadModel(model->file, nullptr);
  poseA_.resize(bones_.size());
  poseB_.resize(bones_.size());
  failed_ = false;
  bound_ = true;
  ResetToDefault();
  return true;
}

const AnimatorController* Animator::controllerAsset() { return Bind() ? controller_.get() : nullptr; }

// Needs controller_ to be loaded. Raising the serial makes the cached condition results stale, and
// the fresh playback leaves an event at time 0 of the default state still due.
void Animator::ResetToDefault() {
  const AnimatorController& c = *controller_;
  params_.resize(c.parameters.size());
  for (size_t i = 0; i < c.parameters.size(); ++i) params_[i] = c.parameters[i].defaultValue;
  ++paramsSerial_;
  current_ = {c.defaultState, 0.f, true};
  next_ = {};
  inTransition_ = fromSnapshot_ = false;
  pending_.clear();
}

// The reset happens on enabling, not on disabling, so a disabled animator can still be read, but
// parameters set meanwhile are lost unless keepAnimatorStateOnDisable is set. Before the first
// enable the flag is false, so values set that early survive.
void Animator::OnEnable() {
  if (resetOnEnable_ && bound_) ResetToDefault();
  resetOnEnable_ = false;
  hook_ = gameObject().world().AddPhaseHook(FramePhase::Animation, [this] {
    const Time& t = gameObject().world().time();
    Tick(static_cast<float>(unscaledTime ? t.unscaledDeltaTime : t.deltaTime));
  });
}

// The hook's lambda captures this animator, so it must be gone before the object is. Zero stands
// for no hook.
void Animator::OnDisable() {
  if (hook_) gameObject().world().RemovePhaseHook(hook_);
  hook_ = 0;
  resetOnEnable_ = !keepAnimatorStateOnDisable;
}

// ---------------------------------------------------------------------------------------------
// Parameters

void Animator::Warn(const std::string& key, const std::string& message) {
  // One set holds the keys of all kinds of warning. A parameter's key is its bare name, so a name
  // misused as two different kinds is logged for the first of them alone.
  if (!warned_.insert(key).second) return;
  warnings_.push_back(message);
  Log().warn("animator of \"{}\": {}", gameObject().name(), message);
}

// Gives the index into params_, or -1 when binding failed or no parameter has both this name and
// this kind. Callers must test it before indexing.
int Animator::Param(std::string_view name, ParameterType type) {
  if (!Bind()) return -1;
  const int i = controller_->FindParameter(name);
  if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == type) return i;
  Warn(std::string(name),
       controller + " has no " + std::string(ParameterTypeName(type)) + " parameter \"" + std::string(name) + "\"");
  return -1;
}

// Any change to a bound parameter has to raise the serial, or EvaluateTransitions goes on using
// old condition results. Leaving it alone for an equal value lets code set the same bool each
// frame without forcing that work again.
void Animator::SetParam(int index, float value) {
  float& v = params_[static_cast<size_t>(index)];
  // A NaN never equals itself: it counts as a change each time.
  if (v == value) return;
  v = value;
  ++paramsSerial_;
}

// A trigger is a stored 1 that stays until a transition testing it is taken or ResetTrigger clears
// it. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) SetParam(i, 1.f);
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) SetParam(i, 0.f);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParameterType::Bool); i >= 0) SetParam(i, value ? 1.f : 0.f);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, ParameterType::Int); i >= 0) SetParam(i, static_cast<float>(value));
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParameterType::Float); i >= 0) SetParam(i, value);
}
bool Animator::GetBool(std::string_view name) {
  const int i = Param(name, ParameterType::Bool);
  return i >= 0 && params_[static_cast<size_t>(i)] != 0.f;
}
int Animator::GetInteger(std::string_view name) {
  const int i = Param(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(params_[static_cast<size_t>(i)]) : 0;
}
float Animator::GetFloat(std::string_view name) {
  const int i = Param(name, ParameterType::Float);
  return i >= 0 ? params_[static_cast<size_t>(i)] : 0.f;
}
bool Animator::IsTriggerSet(std::string_view name) {
  const int i = Param(name, ParameterType::Trigger);
  return i >= 0 && params_[static_cast<size_t>(i)] != 0.f;
}

// ---------------------------------------------------------------------------------------------
// States

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!Bind()) return;
  const int s = controller_->FindState(state);
  if (s < 0) {
    Warn("state:" + std::string(state), controller + " has no state \"" + std::string(state) + "\"");
    return;
  }
  // A normalised time of 0.5 in a 2 s clip starts at 1 s. The playback is fresh, so an event
  // exactly at the start still fires, while earlier ones are skipped.
  current_ = {s, std::max(0.f, normalizedTime) * Length(s), true};
  next_ = {};
  inTransition_ = fromSnapshot_ = false;
}

std::string_view Animator::currentStateName() {
  if (!Bind()) return {};
  return controller_->states[static_cast<size_t>(current_.state)].name;
}

std::string_view Animator::nextStateName() {
  if (!Bind() || !inTransition_) return {};
  return controller_->states[static_cast<size_t>(next_.state)].name;
}

float Animator::normalizedTime() {
  if (!Bind()) return 0.f;
  return current_.time / Length(current_.state);
}

// The floor of 1e-4 s keeps divisions by the length finite for a zero-length clip, and keeps
// CollectEvents' loop over repeats moving forward.
float Animator::Length(int state) const {
  const AnimationClip* clip = clips_[static_cast<size_t>(state)];
  if (!clip) return kEmptyStateLength;
  return std::max(clip->length, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Playback

std::pair<float, float> Animator::Advance(Playback& p, float step, bool fireEvents) {
  const State& s = controller_->states[static_cast<size_t>(p.state)];
  const float len = Length(p.state);
  const float t0 = p.time;
  // Looping time is not wrapped: in a 1 s clip, a step of 0.1 from 0.95 gives 1.05, and callers
  // see the loop boundary crossed. A one-shot stops at 1.0 instead.
  float t1 = t0 + step * std::max(0.f, s.speed);
  if (!s.loop) t1 = std::min(t1, len);
  // The fresh flag has to be read before it is cleared below. A zero step on a fresh playback thus
  // collects the events at its start, and the next step does not collect them again.
  if (fireEvents) CollectEvents(p.state, t0, t1, p.fresh);
  p.time = t1;
  p.fresh = false;
  return {t0 / len, t1 / len};
}

// The window excludes its start and includes its end, so consecutive frames share no event: one at
// 0.5 fires for 0.4 to 0.5 but not for 0.5 to 0.6. A fresh playback includes the start as well.
void Animator::CollectEvents(int state, float t0, float t1, bool inclusiveStart) {
  const State& s = controller_->states[static_cast<size_t>(state)];
  // The window runs backwards when Play put a one-shot past its end: started at 3 s in a 2 s clip,
  // it is clamped to 2 s, and no event is collected.
  if (s.events.empty() || t1 < t0) return;
  const float len = Length(state);
  // Just the entries added by this call are sorted. Earlier ones may come from another playback,
  // whose times run on a different clock.
  const auto first = static_cast<std::ptrdiff_t>(pending_.size());
  for (const AnimationEvent& e : s.events) {
    if (!s.loop) {
      if ((inclusiveStart ? e.time >= t0 : e.time > t0) && e.time <= t1) pending_.push_back({&e, state, e.time});
      continue;
    }
    // Every loop's occurrence of the event inside the window.
    const float from = (t0 - e.time) / len;
    // k is the first loop whose occurrence lies in the window. With a 1 s clip, an event at 0.2
    // and a window from 0.9 to 2.3, from is 0.7 and k starts at 1, giving occurrences at 1.2 and
    // 2.2.
    float k = inclusiveStart ? std::ceil(from) : std::floor(from) + 1.f;
    // An event at the very end of a 1 s clip, on a fresh start at 0, gives k = -1: an occurrence
    // at time 0 belonging to a loop that was not played. The clamp moves the first one to 1 s.
    k = std::max(k, 0.f);
    for (; e.time + k * len <= t1; k += 1.f) pending_.push_back({&e, state, e.time + k * len});
  }
  // In the order playback met them (an insertion sort: a frame meets a handful at most).
  for (auto i = pending_.begin() + first; i != pending_.end(); ++i)
    for (auto j = i; j != pending_.begin() + first && j->at < (j - 1)->at; --j) std::iter_swap(j, j - 1);
}

// All conditions must hold, so a transition without any passes and depends on its exit time alone.
bool Animator::ConditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    const float v = params_[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0.f;
        break;
      case ConditionMode::IfNot:
        ok = v == 0.f;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        // Equality compares rounded values: 2.4 equals 2 but 2.6 does not. Greater and Less
        // compare the raw floats.
        ok = std::lround(v) == std::lround(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = std::lround(v) != std::lround(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// n0 and n1 are the normalised times of current_ before and after this frame's step, also for
// any-state transitions. For a loop with exit time 0.75, going from 1.7 to 1.8 moves floor(n -
// 0.75) from 0 to 1, so the exit is met; going from 1.8 to 1.9 does not meet it.
bool Animator::ExitReached(const Transition& t, float n0, float n1) const {
  if (!t.hasExitTime) return true;
  const bool loop = controller_->states[static_cast<size_t>(current_.state)].loop;
  // A looping state meets an exit time below 1 once per loop; any other exit time, once reached, stays reached.
  if (loop && t.exitTime < 1.f)
    return n1 > n0 && n1 >= t.exitTime && std::floor(n1 - t.exitTime) > std::floor(n0 - t.exitTime);
  return n1 >= t.exitTime;
}

void Animator::StartTransition(const Transition& t) {
  // The triggers this transition tested are used up.
  for (const Condition& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
      SetParam(c.parameter, 0.f);
  Playback to{t.to, t.offset * Length(t.to), true};
  // No fade means a jump: the target replaces current_ at once. The zero step then collects events
  // lying exactly at the entry offset.
  if (t.duration <= 0.f) {
    current_ = to;
    inTransition_ = fromSnapshot_ = false;
    Advance(current_, 0.f, true);
    return;
  }
  if (inTransition_) {
    // Cutting into a fade: fade from the pose shown now.
    snapshot_ = poseA_;
    // current_ remains the state first left, for its name and for exit times; the snapshot
    // replaces just its pose. Blending from that state's own pose would make the bones jump at the
    // cut.
    fromSnapshot_ = true;
  }
  next_ = to;
  Advance(next_, 0.f, true);
  inTransition_ = true;
  interruptible_ = t.interruptible;
  fadeElapsed_ = 0.f;
  fadeDuration_ = t.duration;
}

// Takes the first eligible transition in file order, any-state ones before the current state's
// own.
void Animator::EvaluateTransitions(float n0, float n1) {
  const AnimatorController& c = *controller_;
  // Conditions read the parameters only: the transitions whose conditions hold are worked out
  // again once the parameters (or, for the state's own, the state) change.
  if (heldAnySerial_ != paramsSerial_) {
    heldAny_.clear();
    for (size_t i = 0; i < c.anyState.size(); ++i)
      if (ConditionsHold(c.anyState[i])) heldAny_.push_back(static_cast<int>(i));
    heldAnySerial_ = paramsSerial_;
  }
  // During a fade, "self" is the state being faded in. Without this test an any-state transition
  // on a bool that stays true would restart its target each time it was evaluated.
  const int destination = inTransition_ ? next_.state : current_.state;
  for (int i : heldAny_) {
    const Transition& t = c.anyState[static_cast<size_t>(i)];
    if (t.to == destination && !t.canTransitionToSelf) continue;
    // Returning here matters: StartTransition may change parameters and the playing state, which
    // makes the cached lists stale.
    if (ExitReached(t, n0, n1)) return StartTransition(t);
  }
  if (inTransition_) return;  // a fade that may be interrupted yields to any-state transitions only
  if (heldFromSerial_ != paramsSerial_ || heldFromState_ != current_.state) {
    heldFrom_.clear();
    for (int i : transitionsFrom_[static_cast<size_t>(current_.state)])
      if (ConditionsHold(c.transitions[static_cast<size_t>(i)])) heldFrom_.push_back(i);
    heldFromSerial_ = paramsSerial_;
    heldFromState_ = current_.state;
  }
  // Exit times depend on playback, so unlike the conditions they are tested anew each frame.
  for (int i : heldFrom_) {
    const Transition& t = c.transitions[static_cast<size_t>(i)];
    if (ExitReached(t, n0, n1)) return StartTransition(t);
  }
}

float Animator::ClipTime(const Playback& p) const {
  const float len = Length(p.state);
  return controller_->states[static_cast<size_t>(p.state)].loop ? LoopTime(p.time, len) : std::min(p.time, len);
}

void Animator::SampleState(const Playback& p, std::vector<Pose>& out, bool restInPlace) const {
  SampleStateAt(p.state, ClipTime(p), out, restInPlace);
}

// With restInPlace false, every bone starts from its rest pose, so those this clip does not move
// drop what another state left on them. Pass true when `out` was last written by this same state.
void Animator::SampleStateAt(int state, float at, std::vector<Pose>& out, bool restInPlace) const {
  if (!restInPlace)
    for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].rest;
  const AnimationClip* clip = clips_[static_cast<size_t>(state)];
  if (!clip) return;
  SampleClip(*clip, at, slots_[static_cast<size_t>(state)], out);
}

void Animator::WritePose() {
  if (inTransition_) {
    if (fromSnapshot_) {
      // Copied again each frame because the blend below overwrites poseA_; blending from the
      // previous result would compound the weights.
      poseA_ = snapshot_;
    } else {
      SampleState(current_, poseA_, false);
    }
    SampleState(next_, poseB_, false);
    const float w = fadeDuration_ > 0.f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
    for (size_t i = 0; i < poseA_.size(); ++i) poseA_[i] = Blend(poseA_[i], poseB_[i], w);
    // poseA_ now holds a mixture, so the first frame after the fade must sample its state in full,
    // rest pose included.
    sampledState_ = -1;
  } else {
    // A state whose pose does not move with time is sampled once on entering it, any other
    // state again when its clip time moved (not while it is held at the end of a one-shot or at
    // speed 0). Another sample of the same state writes the very parts the last one wrote, so
    // the rest pose under them is still in place.
    const int state = current_.state;
    const float at = ClipTime(current_);
    if (sampledState_ != state ||
        (!stillState_[static_cast<size_t>(state)] && std::memcmp(&at, &sampledAt_, sizeof at) != 0)) {
      SampleStateAt(state, at, poseA_, sampledState_ == state);
      sampledState_ = state;
      sampledAt_ = at;
    }
  }
  // The bone objects lie apart in memory: all of them are looked up and fetched first. The
  // loops read through local pointers: the calls inside them could change any member.
  World* world = World::Current();
  const size_t count = bones_.size();
  Bone* const bones = bones_.data();
  boneTransforms_.resize(count);
  Transform** const found = boneTransforms_.data();
  for (size_t i = 0; i < count; ++i) {
    Bone& bone = bones[i];
    Object* o = world ? world->Resolve(bone.transform.Id()) : nullptr;
    // A live handle names the same object as before: the type test is not repeated.
    if (o != static_cast<Object*>(bone.resolved)) bone.resolved = ObjectCast<Transform>::From(o);
    Transform* t = o ? bone.resolved : nullptr;
    found[i] = t;
    if (t) t->PrefetchLocalPose();
  }
  // Every bone is written each frame (something else may have moved it since), but a value it
  // already holds is left as it is, so what hangs below keeps its world pose. A bone that nothing
  // changed since it took this very pose is passed over.
  const Pose* const poses = poseA_.data();
  for (size_t i = 0; i < count; ++i) {
    Transform* t = found[i];
    if (!t) continue;
    Bone& bone = bones[i];
    const Pose& p = poses[i];
    if (bone.written == t && bone.serial == t->localSerial() && std::memcmp(&bone.pose, &p, sizeof(Pose)) == 0)
      continue;
    t->SetLocalPose(p.translation, p.rotation, p.scale);
    bone.written = t;
    bone.serial = t->localSerial();
    bone.pose = p;
  }
}

void Animator::DispatchEvents() {
  if (pending_.empty()) return;
  // Receivers can call back into this animator and queue new events, so the batch is moved out
  // first. Clearing gives the moved-from vector a definite empty state.
  const std::vector<PendingEvent> events = std::move(pending_);
  pending_.clear();
  const ObjectId self = Id();
  for (const PendingEvent& pe : events) {
    const AnimationEvent& e = *pe.event;
    bool heard = false;
    GameObject& go = gameObject();
    // Indexed, with the size read on each pass, because a receiver may add components and
    // invalidate iterators.
    for (size_t i = 0; i < go.components().size(); ++i) {
      Component* c = go.components()[i].get();
      if (c->Methods()->FindMethod(e.function) || c->Methods()->FindRoutine(e.function))
        heard = c->SendMessage(e.function, e.argument) || heard;
    }
    if (!heard)
      Warn("event:" + e.function, "animation event \"" + e.function + "\" of state \"" +
                                      controller_->states[static_cast<size_t>(pe.state)].name + "\" (" + controller +
                                      ") has no receiver on the object");
    // A receiver may have destroyed or switched off this object.
    if (!World::Current() || World::Current()->Resolve(self) != this || !isActiveAndEnabled()) break;
  }
}

void Animator::Tick(float dt) {
  if (!bound_ && !Bind()) return;
  const float step = std::max(0.f, dt) * std::max(0.f, speed);
  // While a fade runs, the state being left advances silently; the one fading in collects its
  // events below.
  auto [n0, n1] = Advance(current_, step, !inTransition_);
  if (inTransition_) {
    Advance(next_, step, true);
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      inTransition_ = fromSnapshot_ = false;
      // The old times belonged to the state just left. The empty window keeps a loop's exit time
      // below 1 from being met in this frame.
      n0 = n1 = current_.time / Length(current_.state);
    }
  }
  if (!inTransition_ || interruptible_) EvaluateTransitions(n0, n1);
  WritePose();
  // Events go last: receivers find the bones already in the new pose, and as one may destroy this
  // animator, no member may be touched after the call.
  if (!pending_.empty()) DispatchEvents();
}

}  // namespace engine::animation
