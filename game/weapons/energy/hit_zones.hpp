#pragma once
// The hit zones and particle hits that turn a weapon's contact with a character into its
// reaction: the alien pistol's growing slowing zone, the wind gun's particles, the stink cloud,
// the pee stream (which also puts flames out) and the bubble of a trapped character.
#include <utility>
#include <vector>

#include "engine/core/not_copied.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

class NPC;

class AlienPistolTrigger : public engine::Component {
  LW_COMPONENT(AlienPistolTrigger, engine::Component)

 public:
  engine::Ref<engine::Transform> triggerParent;  // the zone's root, scaled to grow or collapse it
  bool active = false;                           // the zone accepts characters

  static constexpr float kGrowSeconds = 1.f;

  static void Describe(engine::Fields<AlienPistolTrigger>& f) {
    f.Required("triggerParent", &AlienPistolTrigger::triggerParent);
  }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Grows the zone over 1 s (on), or collapses it at once and lets every tracked character go.
  void DoScaleTriggerParent(bool active);
  void HandleNPCTrigger(NPC& npc, bool isSlowDown);
  // The collision shapes of `npc` inside the zone (0 when it is not tracked).
  size_t CollidersInside(const NPC& npc) const;

 private:
  using ColliderSet = std::vector<engine::Ref<engine::Collider>>;
  engine::NotCopied<std::vector<std::pair<engine::Ref<NPC>, ColliderSet>>> npcColliderState;
};

class WindGunCollision : public engine::Component, public engine::render::ParticleCollisionReceiver {
  LW_COMPONENT(WindGunCollision, engine::Component)

 public:
  void OnParticleCollision(engine::GameObject& other) override;
};

class StinkSprayTrigger : public engine::Component {
  LW_COMPONENT(StinkSprayTrigger, engine::Component)

 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

class PissCollision : public engine::Component, public engine::render::ParticleCollisionReceiver {
  LW_COMPONENT(PissCollision, engine::Component)

 public:
  static constexpr float kWaterPerCollision = 0.01f;  // of a full fire
  void OnParticleCollision(engine::GameObject& other) override;
};

class BubbleTrigger : public engine::Component {
  LW_COMPONENT(BubbleTrigger, engine::Component)

 public:
  NPC* npc();  // the trapped character, the nearest one above the volume
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<NPC> npc_;
};

}  // namespace game
