#include "engine/render/render_registry.hpp"

#include <memory>

#include "engine/core/world.hpp"

namespace engine::render {

// Every world that has renderable components has lists of them: the first component to register
// installs them.
RenderRegistry& RenderRegistry::Of(World& world) {
  if (RenderRegistry* registry = world.FindModule<RenderRegistry>()) return *registry;
  return world.InstallModule(std::make_shared<RenderRegistry>());
}

RenderRegistry* RenderRegistry::Find(const World& world) { return world.FindModule<RenderRegistry>(); }

}  // namespace engine::render
