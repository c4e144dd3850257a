#pragma once
// What the window draws over the 3D picture with ImGui: the floating numbers, the virtual
// joysticks while a finger holds them, the controls help and the debug overlay (object tree, the
// selected object's fields, time scale, frame timings). Call between Window::BeginFrame and
// Window::EndFrame.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::input {
class InputSystem;
}

namespace engine::window {

// The whole pixels of `target` that the overlay drawn after this frame's step paints fully
// opaque, for the renderer to leave out: the UI's opaque boxes of this frame's layout (laid out
// now) and the ads'. Call at the world's render point inside an ImGui frame. None while a routine
// waits for the frame's end (it may open or close a panel after the 3D picture is drawn), or when
// ImGui's display is not the target's pixels.
void PredictOverlayOpaque(World& world, const render::FrameTarget& target, std::vector<render::PixelBox>& out);

void DrawFloatingNumbers(World& world);
void DrawJoysticks(const input::InputSystem& input);
void DrawHelpOverlay(const std::vector<std::pair<std::string, std::string>>& lines);

struct FrameTimings {
  double frameMs = 0;    // the whole frame, wall time
  double stepMs = 0;     // World::Step without the renderer
  double physicsMs = 0;  // the part of the step spent in fixed steps
  double renderMs = 0;   // the renderer's CPU side
  double swapMs = 0;     // the previous frame's overlay and buffer swap (the GPU catching up)
  render::RenderStats render;
  std::string renderer;
};

class DebugOverlay {
 public:
  bool visible = false;
  void Toggle() { visible = !visible; }
  void Record(const FrameTimings& t);
  void Draw(World& world);
  GameObject* selected() const;

 private:
  void DrawTree(GameObject& go);
  void DrawInspector(GameObject& go);
  ObjectId selected_;
  std::deque<float> frameMs_;
  FrameTimings last_;
};

}  // namespace engine::window
