/*
 * Keeps the light in its world's light list between OnEnable and OnDisable, and derives its
 * direction from the transform on each call, so nothing goes stale.
 */
#include "engine/render/light.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(Light);

void Light::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).lights, this); }

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine::render
