/*
 * Drives a pooled object from its own activation: switching on picks a model and starts the timed
 * return, and switching off may hand the object back to its pool.
 */
#include "game/core/pools/item_pool.hpp"

#include "engine/core/world.hpp"
#include "game/core/pools/item_pool_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(ItemPool);

void ItemPool::OnEnable() {
  if (IsRandomModel) {
    const int drawn = gameObject().world().random().Range(0, static_cast<int>(listModel.size()));
    for (size_t i = 0; i < listModel.size(); ++i)
      if (engine::GameObject* model = listModel[i].Get()) model->SetActive(static_cast<int>(i) == drawn);
  }
  if (IsAutoDestroy) StartRoutine(IEAutoReturnToPool(autoDestroyTime));
}

bool ItemPool::IsHandedOut() const {
  IObjectPool* pool = Orgin();
  if (!pool) return false;
  auto* manager = dynamic_cast<ItemPoolManager*>(pool);
  // Only an ItemPoolManager can be asked whether the object is idle; under another kind of pool it
  // counts as handed out.
  return !manager || !manager->IsIdle(this);
}

void ItemPool::OnDisable() {
  // Switched off by an ancestor, not by itself or its pool; a pool that is itself going away is
  // left alone.
  if (!returnWithParent || !gameObject().activeSelf() || !IsHandedOut()) return;
  auto* pool = dynamic_cast<engine::Component*>(Orgin());
  if (!pool || !pool->gameObject().activeInHierarchy()) return;
  engine::Transform* parent = transform().parent();
  // Still under the pool, so the copy was not attached to anything that could take it along.
  if (parent && parent->IsChildOf(&pool->transform())) return;
  ReturnToPool();
}

engine::Routine ItemPool::IEAutoReturnToPool(float time) {
  co_await engine::Seconds{time};
  ReturnToPool();
}

}  // namespace game
