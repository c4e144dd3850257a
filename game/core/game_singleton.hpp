#pragma once
// Base of the game's managers: one registered instance per type, reached by type.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

template <class T>
class GameSingleton : public engine::Component {
  LW_ABSTRACT_COMPONENT(GameSingleton, engine::Component)

 public:
  // The registered instance; else an active one found in the loaded scenes; else a new object
  // named after the type with the component on it. While the world shuts down nothing new is
  // made: the answer is the registered instance or null, so a destruction step that asks for a
  // manager already gone gets null instead of a fresh, empty manager.
  static T* Instance() {
    if (T* t = Registered()) return t;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (T* found = world->FindObjectOfType<T>()) {
      Register(found);
      return found;
    }
    if (world->isShuttingDown() || world->quitRequested()) return nullptr;
    engine::GameObject* go = world->CreateGameObject(std::string(T::kTypeName));
    T* made = go->AddComponent<T>();
    if (!Registered()) Register(made);
    return made;
  }
  // The registered instance or null; never finds or makes one.
  static T* InstanceIfAlive() { return Registered(); }

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* current = Registered();
    if (!current) {
      Register(self);
      if (dontDestroyOnLoad) gameObject().world().DontDestroyOnLoad(&gameObject());
    } else if (current != self) {
      gameObject().world().Destroy(&gameObject());
    }
  }
  void OnDestroy() override {
    if (Registered() == static_cast<T*>(this)) Slot() = {};
  }
  void OnApplicationQuit() override {
    if (Registered() == static_cast<T*>(this)) {
      gameObject().world().Destroy(&gameObject());
      Slot() = {};
    }
  }

 protected:
  bool dontDestroyOnLoad = false;  // set by a persistent subclass before the base creation step

 private:
  // A registration answers only in the world it was made in: world identities are never reused,
  // so a later world (even one at the same address) starts with none.
  struct Registration {
    engine::Ref<T> ref;
    uint64_t worldId = 0;
  };
  static Registration& Slot() {
    static Registration r;
    return r;
  }
  static T* Registered() {
    Registration& r = Slot();
    const engine::World* world = engine::World::Current();
    if (!world || r.worldId != world->id()) return nullptr;  // a registration from another world
    return r.ref.Get();
  }
  static void Register(T* t) { Slot() = {engine::Ref<T>(t), engine::World::Current()->id()}; }
};

}  // namespace game
