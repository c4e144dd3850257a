#pragma once
// A puddle of pee (pooled) and a dirty patch (a scene object), both cleaned with a cleaning tool:
// the player is brought to them, wipes for 1.25 s and is sent back. A cleaned puddle goes back to
// its pool once and leaves the spot (the toilet) that listed it; whenever a puddle goes away the
// robot hears of it. A cleaned patch advances the main mission and is gone.
#include "engine/core/routine.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class Piss : public SetPosInteractableObject {
  LW_COMPONENT(Piss, SetPosInteractableObject)

 public:
  static constexpr float kFadeSeconds = 1.f;     // s of the fade in
  static constexpr double kCleanSeconds = 1.25;  // s of wiping

  engine::Ref<engine::render::MeshRenderer> meshRenderer;  // the puddle's renderer; its material is shared

  static void Describe(engine::Fields<Piss>& f) { f("meshRenderer", &Piss::meshRenderer); }

  // The shared material's alpha from 0 to 1 in 1 s: every puddle fades in at once.
  void Appear();
  // With a cleaning tool (the accepted names): the interact step, then the wipe.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnDisable() override;

 protected:
  // The end of a wipe: what is left of the cleaned object.
  virtual void Cleaned();

 private:
  engine::Routine IECleanFloor();
};

class Pond : public Piss {
  LW_COMPONENT(Pond, Piss)

 public:
  void OnDisable() override;

 protected:
  // "Tăng:Tiến trình chính", the sparkle, the patch gone.
  void Cleaned() override;
};

}  // namespace game
