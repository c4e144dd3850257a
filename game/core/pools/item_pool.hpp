#pragma once
// The poolable base of every interactable object and pooled effect.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "game/core/pools/generic_poolable_object.hpp"

namespace game {

class ItemPool : public GenericPoolableObject {
  LW_COMPONENT(ItemPool, GenericPoolableObject)

 public:
  bool IsAutoDestroy = false;  // returns itself to its pool autoDestroyTime after each activation
  float autoDestroyTime = 3.f;  // s of game time from activation to the automatic return
  bool IsRandomModel = false;  // each activation shows one model of listModel, drawn at random
  std::vector<engine::Ref<engine::GameObject>> listModel;  // alternative models, children of this object

  // Handed out under another object, it comes back when that object is switched off or destroyed.
  bool returnWithParent = false;

  static void Describe(engine::Fields<ItemPool>& f) {
    f("IsAutoDestroy", &ItemPool::IsAutoDestroy)("autoDestroyTime", &ItemPool::autoDestroyTime)(
        "IsRandomModel", &ItemPool::IsRandomModel)("listModel", &ItemPool::listModel)("returnWithParent",
                                                                                      &ItemPool::returnWithParent);
  }
  static void RegisterMethods(engine::MethodBuilder<ItemPool>& m) {
    m.Routine("IEAutoReturnToPool", &ItemPool::IEAutoReturnToPool);
  }

  // Runs at every activation, also the first one of an object placed in the scene.
  void OnEnable() override;
  // A copy with returnWithParent goes back to its pool when an object above it is switched off
  // (also on its way to being destroyed), so it is neither lost nor left switched off outside.
  void OnDisable() override;
  // Handed out by a pool and not yet given back.
  bool IsHandedOut() const;
  // Waits `time` s of game time, then goes back to the pool. Going back early switches the
  // object off, which ends this wait, so a copy handed out again is not taken back by a stale one.
  virtual engine::Routine IEAutoReturnToPool(float time);
  void PrepareToUse() override {}
};

}  // namespace game
