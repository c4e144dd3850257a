#pragma once
// The string-topic event bus. Listeners run at once, in subscription order, on the raiser's stack.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/game_singleton.hpp"
#include "game/core/observer_key.hpp"

namespace game {

// A method bound to one object. Two listeners are equal when they name the same object and the
// same method, so a fresh listener made for removal finds the one made for subscription.
class CallBackObserver {
 public:
  using Fn = std::function<void(const std::any&)>;

  // Binds `method` of `object` (a component). The method takes the payload or nothing.
  template <class C>
  static CallBackObserver Bind(C* object, void (C::*method)(const std::any&)) {
    CallBackObserver cb(object, MethodKey(method));
    cb.fn_ = [object, method](const std::any& data) { (object->*method)(data); };
    return cb;
  }
  template <class C>
  static CallBackObserver Bind(C* object, void (C::*method)()) {
    CallBackObserver cb(object, MethodKey(method));
    cb.fn_ = [object, method](const std::any&) { (object->*method)(); };
    return cb;
  }

  bool operator==(const CallBackObserver& o) const { return object_ == o.object_ && method_ == o.method_; }
  engine::ObjectId object() const { return object_; }
  // True while the bound object exists.
  bool Alive() const { return engine::ResolveObject(object_) != nullptr; }
  void operator()(const std::any& data) const { fn_(data); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  CallBackObserver(engine::Object* object, Key method) : object_(object->Id()), method_(method) {}
  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer wider than expected");
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  engine::ObjectId object_;
  Key method_{};
  Fn fn_;
};

class Observer final : public GameSingleton<Observer> {
  LW_COMPONENT(Observer, GameSingleton<Observer>)

 public:
  void Awake() override {
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
  }

  void AddObserver(const std::string& topicName, const CallBackObserver& callbackObserver);
  void RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver);
  void Notify(const std::string& topicName, const std::any& data);
  void Notify(const std::string& topicName) { Notify(topicName, std::any()); }
  size_t ListenerCount(const std::string& topicName);

 private:
  struct Entry {
    CallBackObserver listener;
    std::shared_ptr<bool> subscribed;  // cleared on removal so a walk in progress skips it
  };
  std::vector<Entry>& CreateListObserverForTopic(const std::string& topicName);
  std::map<std::string, std::vector<Entry>> dictObserver;
};

// Payload helpers: the value of the expected type, or the fallback for an empty or other payload.
template <class T>
T PayloadAs(const std::any& data, T fallback = T{}) {
  if (const T* v = std::any_cast<T>(&data)) return *v;
  return fallback;
}

}  // namespace game
