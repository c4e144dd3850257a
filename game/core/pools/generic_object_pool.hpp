#pragma once
// A scene component that owns one template and a stack of idle copies of it. A copy is either
// idle (inactive, under the pool, on the stack) or in use (active, owned by its caller); nothing
// tracks the copies in use.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/pools/object_pool.hpp"

namespace game {

template <class T>
class GenericObjectPool : public engine::Component, public IObjectPoolOf<T> {
  LW_ABSTRACT_COMPONENT(GenericObjectPool, engine::Component)

 public:
  using IObjectPoolOf<T>::ReturnToPool;

  GenericObjectPool() = default;
  // A copied pool starts empty: the idle copies belong to the original.
  GenericObjectPool(const GenericObjectPool& o)
      : engine::Component(o), IObjectPoolOf<T>(o), maxItemInPool(o.maxItemInPool), prefab(o.prefab) {}

  int maxItemInPool = 1000;  // most idle copies kept; copies returned beyond it are destroyed

  static void Describe(engine::Fields<GenericObjectPool>& f) {
    f("prefab", &GenericObjectPool::prefab)("maxItemInPool", &GenericObjectPool::maxItemInPool);
  }

  // The top idle copy, or a new copy of the template; null when neither exists.
  T* GetPrefabInstance() override;
  void ReturnToPool(T* instance) override;
  void ReturnToPool(engine::Component* instance) override;
  // Destroys every idle copy.
  void ClearLstPool();
  // A set template that differs from the current one replaces it and clears the idle copies of
  // the old one. Returns the template in force.
  T* SwitchPrefab(T* newPrefab);

  T* prefabTemplate() const { return prefab.Get(); }
  size_t idleCount() const { return reusableInstances.size(); }
  bool IsIdle(const T* instance) const {
    return std::any_of(reusableInstances.begin(), reusableInstances.end(),
                       [instance](const engine::Ref<T>& r) { return r.Id() == instance->Id(); });
  }

 protected:
  engine::Ref<T> prefab;                          // the template copies are made from
  std::vector<engine::Ref<T>> reusableInstances;  // idle copies, the last returned on top

 private:
  T* MakeCopy();
};

template <class T>
T* GenericObjectPool<T>::MakeCopy() {
  T* original = prefab.Get();
  if (!original) return nullptr;
  const engine::GameObject& source = original->gameObject();
  engine::GameObject* copy = gameObject().world().Instantiate(source, &transform());
  // Other code finds spawned things by their exact names: no suffix, ever.
  copy->SetName(source.name());
  // The same component of the copy, even when the template holds several of type T.
  const auto& from = source.components();
  for (size_t i = 0; i < from.size() && i < copy->components().size(); ++i)
    if (from[i].get() == original) return dynamic_cast<T*>(copy->components()[i].get());
  return copy->GetComponent<T>();
}

template <class T>
T* GenericObjectPool<T>::GetPrefabInstance() {
  static_assert(std::is_base_of_v<IPoolable, T> && std::is_base_of_v<engine::Component, T>,
                "a pool holds poolable components");
  T* instance = nullptr;
  if (!reusableInstances.empty()) {
    engine::Ref<T> top = reusableInstances.back();
    reusableInstances.pop_back();
    if (T* idle = top.Get()) {
      idle->transform().SetParent(&transform(), false);
      idle->transform().SetLocalPosition(glm::vec3(0.f));
      idle->gameObject().SetActive(true);
      instance = idle;
    } else {
      // Destroyed while idle: a fresh copy stands in.
      instance = MakeCopy();
    }
  } else {
    instance = MakeCopy();
  }
  if (!instance) return nullptr;
  // A copy of a template kept inactive would come out inactive; what a pool hands out is in use.
  instance->gameObject().SetActive(true);
  instance->SetOrgin(this);
  instance->PrepareToUse();
  return instance;
}

template <class T>
void GenericObjectPool<T>::ReturnToPool(T* instance) {
  if (!instance) return;
  if (IsIdle(instance)) {
    // Listing a copy twice would later hand the same object to two users.
#ifndef NDEBUG
    engine::Log().warn("pool \"{}\": \"{}\" was returned while already idle; ignored", name(), instance->name());
#endif
    return;
  }
  // On the stack before it is switched off, so a return from its own disabled step is a no-op.
  reusableInstances.push_back(engine::Ref<T>(instance));
  instance->gameObject().SetActive(false);
  instance->transform().SetParent(&transform(), true);
  instance->transform().SetLocalPosition(glm::vec3(0.f));

  const size_t keep = static_cast<size_t>(std::max(maxItemInPool, 0));
  while (reusableInstances.size() > keep) {
    engine::Ref<T> extra = reusableInstances.back();
    reusableInstances.pop_back();
    if (T* t = extra.Get()) gameObject().world().Destroy(&t->gameObject());
  }
}

template <class T>
void GenericObjectPool<T>::ReturnToPool(engine::Component* instance) {
  if (!instance) return;
  if (T* t = dynamic_cast<T*>(instance)) {
    ReturnToPool(t);
  } else {
    gameObject().world().Destroy(&instance->gameObject());
  }
}

template <class T>
void GenericObjectPool<T>::ClearLstPool() {
  while (!reusableInstances.empty()) {
    engine::Ref<T> idle = reusableInstances.back();
    reusableInstances.pop_back();
    if (T* t = idle.Get()) gameObject().world().Destroy(&t->gameObject());
  }
}

template <class T>
T* GenericObjectPool<T>::SwitchPrefab(T* newPrefab) {
  if (newPrefab && newPrefab != prefab.Get()) {
    prefab = newPrefab;
    ClearLstPool();
  }
  return prefab.Get();
}

}  // namespace game
