#pragma once
// The contracts between pooled objects and the pools that own them.
#include "engine/core/component.hpp"

namespace game {

// A pool seen from the objects it hands out.
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  // Takes back any object; one that is not of the pool's type is destroyed.
  virtual void ReturnToPool(engine::Component* instance) = 0;
};

// A pool of one component type T.
template <class T>
class IObjectPoolOf : public IObjectPool {
 public:
  using IObjectPool::ReturnToPool;
  // An instance ready for use, or null when the pool has nothing to give.
  virtual T* GetPrefabInstance() = 0;
  virtual void ReturnToPool(T* instance) = 0;
};

// An object that can live in a pool.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // The pool that owns the object; null for one placed in the scene and never handed out.
  virtual IObjectPool* Orgin() const = 0;
  virtual void SetOrgin(IObjectPool* pool) = 0;
  // Called when the pool hands the object out.
  virtual void PrepareToUse() = 0;
  // Gives the object back to its pool.
  virtual void ReturnToPool() = 0;
};

}  // namespace game
