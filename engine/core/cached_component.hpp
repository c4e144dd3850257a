#pragma once
// A component looked up on first use and kept while it lives: a component's own collider, body
// or highlight. A copy of the holder looks up its own again (the cache is not copied), and a
// cached component that was destroyed, or was missing, is looked up again at the next use.
#include <concepts>

#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/object.hpp"

namespace engine {

template <class T>
class CachedComponent {
 public:
  // The component `find()` returns, found on first use.
  template <std::invocable Find>
  T* Get(Find&& find) {
    if (!ref_->Get()) ref_ = Ref<T>(find());
    return ref_->Get();
  }
  // The component of that type on `self`'s own object.
  T* Get(const Component& self) {
    return Get([&] { return self.GetComponent<T>(); });
  }

 private:
  NotCopied<Ref<T>> ref_;
};

}  // namespace engine
