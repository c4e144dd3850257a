#include "game/core/pools/item_pool.hpp"

#include "engine/core/world.hpp"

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

engine::Routine ItemPool::IEAutoReturnToPool(float time) {
  co_await engine::Seconds{time};
  ReturnToPool();
}

}  // namespace game
