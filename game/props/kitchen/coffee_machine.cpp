/*
 * Runs the coffee props: a machine that takes whatever the player sets on it, an empty cup that is
 * filled there, and a full cup that is drunk in place. InteractWith leads to the IEPourCoffee
 * routine, which calls the cup's PourCoffee; the end of that tween marks the cup full, and Use
 * then starts the routine that empties it. haveWater and isInteractObject change together and
 * carry the cup's state between these steps. The tween callbacks hold an engine::Ref and check it,
 * because the object may be gone when they run.
 */
#include "game/props/kitchen/coffee_machine.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(CoffeeCup);
LW_REGISTER_COMPONENT(CoffeeMachine);
LW_REGISTER_COMPONENT(Cup);

namespace {
// Sets the index before Action(): 0 is passed for drinking, 1 for the machine. With no player,
// hands or animation it does nothing and the calling routine simply goes on.
void PlayCoffeeAction(int index) {
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (PlayerAnimation* anim = hands ? hands->playerAnimation() : nullptr) {
    anim->SetActionIndex(index);
    anim->Action();
  }
}
}  // namespace

// ---- Cup ----

void CoffeeCup::Describe(engine::Fields<CoffeeCup>& f) {
  f("coffeeSurface", &CoffeeCup::coffeeSurface)("haveWater", &CoffeeCup::haveWater)(
      "playerAudio", &CoffeeCup::playerAudio)("smokeEffect", &CoffeeCup::smokeEffect);
  f.Required("coffeeSurface", &CoffeeCup::coffeeSurface).Required("playerAudio", &CoffeeCup::playerAudio);
}

void CoffeeCup::PourCoffee() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_COFFEE_POUR);
  if (engine::render::ParticleSystem* fx = smokeEffect.Get()) fx->Play();
  engine::Transform* surface = coffeeSurface.Get();
  if (!surface) return;
  surface->gameObject().SetActive(true);
  // Each pour starts from the empty height, so the surface travels from -0.005 to -0.07, 0.065 m
  // in 3.3 s, wherever the last drink left it.
  surface->SetLocalPosition({0.f, 0.f, kEmptyZ});
  engine::Ref<CoffeeCup> self(this);
  engine::tween::LocalMoveZ(*surface, kFullZ, kPourSeconds).OnComplete([self] {
    if (CoffeeCup* cup = self.Get()) {
      // The cup counts as full only when the surface has arrived, not when pouring starts.
      cup->haveWater = true;
      cup->isInteractObject = true;
      engine::Log().info("coffee cup {}: full", cup->name());
    }
  });
}

void CoffeeCup::Use() {
  InteractableObject::Use();
  StartRoutine(IEWaitForAnimThenDrink());
}

engine::Routine CoffeeCup::IEWaitForAnimThenDrink() {
  PlayCoffeeAction(0);
  co_await engine::Seconds{kDrinkDelay};
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_COFFEE_DRINK);
  if (engine::render::ParticleSystem* fx = smokeEffect.Get()) fx->Stop();
  // Both flags drop at the sip, 0.5 s after the press, while the surface still needs another 0.65
  // s to sink.
  haveWater = false;
  isInteractObject = false;
  engine::Log().info("coffee cup {}: drunk", name());
  engine::Transform* surface = coffeeSurface.Get();
  if (!surface) co_return;
  surface->SetLocalPosition({0.f, 0.f, kFullZ});
  engine::Ref<engine::Transform> ref(surface);
  engine::tween::LocalMoveZ(*surface, kEmptyZ, kDrinkSeconds).OnComplete([ref] {
    if (engine::Transform* s = ref.Get()) s->gameObject().SetActive(false);
  });
}

// ---- Machine ----

void CoffeeMachine::Describe(engine::Fields<CoffeeMachine>& f) {
  f("coffeeFlowEffect", &CoffeeMachine::coffeeFlowEffect);
  f.Required("placePos", &CoffeeMachine::placePos).Required("interactPos", &CoffeeMachine::interactPos);
}

void CoffeeMachine::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  if (!interactableObject) return;
  // The item is kept as a member because the routine reads it only after SetPlayerToPos has called
  // back and the release delay has passed.
  interactingObject = engine::Ref<InteractableObject>(interactableObject);
  engine::Ref<CoffeeMachine> self(this);
  SetPlayerToPos([self, releaseAfterDone] {
    if (CoffeeMachine* m = self.Get()) m->StartRoutine(m->IEPourCoffee(releaseAfterDone));
  });
}

engine::Routine CoffeeMachine::IEPourCoffee(Action releaseAfterDone) {
  PlayCoffeeAction(1);
  co_await engine::EndOfFrame{};
  co_await engine::Seconds{kReleaseDelay};
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PLACE);
  if (releaseAfterDone) releaseAfterDone();
  ResetPlayerPos();
  InteractableObject* item = interactingObject.Get();
  engine::Transform* at = placePos.Get();
  if (!item || !at) co_return;
  // Captures the locals by reference, which holds because both calls come before the next
  // co_await.
  auto place = [&] {
    item->transform().SetParent(at, true);
    item->transform().SetPosition(at->position());
    item->transform().SetRotation(at->rotation());
  };
  auto* cup = dynamic_cast<CoffeeCup*>(item);
  // Anything that is not a CoffeeCup, or a cup that still has coffee, is just set down without
  // pouring.
  if (!cup || cup->haveWater) {
    place();
    co_return;
  }
  cup->InUse = true;
  place();
  if (engine::render::ParticleSystem* fx = coffeeFlowEffect.Get()) fx->Play();
  cup->PourCoffee();
  engine::Ref<CoffeeCup> ref(cup);
  // Waits as long as the surface tween runs, so the flow stops about when the cup becomes full.
  // After the wait the cup is reached through ref, not the raw pointer.
  co_await engine::Seconds{static_cast<double>(CoffeeCup::kPourSeconds)};
  if (engine::render::ParticleSystem* fx = coffeeFlowEffect.Get()) fx->Stop();
  if (CoffeeCup* c = ref.Get()) c->InUse = false;
}

// ---- Level cup ----

void Cup::Start() {
  InteractableObject::Start();
  gameObject().SetActive(Prefs::SAVE_LEVEL() >= levelUnlock);
}

}  // namespace game
