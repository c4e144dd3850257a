#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects. The world owns the objects themselves.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }
  bool isLive() const { return live_; }

 private:
  friend class World;
  friend class Transform;
  std::string name_;
  std::vector<GameObject*> roots_;
  bool loaded_ = true;
  bool live_ = true;  // false while a load holds the scene's activation
};

}  // namespace engine
