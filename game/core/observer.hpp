#pragma once
// The string-topic event bus. Listeners run at once, in subscription order, on the raiser's stack.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/assert.hpp"
#include "game/core/game_singleton.hpp"
#include "game/core/observer_key.hpp"

namespace game {

// How a typed topic's payload reaches its listeners: scalars and pointers by value, the rest by
// reference.
template <class P>
using TopicArg = std::conditional_t<std::is_scalar_v<P>, P, const P&>;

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

  // Binds `method` of `object` for a typed topic of payload P: the method takes the payload itself.
  template <class P, class C>
  static CallBackObserver BindPayload(C* object, void (C::*method)(TopicArg<P>)) {
    CallBackObserver cb(object, MethodKey(method));
    cb.fn_ = [object, method](const std::any& data) {
      const P* payload = std::any_cast<P>(&data);
      LW_ASSERT(payload != nullptr, "a typed topic was raised with a payload of another type");
      if (payload) (object->*method)(*payload);
    };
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

  // Typed topics: the listener takes the topic's payload type, or nothing; any other listener
  // does not compile. The untyped calls above take `topic.name`.
  template <class P, class C>
  void AddObserver(Topic<P> topic, std::type_identity_t<C>* object, void (C::*method)(std::type_identity_t<TopicArg<P>>)) {
    AddObserver(topic.name, CallBackObserver::BindPayload<P>(object, method));
  }
  template <class P, class C>
  void AddObserver(Topic<P> topic, std::type_identity_t<C>* object, void (C::*method)()) {
    AddObserver(topic.name, CallBackObserver::Bind(object, method));
  }
  template <class P, class C>
  void RemoveObserver(Topic<P> topic, std::type_identity_t<C>* object,
                      void (C::*method)(std::type_identity_t<TopicArg<P>>)) {
    RemoveObserver(topic.name, CallBackObserver::BindPayload<P>(object, method));
  }
  template <class P, class C>
  void RemoveObserver(Topic<P> topic, std::type_identity_t<C>* object, void (C::*method)()) {
    RemoveObserver(topic.name, CallBackObserver::Bind(object, method));
  }
  template <class P>
  void Notify(Topic<P> topic, std::type_identity_t<TopicArg<P>> payload) {
    Notify(topic.name, std::any(P(payload)));
  }
  void Notify(Topic<NoPayload> topic) { Notify(topic.name); }
  template <class P>
  size_t ListenerCount(Topic<P> topic) {
    return ListenerCount(topic.name);
  }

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
