#pragma once
// The 32 named layers and masks over them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // The layer of a name the code relies on: asserts when no layer has it (and gives -1 past a
  // handler that returns).
  static int NameToLayer(std::string_view name);
  // The layer of a name read from data, which may name none.
  static std::optional<int> Find(std::string_view name);
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);  // asserts on an unknown name
  // Replaces the names (the physics settings carry the project's list).
  static void SetName(int layer, std::string name);
  static void ResetToDefaults();
  // Counts changes of the names, so a resolved layer knows when to resolve again.
  static uint32_t revision();

 private:
  static std::array<std::string, kCount>& Names();
};

// A layer the code names, resolved on first use and again only after the layer names change.
class NamedLayer {
 public:
  constexpr explicit NamedLayer(const char* name) : name_(name) {}
  int index() const {
    if (revision_ != Layers::revision() || index_ < 0) {
      index_ = Layers::NameToLayer(name_);
      revision_ = Layers::revision();
    }
    return index_;
  }
  uint32_t mask() const { return 1u << index(); }
  const char* name() const { return name_; }

 private:
  const char* name_;
  mutable int index_ = -1;
  mutable uint32_t revision_ = 0;
};

}  // namespace engine
