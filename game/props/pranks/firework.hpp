#pragma once
// A launch spot of Granny's firework prank: the carried box puts a rocket in it; the rocket rises
// and bursts in a loop of explosions around the spot while Granny panics.
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class Firework : public PlaceObjectPosOnly {
  LW_COMPONENT(Firework, PlaceObjectPosOnly)

 public:
  static constexpr double kRiseSeconds = 0.3;  // s of the rocket's rise
  static constexpr float kMinWait = 0.3f;      // s between two explosions, at least
  static constexpr float kMaxWait = 0.8f;      // and at most

  engine::Ref<engine::Transform> fireworkTf;                                // scene: the rocket model
  engine::Ref<engine::Transform> fireworks;                                 // scene: the height it flies to
  std::vector<engine::Ref<engine::render::ParticleSystem>> fireworkEffect;  // scene: the explosions
  float randomRange = 0.36f;                // m: radius around the spot in which explosions appear
  bool IsPlaced = false;                    // a rocket stands in this spot
  glm::vec3 fireworkPos{0.f};               // the rocket's world start position, at the first frame
  engine::NotCopied<Action> OnPlaceAction;  // set by the box
  engine::NotCopied<engine::RoutineHandle> corPlayFirework;

  static void Describe(engine::Fields<Firework>& f);

  void Start() override;
  // The carried box aimed at the spot: a rocket put in; the box stays in the hands.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void PlayFireworkEffect(bool active);
  void ResetPrankObject() override;

  bool exploding() const { return exploding_; }

 private:
  engine::Routine IELaunch();
  bool exploding_ = false;
};

}  // namespace game
