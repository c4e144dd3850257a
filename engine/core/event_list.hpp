#pragma once
// Authored event lists: calls set on a scene object in its file (a target component, a method
// name from that class's method table, at most one argument). Only listed names are reachable,
// so a scene file cannot call arbitrary code.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/methods.hpp"
#include "engine/core/object.hpp"

namespace engine {

struct EventCall {
  Ref<Component> target;          // the component whose method is called; a destroyed one is skipped
  std::string method;             // a name listed in the target class's RegisterMethods
  std::string argument = "none";  // which value below is passed: none, bool, int, float, string, object
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
  Ref<Object> objectValue;  // a GameObject or a component

  static void Describe(Fields<EventCall>& f) {
    f("target", &EventCall::target)("method", &EventCall::method)("argument", &EventCall::argument)(
        "bool", &EventCall::boolValue)("int", &EventCall::intValue)("float", &EventCall::floatValue)(
        "string", &EventCall::stringValue)("object", &EventCall::objectValue);
  }

  static bool IsArgumentKind(std::string_view kind) {
    return kind == "none" || kind == "bool" || kind == "int" || kind == "float" || kind == "string" ||
           kind == "object";
  }

  MethodArg Argument() const {
    if (argument == "bool") return boolValue;
    if (argument == "int") return intValue;
    if (argument == "float") return floatValue;
    if (argument == "string") return stringValue;
    if (argument == "object") return objectValue.Id();
    return std::monostate{};
  }

  // Calls a plain method, or starts a routine of that name. A destroyed target is skipped.
  void Invoke() const;
};

struct EventList {
  std::vector<EventCall> calls;

  static void Describe(Fields<EventList>& f) { f("calls", &EventList::calls); }

  // Calls in order; a call whose target dies during an earlier one is skipped.
  void Invoke() const;
  bool empty() const { return calls.empty(); }
  size_t size() const { return calls.size(); }
};

}  // namespace engine
