#pragma once
// The toolkit's per-world state: the enabled canvases, the named joysticks, the pointers held
// down, and the layout pass, run every frame at the end-of-frame point. The window build draws
// by calling Draw inside its ImGui frame after the world's step. One screen per process: its
// size and the sprite lookup are global.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::render {
struct WorldCanvasBatch;
}

namespace engine::ui {

class Graphic;
class Joystick;
class RectTransform;

// The screen the canvases fit, in pixels (1280x720 until set). The window build sets the
// window's size before each step, so layout, hit tests and drawing agree within a frame.
void SetScreenSize(glm::vec2 pixels);
glm::vec2 ScreenSize();

// A picture for an Image's sprite name. Without one the image is a flat (optionally rounded)
// rectangle in its colour.
struct SpriteFrame {
  uint64_t texture = 0;  // ImGui texture id
  glm::vec2 uv0{0.f, 0.f}, uv1{1.f, 1.f};
  glm::vec2 size{0.f, 0.f};  // natural size in canvas units, for layout
};
using SpriteResolver = std::function<bool(std::string_view name, SpriteFrame& out)>;
void SetSpriteResolver(SpriteResolver resolver);
bool ResolveSprite(std::string_view name, SpriteFrame& out);

// While a layout pass (or a draw right after one) runs, reads of a rectangle take the state as
// it is instead of laying out its chain again.
class LayoutPassScope {
 public:
  LayoutPassScope();
  ~LayoutPassScope();
  LayoutPassScope(const LayoutPassScope&) = delete;
  LayoutPassScope& operator=(const LayoutPassScope&) = delete;
  static bool active();
};

// Maps a canvas's world positions to screen pixels (y up).
struct CanvasView {
  bool worldSpace = false;
  glm::mat4 viewProjection{1.f};
  glm::vec2 screen{1280.f, 720.f};
  // False when the point is behind the camera.
  bool ToScreen(glm::vec3 world, glm::vec2& out) const;
};

// One graphic in draw order with what its groups allow.
struct DrawItem {
  Graphic* graphic = nullptr;
  const Canvas* sortingRoot = nullptr;
  GroupState group;
  CanvasView view;
};

class UISystem {
 public:
  // Made on first use and kept until the world goes away.
  static UISystem& For(World& world);
  static UISystem* Find(World& world);
  ~UISystem();

  // The camera world-space canvases are drawn and hit tested through (the renderer sets it
  // each frame). Without one they are laid out but neither drawn nor hit.
  void SetWorldCamera(const glm::mat4& viewProjection);
  void ClearWorldCamera() { hasCamera_ = false; }
  bool hasWorldCamera() const { return hasCamera_; }
  // How a root canvas maps to the screen now.
  CanvasView ViewFor(const Canvas& root) const;

  // Lays out every canvas: screen-space roots fit the screen, layout groups place their
  // children, every rectangle brings its Transform in line. The end of each frame runs it only
  // while the canvases are drawn; with no screen a rectangle is laid out when it is read (see
  // RectTransform::ApplyChain), and pointer dispatch lays out everything first.
  void UpdateLayout();
  // Lays out the screen-space canvases and adds the boxes of whole screen pixels (ImGui
  // coordinates: min x, min y, max x, max y) a Draw now would paint fully opaque. Needs an ImGui
  // frame (adds nothing without one).
  void ScreenOpaqueBoxes(std::vector<glm::vec4>& out);
  // Whether the canvases were drawn in this frame or the one before: a screen is looking.
  bool drawing() const;
  // Every enabled graphic, back to front.
  std::vector<DrawItem> CollectDrawItems();
  // Lays out again and draws every canvas into ImGui's background list (behind ImGui's own
  // windows). Call inside an ImGui frame, after the world's step and after SetWorldCamera; does
  // nothing without an ImGui context.
  void Draw();
  // The world-space canvases as a camera with `viewProjection` sees them in a viewport of
  // `viewport` pixels, for the renderer to draw in that camera's 3D pass against the scene's
  // depth; a Draw in the same frame then leaves them out. Needs an ImGui frame (does nothing
  // without one).
  void BuildWorldCanvasBatch(const glm::mat4& viewProjection, glm::vec2 viewport, render::WorldCanvasBatch& out);

  // The topmost raycast target under a screen point, or null.
  GameObject* Raycast(glm::vec2 screenPoint);

  // Registries, kept by the components themselves.
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  void RegisterJoystick(const std::string& name, Joystick& j);
  void UnregisterJoystick(const std::string& name, Joystick& j);
  Joystick* FindJoystick(std::string_view name) const;
  uint64_t NextCanvasOrder() { return ++canvasOrder_; }

  // The pointers held down, by pointer id (pointer.cpp keeps them).
  std::map<int, PointerEventData>& pointers() { return pointers_; }
  World& world() const { return world_; }

 private:
  explicit UISystem(World& world);
  // The enabled graphics back to front; world-space ones only when `worldSpace`.
  std::vector<DrawItem> CollectItems(bool worldSpace);
  void LayOutRoots(bool worldSpace);

  World& world_;
  int hook_ = 0;  // the world's frame step that lays the canvases out
  std::vector<Ref<Canvas>> canvases_;
  std::map<std::string, Ref<Joystick>, std::less<>> joysticks_;
  std::map<int, PointerEventData> pointers_;
  glm::mat4 viewProjection_{1.f};
  bool hasCamera_ = false;
  uint64_t canvasOrder_ = 0;
  uint64_t worldCanvasesDrawnFrame_ = 0;  // frame (plus one) whose world-space canvases the renderer drew
  uint64_t drawnFrame_ = 0;               // frame (plus one) whose canvases were last drawn
};

// The nearest enabled canvas at or above a rectangle, or null.
const Canvas* CanvasOf(const RectTransform& rt);
// How the rectangle's canvas maps to the screen; false on no canvas, or in world space with no
// camera set.
bool ViewOf(RectTransform& rt, CanvasView& out);
// A rectangle's local point on screen, or false when it is behind the camera or on no canvas.
bool LocalToScreenPoint(RectTransform& rt, glm::vec2 local, glm::vec2& out);
// The local point of a rectangle under a screen point; false when the screen ray misses its
// plane (a world-space canvas without a camera included).
bool ScreenPointToLocalPointInRectangle(RectTransform& rt, glm::vec2 screenPoint, glm::vec2& local);

}  // namespace engine::ui
