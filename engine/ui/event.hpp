#pragma once
// Multicast callbacks for the toolkit's events (button clicks, string changes, locale changes).
// Listeners added at run time are not part of an object's editor values: a copy of an object
// starts with no listeners, so a clone never calls back into the original's owner.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {

using ListenerId = uint64_t;  // 0 is never handed out

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId AddListener(Fn fn) { return Add(std::move(fn), {}); }
  // A listener tied to a component: skipped (and dropped) once that component is destroyed.
  ListenerId AddListener(const Component* owner, Fn fn) {
    return Add(std::move(fn), owner ? owner->Id() : ObjectId{});
  }
  void RemoveListener(ListenerId id) {
    for (auto& l : *listeners_)
      if (l.id == id) l.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : *listeners_) l.removed = true;
    Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& l : *listeners_) n += l.removed ? 0 : 1;
    return n;
  }

  // Calls every listener present when the call began, in the order they were added. A listener
  // removed by an earlier one in the same call is not called.
  void Invoke(Args... args) {
    ++*invoking_;
    const size_t count = listeners_->size();
    for (size_t i = 0; i < count; ++i) {
      if ((*listeners_)[i].removed) continue;
      if (!(*listeners_)[i].owner.IsNull() && !ResolveObject((*listeners_)[i].owner)) {
        (*listeners_)[i].removed = true;
        continue;
      }
      Fn fn = (*listeners_)[i].fn;  // the vector may grow while it runs
      fn(args...);
    }
    --*invoking_;
    Compact();
  }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
    ObjectId owner;
    bool removed = false;
  };
  ListenerId Add(Fn fn, ObjectId owner) {
    listeners_->push_back({nextId_, std::move(fn), owner});
    return nextId_++;
  }
  void Compact() {
    if (*invoking_) return;
    std::erase_if(*listeners_, [](const Listener& l) { return l.removed; });
  }

  // A copy starts with none; a move keeps them (they never point back at the event itself).
  NotCopied<std::vector<Listener>> listeners_;
  ListenerId nextId_ = 1;
  NotCopied<int> invoking_;
};

}  // namespace engine::ui
