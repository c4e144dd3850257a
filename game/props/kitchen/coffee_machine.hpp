#pragma once
// The coffee machine fills the cup put on it in 3.3 s; the full cup is drunk in place with the hand
// button and can then be picked up empty. A `Cup` exists in the world from a player level on.
#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class PlayerAudio;

class CoffeeCup : public InteractableObject {
  LW_COMPONENT(CoffeeCup, InteractableObject)

 public:
  static constexpr float kEmptyZ = -0.005f;      // m, the surface's local Z empty
  static constexpr float kFullZ = -0.07f;        // m, the surface's local Z full
  static constexpr float kPourSeconds = 3.3f;    // s of pouring
  static constexpr double kDrinkDelay = 0.5;     // s from the hand button to the sip
  static constexpr float kDrinkSeconds = 0.65f;  // s of the surface going down

  engine::Ref<engine::Transform> coffeeSurface;             // scene: the coffee surface in the cup
  bool haveWater = false;                                   // the cup holds coffee
  engine::Ref<PlayerAudio> playerAudio;                     // scene: the cup's own voice
  engine::Ref<engine::render::ParticleSystem> smokeEffect;  // scene: steam

  static void Describe(engine::Fields<CoffeeCup>& f);

  // Drinks the coffee in place (restores nothing).
  void Use() override;
  // Fills the cup in 3.3 s; the full cup is then used in place instead of picked up.
  void PourCoffee();

 private:
  engine::Routine IEWaitForAnimThenDrink();
};

class CoffeeMachine : public PlaceToPut {
  LW_COMPONENT(CoffeeMachine, PlaceToPut)

 public:
  static constexpr double kReleaseDelay = 0.375;  // s from the player's action to letting go of the cup

  engine::Ref<engine::render::ParticleSystem> coffeeFlowEffect;  // scene: the pouring coffee

  static void Describe(engine::Fields<CoffeeMachine>& f);

  // The player brought to the machine puts the cup on it; an empty cup is filled.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;

 private:
  engine::Routine IEPourCoffee(Action releaseAfterDone);
};

class Cup : public InteractableObject {
  LW_COMPONENT(Cup, InteractableObject)

 public:
  int levelUnlock = 0;  // the saved player level from which the cup is in the world

  static void Describe(engine::Fields<Cup>& f) { f("levelUnlock", &Cup::levelUnlock); }

  void Start() override;
};

}  // namespace game
