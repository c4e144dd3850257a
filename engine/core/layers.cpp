/*
 * Keeps one table of layer names, created with the defaults on first use, and searches it by name
 * or index. Each rename or reset raises a revision counter, which NamedLayer compares with its own
 * to know when its cached index is stale.
 */
#include "engine/core/layers.hpp"

#include "engine/core/assert.hpp"

namespace engine {

namespace {
std::array<std::string, Layers::kCount> Defaults() {
  std::array<std::string, Layers::kCount> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[6] = "Interactable";
  n[7] = "Player";
  n[8] = "NPC";
  n[9] = "Ground";
  n[10] = "StolenObject";
  return n;
}

// Starts at 1 because a fresh NamedLayer holds 0, so its first lookup always resolves.
uint32_t& Revision() {
  static uint32_t revision = 1;
  return revision;
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = Defaults();
  return names;
}

void Layers::ResetToDefaults() {
  Names() = Defaults();
  ++Revision();
}

uint32_t Layers::revision() { return Revision(); }

std::optional<int> Layers::Find(std::string_view name) {
  auto& n = Names();
  // Unnamed slots are skipped, so an empty name finds nothing; of duplicate names the lowest index
  // wins.
  for (int i = 0; i < kCount; ++i)
    if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
  return std::nullopt;
}

int Layers::NameToLayer(std::string_view name) {
  const std::optional<int> layer = Find(name);
  LW_ASSERT(layer.has_value(), "no layer is named \"" + std::string(name) + "\"");
  return layer.value_or(-1);
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    const int l = NameToLayer(name);
    // Shifting by -1 would be undefined, so unknown names add no bit. With the defaults, "Water"
    // and "UI" give 1<<4 | 1<<5 = 48.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
  ++Revision();
}

}  // namespace engine
