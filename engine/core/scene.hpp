#pragma once
#include <deque>
#include <string>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects. The world owns the objects themselves.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::deque<GameObject*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }
  bool isLive() const { return live_; }

 private:
  friend class World;
  friend class Transform;
  std::string name_;
  std::deque<GameObject*> roots_;  // a teardown takes them from the front, each at once
  bool loaded_ = true;
  bool live_ = true;  // false while a load holds the scene's activation
};

}  // namespace engine
