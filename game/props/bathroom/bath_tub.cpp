/*
 * Moves the tub's water surface between two local heights with tweens and keeps the sound, the
 * particles and the linked shower in step. InteractWith starts the particles and calls Fill;
 * FlushWater runs the opposite way. Both derive their duration from FullShare, so a half-full tub
 * needs half the time in either direction. The handles waterFill and waterFlush are the shared
 * state: each direction kills the other's tween before it starts its own.
 */
#include "game/props/bathroom/bath_tub.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/bathroom/lavabo.hpp"

namespace game {

LW_REGISTER_COMPONENT(BathTub);

namespace {
// The surface's x and y scale stay fixed; the update callbacks vary z alone, between 0.9 and 1.
constexpr glm::vec2 kSurfaceScaleXY{0.812f, 0.9f};
}

void BathTub::Describe(engine::Fields<BathTub>& f) {
  f("lotusShower", &BathTub::lotusShower)("waterFlowEffect", &BathTub::waterFlowEffect)(
      "waterLevel", &BathTub::waterLevel)("playerAudio", &BathTub::playerAudio)("flushWaterY", &BathTub::flushWaterY)(
      "fillWaterY", &BathTub::fillWaterY);
  f.Required("waterLevel", &BathTub::waterLevel)
      .Required("playerAudio", &BathTub::playerAudio)
      .Required("waterFlowEffect", &BathTub::waterFlowEffect);
}

void BathTub::RegisterMethods(engine::MethodBuilder<BathTub>& m) {
  m.Method("FlushWater", &BathTub::FlushWater).Method("Fill", &BathTub::Fill);
}

// With the default levels 0.55 and 0.933 a surface at 0.7415 gives 0.1915 / 0.383 = 0.5. The clamp
// keeps a surface outside the two levels from yielding a negative duration or one above 1 s.
float BathTub::FullShare() const {
  const float range = fillWaterY - flushWaterY;
  const engine::Transform* level = waterLevel.Get();
  if (!level || std::abs(range) < 1e-6f) return 0.f;
  return std::clamp((level->localPosition().y - flushWaterY) / range, 0.f, 1.f);
}

void BathTub::InteractWith(InteractableObject*, Action releaseAfterDone, Action, Action) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PLACE);
  // Must come before Fill: on a tub that is already full, Fill runs its ending at once and stops
  // the effect, which would otherwise be left running.
  if (engine::render::ParticleSystem* fx = waterFlowEffect.Get()) fx->Play();
  Fill();
  if (releaseAfterDone) releaseAfterDone();
}

void BathTub::Fill() {
  engine::Transform* level = waterLevel.Get();
  if (!level) return;
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_WATER_SHOWER, true);
  // A drain still under way would pull the surface down against the fill.
  waterFlush.Kill();
  // The end of a drain deactivates the surface object, so it has to be switched on again before it
  // rises.
  level->gameObject().SetActive(true);
  if (LotusShower* shower = lotusShower.Get()) shower->InUse = false;
  const float range = fillWaterY - flushWaterY;
  // Levels set equal leave nothing to fill: the surface stands at the full mark at once.
  const float seconds = std::abs(range) < 1e-6f ? 0.f : std::max(0.f, 1.f - FullShare());
  engine::Ref<BathTub> self(this);
  auto scale = [self] {
    BathTub* tub = self.Get();
    engine::Transform* l = tub ? tub->waterLevel.Get() : nullptr;
    if (l) l->SetLocalScale({kSurfaceScaleXY, 0.9f + 0.1f * (1.f - tub->FullShare())});
  };
  auto done = [self] {
    BathTub* tub = self.Get();
    if (!tub) return;
    if (PlayerAudio* voice = tub->playerAudio.Get()) voice->StopAudio();
    if (engine::render::ParticleSystem* fx = tub->waterFlowEffect.Get()) fx->Stop();
    tub->waterFill = {};
    engine::Log().info("bath tub {}: full", tub->name());
  };
  engine::Log().info("bath tub {}: filling for {} s", name(), seconds);
  // Nothing to travel, so no tween is made: the surface is put on its mark and both callbacks are
  // run by hand, leaving the same end state as a finished fill.
  if (seconds <= 0.f) {
    glm::vec3 p = level->localPosition();
    p.y = fillWaterY;
    level->SetLocalPosition(p);
    scale();
    done();
    return;
  }
  waterFill = engine::tween::LocalMoveY(*level, fillWaterY, seconds).OnUpdate(scale).OnComplete(done);
}

void BathTub::FlushWater() {
  engine::Transform* level = waterLevel.Get();
  if (!level) return;
  // A fill cut short does not reach its own ending, so its particles are stopped here.
  if (waterFill.IsActive()) {
    waterFill.Kill();
    waterFill = {};
    if (engine::render::ParticleSystem* fx = waterFlowEffect.Get()) fx->Stop();
  }
  // The shower is locked as the drain begins, not when the tub is empty.
  if (LotusShower* shower = lotusShower.Get()) shower->InUse = true;
  const float range = fillWaterY - flushWaterY;
  const float seconds = std::abs(range) < 1e-6f ? 0.f : FullShare();
  engine::Ref<BathTub> self(this);
  auto scale = [self] {
    BathTub* tub = self.Get();
    engine::Transform* l = tub ? tub->waterLevel.Get() : nullptr;
    if (l) l->SetLocalScale({kSurfaceScaleXY, 0.9f + 0.1f * tub->FullShare()});
  };
  auto done = [self] {
    BathTub* tub = self.Get();
    if (!tub) return;
    if (engine::Transform* l = tub->waterLevel.Get()) l->gameObject().SetActive(false);
    tub->waterFlush = {};
    engine::Log().info("bath tub {}: empty", tub->name());
  };
  engine::Log().info("bath tub {}: draining for {} s", name(), seconds);
  if (seconds <= 0.f) {
    glm::vec3 p = level->localPosition();
    p.y = flushWaterY;
    level->SetLocalPosition(p);
    scale();
    done();
    return;
  }
  waterFlush = engine::tween::LocalMoveY(*level, flushWaterY, seconds).OnUpdate(scale).OnComplete(done);
}

}  // namespace game
