/*
 * Delivers named messages to handlers synchronously. Listeners live in listeners_, while
 * byMessage_ lists their ids under each message name, so adding and removing must change both. A
 * send copies the id list and looks each id up again before calling it, which lets handlers add,
 * remove or send while it runs. Messages(world) finds or creates the system as a module of the
 * world, and a hidden object's component removes that module during teardown.
 */
#include "engine/quest/message_system.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/assert.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine::quest {

// Empty when there are no values and also when the first one is a string; no text is converted to
// a number.
std::optional<int> MessageArgs::intValue() const {
  if (const MessageValue* v = firstValue())
    if (const int* i = std::get_if<int>(v)) return *i;
  return std::nullopt;
}

MessageSystem::ListenerId MessageSystem::AddListener(std::string message, std::string parameter,
                                                     MessageHandler handler) {
  // Ids start at 1 and rise by one, so a caller can keep 0 to mean no listener.
  const ListenerId id = nextId_++;
  // This comes before the emplace because that statement moves message away.
  byMessage_[message].push_back(id);
  listeners_.emplace(id, Listener{std::move(message), std::move(parameter), ObjectId{}, std::move(handler)});
  return id;
}

MessageSystem::ListenerId MessageSystem::AddListener(const Object& owner, std::string message, std::string parameter,
                                                     MessageHandler handler) {
  // The search runs before anything is moved from message and parameter. A match keeps its id, so
  // an id the caller already holds stays valid.
  for (auto& [id, l] : listeners_) {
    if (l.owner == owner.Id() && l.message == message && l.parameter == parameter) {
      l.handler = std::move(handler);
      return id;
    }
  }
  const ListenerId id = AddListener(std::move(message), std::move(parameter), std::move(handler));
  listeners_.at(id).owner = owner.Id();
  return id;
}

void MessageSystem::Unindex(ListenerId id, const std::string& message) {
  auto it = byMessage_.find(message);
  if (it == byMessage_.end()) return;
  auto& ids = it->second;
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  // Dropping the empty entry lets a send that nobody hears return at its first lookup.
  if (ids.empty()) byMessage_.erase(it);
}

// An unknown or already removed id is ignored, so removing twice does no harm.
void MessageSystem::RemoveListener(ListenerId id) {
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  // Erasing the entry destroys its string, and Unindex still needs the name to find the index
  // list.
  const std::string message = it->second.message;
  listeners_.erase(it);
  Unindex(id, message);
}

void MessageSystem::RemoveListener(const Object& owner, std::string_view message, std::string_view parameter) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->second.owner == owner.Id() && it->second.message == message && it->second.parameter == parameter) {
      // The iterator is invalid after this call, so the loop has to end here.
      RemoveListener(it->first);
      return;
    }
  }
}

void MessageSystem::RemoveListeners(const Object& owner) {
  // Ids are gathered first because RemoveListener erases from the map being walked.
  std::vector<ListenerId> ids;
  for (const auto& [id, l] : listeners_)
    if (l.owner == owner.Id()) ids.push_back(id);
  for (ListenerId id : ids) RemoveListener(id);
}

// nextId_ runs on, so an id kept from before the clearing cannot match a listener added later.
void MessageSystem::Clear() {
  listeners_.clear();
  byMessage_.clear();
}

bool MessageSystem::OwnerGone(const Listener& l) const {
  if (l.owner.IsNull()) return false;
  const Object* o = world_ ? world_->Resolve(l.owner) : ResolveObject(l.owner);
  return o == nullptr;
}

void MessageSystem::SendMessage(const Object* sender, const std::string& message, const std::string& parameter,
                                const std::vector<MessageValue>& values) {
  auto it = byMessage_.find(message);
  if (it == byMessage_.end()) return;
  const std::vector<ListenerId> ids = it->second;  // the listeners as they are now
  const MessageArgs args{sender, message, parameter, values};
  for (ListenerId id : ids) {
    auto l = listeners_.find(id);
    if (l == listeners_.end()) continue;  // removed by an earlier listener
    // A send with parameter "door" reaches listeners for "door" and for "". A send with "" reaches
    // only listeners whose own parameter is empty.
    if (!l->second.parameter.empty() && l->second.parameter != parameter) continue;
    if (OwnerGone(l->second)) {
      RemoveListener(id);
      continue;
    }
    // A copy: the handler may remove itself or add listeners while it runs.
    const MessageHandler handler = l->second.handler;
    if (handler) handler(args);
  }
}

namespace {

// The world owns its message system; a hidden persistent object tears it down when the
// persistent objects go, so that listeners removed later find none.
class MessageHost final : public Component {
 public:
  static constexpr std::string_view kTypeName = "QuestMessageHost";
  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<Component> Clone() const override { return nullptr; }
  void OnDestroy() override { gameObject().world().RemoveModule<MessageSystem>(); }
};

}  // namespace

MessageSystem& Messages(World& world) {
  if (MessageSystem* system = world.FindModule<MessageSystem>()) return *system;
  if (world.isShuttingDown()) {
    // A listener removed from a destroy step after the system went: nothing is left to hear.
    static MessageSystem gone;
    // The static instance is shared by every such call, so it is emptied each time and listeners
    // added through an earlier call do not remain.
    gone.Clear();
    return gone;
  }
  GameObject* go = world.CreateGameObject("[quest messages]", world.dontDestroyScene());
  MessageSystem& system = world.InstallModule(std::make_shared<MessageSystem>(&world));
  go->AddComponentInstance(std::make_unique<MessageHost>());
  return system;
}

MessageSystem& Messages() {
  World* world = World::Current();
  LW_ASSERT(world, "quest messages without a current world");
  return Messages(*world);
}

}  // namespace engine::quest
