#include "engine/render/render_registry.hpp"

#include <map>
#include <memory>

namespace engine::render {

namespace {
// Keyed by world address. A world leaves its lists empty when it shuts down (every component
// unregisters as it is disabled), so an entry left behind is harmless to a later world.
std::map<const World*, std::unique_ptr<RenderRegistry>>& All() {
  static std::map<const World*, std::unique_ptr<RenderRegistry>> all;
  return all;
}
}  // namespace

RenderRegistry& RenderRegistry::Of(World& world) {
  auto& slot = All()[&world];
  if (!slot) slot = std::make_unique<RenderRegistry>();
  return *slot;
}

RenderRegistry* RenderRegistry::Find(const World& world) {
  auto& all = All();
  auto it = all.find(&world);
  return it == all.end() ? nullptr : it->second.get();
}

}  // namespace engine::render
