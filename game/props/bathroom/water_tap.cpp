/*
 * Offers two separate ways to run water. Use and OnOff toggle the tap, with isOpen holding the
 * state between calls. InteractWith instead reacts to the name of the item held under it: RunWater
 * has the player brought to the tap, plays his action and starts IEAction, which runs the water
 * for a set time and then lets him go.
 */
#include "game/props/bathroom/water_tap.hpp"

#include "engine/core/log.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/object_names.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/kitchen/milk_bottle.hpp"

namespace game {

LW_REGISTER_COMPONENT(WaterTap);

void WaterTap::Describe(engine::Fields<WaterTap>& f) {
  f("OnOpen", &WaterTap::OnOpen)("OnClose", &WaterTap::OnClose)("playerAudio", &WaterTap::playerAudio)(
      "waterFlowEffect", &WaterTap::waterFlowEffect)("isOpen", &WaterTap::isOpen);
  f.Required("playerAudio", &WaterTap::playerAudio).Required("waterFlowEffect", &WaterTap::waterFlowEffect);
}

void WaterTap::RegisterMethods(engine::MethodBuilder<WaterTap>& m) { m.Method("OnOff", &WaterTap::OnOff); }

void WaterTap::Use() {
  InteractableObject::Use();
  OnOff();
}

void WaterTap::OnOff() {
  const bool wasOpen = isOpen;
  // Flipped before the events fire, so a listener that reads isOpen sees the new state.
  isOpen = !isOpen;
  if (!wasOpen) {
    if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_WATER_SHOWER);
    if (engine::render::ParticleSystem* fx = waterFlowEffect.Get()) fx->Play();
    OnOpen.Invoke();
  } else {
    if (PlayerAudio* voice = playerAudio.Get()) voice->StopAudio();
    if (engine::render::ParticleSystem* fx = waterFlowEffect.Get()) fx->Stop();
    OnClose.Invoke();
  }
  engine::Log().info("tap {}: {}", name(), isOpen ? "on" : "off");
}

void WaterTap::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                            Action releaseAndDespawn) {
  InteractableObject::InteractWith(interactableObject, std::move(releaseAfterDone), std::move(despawnAfter),
                                   std::move(releaseAndDespawn));
  // The base step runs even without an item; the choice by name below needs one. An item with
  // another name gets the base step and no water.
  if (!interactableObject) return;
  const std::string& item = interactableObject->name();
  if (item == ObjectName::Pacifier) {
    RunWater(kPacifierSeconds);
  } else if (item == ObjectName::BabyBottle) {
    // What the bottle gains depends on the tap's own object name: the cold tap marks it clean, the
    // hot tap gives it water, so having both takes a visit to each. The flags are set at once,
    // before the water runs. A bottle that is not a MilkBottle still gets the timed water.
    if (auto* bottle = dynamic_cast<MilkBottle*>(interactableObject)) {
      if (name() == ObjectName::ColdTap) bottle->IsClean = true;
      if (name() == ObjectName::HotTap) bottle->HaveWater = true;
    }
    RunWater(kBottleSeconds);
  }
}

void WaterTap::RunWater(double seconds) {
  engine::Ref<WaterTap> self(this);
  // The wait begins only once this callback runs, so time spent bringing the player over does not
  // shorten it.
  SetPlayerToPos([self, seconds] {
    WaterTap* tap = self.Get();
    if (!tap) return;
    if (Player* player = ScenePlayer())
      if (PlayerInteraction* hands = player->playerInteraction())
        if (PlayerAnimation* anim = hands->playerAnimation()) {
          anim->SetActionIndex(0);
          anim->Action();
        }
    tap->StartRoutine(tap->IEAction(seconds));
  });
}

// Timed run that leaves isOpen, OnOpen and OnClose untouched; those belong to OnOff. The
// references are fetched again after the wait, and the player's position is reset last, once the
// water has stopped.
engine::Routine WaterTap::IEAction(double seconds) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_WATER_SHOWER);
  if (engine::render::ParticleSystem* fx = waterFlowEffect.Get()) fx->Play();
  co_await engine::Seconds{seconds};
  if (PlayerAudio* voice = playerAudio.Get()) voice->StopAudio();
  if (engine::render::ParticleSystem* fx = waterFlowEffect.Get()) fx->Stop();
  ResetPlayerPos();
}

}  // namespace game
