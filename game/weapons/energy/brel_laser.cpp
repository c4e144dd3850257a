/*
 * Casts one ray per frame from the component's transform and turns the result into line points,
 * effect placement and character reactions. Update hands a hit to CheckHit and a miss to
 * OnHitFalse; both work on the same record of the reacting character and the last touched object,
 * so a reaction need not be started again each frame. Start has to gather the line first, since
 * Update draws and tests nothing without one. DisablePrepare ends the cycle by raising a flag that
 * Update checks.
 */
#include "game/weapons/energy/brel_laser.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/props/fire/fire_extinguisher.hpp"

namespace game {

LW_REGISTER_COMPONENT(Brel_Laser);

void Brel_Laser::Describe(engine::Fields<Brel_Laser>& f) {
  f("laserType", &Brel_Laser::laserType)("MaxLength", &Brel_Laser::MaxLength)("HitEffect", &Brel_Laser::HitEffect)(
      "HitOffset", &Brel_Laser::HitOffset)("useLaserRotation", &Brel_Laser::useLaserRotation)(
      "MainTextureLength", &Brel_Laser::MainTextureLength)("NoiseTextureLength", &Brel_Laser::NoiseTextureLength);
}

// Built on first use, so a beam that never gets to the water branch of CheckHit owns no waterer.
// flame() and OnHitFalse test the pointer instead of calling this, which would create one just to
// ask or stop it.
FlameWaterer& Brel_Laser::waterer() {
  if (!waterer_.get()) waterer_ = std::make_shared<FlameWaterer>(kFlameWateringRate);
  return *waterer_.get();
}

FlameOven* Brel_Laser::flame() const { return waterer_.get() ? waterer_.get()->flame() : nullptr; }

NPC* Brel_Laser::hitCharacter() const { return hitNPC_.Get(); }

void Brel_Laser::Start() {
  Laser = engine::Ref<engine::render::LineRenderer>(GetComponent<engine::render::LineRenderer>());
  for (auto* p : gameObject().GetComponentsInChildren<engine::render::ParticleSystem>(true)) Effects.emplace_back(p);
  if (engine::GameObject* hit = HitEffect.Get())
    for (auto* p : hit->GetComponentsInChildren<engine::render::ParticleSystem>(true)) Hit.emplace_back(p);
}

void Brel_Laser::Update() {
  // The scale applied here was worked out at the end of the previous frame, as Length.x is
  // rewritten further down; the texture therefore follows a change of distance one frame late.
  engine::render::LineRenderer* line = Laser.Get();
  // The engine's line draws one texture: the main scales reach it; the noise scales are kept.
  if (line) line->textureScale = glm::vec2(Length.x, Length.y);
  if (!line || UpdateSaver) return;
  const engine::Transform& beam = transform();
  const glm::vec3 from = beam.position();
  const glm::vec3 forward = beam.forward();
  line->SetPositionCount(2);
  line->SetPosition(0, from);
  // Trigger volumes are ignored, so the beam passes through zones and ends on solid shapes of any
  // layer.
  const auto hit = engine::physics::Raycast(from, forward, MaxLength, engine::physics::kAllLayers,
                                            engine::physics::TriggerRule::Ignore);
  glm::vec3 end;
  if (hit) {
    end = hit->point;
    if (engine::GameObject* fx = HitEffect.Get()) {
      fx->transform().SetPosition(hit->point + hit->normal * HitOffset);
      if (useLaserRotation)
        fx->transform().SetRotation(beam.rotation());
      else
        fx->transform().LookAt(hit->point + hit->normal);
    }
    for (auto& e : Effects)
      if (engine::render::ParticleSystem* p = e.Get(); p && !p->isPlaying()) p->Play();
  } else {
    end = from + forward * MaxLength;
    if (engine::GameObject* fx = HitEffect.Get()) fx->transform().SetPosition(end);
    for (auto& h : Hit)
      if (engine::render::ParticleSystem* p = h.Get(); p && p->isPlaying()) p->Stop();
  }
  line->SetPosition(1, end);
  const float distance = glm::length(end - from);
  // With 1 repeat per metre, a hit 3 m away gives 3 repeats, and a miss at the default range gives
  // 8. Scaling with the distance keeps the pattern from stretching as the beam grows.
  Length.x = MainTextureLength * distance;
  Length.z = NoiseTextureLength * distance;
  if (hit)
    CheckHit(*hit);
  else
    OnHitFalse();
  // The line is switched on after both points are set, so its first visible frame has the right
  // ends. LaserSaver limits this to once: a line disabled later is not switched on again here.
  if (!line->enabled() && !LaserSaver) {
    LaserSaver = true;
    line->SetEnabled(true);
  }
}

void Brel_Laser::CheckHit(const engine::physics::RaycastHit& hit) {
  CheckHitCharacter(hit);
  if (laserType != LaserType::Water) return;
  const engine::Transform& beam = transform();
  // Aim gets the full range and not the distance to the hit, so the flame ray is not cut short at
  // the surface where the drawn line stops.
  waterer().Aim(beam.position(), beam.forward(), MaxLength);
}

// Has to branch exactly as StopReaction does, and laserType must not change while a character
// reacts: a reaction begun as water but ended as laser would never get its StopHitByWater.
void Brel_Laser::StartReaction(NPC& npc) {
  if (laserType == LaserType::Water)
    npc.StartHitByWater();
  else
    npc.StartLaserHit();
}

void Brel_Laser::StopReaction(NPC& npc) {
  if (laserType == LaserType::Water)
    npc.StopHitByWater();
  else
    npc.StopLaserHit();
}

void Brel_Laser::CheckHitCharacter(const engine::physics::RaycastHit& hit) {
  engine::GameObject* touched = hit.collider ? &hit.collider->gameObject() : nullptr;
  if (touched && touched->tag() == Tag::NPC) {
    // The same object as last frame needs no new character lookup. When the beam slides to another
    // shape of the same character, the lookup finds the NPC already stored and the reaction simply
    // goes on; when it moves from one character to another, the first is stopped before the second
    // starts.
    if (touched != lastHitTf.Get()) {
      NPC* npc = CharacterBehind(*touched);
      if (npc && npc != hitNPC_.Get()) {
        if (NPC* previous = hitNPC_.Get()) StopReaction(*previous);
        StartReaction(*npc);
        hitNPC_ = engine::Ref<NPC>(npc);
      }
    }
    lastHitTf = engine::Ref<engine::GameObject>(touched);
    return;
  }
  if (NPC* previous = hitNPC_.Get()) {
    StopReaction(*previous);
    hitNPC_ = {};
    lastHitTf = {};
  }
}

// Runs on every frame without a hit. Clearing hitNPC_ makes the repeats leave the character alone,
// so its stop call comes once.
void Brel_Laser::OnHitFalse() {
  if (NPC* npc = hitNPC_.Get()) StopReaction(*npc);
  hitNPC_ = {};
  if (waterer_.get()) waterer_.get()->Stop();
  lastHitTf = {};
}

void Brel_Laser::DisablePrepare() {
  if (engine::render::LineRenderer* line = Laser.Get()) line->SetEnabled(false);
  UpdateSaver = true;
  for (auto& e : Effects)
    if (engine::render::ParticleSystem* p = e.Get(); p && p->isPlaying()) p->Stop();
  // The reaction and the water must be ended here, because Update returns early from now on and
  // would no longer notice the beam leaving.
  OnHitFalse();
}

}  // namespace game
