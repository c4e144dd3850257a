/*
 * Enters the component in its world's highlight list on enable and takes it out on disable;
 * showing() decides separately whether it is drawn.
 */
#include "engine/render/highlight_effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(HighlightEffect);

void HighlightEffect::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).highlights, this); }
void HighlightEffect::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).highlights, this); }

}  // namespace engine::render
