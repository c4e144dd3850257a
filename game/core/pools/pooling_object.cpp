/*
 * Keeps idle components in one list per type name and hands out the one that has waited longest. A
 * type's list is opened by asking for it, not by giving something back.
 */
#include "game/core/pools/pooling_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(PoolingObject);

engine::Component* PoolingObject::createPooling(engine::Component* component) {
  if (!component) return nullptr;
  // The lookup itself creates a missing list, and DestroyPooling keeps only components whose type
  // already has one.
  auto& list = dic_PoolingObject[std::string(component->TypeName())];
  // Entries destroyed while idle are passed over.
  while (!list.empty()) {
    engine::Component* idle = list.front().Get();
    list.erase(list.begin());
    if (!idle) continue;
    idle->gameObject().SetActive(true);
    return idle;
  }
  return nullptr;
}

void PoolingObject::DestroyPooling(engine::Component* component) {
  if (!component) return;
  auto it = dic_PoolingObject.find(component->TypeName());
  if (it == dic_PoolingObject.end()) {
    gameObject().world().Destroy(&component->gameObject());
    return;
  }
  component->gameObject().SetActive(false);
  it->second.push_back(component);
}

}  // namespace game
