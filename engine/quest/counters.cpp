/*
 * Keeps the counters in one map under joined keys and the listeners in another by id. Set stores
 * the value and then calls the matching listeners, and Counters finds a world's instance or
 * installs one.
 */
#include "engine/quest/counters.hpp"

#include <memory>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"

namespace engine::quest {

// A separator no quest id or counter name holds, so ("a", "bc") and ("ab", "c") stay apart.
std::string QuestCounters::KeyOf(std::string_view questId, std::string_view counter) {
  std::string key(questId);
  key += '\x1f';
  key += counter;
  return key;
}

void QuestCounters::Set(std::string_view questId, std::string_view counter, int value) {
  // Stored before any listener runs, so a listener that calls Get sees the new value.
  values_[KeyOf(questId, counter)] = value;
  // Collecting ids first lets a handler add or remove listeners without upsetting the loop. One
  // added during this call is not told of this value.
  std::vector<ListenerId> ids;  // the listeners as they are now
  for (const auto& [id, l] : listeners_)
    if (l.questId == questId && l.counter == counter) ids.push_back(id);
  for (ListenerId id : ids) {
    auto l = listeners_.find(id);
    if (l == listeners_.end()) continue;        // removed by an earlier listener
    const Handler handler = l->second.handler;  // a copy: it may remove itself
    if (handler) handler(value);
  }
}

int QuestCounters::Get(std::string_view questId, std::string_view counter) const {
  // Uses find rather than operator[], so reading a counter does not create it and Has stays false.
  auto it = values_.find(KeyOf(questId, counter));
  return it == values_.end() ? 0 : it->second;
}

bool QuestCounters::Has(std::string_view questId, std::string_view counter) const {
  return values_.contains(KeyOf(questId, counter));
}

QuestCounters::ListenerId QuestCounters::AddListener(std::string questId, std::string counter, Handler handler) {
  const ListenerId id = nextId_++;
  listeners_.emplace(id, Listener{std::move(questId), std::move(counter), std::move(handler)});
  return id;
}

void QuestCounters::RemoveListener(ListenerId id) { listeners_.erase(id); }

// nextId_ is not reset, so an id from before cannot remove a listener added later.
void QuestCounters::Clear() {
  values_.clear();
  listeners_.clear();
}

QuestCounters& Counters(World& world) {
  if (QuestCounters* counters = world.FindModule<QuestCounters>()) return *counters;
  return world.InstallModule(std::make_shared<QuestCounters>());
}

QuestCounters& Counters() {
  World* world = World::Current();
  LW_ASSERT(world, "quest counters without a current world");
  return Counters(*world);
}

}  // namespace engine::quest
