#pragma once
// What a scripted run's steering sees of the game: the player's monkey, the main camera, the
// objects by name and the floor's navigation, read only to turn them into input.
#include "engine/input/input_script.hpp"

namespace engine {
class World;
}

namespace app {

class GameSight : public engine::input::ScriptSight {
 public:
  explicit GameSight(engine::World& world) : world_(world) {}
  std::optional<glm::vec3> Walker() const override;
  std::optional<View> Look() const override;
  std::optional<glm::vec3> Find(const std::string& name) const override;
  std::vector<glm::vec3> Way(glm::vec3 from, glm::vec3 to) const override;
  glm::vec2 DegreesPerPixel() const override;
  bool Clear(const std::string& name, glm::vec3 eye) const override;

 private:
  engine::World& world_;
};

}  // namespace app
