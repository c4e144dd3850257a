#pragma once
// Project physics settings: gravity, the layer names and which layers collide. Read from
// assets/settings/physics.json.
#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/layers.hpp"

namespace engine::physics {

struct Settings {
  glm::vec3 gravity{0.f, -9.81f, 0.f};  // m/s²
  bool queriesHitTriggers = true;       // what TriggerRule::UseGlobal means
  // Empty names leave the engine's default for that layer.
  std::array<std::string, Layers::kCount> layerNames;
  // Bit j of collisionMasks[i]: layers i and j collide. Kept symmetric.
  std::array<uint32_t, Layers::kCount> collisionMasks;

  Settings() { collisionMasks.fill(~0u); }
  bool Collides(int a, int b) const { return (collisionMasks[Index(a)] >> Index(b)) & 1u; }
  void SetCollides(int a, int b, bool collide);

 private:
  static size_t Index(int layer) { return static_cast<size_t>(layer & (Layers::kCount - 1)); }
};

// Reads a settings file through the record loader: a key it does not know, a value of another
// type and an unknown layer name in the collision list are errors naming their JSON path.
std::optional<Settings> LoadSettings(const std::filesystem::path& file, std::string* error);
// The project's file, or the defaults (with a logged warning) when it is missing or broken.
Settings LoadProjectSettings();

}  // namespace engine::physics
