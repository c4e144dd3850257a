/*
 * Carries a flame through one burn, from OnEnable to GoOut. Water comes through isWatering and
 * Update or through AddWater, and both paths end in GoOut. As the same object is lit again for
 * later fires, OnEnable raises burnCount_, and HeldFlame compares it with the number it stored.
 */
#include "game/props/fire/flame_oven.hpp"

#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/image.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"

namespace game {

LW_REGISTER_COMPONENT(FlameOven);

void FlameOven::Describe(engine::Fields<FlameOven>& f) {
  f("flame", &FlameOven::flame)("fireCanvasObject", &FlameOven::fireCanvasObject)(
      "fireProcess", &FlameOven::fireProcess)("wateringSpeed", &FlameOven::wateringSpeed);
}

void FlameOven::set_fireness(float value) {
  _fireness = value;
  if (engine::ui::Image* bar = fireProcess.Get()) bar->SetFillAmount(1.f - value);
}

void FlameOven::OnEnable() {
  InteractableObject::OnEnable();
  // Every activation is a new fire: the bar the last one hid is shown again.
  out_ = false;
  ++burnCount_;
  if (engine::GameObject* canvas = fireCanvasObject.Get()) canvas->SetActive(true);
}

bool FlameOven::IsBurning() const { return !out_ && gameObject().activeInHierarchy(); }

void FlameOven::Update() {
  if (!isWatering || !IsBurning()) return;
  if (_fireness > 0.f) {
    // The step that reaches 0 does not put the flame out; the next watered Update does. AddWater
    // goes out within the same call: three calls of 0.4 give 0.6, 0.2 and then -0.2, which is out.
    set_fireness(_fireness - wateringSpeed * static_cast<float>(gameObject().world().time().deltaTime));
    return;
  }
  // A fireness that lands on exactly 0 goes out as one below it does.
  GoOut();
}

void FlameOven::StartWatering(float factor) {
  wateringSpeed = factor;
  isWatering = true;
}

void FlameOven::StopWatering() { isWatering = false; }

void FlameOven::AddWater(float percent) {
  if (!IsBurning()) return;
  if (_fireness > 0.f) set_fireness(_fireness - percent);
  if (_fireness <= 0.f) GoOut();
}

void FlameOven::GoOut() {
  // Set before anything else, so IsBurning is already false for whatever the action and the
  // observers below call.
  out_ = true;
  ReturnToPool();
  gameObject().SetActive(false);
  set_fireness(1.f);
  isWatering = false;
  if (engine::GameObject* canvas = fireCanvasObject.Get()) canvas->SetActive(false);
  if (engine::render::ParticleSystem* fire = flame.Get()) fire->Stop();
  if (OnDisappearAction.get()) {
    // Runs a copy, so the action may replace or clear OnDisappearAction without destroying the
    // function being run.
    Action disappear = OnDisappearAction.get();
    disappear();
  }
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::TriggerFlameOven, FlameOvenData{this, false});
}

HeldFlame::HeldFlame(FlameOven* flame) : flame_(flame), burn_(flame ? flame->burnCount() : 0) {}

FlameOven* HeldFlame::Get() const {
  FlameOven* flame = flame_.Get();
  // A holder that stored burn 3 reads null as soon as the flame is lit for burn 4, although the
  // object is burning.
  return flame && flame->burnCount() == burn_ && flame->IsBurning() ? flame : nullptr;
}

}  // namespace game
