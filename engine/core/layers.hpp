#pragma once
// The 32 named layers and masks over them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 for a name that names no layer.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Replaces the names (the physics settings carry the project's list).
  static void SetName(int layer, std::string name);
  static void ResetToDefaults();

 private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace engine
