#pragma once
// A second, simpler pool keyed by component type name.
#include <map>
#include <string>
#include <vector>

#include "game/core/game_singleton.hpp"

namespace game {

class PoolingObject : public GameSingleton<PoolingObject> {
  LW_COMPONENT(PoolingObject, GameSingleton<PoolingObject>)

 public:
  PoolingObject() = default;
  // Idle entries belong to the original.
  PoolingObject(const PoolingObject& o) : GameSingleton<PoolingObject>(o) {}

  // An idle component of the same type, switched on; null when none is idle. The first request
  // for a type opens its list and returns null.
  engine::Component* createPooling(engine::Component* component);
  // Switches the component's object off and keeps it for reuse; one of a type that has no list
  // is destroyed instead.
  void DestroyPooling(engine::Component* component);

 private:
  std::map<std::string, std::vector<engine::Ref<engine::Component>>, std::less<>> dic_PoolingObject;
};

}  // namespace game
