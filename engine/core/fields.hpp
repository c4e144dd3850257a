#pragma once
// Editor values as data. A component lists its editor values once, in a static
// `Describe(engine::Fields<Self>& f)`; the same list loads them from scene files, shows them in
// the debug inspector and remaps handles when a tree is copied. A subclass lists only its own
// values: its base's come first, through the class chain the component macro sets up.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.hpp"

namespace engine {

class FieldVisitor;

// A list field seen without its element type.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

// A plain record field (a struct with its own static Describe).
class RecordAccess {
 public:
  virtual ~RecordAccess() = default;
  virtual void VisitFields(FieldVisitor& v) = 0;
};

// The type a handle field expects, for loaders and checks.
struct RefType {
  std::string_view name;                      // "GameObject", "Transform", a component class name
  std::function<bool(Object*)> accepts;       // true when the object has that type
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, bool& v) = 0;
  virtual void Visit(std::string_view name, int& v) = 0;
  virtual void Visit(std::string_view name, float& v) = 0;
  virtual void Visit(std::string_view name, double& v) = 0;
  virtual void Visit(std::string_view name, std::string& v) = 0;
  virtual void Visit(std::string_view name, glm::vec2& v) = 0;
  virtual void Visit(std::string_view name, glm::vec3& v) = 0;
  virtual void Visit(std::string_view name, glm::vec4& v) = 0;
  virtual void Visit(std::string_view name, glm::quat& v) = 0;
  virtual void Visit(std::string_view name, RefBase& v, const RefType& type) = 0;
  // A handle the object cannot work without: a scene loader refuses a live object that leaves it
  // unset. Other visitors treat it as any handle.
  virtual void VisitRequired(std::string_view name, RefBase& v, const RefType& type) { Visit(name, v, type); }
  virtual void VisitList(std::string_view name, ListAccess& list) = 0;
  virtual void VisitRecord(std::string_view name, RecordAccess& record) = 0;
};

// A visitor that only cares about handles (the tree copy uses it).
class RefVisitor : public FieldVisitor {
 public:
  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, double&) override {}
  void Visit(std::string_view, std::string&) override {}
  void Visit(std::string_view, glm::vec2&) override {}
  void Visit(std::string_view, glm::vec3&) override {}
  void Visit(std::string_view, glm::vec4&) override {}
  void Visit(std::string_view, glm::quat&) override {}
  void VisitList(std::string_view, ListAccess& list) override {
    for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
  }
  void VisitRecord(std::string_view, RecordAccess& record) override { record.VisitFields(*this); }
};

template <class T>
const RefType& RefTypeOf() {
  static const RefType type{T::kTypeName, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
  return type;
}

template <class C>
class Fields;

template <class S>
concept DescribedRecord = requires(Fields<S>& f) { S::Describe(f); };

template <class T>
void VisitValue(FieldVisitor& v, std::string_view name, T& value);

template <class T>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T>& vec) : vec_(vec) {}
  size_t Size() const override { return vec_.size(); }
  void Resize(size_t n) override { vec_.resize(n); }
  void VisitElement(size_t i, FieldVisitor& v) override { VisitValue(v, "", vec_[i]); }

 private:
  std::vector<T>& vec_;
};

template <class S>
class StructAccess final : public RecordAccess {
 public:
  explicit StructAccess(S& s) : s_(s) {}
  void VisitFields(FieldVisitor& v) override {
    Fields<S> f(s_, v);
    S::Describe(f);
  }

 private:
  S& s_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void VisitValue(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>) {
    v.Visit(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    int tmp = static_cast<int>(value);
    v.Visit(name, tmp);
    value = static_cast<T>(tmp);
  } else if constexpr (IsRef<T>::value) {
    v.Visit(name, static_cast<RefBase&>(value), RefTypeOf<typename IsRef<T>::Target>());
  } else if constexpr (IsVector<T>::value) {
    VectorAccess<typename T::value_type> access(value);
    v.VisitList(name, access);
  } else if constexpr (DescribedRecord<T>) {
    StructAccess<T> access(value);
    v.VisitRecord(name, access);
  } else {
    static_assert(sizeof(T) == 0, "field type not supported by the field description");
  }
}

// Handed to a class's static Describe: each call names one editor value of `self`.
template <class C>
class Fields {
 public:
  Fields(C& self, FieldVisitor& v) : self_(self), v_(v) {}
  template <class M, class Owner>
  Fields& operator()(std::string_view name, M Owner::*member) {
    VisitValue(v_, name, self_.*member);
    return *this;
  }
  // A handle the object cannot work without (see FieldVisitor::VisitRequired). Where a value may
  // be absent, the field stays a plain one.
  template <class T, class Owner>
  Fields& Required(std::string_view name, Ref<T> Owner::*member) {
    v_.VisitRequired(name, static_cast<RefBase&>(self_.*member), RefTypeOf<T>());
    return *this;
  }
  // The object described, for a class that must know its values may have been written.
  C& self() const { return self_; }

 private:
  C& self_;
  FieldVisitor& v_;
};

}  // namespace engine
