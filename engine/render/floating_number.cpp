/*
 * Spawning formats the text once and stores an item; Update ages the items and drops the finished
 * ones; CollectDraws turns the rest into screen positions, sizes and colours without changing
 * them. Height, fade and size all derive from an item's age over the lifetime.
 */
#include "engine/render/floating_number.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(FloatingNumber);

void FloatingNumber::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).floatingNumbers, this); }

void FloatingNumber::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).floatingNumbers, this);
  // Numbers still in flight are dropped, so enabling again starts empty.
  items_.clear();
}

std::string FloatingNumber::Format(float number) const {
  // A negative precision would make fmt throw, hence the floor at 0. With decimals = 1, 7.26
  // becomes "7.3".
  return prefix + fmt::format("{:.{}f}", number, std::max(0, decimals)) + suffix;
}

void FloatingNumber::Spawn(glm::vec3 position, float number, Transform* follow) {
  Item item;
  item.text = Format(number);
  item.following = follow != nullptr;
  item.follow = follow;
  // The caller passes a world point either way; only the offset is kept when following, so the
  // number moves along with the transform.
  item.position = follow ? position - follow->position() : position;
  items_.push_back(std::move(item));
}

void FloatingNumber::SpawnGUI(glm::vec2 screenPosition, float number) {
  Item item;
  item.text = Format(number);
  item.onScreen = true;
  item.screen = screenPosition;
  items_.push_back(std::move(item));
}

void FloatingNumber::Update() {
  const float dt = static_cast<float>(gameObject().world().time().deltaTime);
  for (Item& i : items_) i.age += dt;
  // A followed transform that died takes its number with it.
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [&](const Item& i) { return i.age >= lifetime || (i.following && !i.follow); }),
               items_.end());
}

void FloatingNumber::CollectDraws(const Camera* camera, float screenHeight,
                                  std::vector<FloatingNumberDraw>& out) const {
  for (const Item& i : items_) {
    // A lifetime of zero or less counts as finished, which avoids dividing by it.
    const float t = lifetime > 0 ? std::clamp(i.age / lifetime, 0.f, 1.f) : 1.f;
    // Fast at first, then slowing: halfway through the lifetime, 0.75 of the rise is done.
    const float ease = 1.f - (1.f - t) * (1.f - t);
    FloatingNumberDraw d;
    d.text = i.text;
    d.color = color;
    // Full alpha until 0.6 of the lifetime, then linear to zero: half at 0.8.
    d.color.a *= t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
    // With punchScale 1.4 the size factor is 1.4 at birth, 1.2 at t = 0.1 and 1 from t = 0.2.
    const float punch = t < 0.2f ? punchScale + (1.f - punchScale) * (t / 0.2f) : 1.f;
    d.size = fontSize * punch;
    if (i.onScreen) {
      d.position = i.screen - glm::vec2(0.f, riseScreen * ease);
    } else {
      if (!camera) continue;
      glm::vec3 p = i.position;
      if (i.following) {
        if (Transform* f = i.follow.Get()) p += f->position();
      }
      p.y += riseDistance * ease;
      const glm::vec3 s = camera->WorldToScreenPoint(p);
      if (s.z <= 0.f) continue;  // behind the camera
      // Screen points count y from the bottom, draws from the top.
      d.position = {s.x, screenHeight - s.y};
    }
    out.push_back(std::move(d));
  }
}

}  // namespace engine::render
