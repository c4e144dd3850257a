#pragma once
#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/fields.hpp"
#include "engine/core/methods.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A component class as the lookups by type see it: the class and its declared ancestors, from
// Component down, so that a lookup of a base class finds its derived components with one compare.
class ComponentType {
 public:
  // The per-frame steps a class overrides, so the world calls only those.
  enum Steps : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllSteps = 7 };

  ComponentType(std::string_view name, const ComponentType* base, const std::type_info& info, uint8_t steps);
  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

  std::string_view name() const { return name_; }
  // This class is `other` or derives from it.
  bool IsA(const ComponentType& other) const { return other.depth_ <= depth_ && ancestors_[other.depth_] == &other; }
  // The steps `c`, a component of this type, overrides; all of them when `c` is of a class
  // declared without the macros, whose overrides this type cannot know.
  uint8_t StepsOf(const Component& c) const;

  // Which of Update, FixedUpdate and LateUpdate a class overrides, from the types of its members.
  template <class UpdateFn, class FixedUpdateFn, class LateUpdateFn>
  static constexpr uint8_t OverriddenSteps() {
    using Base = void (Component::*)();
    return (std::is_same_v<UpdateFn, Base> ? 0 : kUpdate) | (std::is_same_v<FixedUpdateFn, Base> ? 0 : kFixedUpdate) |
           (std::is_same_v<LateUpdateFn, Base> ? 0 : kLateUpdate);
  }

 private:
  static constexpr int kMaxDepth = 23;  // classes between Component and the deepest component
  std::string_view name_;
  const std::type_info& info_;
  uint8_t steps_ = 0;
  int depth_ = 0;  // 0 for Component
  std::array<const ComponentType*, kMaxDepth + 1> ancestors_{};
};

// Base of every behaviour. The world calls the steps below in the order the engine contract
// gives; a class overrides only what it needs.
class Component : public Object {
 public:
  Component() : Object(ComponentTag{}) {}
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override = default;

  static constexpr std::string_view kTypeName = "Component";
  std::string_view TypeName() const override { return kTypeName; }
  using LwComponentClass = Component;
  static const ComponentType& StaticType();
  // The class of this component, found once and kept.
  const ComponentType& componentType() const {
    if (!type_) type_ = &DynamicType();
    return *type_;
  }
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void VisitFields(FieldVisitor&) {}
  virtual const MethodTable* Methods() const;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return transform_ ? *transform_ : FindTransform(); }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Active and enabled: the component takes part in the frame.
  bool isActiveAndEnabled() const;

  // Steps.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Routines owned by this component. A start on an inactive object starts nothing and returns a
  // null handle, with a warning; StartRoutineIfActive is for callers to whom that is expected.
  // Stopping and querying act only on this component's own routines: a handle copied into a clone
  // names its original's routine, and the clone can neither stop nor see it.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutineIfActive(Routine routine);
  RoutineHandle StartRoutine(std::string_view name, const MethodArg& arg = {});
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Calls a listed method by name; false when the class lists no such name.
  bool SendMessage(std::string_view name, const MethodArg& arg = {});

  template <class T>
  T* GetComponent() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  virtual const ComponentType& DynamicType() const { return StaticType(); }

 private:
  friend class World;
  friend class GameObject;
  mutable const ComponentType* type_ = nullptr;  // DynamicType, once asked for
  mutable Transform* transform_ = nullptr;       // the object's, once asked for
  Transform& FindTransform() const;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  int stepSlots_[3] = {-1, -1, -1};  // index in the world's list of each step it overrides
  uint32_t routineCount_ = 0;  // live routines owned by this component
};

// A class declared with LW_COMPONENT or LW_ABSTRACT_COMPONENT has a type of its own; any other
// (an interface, a class declared without them) is looked up with dynamic_cast.
template <class T>
concept DeclaredComponent = std::same_as<typename T::LwComponentClass, T>;

// `c` as a T, or null.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (DeclaredComponent<T>) {
    return c->componentType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <DeclaredComponent T>
struct ObjectCast<T> {
  static T* From(Object* o) {
    if (!o || !o->isComponent()) return nullptr;
    return ComponentAs<T>(static_cast<Component*>(o));
  }
};

// Factory of component classes by name, for scene files.
class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  static ComponentRegistry& Get();
  void Register(std::string_view name, Factory factory) { factories_[std::string(name)] = factory; }
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const { return factories_.count(std::string(name)) > 0; }

 private:
  std::map<std::string, Factory> factories_;
};

template <class C>
const MethodTable& MethodTableOf(const MethodTable* parent) {
  static const MethodTable table = [parent] {
    MethodTable t;
    t.parent = parent;
    if constexpr (HasOwnMethods<C>) {
      MethodBuilder<C> b(t);
      C::RegisterMethods(b);
    }
    return t;
  }();
  return table;
}

template <class C>
void DescribeOwnFields(C& self, FieldVisitor& v) {
  if constexpr (DescribedRecord<C>) {
    Fields<C> f(self, v);
    C::Describe(f);
  }
}

template <class C>
struct ComponentRegistration {
  explicit ComponentRegistration(std::string_view name) {
    ComponentRegistry::Get().Register(name, [] { return std::unique_ptr<Component>(new C()); });
  }
};

}  // namespace engine

// What both declaring macros below give a class: its name, type, field chain and method chain.
#define LW_COMPONENT_CHAIN_(Class, BaseClass)                                                                         \
 public:                                                                                                              \
  using Super = BaseClass;                                                                                            \
  using LwComponentClass = Class;                                                                                     \
  static constexpr std::string_view kTypeName = #Class;                                                               \
  std::string_view TypeName() const override { return kTypeName; }                                                    \
  static const ::engine::ComponentType& StaticType() {                                                                \
    static const ::engine::ComponentType type(                                                                        \
        kTypeName, &Super::StaticType(), typeid(Class),                                                               \
        ::engine::ComponentType::OverriddenSteps<decltype(&Class::Update), decltype(&Class::FixedUpdate),             \
                                                 decltype(&Class::LateUpdate)>());                                    \
    return type;                                                                                                      \
  }                                                                                                                   \
  void VisitFields(::engine::FieldVisitor& v) override {                                                              \
    Super::VisitFields(v);                                                                                            \
    ::engine::DescribeOwnFields<Class>(*this, v);                                                                     \
  }                                                                                                                   \
  const ::engine::MethodTable* Methods() const override { return &::engine::MethodTableOf<Class>(Super::Methods()); } \
                                                                                                                      \
 protected:                                                                                                           \
  const ::engine::ComponentType& DynamicType() const override { return StaticType(); }                                \
                                                                                                                      \
 private:

// Declares a component class: its name, copy, field chain and method chain. `Class` must be
// default-constructible and copyable (handles in fields are remapped on copy).
#define LW_COMPONENT(Class, BaseClass)                                                                   \
  LW_COMPONENT_CHAIN_(Class, BaseClass)                                                                  \
                                                                                                         \
 public:                                                                                                 \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Class>(*this); } \
                                                                                                         \
 private:

// The same for a class that is only ever a base (it is never copied as itself).
#define LW_ABSTRACT_COMPONENT(Class, BaseClass) LW_COMPONENT_CHAIN_(Class, BaseClass)

// Makes a component class creatable by name from scene files; put it in the class's .cpp.
#define LW_REGISTER_COMPONENT(Class) \
  static const ::engine::ComponentRegistration<Class> lw_registration_##Class(Class::kTypeName)
