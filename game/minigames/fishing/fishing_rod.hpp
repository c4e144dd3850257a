#pragma once
// The pond rod: the float cast onto the water near the rod's drop point, the splash and the reel,
// and the line from the rod tip to the float while it is out. A character or the player holds it;
// `FishingRodItem` is the rod's seat through which the player takes it.
#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class FishingRod : public engine::Component {
  LW_COMPONENT(FishingRod, engine::Component)

 public:
  engine::Ref<engine::Transform> rodTip;                     // scene: where the line leaves the rod
  engine::Ref<engine::Transform> dropPoint;                  // scene: the float lands within 1.5 m of it
  engine::Ref<engine::Transform> startPoint;                 // scene: where the float rests when reeled in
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
  // The reel sound once and the splash where the float lies.
  void PlaySplashWater();
  // The line reeled in: the float hidden back at its start point, the line hidden; held by the
  // player, its fishing pose ends too.
  void StopHookFish();
  bool IsCast() const { return cast_; }

 private:
  void PlayOnVoice(const char* sound);
  bool cast_ = false;
};

// The rod's seat at the pond: the player takes the rod here; InUse while the player fishes.
class FishingRodItem : public InteractableObject {
  LW_COMPONENT(FishingRodItem, InteractableObject)
};

}  // namespace game
