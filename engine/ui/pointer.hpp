#pragma once
// Pointer events. The input module turns mouse buttons and touches into PointerEvents and hands
// each to Dispatch, which hit-tests the canvases and calls the handlers below on the object hit
// or its nearest ancestor that has one. Positions are screen pixels with the origin at the
// bottom left and y up (the canvases' world units); FromWindow converts a window position.
#include <glm/glm.hpp>

#include "engine/core/object.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

struct PointerEvent {
  enum class Phase { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int pointerId = 0;           // one per finger; the mouse's left button is 0
  glm::vec2 position{0.f};     // screen px, origin bottom left, y up

  // A window position (origin top left, y down) on a screen `screenHeight` pixels tall.
  static glm::vec2 FromWindow(glm::vec2 windowPos, float screenHeight) {
    return {windowPos.x, screenHeight - windowPos.y};
  }
};

// What a handler learns of the pointer; kept per pointer from its press to its release.
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};          // since the previous event of this pointer
  glm::vec2 pressPosition{0.f};
  Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now
  Ref<GameObject> rawPointerPress;        // the object hit at the press
  Ref<GameObject> pointerPress;           // the object that took the press (down or click handler)
  Ref<GameObject> pointerDrag;            // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;  // a down handler may clear it to be dragged at once
};

// Handlers: a component implements the ones it needs. Only active, enabled components are called.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};

// Pixels a pressed pointer must travel before a drag begins.
inline constexpr float kDragThreshold = 10.f;

// Routes one pointer event into the world's UI. True when the UI took it: a press on a raycast
// target, or a move or release of a pointer that was pressed on one. Anything else (a press on
// empty screen, its drags) is the caller's to use, e.g. for camera drags.
bool Dispatch(World& world, const PointerEvent& event);
bool Dispatch(const PointerEvent& event);  // the current world

// True when a raycast target lies under the screen point.
bool IsPointerOverUI(World& world, glm::vec2 screenPoint);

}  // namespace engine::ui
