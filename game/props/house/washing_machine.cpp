/*
 * Moves clothes between a carried basket and a machine, and empties the basket at a wardrobe.
 * Clothes are not objects that change hands: they are a flag on the basket and a flag on the
 * machine, flipped together. Loading starts a timed cycle whose tween fills the progress image and
 * whose completion silences the machine and hides the display. The clothes flag outlasts the cycle
 * and is cleared when an empty basket collects them.
 */
#include "game/props/house/washing_machine.hpp"

#include "engine/core/log.hpp"
#include "game/core/object_names.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(ClothesBasket);
LW_REGISTER_COMPONENT(WashingMachine);
LW_REGISTER_COMPONENT(Wardrobe);

void ClothesBasket::Describe(engine::Fields<ClothesBasket>& f) {
  f("clothes1", &ClothesBasket::clothes1)("clothes2", &ClothesBasket::clothes2)("HaveClothes",
                                                                                &ClothesBasket::HaveClothes);
}

void ClothesBasket::SetActiveClothes(bool active) {
  // The flag and the models change together, since the machine decides by the flag while the
  // player sees the models.
  HaveClothes = active;
  for (auto* c : {clothes1.Get(), clothes2.Get()})
    if (c) c->SetActive(active);
}

void WashingMachine::Describe(engine::Fields<WashingMachine>& f) {
  f("canvas", &WashingMachine::canvas)("processImage", &WashingMachine::processImage)("playerAudio",
                                                                                      &WashingMachine::playerAudio);
  f.Required("canvas", &WashingMachine::canvas)
      .Required("processImage", &WashingMachine::processImage)
      .Required("playerAudio", &WashingMachine::playerAudio);
}

void WashingMachine::SendStep(bool start) const {
  const char* message = nullptr;
  // The same component serves as washer and dryer, told apart by the object's name. Under another
  // name message stays null and nothing is sent.
  if (name() == ObjectName::Washer) message = start ? QuestText::kWashStart : QuestText::kWashEnd;
  if (name() == ObjectName::Dryer) message = start ? QuestText::kDryStart : QuestText::kDryEnd;
  if (message) SendMissionMessage(message);
}

void WashingMachine::InteractWith(InteractableObject* interactableObject, Action, Action, Action) {
  // Null and objects other than a basket both give a null basket and are ignored.
  auto* basket = dynamic_cast<ClothesBasket*>(interactableObject);
  if (!basket) return;
  if (basket->HaveClothes) {
    // A full basket at a loaded machine changes nothing, so one load cannot overwrite another.
    if (haveClothes) return;
    SendStep(true);
    basket->SetActiveClothes(false);
    haveClothes = true;
    Wash();
    return;
  }
  // Here the basket is empty, so an empty machine has nothing to give and no quest step is
  // reported.
  if (!haveClothes) return;
  SendStep(false);
  haveClothes = false;
  basket->SetActiveClothes(true);
  engine::Log().info("{}: clothes taken out", name());
}

void WashingMachine::Wash() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_MACHINE, true);
  InUse = true;
  if (engine::GameObject* c = canvas.Get()) c->SetActive(true);
  engine::Ref<WashingMachine> self(this);
  engine::Ref<engine::ui::Image> image(processImage.Get());
  // The last cycle left the fill at 1, so it is cleared as the new one begins.
  if (engine::ui::Image* i = image.Get()) i->fillAmount = 0.f;
  // Linear easing makes the fill follow time: 2.5 s into the 5 s cycle it stands at 0.5. The
  // setter holds a Ref, so an image destroyed during the cycle is skipped.
  washTweener = engine::tween::Float(0.f, 1.f, kCycleSeconds,
                                     [image](float v) {
                                       if (engine::ui::Image* i = image.Get()) i->fillAmount = v;
                                     })
                    .SetEase(engine::tween::Ease::Linear)
                    .SetTarget(this)
                    .OnComplete([self] {
                      WashingMachine* m = self.Get();
                      if (!m) return;
                      if (PlayerAudio* voice = m->playerAudio.Get()) {
                        // The running sound was started as a loop, so it is stopped before the
                        // finishing sound plays.
                        voice->StopAudio();
                        voice->PlayAudio(StringConst::SOUND_MACHINE_DONE);
                      }
                      if (engine::GameObject* c = m->canvas.Get()) c->SetActive(false);
                      // haveClothes is left true: the cycle is over, but the load is still inside.
                      m->InUse = false;
                      engine::Log().info("{}: cycle done", m->name());
                    });
  engine::Log().info("{}: cycle started", name());
}

void Wardrobe::InteractWith(InteractableObject* interactableObject, Action, Action, Action) {
  // The wardrobe keeps no record of the clothes, and an already empty basket passes through
  // unchanged.
  if (auto* basket = dynamic_cast<ClothesBasket*>(interactableObject)) basket->SetActiveClothes(false);
}

}  // namespace game
