#pragma once
#include "game/core/pools/generic_object_pool.hpp"
#include "game/core/pools/item_pool.hpp"

namespace game {

// One pool per template of pooled objects; every spawn in the game goes through GetInstance.
class ItemPoolManager : public GenericObjectPool<ItemPool> {
  LW_COMPONENT(ItemPoolManager, GenericObjectPool<ItemPool>)

 public:
  // A copy parented under this pool. `newPrefab`, when set and different, becomes the template
  // first; callers pass null to use the pool's own.
  ItemPool* GetInstance(ItemPool* newPrefab = nullptr);
};

}  // namespace game
