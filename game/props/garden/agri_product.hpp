#pragma once
// A piece of produce on a ripe crop: its size (small, medium or big) scales it and multiplies its
// reward; taking it into the hands and dropping it are announced on "GrabAgriProduct".
#include "game/core/interaction/interactable_object.hpp"

namespace game {

enum class AgriSize { SMALL = 1, MEDIUM = 2, BIG = 3 };

class AgriProduct : public InteractableObject {
  LW_COMPONENT(AgriProduct, InteractableObject)

 public:
  AgriSize productSize = AgriSize::SMALL;
  int baseReward = 5;          // coins per size step
  glm::vec3 currentSize{1.f};  // the object's scale for its size

  static void Describe(engine::Fields<AgriProduct>& f);

  void Awake() override;
  void SetSize(AgriSize size);
  int Reward() const { return static_cast<int>(productSize) * baseReward; }
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  glm::vec3 startScale_{1.f};
};

}  // namespace game
