#pragma once
// The quest engine's message system. A sender names a message and a parameter (and may add
// values); the listeners keyed by that message and parameter are called at once, inside the
// send, in the order they were added. A listener with an empty parameter hears the message with
// any parameter. Nothing is returned to the sender. Each World has its own system.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {
class World;
}

namespace engine::quest {

using MessageValue = std::variant<int, std::string>;

struct MessageArgs {
  const Object* sender = nullptr;  // the object that sent it, if any
  const std::string& message;
  const std::string& parameter;
  const std::vector<MessageValue>& values;

  const MessageValue* firstValue() const { return values.empty() ? nullptr : &values.front(); }
  std::optional<int> intValue() const;  // the first value when it is a number
};

using MessageHandler = std::function<void(const MessageArgs&)>;

class MessageSystem {
 public:
  using ListenerId = uint64_t;

  explicit MessageSystem(World* world = nullptr) : world_(world) {}

  ListenerId AddListener(std::string message, std::string parameter, MessageHandler handler);
  // A listener owned by an object: skipped and dropped once the owner is destroyed. Adding the
  // same owner, message and parameter again replaces the handler and keeps its place.
  ListenerId AddListener(const Object& owner, std::string message, std::string parameter, MessageHandler handler);
  void RemoveListener(ListenerId id);
  void RemoveListener(const Object& owner, std::string_view message, std::string_view parameter);
  void RemoveListeners(const Object& owner);

  // Calls every listener of (message, parameter) and of (message, any parameter). Listeners added
  // during the send hear the next one; listeners removed during it are not called.
  void SendMessage(const Object* sender, const std::string& message, const std::string& parameter,
                   const std::vector<MessageValue>& values = {});

  size_t listenerCount() const { return listeners_.size(); }
  void Clear();

 private:
  struct Listener {
    std::string message;
    std::string parameter;
    ObjectId owner;  // null: not owned
    MessageHandler handler;
  };
  bool OwnerGone(const Listener& l) const;
  void Unindex(ListenerId id, const std::string& message);

  World* world_;
  ListenerId nextId_ = 1;
  std::map<ListenerId, Listener> listeners_;  // by id, which is the order of adding
  std::unordered_map<std::string, std::vector<ListenerId>> byMessage_;
};

// The world's message system, made on first use and torn down with the world.
MessageSystem& Messages(World& world);
// The current world's.
MessageSystem& Messages();

}  // namespace engine::quest
