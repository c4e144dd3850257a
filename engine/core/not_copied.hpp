#pragma once
// State that belongs to one object only: routines, callbacks, listeners, voices, the physics or
// navigation bookkeeping of a component. A copy of the holder (an object cloned from a template, a
// pooled or dispensed copy) starts with a default `T` instead of the original's state, and
// assigning one holder to another leaves the target's own state alone. A move carries it over.
#include <utility>

namespace engine {

template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied(NotCopied&&) noexcept = default;
  NotCopied& operator=(NotCopied&&) noexcept = default;
  NotCopied& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

  T& get() { return value_; }
  const T& get() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT

 private:
  T value_{};
};

}  // namespace engine
