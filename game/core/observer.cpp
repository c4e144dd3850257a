#include "game/core/observer.hpp"

#include <algorithm>

namespace game {

LW_REGISTER_COMPONENT(Observer);

std::vector<Observer::Entry>& Observer::CreateListObserverForTopic(const std::string& topicName) {
  return dictObserver[topicName];
}

void Observer::AddObserver(const std::string& topicName, const CallBackObserver& callbackObserver) {
  auto& set = CreateListObserverForTopic(topicName);
  for (auto& e : set)
    if (e.listener == callbackObserver) return;
  set.push_back({callbackObserver, std::make_shared<bool>(true)});
}

void Observer::RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver) {
  auto& set = CreateListObserverForTopic(topicName);
  auto it = std::find_if(set.begin(), set.end(), [&](const Entry& e) { return e.listener == callbackObserver; });
  if (it == set.end()) return;
  *it->subscribed = false;
  set.erase(it);
}

void Observer::Notify(const std::string& topicName, const std::any& data) {
  auto& set = CreateListObserverForTopic(topicName);
  if (set.empty()) return;
  // Walk a copy: a listener may subscribe or unsubscribe (or raise this topic again) while the
  // walk runs. Listeners removed during the walk are skipped; ones added wait for the next raise.
  const std::vector<Entry> snapshot = set;
  bool sawDead = false;
  for (const Entry& e : snapshot) {
    if (!*e.subscribed) continue;
    if (!e.listener.Alive()) {
      // Its object was destroyed without unsubscribing: never call into it.
      sawDead = true;
      continue;
    }
    e.listener(data);
  }
  if (sawDead) {
    auto& live = CreateListObserverForTopic(topicName);
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Entry& e) {
                                if (e.listener.Alive()) return false;
                                *e.subscribed = false;
                                return true;
                              }),
               live.end());
  }
}

size_t Observer::ListenerCount(const std::string& topicName) { return CreateListObserverForTopic(topicName).size(); }

}  // namespace game
