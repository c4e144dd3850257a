#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  static constexpr std::string_view kTypeName = "GameObject";
  std::string_view TypeName() const override { return kTypeName; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // How many times any object's layer has changed: while it stays the same, no layer did.
  static uint64_t layerChanges();
  // Marked by the scene as never moving (the house, the garden): the renderer keeps such objects'
  // shadows in a map drawn once. An object below a static one is static too.
  bool isStatic() const { return static_; }
  void SetStatic(bool value) { static_ = value; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  World& world() const { return *world_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component; on an active object its Awake and OnEnable run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponentInstance(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Self first, then each parent; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.activeInHierarchy()) continue;
      if (auto* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // Self first, then depth-first through the children.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
      if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool static_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <>
struct ObjectCast<GameObject> {
  static GameObject* From(Object* o) { return o && !o->isComponent() ? static_cast<GameObject*>(o) : nullptr; }
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
