#pragma once
// The box of rockets of Granny's firework prank: carried, it shows the launch spots and points the
// prank marker at the first empty one; a rocket put in every spot takes it out of the hands and
// sends Granny to the launch area.
#include <vector>

#include "game/core/interaction/prank_object.hpp"

namespace game {

class Firework;

class FireworkBox : public PrankObject {
  LW_COMPONENT(FireworkBox, PrankObject)

 public:
  std::vector<engine::Ref<Firework>> fireworks;  // scene: the launch spots, in the marker's order
  glm::vec3 defaultPos{0.f};                     // world position at the first frame
  glm::quat defaultWorldRotation{1.f, 0.f, 0.f, 0.f};
  engine::Ref<Firework> currentIndicatorTarget;  // the spot the prank marker points at

  static void Describe(engine::Fields<FireworkBox>& f);

  void Awake() override;
  void Start() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // A spot got its rocket: the marker moves on; with every spot filled the prank begins.
  void OnPlaceFirework();
  // True: every spot's rocket goes off; false: the explosions stop.
  void PlayFireworkEffect(bool play);
  void OnPrankDone() override;
  // The spots emptied and the box back at its pose, still hidden.
  void ResetPrankObject() override;
  std::string PrankName() const override { return "FireworkBox"; }

  bool IsPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace game
