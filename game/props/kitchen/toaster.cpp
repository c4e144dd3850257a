/*
 * Turns bread or an egg into a plated dish through one shared cycle. InteractWith checks the item
 * by name and starts Toast or Cook, which switch on their effects and call RunWork; when its tween
 * ends, haveFood becomes true and the callback switches the effects off. Use then calls
 * HandOverPlate, which clears haveFood and puts a filled plate into the player's hands. InUse
 * marks the working time and haveFood the time between ready and taken.
 */
#include "game/props/kitchen/toaster.hpp"

#include "engine/core/log.hpp"
#include "game/core/object_names.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/kitchen/food.hpp"

namespace game {

LW_REGISTER_COMPONENT(CookingAppliance);
LW_REGISTER_COMPONENT(Toaster);
LW_REGISTER_COMPONENT(Pan);

namespace {
void ShowAppliancePart(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* o = go.Get()) o->SetActive(shown);
}
}  // namespace

// ---- Shared ----

bool CookingAppliance::IsRequiredObject() const { return !haveFood && InteractableObject::IsRequiredObject(); }

// Runs the progress tween and flips the state at its end. The callbacks hold Refs to the appliance
// and the image, since either may be gone before the tween finishes; if the appliance is gone,
// `done` is not run.
void CookingAppliance::RunWork(engine::ui::Image* fill, float seconds, std::function<void()> done) {
  InUse = true;
  ShowAppliancePart(processBar, true);
  engine::Ref<CookingAppliance> self(this);
  engine::Ref<engine::ui::Image> image(fill);
  // The last run left the bar at 1, so it is emptied before the tween's first update.
  if (fill) fill->fillAmount = 0.f;
  engine::tween::Float(0.f, 1.f, seconds,
                       [image](float v) {
                         if (engine::ui::Image* i = image.Get()) i->fillAmount = v;
                       })
      .SetTarget(this)
      .OnComplete([self, done = std::move(done)] {
        CookingAppliance* a = self.Get();
        if (!a) return;
        // The state is complete before `done` runs, so the callback already sees an appliance that
        // is ready and no longer busy.
        a->haveFood = true;
        ShowAppliancePart(a->processBar, false);
        a->InUse = false;
        if (done) done();
        engine::Log().info("{}: ready", a->name());
      });
}

void CookingAppliance::HandOverPlate(Spawner::NamedPool pool, std::string_view plateName) {
  // Cleared first, so one cooked result gives one plate: another Use finds haveFood false and
  // returns.
  haveFood = false;
  InteractableObject::Use();
  auto* plate = dynamic_cast<Dish*>(&Spawner::Take(&Spawner::platePool, transform().position()));
  LW_ASSERT(plate, "the plate pool hands out plates");
  if (!plate) return;
  // Names are set on two levels: SpawnItem names the food after its template, which Dish::Use
  // reads, and the next line names the plate itself.
  plate->SpawnItem(Spawner::PoolOf(pool));
  plate->gameObject().SetName(std::string(plateName));
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  // Without a player the filled plate stays where it was taken out, at the appliance's position.
  if (!hands) return;
  // The hands are emptied before the plate is carried, so they do not hold two things.
  if (hands->IsCarrying) hands->DropItem(false);
  plate->InUse = true;
  hands->PlayCarryAnim(plate);
  engine::Log().info("{}: {} handed over", name(), plateName);
}

// ---- Toaster ----

void Toaster::Describe(engine::Fields<Toaster>& f) {
  f("timeButton", &Toaster::timeButton)("breadPiece1", &Toaster::breadPiece1)("breadPiece2", &Toaster::breadPiece2)(
      "processBar", &Toaster::processBar)("imageFill", &Toaster::imageFill)("animator", &Toaster::animator)(
      "playerAudio", &Toaster::playerAudio)("haveFood", &Toaster::haveFood);
  f.Required("playerAudio", &Toaster::playerAudio)
      .Required("processBar", &Toaster::processBar)
      .Required("imageFill", &Toaster::imageFill);
}

void Toaster::InteractWith(InteractableObject* interactableObject, Action, Action, Action releaseAndDespawn) {
  // A substring match, so a longer name that contains the bread's name also passes; the pan
  // compares the whole name.
  if (!interactableObject || interactableObject->name().find(ObjectName::Bread) == std::string::npos) return;
  Toast();
  // The bread leaves the hands before Respawn sends it home.
  if (releaseAndDespawn) releaseAndDespawn();
  interactableObject->Respawn();
}

void Toaster::Toast() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_MACHINE, true);
  if (engine::Transform* knob = timeButton.Get()) engine::tween::LocalRotate(*knob, {60.f, 180.f, 0.f}, 0.2f);
  if (engine::animation::Animator* a = animator.Get()) a->SetBool("Cook", true);
  ShowAppliancePart(breadPiece1, true);
  ShowAppliancePart(breadPiece2, true);
  engine::Ref<Toaster> self(this);
  RunWork(imageFill.Get(), kToastSeconds, [self] {
    Toaster* t = self.Get();
    if (!t) return;
    if (PlayerAudio* voice = t->playerAudio.Get()) {
      // The working sound and the done sound share one voice, so the first is stopped before the
      // second starts.
      voice->StopAudio();
      voice->PlayAudio(StringConst::SOUND_MACHINE_DONE);
    }
    if (engine::animation::Animator* a = t->animator.Get()) a->SetBool("Cook", false);
  });
  engine::Log().info("toaster {}: toasting", name());
}

void Toaster::Use() {
  if (!haveFood) return;
  HandOverPlate(&Spawner::breadPool, ObjectName::BreadPlate);
  // The slices stay visible from the start of toasting until the plate is taken, and are hidden
  // only here.
  ShowAppliancePart(breadPiece1, false);
  ShowAppliancePart(breadPiece2, false);
  if (engine::animation::Animator* a = animator.Get()) a->SetTrigger("Release");
}

// ---- Pan ----

void Pan::Describe(engine::Fields<Pan>& f) {
  f("fireEffect", &Pan::fireEffect)("smokeEffect", &Pan::smokeEffect)("cookedEgg", &Pan::cookedEgg)(
      "processBar", &Pan::processBar)("fillImage", &Pan::fillImage)("playerAudio", &Pan::playerAudio)("haveFood",
                                                                                                      &Pan::haveFood);
  f.Required("playerAudio", &Pan::playerAudio)
      .Required("processBar", &Pan::processBar)
      .Required("fillImage", &Pan::fillImage)
      .Required("cookedEgg", &Pan::cookedEgg);
}

void Pan::InteractWith(InteractableObject* interactableObject, Action, Action despawnAfter, Action) {
  // Other items return before any callback is called, so they stay in the player's hands.
  if (!interactableObject || interactableObject->name() != ObjectName::Egg) return;
  Cook();
  if (despawnAfter) despawnAfter();
}

void Pan::Cook() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_EGG_FRY);
  if (engine::render::ParticleSystem* fx = fireEffect.Get()) fx->Play();
  if (engine::render::ParticleSystem* fx = smokeEffect.Get()) fx->Play();
  ShowAppliancePart(cookedEgg, true);
  engine::Ref<Pan> self(this);
  // Stops the sound and both effects that Cook started, but leaves the egg visible until Use hands
  // it over.
  RunWork(fillImage.Get(), kFrySeconds, [self] {
    Pan* p = self.Get();
    if (!p) return;
    if (PlayerAudio* voice = p->playerAudio.Get()) voice->StopAudio();
    if (engine::render::ParticleSystem* fx = p->fireEffect.Get()) fx->Stop();
    if (engine::render::ParticleSystem* fx = p->smokeEffect.Get()) fx->Stop();
  });
  engine::Log().info("pan {}: frying", name());
}

void Pan::Use() {
  if (!haveFood) return;
  HandOverPlate(&Spawner::eggPool, ObjectName::EggPlate);
  ShowAppliancePart(cookedEgg, false);
}

}  // namespace game
