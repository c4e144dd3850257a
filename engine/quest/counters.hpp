#pragma once
// The quest engine's counters: whole numbers named per quest ("a quest id and a counter name"),
// which quest conditions read and the game sets. A counter never set reads 0. Setting a counter
// calls its listeners at once, inside the set, in the order they were added, also when the value
// does not change. Each World has its own counters.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace engine::quest {

class QuestCounters {
 public:
  using ListenerId = uint64_t;
  using Handler = std::function<void(int value)>;

  void Set(std::string_view questId, std::string_view counter, int value);
  int Get(std::string_view questId, std::string_view counter) const;
  bool Has(std::string_view questId, std::string_view counter) const;

  ListenerId AddListener(std::string questId, std::string counter, Handler handler);
  void RemoveListener(ListenerId id);
  void Clear();

 private:
  struct Listener {
    std::string questId;
    std::string counter;
    Handler handler;
  };
  static std::string KeyOf(std::string_view questId, std::string_view counter);
  std::map<std::string, int> values_;         // by quest id and counter name
  std::map<ListenerId, Listener> listeners_;  // by id, which is the order of adding
  ListenerId nextId_ = 1;
};

// The world's counters, made on first use and torn down with the world.
QuestCounters& Counters(World& world);
// The current world's.
QuestCounters& Counters();

}  // namespace engine::quest
