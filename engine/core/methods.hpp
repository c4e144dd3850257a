#pragma once
// Named methods: each component class lists the methods that animation events, authored event
// lists, routines started by name and calls from outside the process may reach. Lookup walks the
// class chain, so a subclass sees its base's names; a name that is not listed is not callable.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Component;

// One argument of a named call (authored event lists carry at most one).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, ObjectId>;

struct MethodTable {
  const MethodTable* parent = nullptr;
  std::map<std::string, std::function<void(Component&, const MethodArg&)>, std::less<>> methods;
  std::map<std::string, std::function<Routine(Component&, const MethodArg&)>, std::less<>> routines;

  const std::function<void(Component&, const MethodArg&)>* FindMethod(std::string_view name) const {
    for (const MethodTable* t = this; t; t = t->parent) {
      if (auto it = t->methods.find(name); it != t->methods.end()) return &it->second;
    }
    return nullptr;
  }
  const std::function<Routine(Component&, const MethodArg&)>* FindRoutine(std::string_view name) const {
    for (const MethodTable* t = this; t; t = t->parent) {
      if (auto it = t->routines.find(name); it != t->routines.end()) return &it->second;
    }
    return nullptr;
  }
};

namespace detail {
template <class A>
A ArgAs(const MethodArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, float>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  }
  if constexpr (std::is_same_v<D, ObjectId>) {
    if (auto* id = std::get_if<ObjectId>(&arg)) return *id;
    return ObjectId{};
  } else {
    if (auto* v = std::get_if<D>(&arg)) return *v;
    return D{};
  }
}
}  // namespace detail

// Handed to a class's static RegisterMethods.
template <class C>
class MethodBuilder {
 public:
  explicit MethodBuilder(MethodTable& t) : t_(t) {}
  MethodBuilder& Method(std::string name, void (C::*fn)()) {
    t_.methods[std::move(name)] = [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); };
    return *this;
  }
  template <class A>
  MethodBuilder& Method(std::string name, void (C::*fn)(A)) {
    t_.methods[std::move(name)] = [fn](Component& c, const MethodArg& a) {
      (static_cast<C&>(c).*fn)(detail::ArgAs<A>(a));
    };
    return *this;
  }
  MethodBuilder& Routine(std::string name, engine::Routine (C::*fn)()) {
    t_.routines[std::move(name)] = [fn](Component& c, const MethodArg&) { return (static_cast<C&>(c).*fn)(); };
    return *this;
  }
  template <class A>
  MethodBuilder& Routine(std::string name, engine::Routine (C::*fn)(A)) {
    t_.routines[std::move(name)] = [fn](Component& c, const MethodArg& a) {
      return (static_cast<C&>(c).*fn)(detail::ArgAs<A>(a));
    };
    return *this;
  }

 private:
  MethodTable& t_;
};

template <class C>
concept HasOwnMethods = requires(MethodBuilder<C>& b) { C::RegisterMethods(b); };

}  // namespace engine
