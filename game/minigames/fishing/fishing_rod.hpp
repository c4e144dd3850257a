#pragma once
// The pond rod: the float cast onto the water near the rod's drop point, the splash and the reel,
// and the line from the rod tip to the float while it is out. A character or the player holds it;
// `FishingRodItem` is the rod's seat through which the player takes it.
#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/training.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

class Fish;
class PlayerAudio;

class FishingRod : public engine::Component {
  LW_COMPONENT(FishingRod, engine::Component)

 public:
  engine::Ref<engine::Transform> rodTip;                     // scene: where the line leaves the rod
  engine::Ref<engine::Transform> dropPoint;                  // scene: the float lands within 1.5 m of it
  engine::Ref<engine::Transform> startPoint;                 // scene: where the float rests when reeled in
  engine::Ref<engine::Transform> targetPos1;                 // scene: a point the line passes through; may be empty
  engine::Ref<engine::GameObject> floatObject;               // scene: the float, hidden while reeled in
  engine::Ref<engine::render::LineRenderer> line;            // scene: the line, hidden while reeled in
  engine::Ref<engine::render::ParticleSystem> splashEffect;  // scene: the splash on the water
  engine::Ref<PlayerAudio> playerAudio;                      // scene: the rod's voice; may be empty
  float dropRadius = 1.5f;                                   // m: horizontal spread of a cast
  bool isNPCHold = false;                                    // a character, not the player, holds the rod

  static void Describe(engine::Fields<FishingRod>& f);

  void Update() override;

  // The cast: the whoosh, the float onto the water near the drop point, the splash there, the line
  // drawn from the tip.
  void ForceDropDayCau();
  // The cast along a curve: the float flies from the rod tip over a point 2 m above the middle
  // to the water near the drop point in 1 s and splashes there; the line is out at once.
  void DropDayCau();
  // The line out (drawn every frame) or in (hidden).
  void Fishing(bool fishing);
  // A fish on the hook: the float follows it and every set-off of the fish plays a reel sound.
  void CatchFish(Fish& fish);
  // The reel sound once and the splash where the float lies.
  void PlaySplashWater();
  // The line reeled in: the float hidden back at its start point, the line hidden; held by the
  // player, its fishing pose ends too.
  void StopHookFish();
  bool IsCast() const { return cast_; }
  bool IsHooking() const;
  Fish* targetFish() const;

 private:
  void PlayOnVoice(const char* sound);
  glm::vec3 LandingPoint();
  bool cast_ = false;
  engine::Ref<Fish> targetFish_;
};

// The rod lying at the pond, a seat: picking it up seats the player at the water with the rod in
// his hands and opens the fishing popup; standing up ends the fishing and puts the rod down.
class FishingRodItem : public SitPos {
  LW_COMPONENT(FishingRodItem, SitPos)

 public:
  engine::Ref<engine::GameObject> waterSurface;      // scene: on the layer "Interactable" while fishing
  engine::Ref<engine::GameObject> bubbleMindObject;  // scene: the hint bubble over the lying rod

  static void Describe(engine::Fields<FishingRodItem>& f);

  // Refused during a prank presentation and in gorilla form; otherwise the rod is taken and the
  // player seated, standing up at once when asked.
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  void OnSit();
  void OnStandUp();
  engine::Routine IECacth();
  Training training_{TrainingMode::Fishing};
};

}  // namespace game
