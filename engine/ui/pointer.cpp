/*
 * Turns single pointer events into handler calls on UI objects and remembers each pressed pointer
 * until its release. A press that hits something stores a PointerEventData in the UISystem's
 * pointer map under the pointer's id; moves and releases look it up there and are refused without
 * it. Handlers get a copy of that data, not the map's entry, because they may themselves change
 * the map. The layout is updated before every hit test made for a new event.
 */
#include "engine/ui/pointer.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

namespace {

// The object itself or its nearest active ancestor with an enabled handler of type H.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
  // An inactive object is passed over and the walk goes on to its parent. The handler interfaces
  // are unrelated to Component, so dynamic_cast has to look them up in the full object.
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    for (auto& c : go.components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &go;
  }
  return nullptr;
}

// Calls every enabled handler of type H on `target`. A handler may switch off the next one.
template <class H, class Fn>
void Execute(GameObject* target, Fn&& fn) {
  if (!target || !target->activeInHierarchy()) return;
  // The handlers are collected as Refs first, because a call may add, remove or destroy components
  // while the list is being walked. Each one is checked again just before its turn.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
}

// Calls the handlers on one object only; ancestors further up don't get the event. Returns that
// object, or null if none handles it.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
  GameObject* target = FindHandlerObject<H>(start);
  Execute<H>(target, fn);
  return target;
}

// Ends a press whose map entry is already erased, so d is a copy of its own. The order is up, then
// click or drop, then end of drag. A cancel skips click and drop but still sends up and end of
// drag, so handlers can let go of their state.
void Release(UISystem& ui, PointerEventData d, const PointerEvent& ev) {
  d.delta = ev.position - d.position;
  d.position = ev.position;
  GameObject* over = ui.Raycast(ev.position);
  d.pointerCurrentRaycast = over;
  GameObject* press = d.pointerPress.Get();
  GameObject* drag = d.pointerDrag.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (ev.phase == PointerEvent::Phase::Up) {
    // A click needs the release over the object that took the press.
    if (press && d.eligibleForClick && FindHandlerObject<IPointerClickHandler>(over) == press) {
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (drag && d.dragging) {
      // Reached only if no click was sent: a drag released over its own clickable object counts as
      // a click, not as a drop.
      ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
  }
  if (drag && d.dragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace

bool Dispatch(World& world, const PointerEvent& ev) {
  UISystem& ui = UISystem::For(world);
  ui.UpdateLayout();
  auto& pointers = ui.pointers();
  auto held = pointers.find(ev.pointerId);

  switch (ev.phase) {
    case PointerEvent::Phase::Down: {
      if (held != pointers.end()) {
        // A release we never saw: finish that press before starting the new one.
        PointerEventData old = held->second;
        pointers.erase(held);
        // Releasing at the old position keeps delta at 0, and the cancel phase keeps the lost
        // press from becoming a click.
        Release(ui, old, {PointerEvent::Phase::Cancel, ev.pointerId, old.position});
      }
      GameObject* hit = ui.Raycast(ev.position);
      if (!hit) return false;
      PointerEventData d;
      d.pointerId = ev.pointerId;
      d.position = d.pressPosition = ev.position;
      d.eligibleForClick = true;
      d.pointerCurrentRaycast = hit;
      d.rawPointerPress = hit;
      // Handlers get d by reference before it is stored, so a useDragThreshold cleared here holds
      // for the whole press.
      GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
      // An object with only a click handler still takes the press; Release compares against it to
      // decide on the click.
      if (!pressed) pressed = FindHandlerObject<IPointerClickHandler>(hit);
      d.pointerPress = pressed;
      // Only IDragHandler is looked for, so an object with just a begin or end handler never
      // becomes the drag target.
      d.pointerDrag = FindHandlerObject<IDragHandler>(hit);
      pointers[ev.pointerId] = d;
      return true;
    }
    case PointerEvent::Phase::Move: {
      if (held == pointers.end()) return false;
      PointerEventData d = held->second;
      d.delta = ev.position - d.position;
      d.position = ev.position;
      d.pointerCurrentRaycast = ui.Raycast(ev.position);
      GameObject* drag = d.pointerDrag.Get();
      // Measured from the press position, not from the last move, so slow movement adds up. From
      // (100, 100) to (106, 108) is exactly 10 pixels and starts the drag.
      if (drag && !d.dragging &&
          (!d.useDragThreshold || glm::distance(ev.position, d.pressPosition) >= kDragThreshold)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag
        // follows within the same event.
        d.dragging = true;
      }
      if (drag && d.dragging) {
        // Dragging something else than the pressed object gives up the press.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
          Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
          d.eligibleForClick = false;
          // Cleared so that the release doesn't send this object a second OnPointerUp.
          d.pointerPress = nullptr;
        }
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
      }
      // Looked up afresh, since a handler may have ended this press or changed the map. If the
      // entry is gone, it must not be brought back.
      if (auto again = pointers.find(ev.pointerId); again != pointers.end()) again->second = d;
      return true;
    }
    case PointerEvent::Phase::Up:
    case PointerEvent::Phase::Cancel: {
      if (held == pointers.end()) return false;
      PointerEventData d = held->second;
      // Erased before any handler runs, so an event dispatched from inside one doesn't find this
      // press and release it twice.
      pointers.erase(held);
      Release(ui, d, ev);
      return true;
    }
  }
  return false;
}

bool Dispatch(const PointerEvent& ev) {
  World* w = World::Current();
  return w ? Dispatch(*w, ev) : false;
}

bool IsPointerOverUI(World& world, glm::vec2 screenPoint) {
  UISystem& ui = UISystem::For(world);
  ui.UpdateLayout();
  return ui.Raycast(screenPoint) != nullptr;
}

}  // namespace engine::ui
