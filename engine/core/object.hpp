#pragma once
// Object identity and generational handles. Every GameObject and Component lives in one slot of
// the world's object table; a handle names the slot and the generation it was made for, so a
// handle to a destroyed object resolves to null instead of to freed memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // slot in the world's table; 0 is never used
  uint32_t generation = 0;  // bumped each time the slot is freed
  bool IsNull() const { return index == 0; }
  friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its own id when the world registers it.
  Object(const Object& o) : id_(), isComponent_(o.isComponent_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  static constexpr std::string_view kTypeName = "Object";
  ObjectId Id() const { return id_; }
  virtual std::string_view TypeName() const = 0;
  // A Component (otherwise a GameObject).
  bool isComponent() const { return isComponent_; }

 protected:
  struct ComponentTag {};
  explicit Object(ComponentTag) : isComponent_(true) {}

 private:
  friend class World;
  ObjectId id_;
  bool isComponent_ = false;
};

// `o` as a T, or null. Component classes and GameObject specialise it with a cheaper test.
template <class T>
struct ObjectCast {
  static T* From(Object* o) { return dynamic_cast<T*>(o); }
};

// Resolves an id through the current world's table; null when destroyed or never set.
Object* ResolveObject(ObjectId id);

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(ObjectId id) : id_(id) {}
  ObjectId Id() const { return id_; }
  void SetId(ObjectId id) { id_ = id; }
  Object* GetObject() const { return id_.IsNull() ? nullptr : ResolveObject(id_); }
  void Reset() { id_ = {}; }

 protected:
  ObjectId id_;
};

// Handle to a GameObject or a Component of type T.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
  T* Get() const { return ObjectCast<T>::From(GetObject()); }
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : RefBase(other.Id()) {}

  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return Get() == o.Get();
  }
  bool operator==(const T* o) const { return Get() == o; }
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(engine::ObjectId id) const noexcept {
    return (static_cast<size_t>(id.index) << 32) ^ id.generation;
  }
};
