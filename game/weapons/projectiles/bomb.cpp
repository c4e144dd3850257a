/*
 * Runs a dropped bomb from fuse to blast and readies it for its next use. Drop marks it in use and
 * starts IEFuse, which drives the spark and the wire's glow, then the animation, and ends in the
 * inherited Explode. Explode finishes by calling ReturnToPool, so the override here undoes what
 * the routine switched on and clears InUse.
 */
#include "game/weapons/projectiles/bomb.hpp"

#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/tween/tween.hpp"
#include "game/weapons/guns/shot_display.hpp"

namespace game {

LW_REGISTER_COMPONENT(Bomb);

namespace {
constexpr const char* kBombGlowKeyword = "GLOW_ON";
constexpr const char* kBombFadeProperty = "_FadeAmount";
constexpr float kBombGlowFade = 0.2f;  // the wire's fade at the end of the fuse
constexpr const char* kBombBlastTrigger = "Trigger";
}  // namespace

void Bomb::Describe(engine::Fields<Bomb>& f) {
  f("bombFireTf", &Bomb::bombFireTf)("firePaths", &Bomb::firePaths)("bombWireRenderer", &Bomb::bombWireRenderer)(
      "bombAnimator", &Bomb::bombAnimator);
}

void Bomb::RegisterMethods(engine::MethodBuilder<Bomb>& m) { m.Routine("IEFuse", &Bomb::IEFuse); }

void Bomb::Catch() {
  LogItemPick(OnHand, "Bomb");
  ExplosionObject::Catch();
}

void Bomb::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  ExplosionObject::Drop(direction, forcePlace, shouldDropChecking);
  // Burning: nobody picks it up until it has gone off and been brought back.
  InUse = true;
  StartRoutineIfActive(IEFuse());
}

engine::Routine Bomb::IEFuse() {
  if (engine::Transform* spark = bombFireTf.Get()) {
    std::vector<glm::vec3> path;
    // Unset points are left out and the rest keep their order. With none left, the spark is lit
    // but no path is started.
    for (const auto& point : firePaths)
      if (engine::Transform* p = point.Get()) path.push_back(p->localPosition());
    spark->gameObject().SetActive(true);
    if (!path.empty()) engine::tween::LocalPath(*spark, path, kFuseSeconds);
  }
  if (engine::render::MeshRenderer* wire = bombWireRenderer.Get())
    if (engine::render::Material* glow = wire->material()) {
      glow->EnableKeyword(kBombGlowKeyword);
      engine::tween::To(
          *wire, [](engine::render::MeshRenderer& r) { return r.material()->GetFloat(kBombFadeProperty); },
          [](engine::render::MeshRenderer& r, float v) { r.material()->SetFloat(kBombFadeProperty, v); }, kBombGlowFade,
          kFuseSeconds);
    }
  // Both waits run whatever parts are set, so the blast comes 1 + 1 = 2 s after the routine starts
  // even with no spark, wire or animator.
  co_await engine::Seconds{kFuseSeconds};
  if (engine::animation::Animator* animator = bombAnimator.Get()) animator->SetTrigger(kBombBlastTrigger);
  co_await engine::Seconds{kAnimationSeconds};
  Explode();
}

void Bomb::ReturnToPool() {
  ExplosionObject::ReturnToPool();
  gameObject().SetActive(false);
  if (engine::Transform* spark = bombFireTf.Get()) spark->gameObject().SetActive(false);
  if (engine::render::MeshRenderer* wire = bombWireRenderer.Get())
    if (engine::render::Material* glow = wire->material()) {
      glow->DisableKeyword(kBombGlowKeyword);
      // The fuse's tween reads its current value from the material, so the next one has to find 0
      // here, not the 0.2 the last one ended on.
      glow->SetFloat(kBombFadeProperty, 0.f);
    }
  InUse = false;
}

}  // namespace game
