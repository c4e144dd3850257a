/*
 * Moves a potted tree between two looks, with _driness as the measure of how withered it is.
 * BeWithered sets it to 1; the can brings it down either frame by frame in Update or through the
 * timed routine IEWaterByCan, and both then call BeFresh. The end of a fire calls BeFresh as well.
 * Each look change stretches the outgoing model first and swaps the models when the tween
 * completes, and isInteracting keeps the two ways of watering apart.
 */
#include "game/props/garden/state_tree_pot.hpp"

#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "game/core/object_names.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/props/garden/watering_can.hpp"

namespace game {

LW_REGISTER_COMPONENT(StateTreePot);

namespace {
constexpr float kLookChangeSeconds = 1.f;  // s of the shrink or growth before the models swap
constexpr float kWitheredHeight = 0.8f;    // the fresh model's height as it withers
constexpr float kFreshHeight = 1.2f;       // the withered model's height as it freshens
constexpr double kScriptedWateringSeconds = 1.0;
}  // namespace

void StateTreePot::Describe(engine::Fields<StateTreePot>& f) {
  f.Required("witheredTree", &StateTreePot::witheredTree)
      .Required("freshTree", &StateTreePot::freshTree)
      .Required("playerAudio", &StateTreePot::playerAudio)("healEffect", &StateTreePot::healEffect)(
          "freshCanvasObject", &StateTreePot::freshCanvasObject)("freshProcess", &StateTreePot::freshProcess)(
          "wateringSpeed", &StateTreePot::wateringSpeed);
}

// The value is stored unclamped, and Update relies on that to see it pass below zero. The bar
// shows the opposite: a driness of 0.25 fills it to 0.75.
void StateTreePot::set_driness(float value) {
  _driness = value;
  if (engine::ui::Image* bar = freshProcess.Get()) bar->SetFillAmount(1.f - value);
}

// Replaces the base's first frame: the pot's look names it.
void StateTreePot::Start() {
  // The name is more than a label: WateringCan finds a pot hit by its ray through the withered
  // name.
  gameObject().SetName(std::string(_driness == 0.f ? ObjectName::FreshPot : ObjectName::WitheredPot));
}

void StateTreePot::Update() {
  if (_driness == 0.f || isInteracting || !isWatering) return;
  if (_driness > 0.f) {
    // The last step may overshoot: at speed 1, a driness of 0.01 and a frame of 0.02 s give -0.01.
    // The next watered frame then skips this branch and finishes below.
    set_driness(_driness - wateringSpeed * static_cast<float>(gameObject().world().time().deltaTime));
    return;
  }
  set_driness(0.f);
  isWatering = false;
  BeFresh();
  if (engine::GameObject* canvas = freshCanvasObject.Get()) canvas->SetActive(false);
}

void StateTreePot::StartFiring(FlameOven* oven) {
  TriggerFireObject::StartFiring(oven);
  if (!oven) return;
  // The action already set is copied before it is replaced and runs first in the new one, so
  // whoever else waits for this fire's end is still called.
  Action before = oven->OnDisappearAction.get();
  engine::Ref<StateTreePot> self(this);
  oven->OnDisappearAction = Action([before, self] {
    if (before) before();
    // The pot may be gone before the fire is, hence the Ref.
    if (StateTreePot* pot = self.Get()) pot->BeFresh();
  });
}

// Both models are Required fields and are used here without a null check.
void StateTreePot::ShowModels(bool fresh) {
  freshTree->gameObject().SetActive(fresh);
  witheredTree->gameObject().SetActive(!fresh);
}

void StateTreePot::BeWithered() {
  set_driness(1.f);
  if (engine::GameObject* canvas = freshCanvasObject.Get()) canvas->SetActive(true);
  gameObject().SetName(std::string(ObjectName::WitheredPot));
  engine::Transform& fresh = *freshTree;
  fresh.gameObject().SetActive(true);
  // Starts the shrink from full size, whatever height an earlier tween left.
  fresh.SetLocalScale(glm::vec3(1.f));
  engine::Ref<StateTreePot> self(this);
  engine::tween::ScaleY(fresh, kWitheredHeight, kLookChangeSeconds).OnComplete([self] {
    StateTreePot* pot = self.Get();
    if (!pot) return;
    // An earlier BeFresh leaves the withered model at 1.2 of its height, so it is reset before it
    // shows.
    pot->witheredTree->SetLocalScale(glm::vec3(1.f));
    pot->ShowModels(false);
  });
}

void StateTreePot::BeFresh() {
  gameObject().SetName(std::string(ObjectName::FreshPot));
  if (engine::GameObject* canvas = freshCanvasObject.Get()) canvas->SetActive(false);
  engine::Transform& withered = *witheredTree;
  withered.gameObject().SetActive(true);
  withered.SetLocalScale(glm::vec3(1.f));
  engine::Ref<StateTreePot> self(this);
  engine::tween::ScaleY(withered, kFreshHeight, kLookChangeSeconds).OnComplete([self] {
    StateTreePot* pot = self.Get();
    if (!pot) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundFx(StringConst::SOUND_STEP_COMPLETE);
    pot->playerAudio->PlayAudio(StringConst::SOUND_PLANT_UP);
    if (engine::render::ParticleSystem* heal = pot->healEffect.Get()) heal->Play();
    // The counterpart of the reset in BeWithered, which leaves the fresh model at 0.8 of its
    // height.
    pot->freshTree->SetLocalScale(glm::vec3(1.f));
    pot->ShowModels(true);
  });
}

void StateTreePot::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                                Action releaseAndDespawn) {
  // While the timed watering runs, a further item does nothing, not even the base step.
  if (isInteracting) return;
  // Only a can on a pot that is not fresh starts the routine. The base step below runs either way.
  if (_driness > 0.f)
    if (auto* can = dynamic_cast<WateringCan*>(interactableObject))
      StartRoutine(IEWaterByCan(engine::Ref<WateringCan>(can)));
  InteractableObject::InteractWith(interactableObject, std::move(releaseAfterDone), std::move(despawnAfter),
                                   std::move(releaseAndDespawn));
}

engine::Routine StateTreePot::IEWaterByCan(engine::Ref<WateringCan> can) {
  // Set before the wait, so Update stops draining and InteractWith starts no second routine.
  isInteracting = true;
  Player* player = ScenePlayer();
  if (player) player->SetEnableInput(false);
  if (WateringCan* c = can.Get()) c->PlayWarterEfffect(true);
  // Only the bar moves during the wait; the driness itself drops to 0 in one step afterwards.
  if (engine::ui::Image* bar = freshProcess.Get())
    engine::tween::Fill(*bar, &engine::ui::Image::GetFillAmount, &engine::ui::Image::SetFillAmount, 1.f,
                        static_cast<float>(kScriptedWateringSeconds));
  co_await engine::Seconds{kScriptedWateringSeconds};
  // Looked up again, because the can may have been destroyed during the wait.
  if (WateringCan* c = can.Get()) c->PlayWarterEfffect(false);
  if (player) player->SetEnableInput(true);
  set_driness(0.f);
  BeFresh();
  if (engine::GameObject* canvas = freshCanvasObject.Get()) canvas->SetActive(false);
  isInteracting = false;
}

}  // namespace game
