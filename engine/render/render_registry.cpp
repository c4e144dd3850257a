/*
 * Finds or creates a world's single RenderRegistry module; Install looks before creating, so a
 * repeated call keeps the lists already filled.
 */
#include "engine/render/render_registry.hpp"

#include <memory>

#include "engine/core/world.hpp"

namespace engine::render {

RenderRegistry& Install(World& world) {
  if (RenderRegistry* registry = RenderRegistry::Find(world)) return *registry;
  return world.InstallModule(std::make_shared<RenderRegistry>());
}

RenderRegistry& RenderRegistry::Of(const World& world) { return world.GetModule<RenderRegistry>(); }

RenderRegistry* RenderRegistry::Find(const World& world) { return world.FindModule<RenderRegistry>(); }

}  // namespace engine::render
