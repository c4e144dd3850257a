#pragma once
// The beam of the electric gun, the water gun and the hose nozzle: every frame a ray from the
// muzzle, a two-point line up to what it hits, the hit effect there, and the reactions: a water
// beam soaks the character it hits and waters the flames it reaches (also behind what it hits), a
// laser beam shocks the character it hits. Each reaction starts once when the beam arrives and
// stops once when it leaves.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/physics/collision.hpp"

namespace engine::render {
class LineRenderer;
class ParticleSystem;
}  // namespace engine::render

namespace game {

class FlameOven;
class FlameWaterer;
class NPC;

enum class LaserType { Water = 0, Laser = 1 };

class Brel_Laser : public engine::Component {
  LW_COMPONENT(Brel_Laser, engine::Component)

 public:
  LaserType laserType = LaserType::Water;
  float MaxLength = 8.f;                      // m, the beam's range
  engine::Ref<engine::GameObject> HitEffect;  // placed where the beam ends
  float HitOffset = 0.05f;                    // m off the surface along its normal
  bool useLaserRotation = false;              // the hit effect takes the beam's rotation, else faces the normal
  float MainTextureLength = 1.f;              // texture repeats per metre of beam
  float NoiseTextureLength = 1.f;             // noise repeats per metre of beam
  glm::vec4 Length{1.f};                      // the texture scales applied each frame: main (x, y), noise (z, w)

  static constexpr float kFlameWateringRate = 0.7f;  // fireness per second

  static void Describe(engine::Fields<Brel_Laser>& f);

  void Start() override;
  void Update() override;
  // Stops the beam for good, shortly before its object is destroyed.
  void DisablePrepare();

  NPC* hitCharacter() const;
  FlameOven* flame() const;

 private:
  void CheckHit(const engine::physics::RaycastHit& hit);
  void CheckHitCharacter(const engine::physics::RaycastHit& hit);
  void OnHitFalse();
  void StartReaction(NPC& npc);
  void StopReaction(NPC& npc);

  engine::Ref<engine::render::LineRenderer> Laser;
  std::vector<engine::Ref<engine::render::ParticleSystem>> Effects;
  std::vector<engine::Ref<engine::render::ParticleSystem>> Hit;
  bool LaserSaver = false;
  bool UpdateSaver = false;
  engine::Ref<NPC> hitNPC_;  // hitNPCByWater or hitNPCByLaser, by the beam's type
  engine::Ref<engine::GameObject> lastHitTf;
  FlameWaterer& waterer();
  engine::NotCopied<std::shared_ptr<FlameWaterer>> waterer_;  // the flame ray, water beams only
};

}  // namespace game
