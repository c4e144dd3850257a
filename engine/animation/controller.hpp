#pragma once
// Animator controllers: the asset (assets/animators/*.json) that says which parameters a
// character's animation has, which states play which clip, and when one state gives way to
// another. The file's shape:
//
//   {"parameters": [{"name": "IsMoving", "type": "bool", "default": false}, ...],   trigger/bool/int/float
//    "defaultState": "Idle",
//    "states": [{"name": "Walk", "clip": "walk", "speed": 1, "loop": true,
//                "events": [{"time": 0.4, "function": "PlayWalkAudio", "string": "..."}]}, ...],
//    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsMoving", "mode": "if"}],
//                     "duration": 0.15, "hasExitTime": false, "exitTime": 1, "offset": 0,
//                     "interruptible": false}, ...],
//    "anyStateTransitions": [{"to": "Hit", "conditions": [...], "canTransitionToSelf": false, ...}]}
//
// Condition modes: "if" / "ifNot" (bool; "if" for a trigger), "greater" / "less" (int, float),
// "equals" / "notEqual" (int), each against "threshold". A state's clip is named in the model the
// animator drives; an empty clip holds the pose for one second. Event times are seconds into the
// clip; an event calls the named method, with its one optional argument ("bool", "int", "float"
// or "string"), on every component of the animator's object that lists the name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/methods.hpp"
#include "engine/data/load_status.hpp"

namespace engine::animation {

enum class ParameterType { Trigger, Bool, Int, Float };
std::string_view ParameterTypeName(ParameterType type);

struct Parameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0.f;  // bools and triggers 0 or 1, ints whole
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int parameter = -1;  // index into the parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.f;
};

struct AnimationEvent {
  float time = 0.f;  // s into the clip
  std::string function;
  MethodArg argument;
};

struct State {
  std::string name;
  std::string clip;   // empty: no clip
  float speed = 1.f;  // factor on the animator's speed
  bool loop = true;
  std::vector<AnimationEvent> events;  // by time
};

struct Transition {
  int from = -1;  // state index; -1 for an any-state transition
  int to = -1;
  std::vector<Condition> conditions;
  float duration = 0.f;  // s of cross-fade
  bool hasExitTime = false;
  float exitTime = 1.f;              // normalised time of the source state
  float offset = 0.f;                // normalised time the destination starts at
  bool interruptible = false;        // other transitions may cut into this one's cross-fade
  bool canTransitionToSelf = false;  // any-state only: may restart the state already playing
  std::string where;                 // "/transitions/3", for messages
};

struct AnimatorController {
  std::string file;  // asset-relative
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;  // from a state, in file order
  std::vector<Transition> anyState;     // checked before the current state's own
  int defaultState = 0;

  int FindParameter(std::string_view name) const;  // -1 when absent
  int FindState(std::string_view name) const;      // -1 when absent
};

// Reads a controller from parsed JSON; on failure `status` names the file and the entry at fault.
std::shared_ptr<AnimatorController> ParseController(const nlohmann::json& json, const std::string& file,
                                                    data::LoadStatus& status);
// An asset-relative controller ("animators/Father.json"), read once and kept.
std::shared_ptr<const AnimatorController> LoadController(const std::string& file, data::LoadStatus& status);
// Reads the controllers not yet kept, one after another, so that LoadController finds them (a
// controller that cannot be read is left for LoadController to report).
void PreloadControllers(const std::vector<std::string>& files);

// Keeps a controller under a file name as if it had been read from it.
void PutController(const std::string& file, std::shared_ptr<const AnimatorController> controller);

// Forgets every kept model and controller (tests that rewrite asset files).
void ClearAnimationCache();

}  // namespace engine::animation
