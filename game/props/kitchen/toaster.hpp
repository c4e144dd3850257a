#pragma once
// The toaster (toasts "2 Lát bánh mì" in 6 s) and the pan (fries "Quả trứng" in 7 s). While they
// work they are busy; once ready the hand button takes the result on a plate from the spawner's
// plate pool into the player's hands, dropping whatever the player held.
#include "engine/animation/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/pools/spawner.hpp"

namespace game {

class PlayerAudio;

// What the toaster and the pan share: the work with its progress bar, and the hand-over on a plate.
class CookingAppliance : public InteractableObject {
  LW_ABSTRACT_COMPONENT(CookingAppliance, InteractableObject)

 public:
  engine::Ref<engine::GameObject> processBar;  // scene: the progress bar, shown while working
  engine::Ref<PlayerAudio> playerAudio;        // scene: the appliance's own voice
  bool haveFood = false;                       // the result is ready

  // The base answer, but false once the result is ready (then the hand button uses it).
  bool IsRequiredObject() const override;

 protected:
  // The fill image's amount from 0 to 1 over `seconds`, then `done`.
  void RunWork(engine::ui::Image* fill, float seconds, std::function<void()> done);
  // The result on a plate from `pool`, named `plateName`, into the player's hands.
  void HandOverPlate(Spawner::NamedPool pool, std::string_view plateName);
};

class Toaster : public CookingAppliance {
  LW_COMPONENT(Toaster, CookingAppliance)

 public:
  static constexpr float kToastSeconds = 6.f;  // s of toasting

  engine::Ref<engine::Transform> timeButton;          // scene: the timer knob
  engine::Ref<engine::GameObject> breadPiece1;        // scene: the bread in the first slot
  engine::Ref<engine::GameObject> breadPiece2;        // scene: the bread in the second slot
  engine::Ref<engine::ui::Image> imageFill;           // scene: the progress bar's fill
  engine::Ref<engine::animation::Animator> animator;  // scene: bool "Cook", trigger "Release"

  static void Describe(engine::Fields<Toaster>& f);

  // Bread (a name containing "2 Lát bánh mì"): toasts, and the bread goes home to be taken again.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void Toast();
  // The toast on its plate into the player's hands; nothing unless ready.
  void Use() override;
};

class Pan : public CookingAppliance {
  LW_COMPONENT(Pan, CookingAppliance)

 public:
  static constexpr float kFrySeconds = 7.f;  // s of frying

  engine::Ref<engine::render::ParticleSystem> fireEffect;   // scene
  engine::Ref<engine::render::ParticleSystem> smokeEffect;  // scene
  engine::Ref<engine::GameObject> cookedEgg;                // scene: the egg in the pan
  engine::Ref<engine::ui::Image> fillImage;                 // scene: the progress bar's fill

  static void Describe(engine::Fields<Pan>& f);

  // Exactly "Quả trứng": fries it; the egg goes home hidden and is not given back.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void Cook();
  // The fried egg on its plate into the player's hands; nothing unless ready.
  void Use() override;
};

}  // namespace game
