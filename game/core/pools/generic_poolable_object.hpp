#pragma once
#include "engine/core/component.hpp"
#include "game/core/pools/object_pool.hpp"

namespace game {

// A scene object that remembers the pool it came from and goes back to it.
class GenericPoolableObject : public engine::Component, public IPoolable {
  LW_COMPONENT(GenericPoolableObject, engine::Component)

 public:
  GenericPoolableObject() = default;
  // A copy has not been handed out by anyone yet: it does not inherit the original's pool.
  GenericPoolableObject(const GenericPoolableObject& o) : engine::Component(o), IPoolable(o) {}

  IObjectPool* Orgin() const override;
  void SetOrgin(IObjectPool* pool) override;
  void PrepareToUse() override {}
  // Back to the owning pool; an object no pool handed out stays active where it is.
  void ReturnToPool() override;

 private:
  engine::Ref<engine::Component> orgin_;  // the pool component, held by handle
};

}  // namespace game
