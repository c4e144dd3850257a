/*
 * Turns animator controller JSON into checked AnimatorController objects and keeps them in a cache
 * for the whole process, keyed by file name. ParseController runs one ControllerReader over the
 * lists in a fixed order, parameters, states, then transitions, because transitions and their
 * conditions store indices looked up by name in the lists already filled. The first fault goes
 * into the caller's LoadStatus and ends the parse with a null result. LoadController puts the
 * cache in front of that, so several threads can ask for the same file and share one immutable
 * object.
 */
#include "engine/animation/controller.hpp"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/animation/model_asset.hpp"
#include "engine/core/reads_under_way.hpp"
#include "engine/data/json_file.hpp"

namespace engine::animation {

// These words are the same ones ControllerReader::Parameters accepts for "type", so a message
// shows what the file would say. The last return serves a value outside the enum.
std::string_view ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Trigger:
      return "trigger";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Int:
      return "int";
    case ParameterType::Float:
      return "float";
  }
  return "?";
}

// A linear, case-sensitive search where the first match wins. Conditions store the index it
// returns, so the parameters must not be reordered once transitions have been read.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Transitions and defaultState store this index, so the states must keep their order too.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

using nlohmann::json;

// Reads one controller, stopping at the first fault with its JSON pointer.
class ControllerReader {
 public:
  // Both arguments are held by reference and must outlive the reader.
  ControllerReader(const std::string& file, data::LoadStatus& status) : file_(file), status_(status) {}

  // Keeps the first fault only: once status_ is no longer ok, later calls leave it alone. It
  // returns false every time so that a caller can report and give up in one statement.
  bool Fail(const std::string& path, const std::string& what) {
    if (status_.ok) status_ = data::LoadStatus::Fail(file_, path, what);
    return false;
  }

  // An optional key that is absent leaves `out` untouched and still succeeds, so the member
  // initialisers of the structs serve as the file format's defaults. A present value of the wrong
  // kind fails even for an optional key. The json library converts between kinds of number, so 2.7
  // read into an int gives 2.
  template <class T>
  bool Get(const json& obj, const char* key, const std::string& path, T& out, bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? Fail(path, std::string("missing \"") + key + "\"") : true;
    try {
      out = it->template get<T>();
    } catch (const json::exception&) {
      return Fail(path + "/" + key, "wrong kind of value");
    }
    return true;
  }

  // An absent list counts as an empty one. `out` points either at the static empty list or into
  // `root`, so `root` must stay alive and unchanged while the list is in use.
  bool Array(const json& root, const char* key, const json*& out) {
    static const json empty = json::array();
    auto it = root.find(key);
    out = &empty;
    if (it == root.end()) return true;
    if (!it->is_array()) return Fail(std::string("/") + key, "expected a list");
    out = &*it;
    return true;
  }

  // Each parameter is appended as soon as it passes, so FindParameter sees the entries before it
  // and catches a name used twice.
  bool Parameters(const json& list, AnimatorController& c) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = "/parameters/" + std::to_string(i);
      const json& p = list[i];
      if (!p.is_object()) return Fail(path, "expected an object");
      Parameter param;
      std::string type;
      if (!Get(p, "name", path, param.name, true) || !Get(p, "type", path, type, true)) return false;
      if (param.name.empty()) return Fail(path + "/name", "empty parameter name");
      if (c.FindParameter(param.name) >= 0)
        return Fail(path + "/name", "parameter \"" + param.name + "\" is listed twice");
      if (type == "trigger") {
        param.type = ParameterType::Trigger;
      } else if (type == "bool") {
        param.type = ParameterType::Bool;
      } else if (type == "int") {
        param.type = ParameterType::Int;
      } else if (type == "float") {
        param.type = ParameterType::Float;
      } else {
        return Fail(path + "/type", "unknown parameter type \"" + type + "\" (trigger, bool, int or float)");
      }
      // Whatever its type, a default is stored as a float: true becomes 1, an int parameter's 2.7
      // is cut to 2, and a float keeps its fraction. A number for a bool, or a bool for a number,
      // is refused, so 1 is no substitute for true.
      if (auto d = p.find("default"); d != p.end()) {
        if (d->is_boolean() && (param.type == ParameterType::Bool || param.type == ParameterType::Trigger)) {
          param.defaultValue = d->get<bool>() ? 1.f : 0.f;
        } else if (d->is_number() && (param.type == ParameterType::Int || param.type == ParameterType::Float)) {
          param.defaultValue = param.type == ParameterType::Int ? static_cast<float>(d->get<int>()) : d->get<float>();
        } else {
          return Fail(path + "/default", "a default that does not fit a " + type);
        }
      }
      c.parameters.push_back(std::move(param));
    }
    return true;
  }

  // An empty list is refused here because ParseController takes the first state as the fallback
  // default.
  bool States(const json& list, AnimatorController& c) {
    if (list.empty()) return Fail("/states", "a controller needs at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = "/states/" + std::to_string(i);
      const json& s = list[i];
      if (!s.is_object()) return Fail(path, "expected an object");
      State st;
      if (!Get(s, "name", path, st.name, true) || !Get(s, "clip", path, st.clip) || !Get(s, "speed", path, st.speed) ||
          !Get(s, "loop", path, st.loop))
        return false;
      if (st.name.empty()) return Fail(path + "/name", "empty state name");
      if (c.FindState(st.name) >= 0) return Fail(path + "/name", "state \"" + st.name + "\" is listed twice");
      // Zero and negative speeds pass. JSON cannot spell infinity, but a number too large for a
      // float can turn into one.
      if (!std::isfinite(st.speed)) return Fail(path + "/speed", "not a number");
      if (auto ev = s.find("events"); ev != s.end()) {
        if (!ev->is_array()) return Fail(path + "/events", "expected a list");
        for (size_t k = 0; k < ev->size(); ++k) {
          const std::string epath = path + "/events/" + std::to_string(k);
          const json& e = (*ev)[k];
          if (!e.is_object()) return Fail(epath, "expected an object");
          AnimationEvent event;
          if (!Get(e, "time", epath, event.time, true) || !Get(e, "function", epath, event.function, true))
            return false;
          // The comparison is negated so that NaN, which fails every comparison, is refused along
          // with negative times.
          if (!(event.time >= 0.f))
            return Fail(epath + "/time", "an event time is seconds from the clip's start, 0 or more");
          if (event.function.empty()) return Fail(epath + "/function", "empty method name");
          // Counts the argument keys found. Each one overwrites event.argument, so {"int": 3,
          // "string": "x"} reaches 2 and is refused below instead of keeping whichever came last.
          // With none of them the argument stays as it was constructed.
          int args = 0;
          if (e.contains("bool")) {
            bool b = false;
            if (!Get(e, "bool", epath, b)) return false;
            event.argument = b;
            ++args;
          }
          if (e.contains("int")) {
            int v = 0;
            if (!Get(e, "int", epath, v)) return false;
            event.argument = v;
            ++args;
          }
          if (e.contains("float")) {
            float v = 0;
            if (!Get(e, "float", epath, v)) return false;
            event.argument = v;
            ++args;
          }
          if (e.contains("string")) {
            std::string v;
            if (!Get(e, "string", epath, v)) return false;
            event.argument = v;
            ++args;
          }
          if (args > 1) return Fail(epath, "an event carries at most one argument");
          st.events.push_back(std::move(event));
        }
        // Puts the events in time order whatever the order in the file. The sort is stable, so
        // events at the same time keep their file order: 0.4, 0.1, 0.4 becomes 0.1, then the first
        // 0.4, then the second.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      }
      c.states.push_back(std::move(st));
    }
    return true;
  }

  // Needs the parameters to be complete, since each name is turned into an index here. Having no
  // "conditions" key is fine at this point; Transitions decides whether an exit time makes up for
  // it.
  bool Conditions(const json& t, const std::string& path, const AnimatorController& c, Transition& out) {
    auto it = t.find("conditions");
    if (it == t.end()) return true;
    if (!it->is_array()) return Fail(path + "/conditions", "expected a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string cpath = path + "/conditions/" + std::to_string(i);
      const json& cj = (*it)[i];
      if (!cj.is_object()) return Fail(cpath, "expected an object");
      std::string name, mode;
      Condition cond;
      if (!Get(cj, "parameter", cpath, name, true) || !Get(cj, "mode", cpath, mode, true) ||
          !Get(cj, "threshold", cpath, cond.threshold))
        return false;
      cond.parameter = c.FindParameter(name);
      if (cond.parameter < 0) return Fail(cpath + "/parameter", "unknown parameter \"" + name + "\"");
      const ParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
      static const std::map<std::string, ConditionMode> modes = {
          {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
          {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
      auto m = modes.find(mode);
      if (m == modes.end()) return Fail(cpath + "/mode", "unknown condition mode \"" + mode + "\"");
      cond.mode = m->second;
      // Which modes suit which type: a trigger takes only "if", a bool "if" or "ifNot", a float
      // "greater" or "less", and the last branch gives an int the four comparisons. So "equals" on
      // a float is refused. The threshold is not looked at, and an "if" that carries one still
      // parses.
      const bool fits =
          type == ParameterType::Trigger ? cond.mode == ConditionMode::If
          : type == ParameterType::Bool  ? cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot
          : type == ParameterType::Float ? cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less
                                         : cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
      if (!fits)
        return Fail(cpath + "/mode", "mode \"" + mode + "\" does not test a " + std::string(ParameterTypeName(type)) +
                                         " parameter (\"" + name + "\")");
      out.conditions.push_back(cond);
    }
    return true;
  }

  // Serves both transition lists. With `anyState` set, "from" is not read, tr.from stays -1 and
  // the result goes to c.anyState. The states must have been read before, as both ends are stored
  // as indices.
  bool Transitions(const json& list, const char* key, bool anyState, AnimatorController& c) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = std::string("/") + key + "/" + std::to_string(i);
      const json& t = list[i];
      if (!t.is_object()) return Fail(path, "expected an object");
      Transition tr;
      tr.where = path;
      std::string from, to;
      if (!anyState && !Get(t, "from", path, from, true)) return false;
      if (!Get(t, "to", path, to, true) || !Get(t, "duration", path, tr.duration) ||
          !Get(t, "hasExitTime", path, tr.hasExitTime) || !Get(t, "exitTime", path, tr.exitTime) ||
          !Get(t, "offset", path, tr.offset) || !Get(t, "interruptible", path, tr.interruptible) ||
          !Get(t, "canTransitionToSelf", path, tr.canTransitionToSelf))
        return false;
      if (!anyState) {
        tr.from = c.FindState(from);
        if (tr.from < 0) return Fail(path + "/from", "unknown state \"" + from + "\"");
      }
      tr.to = c.FindState(to);
      if (tr.to < 0) return Fail(path + "/to", "unknown state \"" + to + "\"");
      // These range checks are negated for the same reason as the event times: NaN must fail them.
      // An offset of exactly 0 or 1 is allowed.
      if (!(tr.duration >= 0.f)) return Fail(path + "/duration", "a duration is 0 s or more");
      if (!(tr.exitTime >= 0.f)) return Fail(path + "/exitTime", "an exit time is 0 or more");
      if (!(tr.offset >= 0.f && tr.offset <= 1.f)) return Fail(path + "/offset", "an offset is from 0 to 1");
      if (!Conditions(t, path, c, tr)) return false;
      // Nothing would ever stop such a transition from firing again every frame.
      if (tr.conditions.empty() && !tr.hasExitTime) return Fail(path, "a transition needs a condition or an exit time");
      (anyState ? c.anyState : c.transitions).push_back(std::move(tr));
    }
    return true;
  }

 private:
  const std::string& file_;
  data::LoadStatus& status_;
};

}  // namespace

// Returns null exactly when `status` holds a fault. Resetting `status` first matters, because Fail
// records nothing over a status that has already failed.
std::shared_ptr<AnimatorController> ParseController(const json& root, const std::string& file,
                                                    data::LoadStatus& status) {
  status = {};
  ControllerReader r(file, status);
  if (!root.is_object()) {
    r.Fail("", "a controller is a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->file = file;
  const json *params, *states, *transitions, *any;
  if (!r.Array(root, "parameters", params) || !r.Array(root, "states", states) ||
      !r.Array(root, "transitions", transitions) || !r.Array(root, "anyStateTransitions", any))
    return nullptr;
  // The order is part of the logic: conditions look up parameters and transitions look up states.
  // The || chain stops at the first list that fails.
  if (!r.Parameters(*params, *c) || !r.States(*states, *c) || !r.Transitions(*transitions, "transitions", false, *c) ||
      !r.Transitions(*any, "anyStateTransitions", true, *c))
    return nullptr;
  // Starts from the first state's name, which Get replaces only if the file gives "defaultState".
  // With states Idle and Walk and no such key, the index comes out as 0. States has already
  // refused an empty list, so front() is valid.
  std::string defaultState = c->states.front().name;
  if (!r.Get(root, "defaultState", "", defaultState)) return nullptr;
  c->defaultState = c->FindState(defaultState);
  if (c->defaultState < 0) {
    r.Fail("/defaultState", "unknown state \"" + defaultState + "\"");
    return nullptr;
  }
  return c;
}

namespace {
// Guards the map below, which has no locking of its own.
std::mutex g_controllerMutex;
ReadsUnderWay g_controllerReads;
std::map<std::string, std::shared_ptr<const AnimatorController>>& ControllerCache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

// A failed read is not kept, so the next call for that file tries again and reports again. On a
// hit, `status` is reset so that the caller does not see an old fault.
std::shared_ptr<const AnimatorController> LoadController(const std::string& file, data::LoadStatus& status) {
  // A file being read on another thread is waited for rather than read twice.
  ReadsUnderWay::Turn turn(g_controllerReads, g_controllerMutex, file);
  // Looked up only after the turn has begun, since another thread may have stored the file while
  // this one waited.
  if (auto it = ControllerCache().find(file); it != ControllerCache().end()) {
    status = {};
    return it->second;
  }
  turn.Claim();
  json root;
  status = data::ReadJsonAsset(file, root);
  if (!status) return nullptr;
  std::shared_ptr<const AnimatorController> c = ParseController(root, file, status);
  if (!c) return nullptr;
  // The mutex is taken afresh, so this thread does not hold it while reading and parsing. Locals
  // go in reverse order: this lock is released first and `turn` ends later, when the entry is
  // already in the map.
  std::lock_guard lock(g_controllerMutex);
  ControllerCache()[file] = c;
  return c;
}

// The status is dropped on purpose: a failure leaves no entry, so a later LoadController meets it
// again and can report it.
void PreloadControllers(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    data::LoadStatus status;
    LoadController(file, status);
  }
}

// Replaces any entry of that name. Whoever already holds the old controller keeps it through the
// shared pointer.
void PutController(const std::string& file, std::shared_ptr<const AnimatorController> controller) {
  std::lock_guard lock(g_controllerMutex);
  ControllerCache()[file] = std::move(controller);
}

// The two caches have separate mutexes and are cleared one after the other. Reads under way are
// waited for before the clear, as one that finished afterwards would put back contents read before
// it. Controllers already handed out stay alive with their holders.
void ClearAnimationCache() {
  ClearModelCache();
  std::unique_lock lock(g_controllerMutex);
  g_controllerReads.WaitForAll(lock);
  ControllerCache().clear();
}

}  // namespace engine::animation
