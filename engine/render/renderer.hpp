#pragma once
// The renderer behind the drawable components: the OpenGL 3.3 one for the window build and
// the screenshot path, and a null twin for headless runs and tests. Both read the same
// components; the null one draws nothing but keeps the cameras' pixel sizes right.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::render {

// Whole pixels x0 <= x < x1, y0 <= y < y1, rows counted from the top.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const PixelBox&) const = default;
};

// Where a frame goes: a GL framebuffer (0 is the window's) of a size in pixels.
struct FrameTarget {
  unsigned framebuffer = 0;
  int width = 1280;  // px
  int height = 720;  // px
  // Pixels that what is drawn over the frame after the renderer paints fully opaque, whatever
  // lies under them: the screen cameras leave them out (their depth is set nearest before the
  // opaque draws). Null or empty: none.
  const std::vector<PixelBox>* overlayOpaque = nullptr;
};

// What one kind of pass sent to the GPU in a frame.
struct PassStats {
  int drawCalls = 0;
  long triangles = 0;
};

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;      // every pass
  int objectsDrawn = 0;   // renderer instances drawn in colour passes
  int objectsCulled = 0;  // outside a camera's view or culling mask, or behind walls
  int objectsBehindPortals = 0;  // of those, in a room (or outside) that no open portal in view shows
  int objectsBehindHouse = 0;    // of those, hidden by the house's walls from a camera outside it
  int objectsUnderOverlay = 0;   // of those, wholly under what the overlay paints fully opaque
  int shadowCasters = 0;  // casters drawn into the shadow map this frame
  int shadowCastersCulled = 0;  // moving casters left out: their shadows fall nowhere the main camera sees
  int particles = 0;
  int lines = 0;
  long triangles = 0;     // every pass
  PassStats shadow;       // the shadow map: the static casters when redrawn, then the moving ones
  PassStats color;        // the cameras' mesh draws (opaque and transparent)
  PassStats depth;        // the cameras' depth-only draws of the opaque meshes before their colour
  bool staticShadowsRedrawn = false;  // the cached map of the static casters was drawn again whole
  bool staticShadowsUpdated = false;  // casters that joined or left the static set were drawn into it
  long overlayOpaquePixels = 0;       // of the screen, left out under what is drawn over it
  int flushes = 0;        // times the colour pass was handed to the rasteriser before the frame's end
  double cpuMs = 0;       // ms spent issuing the frame on the CPU
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const = 0;
  // Draws every enabled camera of `world`: cameras with a render texture first, then the screen
  // cameras by depth, then the screen transition on top.
  virtual void Render(World& world, const FrameTarget& target) = 0;
  // The target's pixels as RGBA, rows from the top; false when nothing can be read.
  virtual bool ReadPixels(const FrameTarget& target, std::vector<uint8_t>& rgba) = 0;
  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

std::unique_ptr<Renderer> MakeNullRenderer();
// Needs a current OpenGL 3.3 core context; null with a reason when the shaders do not build.
std::unique_ptr<Renderer> MakeGlRenderer(std::string* error);

// Writes RGBA pixels (rows from the top) as a PNG. False when the file is not written whole, with
// why in `error`, or in a log line when `error` is null.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace engine::render
