/*
 * A shot runs a routine that opens the trigger zone, waits, and closes it again; a character
 * entering in between is scaled by the zone's current mode. The mode lives in the zone, and the
 * gun's switch button flips it there and updates the icons. Catch and Drop show and hide that
 * button.
 */
#include "game/weapons/guns/scale_gun.hpp"

#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"

namespace game {

LW_REGISTER_COMPONENT(ScaleGunTrigger);
LW_REGISTER_COMPONENT(ScaleGun);

// ---- The zone ----

void ScaleGunTrigger::Describe(engine::Fields<ScaleGunTrigger>& f) {
  f("isScaleUp", &ScaleGunTrigger::isScaleUp);
  f.Required("triggerParent", &ScaleGunTrigger::triggerParent);
}

void ScaleGunTrigger::DoScaleTriggerParent(bool isActive) {
  // Set before the root is checked, so the zone opens and closes logically even without a root to
  // scale.
  active = isActive;
  engine::Transform* root = triggerParent.Get();
  if (!root) return;
  // A second shot reopens the zone from nothing: the growth of the first is dropped.
  engine::tween::Kill(*root);
  root->SetLocalScale(glm::vec3(0.f));
  // The growth is linear over 1/6 s: the scale is 0.5 after 1/12 s, and with the gun's 0.5 s
  // window the zone stands at full size for the last 1/3 s. Closing skips this and leaves the
  // scale at 0.
  if (isActive) engine::tween::Scale(*root, glm::vec3(1.f), kOpenSeconds).SetEase(engine::tween::Ease::Linear);
}

void ScaleGunTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!active || !other.gameObject().CompareTag(Tag::NPC)) return;
  // The mode is read at the moment of entry, so a switch while the zone is open affects the
  // characters that enter afterwards.
  if (NPC* npc = FreeCharacterOn(other.gameObject())) npc->BeScale(isScaleUp);
}

// ---- The gun ----

void ScaleGun::Describe(engine::Fields<ScaleGun>& f) {
  f("switchButton", &ScaleGun::switchButton)("upImage", &ScaleGun::upImage)("downImage", &ScaleGun::downImage)(
      "fireEffect", &ScaleGun::fireEffect);
  f.Required("scaleGunTrigger", &ScaleGun::scaleGunTrigger);
}

void ScaleGun::RegisterMethods(engine::MethodBuilder<ScaleGun>& m) { m.Method("OnSwitch", &ScaleGun::OnSwitch); }

void ScaleGun::Start() {
  FrostGun::Start();
  if (engine::ui::Button* button = switchButton.Get()) button->onClick.AddListener(this, [this] { OnSwitch(); });
}

void ScaleGun::OnSwitch() {
  SoundManager::TryClick();
  ScaleGunTrigger* zone = scaleGunTrigger.Get();
  // Without a zone there is no mode to flip, so a click makes its sound and leaves the icons
  // alone.
  if (!zone) return;
  zone->isScaleUp = !zone->isScaleUp;
  if (engine::GameObject* up = upImage.Get()) up->SetActive(zone->isScaleUp);
  if (engine::GameObject* down = downImage.Get()) down->SetActive(!zone->isScaleUp);
  engine::Log().info("scale gun: {}", zone->isScaleUp ? "grow" : "shrink");
}

void ScaleGun::Catch() {
  ShowSwitch(true);
  // The magazine gun's catch logs the pick-up by this gun's name.
  FrostGun::Catch();
}

void ScaleGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  FrostGun::Drop(direction, forcePlace, shouldDropChecking);
  ShowSwitch(false);
}

void ScaleGun::Shoot() { StartRoutineIfActive(IEShootEffect()); }

std::string_view ScaleGun::AnalyticsName() const { return "ScaleGun"; }

engine::Routine ScaleGun::IEShootEffect() {
  SoundManager::TryPlaySoundFx(StringConst::SOUND_SCALE_GUN);
  engine::render::ParticleSystem* effect = fireEffect.Get();
  if (effect) effect->Play();
  if (ScaleGunTrigger* zone = scaleGunTrigger.Get()) zone->DoScaleTriggerParent(true);
  co_await engine::Seconds{kZoneSeconds};
  // Both references are looked up again after the wait, because the effect or the zone may have
  // gone in the meantime.
  if (engine::render::ParticleSystem* e = fireEffect.Get()) e->Stop();
  if (ScaleGunTrigger* zone = scaleGunTrigger.Get()) zone->DoScaleTriggerParent(false);
}

void ScaleGun::ShowSwitch(bool shown) const {
  if (engine::ui::Button* button = switchButton.Get()) button->gameObject().SetActive(shown);
}

}  // namespace game
