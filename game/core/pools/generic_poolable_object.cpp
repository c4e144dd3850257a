/*
 * Keeps the link to the owning pool as a component handle and casts between that handle and the
 * pool interface at each use.
 */
#include "game/core/pools/generic_poolable_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(GenericPoolableObject);

IObjectPool* GenericPoolableObject::Orgin() const { return dynamic_cast<IObjectPool*>(orgin_.Get()); }

void GenericPoolableObject::SetOrgin(IObjectPool* pool) { orgin_ = dynamic_cast<engine::Component*>(pool); }

void GenericPoolableObject::ReturnToPool() {
  if (IObjectPool* pool = Orgin()) pool->ReturnToPool(this);
}

}  // namespace game
