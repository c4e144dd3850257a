/*
 * Handles the placed rocket in two separate steps: InteractWith only shows it and reports the
 * placing, while PlayFireworkEffect launches it later. The launch is one routine that lifts the
 * rocket, hides it and then repeats bursts until it is stopped. Start records the rocket's world
 * position so that ResetPrankObject can undo the rise.
 */
#include "game/props/pranks/firework.hpp"

#include "engine/core/world.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(Firework);

void Firework::Describe(engine::Fields<Firework>& f) {
  f("fireworkTf", &Firework::fireworkTf)("fireworks", &Firework::fireworks)(
      "fireworkEffect", &Firework::fireworkEffect)("randomRange", &Firework::randomRange);
}

void Firework::Start() {
  PlaceObjectPosOnly::Start();
  if (engine::Transform* rocket = fireworkTf.Get()) fireworkPos = rocket->position();
}

void Firework::InteractWith(InteractableObject* interactableObject, Action, Action, Action) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(StringConst::SOUND_PLACE);
  InUse = true;
  if (IsSetHalfScaleAfterPlace && interactableObject) interactableObject->transform().SetLocalScale(glm::vec3(1.f));
  if (DisableInteractAfterPlace) SetCanInteract(false);
  HighlightInside(false);
  IsPlaced = true;
  if (engine::Transform* rocket = fireworkTf.Get()) rocket->gameObject().SetActive(true);
  // Called last, so a listener already finds the rocket visible and IsPlaced set.
  if (OnPlaceAction.get()) OnPlaceAction.get()();
}

void Firework::PlayFireworkEffect(bool active) {
  // An earlier launch is stopped in either case, so two never run together; with false, this is
  // what ends the bursts.
  StopRoutine(corPlayFirework.get());
  exploding_ = active;
  if (active) corPlayFirework = StartRoutine(IELaunch());
}

engine::Routine Firework::IELaunch() {
  engine::Random& random = gameObject().world().random();
  SoundManager* sound = SoundManager::Instance();
  const auto& shoot = StringConst::SOUND_FIREWORK_SHOOT;
  if (sound) sound->PlaySoundFx(shoot[static_cast<size_t>(random.Range(0, static_cast<int>(shoot.size())))]);
  engine::Transform* rocket = fireworkTf.Get();
  const engine::Transform* top = fireworks.Get();
  // Without a rocket or a top mark the rise is skipped and the bursts begin at once.
  if (rocket && top) {
    const glm::vec3 from = rocket->localPosition();
    // Only the height comes from the mark: from (1, 0, 2) with the mark at y 5 the rocket rises to
    // (1, 5, 2). Both are local positions, so the heights match only under a common parent.
    const glm::vec3 to(from.x, top->localPosition().y, from.z);
    for (double t = 0; t < kRiseSeconds;) {
      co_await engine::NextFrame{};
      t += gameObject().world().time().deltaTime;
      if (engine::Transform* r = fireworkTf.Get())
        r->SetLocalPosition(glm::mix(from, to, static_cast<float>(std::min(1.0, t / kRiseSeconds))));
    }
  }
  if (engine::Transform* r = fireworkTf.Get()) r->gameObject().SetActive(false);
  const auto& burst = StringConst::SOUND_FIREWORK_EXPLOSION;
  // Has no end of its own; the wait at the bottom hands control back between bursts, and without
  // it the loop would freeze the game.
  while (true) {
    if (SoundManager* s = SoundManager::Instance())
      s->PlaySoundFx(burst[static_cast<size_t>(random.Range(0, static_cast<int>(burst.size())))]);
    // With no effects listed, the bursts are sound only.
    if (!fireworkEffect.empty()) {
      const auto& pick = fireworkEffect[static_cast<size_t>(random.Range(0, static_cast<int>(fireworkEffect.size())))];
      if (engine::render::ParticleSystem* fx = pick.Get()) {
        // Each burst is moved to a random point within randomRange of its parent's origin, so
        // repeats of one effect do not stack up.
        fx->transform().SetLocalPosition(random.InsideUnitSphere() * randomRange);
        fx->Play();
      }
    }
    co_await engine::Seconds{random.Range(kMinWait, kMaxWait)};
  }
}

void Firework::ResetPrankObject() {
  InUse = false;
  IsPlaced = false;
  if (engine::Transform* rocket = fireworkTf.Get()) {
    rocket->gameObject().SetActive(false);
    // The rise changed the position, so it is put back for the next launch, which starts from
    // wherever the rocket stands.
    rocket->SetPosition(fireworkPos);
  }
  for (const auto& ref : fireworkEffect)
    if (engine::render::ParticleSystem* fx = ref.Get()) fx->transform().SetLocalPosition(glm::vec3(0.f));
}

}  // namespace game
