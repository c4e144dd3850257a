/*
 * Layer changes, activation and component attachment for scene objects. Activation stores the
 * object's own flag first and tells the world only when everything above the object is active.
 */
#include "engine/core/game_object.hpp"

#include <atomic>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {
std::atomic<uint64_t> gGameObjectLayerChanges{0};
}  // namespace

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  gGameObjectLayerChanges.fetch_add(1, std::memory_order_relaxed);
}

uint64_t GameObject::layerChanges() { return gGameObjectLayerChanges.load(std::memory_order_relaxed); }

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  activeSelf_ = value;
  const Transform* p = transform_->parent();
  // A root has no parent, so its scene being live decides. Under an inactive parent only
  // activeSelf_ changes.
  const bool parentActive = p ? p->gameObject().activeInHierarchy_ : (scene_ && scene_->isLive());
  if (!parentActive) return;
  if (value) {
    world_->OnActivated(*this);
  } else {
    world_->OnDeactivated(*this);
  }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  LW_ASSERT(component != nullptr, "AddComponent was given no component");
  LW_ASSERT(dynamic_cast<Transform*>(component.get()) == nullptr, "an object has exactly one Transform");
  Component* c = component.get();
  c->gameObject_ = this;
  world_->RegisterComponent(*c);
  // Stored before waking, so an Awake that calls GetComponent on this object already finds the new
  // component.
  components_.push_back(std::move(component));
  if (activeInHierarchy_) world_->AwakeAndEnable(*c);
  return c;
}

}  // namespace engine
