#pragma once
// The drawable components of one world, each list in enable order. Components add themselves
// when enabled and leave when disabled, so a renderer walks only what is live instead of every
// object of every scene.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/world_canvas.hpp"

namespace engine {
class World;
}

namespace engine::render {

class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;
class LineRenderer;
class Decal;
class HighlightEffect;
class ScreenTransition;
class FloatingNumber;
class VirtualCamera;
class OcclusionRoom;
class OcclusionPortal;
class RenderTexture;

// Something drawn after the 3D passes that shows a render texture (a UI image). A camera drawing
// into a texture is drawn only in frames where a live reader or a live material shows it.
class TextureReader {
 public:
  virtual bool Shows(const RenderTexture& rt) const = 0;

 protected:
  ~TextureReader() = default;
};

struct RenderRegistry {
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particles;
  std::vector<LineRenderer*> lines;
  std::vector<Decal*> decals;
  std::vector<HighlightEffect*> highlights;
  std::vector<ScreenTransition*> transitions;
  std::vector<FloatingNumber*> floatingNumbers;
  std::vector<VirtualCamera*> virtualCameras;
  std::vector<OcclusionRoom*> rooms;
  std::vector<OcclusionPortal*> portals;
  std::vector<TextureReader*> textureReaders;
  uint64_t activationCounter = 0;  // orders virtual cameras that share a priority
  // The world-space canvases each screen camera draws in its 3D pass (the UI toolkit sets it).
  WorldCanvasSource worldCanvases;

  // The registry installed on `world`; asserts when none is.
  static RenderRegistry& Of(const World& world);
  // Null when nothing of the world was ever registered.
  static RenderRegistry* Find(const World& world);

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
  bool empty() const {
    return renderers.empty() && cameras.empty() && lights.empty() && particles.empty() && lines.empty() &&
           decals.empty() && highlights.empty() && transitions.empty() && floatingNumbers.empty() &&
           virtualCameras.empty() && rooms.empty() && portals.empty();
  }
};

// Installs the world's registry; later calls return the same one. A component installs it when
// it first registers.
RenderRegistry& Install(World& world);

}  // namespace engine::render
