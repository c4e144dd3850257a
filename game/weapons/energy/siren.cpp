/*
 * Sounds a horn that startles the characters in a box ahead, and keeps a count with a refill
 * countdown for it. The count lives in counter_, and OnEnergyChange writes it to the texts after a
 * change. Horn does not touch the count: spending is a separate call to numberOfBullet. The
 * overrides also call their InteractableObject versions, which keep the carrying behaviour
 * working.
 */
#include "game/weapons/energy/siren.hpp"

#include "engine/core/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player_audio.hpp"
#include "game/weapons/guns/shot_display.hpp"

namespace game {

LW_REGISTER_COMPONENT(Siren);

namespace {
// The result points at the siren's own fields, so it is built for each call and must not outlive
// the siren.
ShotDisplay SirenDisplay(Siren& s) {
  return {&s.numberOfBulletCanvasObject, &s.numberOfBulletText, &s.refillTimeText, &s.rechargeTimeText};
}
}  // namespace

void Siren::Describe(engine::Fields<Siren>& f) {
  f("numberOfBulletCanvasObject", &Siren::numberOfBulletCanvasObject)("numberOfBulletText", &Siren::numberOfBulletText)(
      "refillTimeText", &Siren::refillTimeText)("rechargeTimeText", &Siren::rechargeTimeText)(
      "playerAudio", &Siren::playerAudio)("boxSize", &Siren::boxSize)("boxOffset", &Siren::boxOffset);
}

void Siren::RegisterMethods(engine::MethodBuilder<Siren>& m) {
  m.Method("SetActiveOutOfEnergyUI", &Siren::SetActiveOutOfEnergyUI);
}

void Siren::numberOfBullet(float value) {
  // The result of Set is not used, so running out opens no popup here; that takes a call to
  // SetActiveOutOfEnergyUI.
  counter_.Set(value, RealNow(*this));
  OnEnergyChange();
}

void Siren::OnEnergyChange() { SirenDisplay(*this).Write(counter_); }

void Siren::SetActiveRechargeText(bool active) { SirenDisplay(*this).ShowRecharge(active); }

void Siren::SetActiveOutOfEnergyUI() {
  SetActiveRechargeText(true);
  engine::Ref<Siren> self(this);
  OpenOutOfEnergyPopup(
      *this,
      [self] {
        Siren* horn = self.Get();
        horn->SetActiveRechargeText(false);
        horn->counter_.Refill();
        horn->OnEnergyChange();
      },
      [self] { self.Get()->SetActiveRechargeText(false); });
}

void Siren::Horn() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_SIREN);
  const engine::Transform& t = transform();
  // The box turns with the siren, but boxOffset is added along world axes. Facing +x from the
  // origin with an offset of (0, 1, 0), the centre is (1, 1, 0).
  const glm::vec3 centre = t.position() + t.forward() + boxOffset;
  const auto shapes = engine::physics::OverlapBox(centre, boxSize, t.rotation(), Layer::NPC.mask(),
                                                  engine::physics::TriggerRule::Ignore);
  // Characters are collected before any is startled, and each Ref is tested again in case an
  // earlier reaction removed its character. One with two shapes in the box is listed, and
  // startled, twice.
  std::vector<engine::Ref<NPC>> found;
  for (engine::physics::Collider* shape : shapes)
    if (NPC* npc = shape ? CharacterBehind(shape->gameObject()) : nullptr) found.emplace_back(npc);
  for (const engine::Ref<NPC>& npc : found)
    if (NPC* n = npc.Get()) n->Startle();
}

void Siren::OnEnable() {
  InteractableObject::OnEnable();
  // A running countdown forces a rewrite even if Enable reports nothing, as its text got no
  // updates while the siren was disabled.
  if (counter_.Enable(RealNow(*this)) || counter_.countingDown()) OnEnergyChange();
}

void Siren::OnDisable() {
  counter_.Disable();
  InteractableObject::OnDisable();
}

void Siren::Update() {
  InteractableObject::Update();
  // Ticks whether or not the horn is held, so the refill goes on after a drop.
  if (counter_.Tick(RealNow(*this))) OnEnergyChange();
}

void Siren::Catch() {
  // The horn logs no pick-up event.
  SirenDisplay(*this).ShowHeld(true);
  InteractableObject::Catch();
  OnEnergyChange();
}

void Siren::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  SirenDisplay(*this).ShowHeld(false);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

}  // namespace game
