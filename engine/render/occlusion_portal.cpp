/*
 * Keeps rooms and portals listed in their world's render registry while they are enabled, and
 * answers where they are and whether a portal shows. The boxes are worked out from the transform
 * on each call, so they follow a moving object.
 */
#include "engine/render/occlusion_portal.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(OcclusionRoom);
LW_REGISTER_COMPONENT(OcclusionPortal);

namespace {
Bounds OcclusionWorldBox(const Transform& t, glm::vec3 center, glm::vec3 size) {
  const Bounds local{center - size * 0.5f, center + size * 0.5f};
  return local.Transformed(t.localToWorldMatrix());
}
}  // namespace

void OcclusionRoom::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).rooms, this); }
void OcclusionRoom::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).rooms, this); }
Bounds OcclusionRoom::worldBox() const { return OcclusionWorldBox(transform(), center, size); }

void OcclusionPortal::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).portals, this); }
void OcclusionPortal::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).portals, this); }
Bounds OcclusionPortal::worldBox() const { return OcclusionWorldBox(transform(), center, size); }
void OcclusionPortal::SetOpen(bool value) {
  // Only the change from open to closed sets the time, so closing a closed portal does not restart
  // the delay.
  if (open && !value) closedAt_ = gameObject().world().time().time;
  open = value;
}
// Closed at 10 s with a delay of 0.5, it shows at 10.4 but not at 10.5. A portal that starts
// closed has a closing time far in the past, so it is hidden at once.
bool OcclusionPortal::shows() const {
  return open || gameObject().world().time().time - closedAt_ < static_cast<double>(closeDelay);
}

}  // namespace engine::render
