/*
 * Gives components their run-time type records, their enabled state, and access by name to
 * methods, routines and factories. Each type record copies its base's ancestor list and adds
 * itself, so records are built from Component downwards. Enabling and routine calls are passed on
 * to the world reached through the owning object, so routine calls need a component that is
 * already attached. Calls by name search the table that the virtual Methods() returns.
 */
#include "engine/core/component.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

ComponentType::ComponentType(std::string_view name, const ComponentType* base, const std::type_info& info,
                             uint8_t steps)
    : name_(name), info_(info), steps_(steps) {
  if (base) {
    // A class directly below Component gets depth 1 and the list {Component, itself}; IsA relies
    // on each class standing at the index of its own depth.
    depth_ = base->depth_ + 1;
    // Must come before the write below: the array has kMaxDepth + 1 slots, and a failed assert
    // throws.
    LW_ASSERT(depth_ <= kMaxDepth, "a component class sits deeper below Component than lookups by type allow");
    ancestors_ = base->ancestors_;
  }
  ancestors_[static_cast<size_t>(depth_)] = this;
}

// A class declared without the macros inherits its base's record, so its real typeid differs from
// info_ and all steps are reported.
uint8_t ComponentType::StepsOf(const Component& c) const { return typeid(c) == info_ ? steps_ : uint8_t{kAllSteps}; }

const ComponentType& Component::StaticType() {
  static const ComponentType type(kTypeName, nullptr, typeid(Component), 0);
  return type;
}

// The end of the method chain. An empty table rather than null lets callers search without a
// check.
const MethodTable* Component::Methods() const {
  static const MethodTable empty;
  return &empty;
}

// An object keeps its one Transform for life, so the first answer stays true.
Transform& Component::FindTransform() const {
  transform_ = &gameObject_->transform();
  return *transform_;
}
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

// The flag changes at once, but the world is told only for an awoken, living component on an
// active object. enableCalled_ keeps OnEnable and OnDisable paired, so neither is asked for twice
// in a row.
void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
  World& w = gameObject_->world();
  if (value && !enableCalled_) {
    w.EnableComponent(*this);
  } else if (!value && enableCalled_) {
    w.DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return gameObject_->world().StartRoutine(*this, std::move(routine));
}

RoutineHandle Component::StartRoutineIfActive(Routine routine) {
  return gameObject_->world().StartRoutine(*this, std::move(routine), World::IfInactive::Quiet);
}

RoutineHandle Component::StartRoutine(std::string_view name, const MethodArg& arg) {
  const auto* fn = Methods()->FindRoutine(name);
  if (!fn) {
    Log().warn("no routine named \"{}\" on {}", name, TypeName());
    return {};
  }
  return StartRoutine((*fn)(*this, arg));
}

void Component::StopRoutine(RoutineHandle handle) { gameObject_->world().StopRoutine(*this, handle); }
void Component::StopAllRoutines() { gameObject_->world().StopAllRoutines(*this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return gameObject_->world().IsRunning(*this, handle); }

// Plain methods win over routines of the same name. For a routine the result tells whether it
// really started, so a listed name can still give false.
bool Component::SendMessage(std::string_view name, const MethodArg& arg) {
  if (const auto* fn = Methods()->FindMethod(name)) {
    (*fn)(*this, arg);
    return true;
  }
  // Looked up first, so an unknown name returns false without the warning StartRoutine would log.
  if (Methods()->FindRoutine(name)) return !StartRoutine(name, arg).IsNull();
  return false;
}

ComponentRegistry& ComponentRegistry::Get() {
  // Built on first use, because registrations run from static objects in other source files, whose
  // initialisation order is not fixed.
  static ComponentRegistry registry;
  return registry;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace engine
