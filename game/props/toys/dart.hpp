#pragma once
// The dart. Thrown by the dart button, it flies straight at 25 m/s; each fixed step casts a ray
// from its tip over the whole step (so a thin wall is never skipped), ignoring trigger volumes and
// the thrower's own body, and it sticks where the ray hits: in a character, which it hurts, or
// anywhere else, which is a miss.
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class Dart : public InteractableObject {
  LW_COMPONENT(Dart, InteractableObject)

 public:
  engine::Ref<engine::Transform> dir;  // the tip, a child
  engine::Ref<PlayerAudio> playerAudio;
  engine::Ref<engine::render::ParticleSystem> hitEffect;

  static constexpr float kSpeed = 25.f;          // m/s
  static constexpr float kThrowScale = 2.f;      // the dart's scale in flight
  static constexpr float kScaleSeconds = 0.15f;  // s to reach it
  static constexpr float kReleaseDrift = 0.1f;   // m the thrower's hand moves it to the view's left
  static constexpr float kReleaseDriftSeconds = 0.2f;  // s of that move

  static void Describe(engine::Fields<Dart>& f);

  bool isShooting = false;

  void Awake() override;
  void Catch() override;
  // The dart button's throw of the held dart.
  void Shoot();
  // Moves the released dart by `by` over kReleaseDriftSeconds on top of its flight; a hit ends
  // the move, so the tip stays where it struck.
  void Drift(glm::vec3 by);
  void FixedUpdate() override;

 private:
  void Stick(const glm::vec3& point, engine::Transform& hit);
  glm::vec3 tipLocal_{0.f};
  engine::NotCopied<engine::tween::Tween> drift_;
};

}  // namespace game
