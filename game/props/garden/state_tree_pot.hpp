#pragma once
// The potted tree with two looks. Fire withers it; its fire going out, or the watering can, makes
// it fresh again with a sound and a sparkle. Its object name follows its look.
#include "engine/core/routine.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Image;
}

namespace game {

class PlayerAudio;
class WateringCan;

class StateTreePot : public TriggerFireObject {
  LW_COMPONENT(StateTreePot, TriggerFireObject)

 public:
  engine::Ref<engine::Transform> witheredTree;             // the withered model, named "Cây héo"
  engine::Ref<engine::Transform> freshTree;                // the fresh model
  engine::Ref<PlayerAudio> playerAudio;                    // the pot's voice
  engine::Ref<engine::render::ParticleSystem> healEffect;  // sparkle when it turns fresh; optional
  engine::Ref<engine::GameObject> freshCanvasObject;       // the bar's canvas, shown while withered; optional
  engine::Ref<engine::ui::Image> freshProcess;             // the bar, filled 1 - driness; optional
  float wateringSpeed = 1.f;                               // driness lost per second while watered
  bool isWatering = false;                                 // the can's water reaches it
  bool isInteracting = false;                              // the scripted watering runs

  static void Describe(engine::Fields<StateTreePot>& f);

  float driness() const { return _driness; }  // 0 fresh to 1 withered
  void set_driness(float value);              // also sets the bar

  void Start() override;
  void Update() override;
  void StartFiring(FlameOven* oven) override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;

  void BeWithered();
  void BeFresh();
  void StartWatering() { isWatering = true; }
  void StopWatering() { isWatering = false; }

 private:
  engine::Routine IEWaterByCan(engine::Ref<WateringCan> can);
  void ShowModels(bool fresh);

  float _driness = 0.f;
};

}  // namespace game
