/*
 * Takes a copy from the inherited pool and puts it back under this object, wherever its last user
 * had attached it.
 */
#include "game/core/pools/item_pool_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(ItemPoolManager);

ItemPool* ItemPoolManager::GetInstance(ItemPool* newPrefab) {
  SwitchPrefab(newPrefab);
  ItemPool* item = GetPrefabInstance();
  if (item) item->transform().SetParent(&transform(), false);
  return item;
}

}  // namespace game
