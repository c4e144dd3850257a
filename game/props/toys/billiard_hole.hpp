#pragma once
// A pocket of the billiard table: a trigger volume that takes in the numbered balls with confetti
// and hands the cue ball back to its table.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"

namespace engine::render {
class ParticleSystem;
}

namespace game {

class PlayerAudio;

class BilliardHole : public engine::Component {
  LW_COMPONENT(BilliardHole, engine::Component)

 public:
  engine::Ref<engine::render::ParticleSystem> confetti;  // burst over a pocketed ball
  engine::Ref<PlayerAudio> playerAudio;                  // the pocket's voice
  // Given by the table when it starts: a numbered ball went in; the cue ball went in.
  engine::NotCopied<std::function<void(engine::Transform&)>> OnBilliardTrigger;
  engine::NotCopied<std::function<void()>> OnBilliardMainTrigger;

  static void Describe(engine::Fields<BilliardHole>& f);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
