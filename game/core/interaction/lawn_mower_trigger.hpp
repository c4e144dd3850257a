#pragma once
// On the lawn mower's blade volume: while the mower drives, it hurts the player, knocks into
// characters (Granny is hit by it) and cuts the plants it passes.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

class LawnMower;
class Player;
class PlayerAudio;

class LawnMowerTrigger : public engine::Component {
  LW_COMPONENT(LawnMowerTrigger, engine::Component)

 public:
  std::string missionObjectName;                          // object name of the plants it cuts
  engine::Ref<LawnMower> lawnMower;                       // the mower; the blade acts only while it moves
  engine::Ref<engine::render::ParticleSystem> leafEffect;  // played for each cut plant
  engine::Ref<PlayerAudio> playerAudio;                   // plays "plant_killed"

  static void Describe(engine::Fields<LawnMowerTrigger>& f);

  void OnTriggerEnter(engine::Collider& other) override;

  // What the blade does to the player: its damage and the push, to the player's left.
  struct Blow {
    int dame = 0;
    glm::vec3 direction{0.f};
  };
  static Blow BlowTo(const Player& player);
};

}  // namespace game
