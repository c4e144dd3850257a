#include "engine/core/event_list.hpp"

#include "engine/core/log.hpp"

namespace engine {

void EventCall::Invoke() const {
  Component* c = target.Get();
  if (!c) return;
  if (!c->SendMessage(method, Argument()))
    Log().warn("event call skipped: {} lists no method \"{}\"", c->TypeName(), method);
}

void EventList::Invoke() const {
  const std::vector<EventCall> snapshot = calls;  // a call may edit the list it belongs to
  for (const EventCall& call : snapshot) call.Invoke();
}

}  // namespace engine
