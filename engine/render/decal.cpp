/*
 * Keeps an enabled decal listed in its world's render registry, which the renderer walks to draw
 * decals; disabling it removes it.
 */
#include "engine/render/decal.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(Decal);

void Decal::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).decals, this); }
void Decal::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).decals, this); }

}  // namespace engine::render
