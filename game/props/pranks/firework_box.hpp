#pragma once
// The box of rockets of Granny's firework prank: its rockets' launch and burst effects and their
// sounds, switched together.
#include <vector>

#include "engine/render/particle_system.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class FireworkBox : public InteractableObject {
  LW_COMPONENT(FireworkBox, InteractableObject)

 public:
  std::vector<engine::Ref<engine::render::ParticleSystem>> fireworkEffects;  // scene: launch and burst effects

  static void Describe(engine::Fields<FireworkBox>& f);

  // True: the rockets go off, their launch and burst sounds looping through the sound manager;
  // false: effects and sounds stop.
  void PlayFireworkEffect(bool play);
  bool IsPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace game
