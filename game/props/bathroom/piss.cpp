/*
 * Drives the cleaning of floor stains. InteractWith has the player brought over, the callback
 * starts IECleanFloor, and after the wait that routine releases the player and calls the virtual
 * Cleaned, where a puddle and a patch part ways.
 */
#include "game/props/bathroom/piss.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/observer.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(Piss);
LW_REGISTER_COMPONENT(Pond);

namespace {
void PlayClean() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_CLEAN);
}
}  // namespace

void Piss::Appear() {
  engine::render::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  std::shared_ptr<engine::render::Material> material = renderer->sharedMaterial();
  if (!material) return;
  glm::vec4 c = material->color();
  c.a = 0.f;
  material->SetColor(c);
  // The lambda shares ownership of the material, so the fade does not depend on this puddle
  // staying alive. It reads the colour afresh at each step and replaces alpha alone, keeping
  // changes made to the other channels meanwhile.
  engine::tween::Float(0.f, 1.f, kFadeSeconds, [material](float a) {
    glm::vec4 now = material->color();
    now.a = a;
    material->SetColor(now);
  });
}

void Piss::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                        Action releaseAndDespawn) {
  InteractableObject::InteractWith(interactableObject, std::move(releaseAfterDone), std::move(despawnAfter),
                                   std::move(releaseAndDespawn));
  engine::Ref<Piss> self(this);
  SetPlayerToPos([self] {
    if (Piss* p = self.Get()) p->StartRoutine(p->IECleanFloor());
  });
}

engine::Routine Piss::IECleanFloor() {
  co_await engine::Seconds{kCleanSeconds};
  ResetPlayerPos();
  Cleaned();
}

void Piss::Cleaned() {
  PlayClean();
  engine::Log().info("puddle {}: cleaned", name());
  // Whatever spot lists the puddle (the toilet) lets go of it before it goes back to its pool.
  if (Action leave = OnCarryAction.get()) {
    // Cleared before the call, so the pooled puddle does not carry the callback into its next use.
    OnCarryAction = nullptr;
    leave();
  }
  // A puddle without an origin has no pool to return to and is just deactivated.
  if (Orgin())
    ReturnToPool();
  else
    gameObject().SetActive(false);
}

void Piss::OnDisable() {
  SetPosInteractableObject::OnDisable();
  if (Observer* bus = Observer::InstanceIfAlive()) bus->Notify(ObserverKey::DespawnRobotTarget, &transform());
}

// Calls the grandparent's version and bypasses Piss::OnDisable, so no robot notice goes out for a
// patch.
void Pond::OnDisable() { SetPosInteractableObject::OnDisable(); }

void Pond::Cleaned() {
  SendMissionMessage(QuestText::kPlacedOnMissionSpot);
  PlayClean();
  engine::Log().info("dirty patch {}: cleaned", name());
  gameObject().SetActive(false);
}

}  // namespace game
