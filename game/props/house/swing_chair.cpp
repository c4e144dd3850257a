#include "game/props/house/swing_chair.hpp"

#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(SwingChair);

namespace {
constexpr float kSwingDegrees = 30.f;
}

void SwingChair::Describe(engine::Fields<SwingChair>& f) { f("sitPos", &SwingChair::sitPos); }

void SwingChair::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  if (!interactableObject) return;
  Seat(interactableObject->transform(), releaseAfterDone);
  interactableObject->OnCarryAction = [this] { ReleaseSwing(); };
}

void SwingChair::Seat(engine::Transform& who, const Action& releaseAfterDone) {
  engine::Transform& t = transform();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFXAt(StringConst::SOUND_PLACE, t.position());
  InUse = true;
  engine::Transform* seat = sitPos.Get() ? sitPos.Get() : &t;
  who.SetParent(seat, true);
  who.SetPosition(seat->position());
  who.SetRotation(seat->rotation());
  rider = engine::Ref<engine::Transform>(&who);
  // Forward by 30° about X in 1 s, then between +30° and -30° every 2 s, about the seat's rest
  // angle (the models stand upright at rest).
  if (!restSaved_) {
    rest_ = t.localEulerAngles();
    restSaved_ = true;
  }
  t.SetLocalEulerAngles(rest_);
  swing_ = engine::tween::LocalRotate(t, rest_ + glm::vec3(kSwingDegrees, 0.f, 0.f), 1.f).OnComplete([this] {
    swing_ = engine::tween::LocalRotate(transform(), rest_ - glm::vec3(kSwingDegrees, 0.f, 0.f), 2.f)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo);
  });
  if (releaseAfterDone) releaseAfterDone();
}

void SwingChair::ReleaseSwing() {
  InUse = false;
  swing_.Kill();
  if (restSaved_) transform().SetLocalEulerAngles(rest_);
  if (engine::Transform* who = rider.Get()) who->SetParent(nullptr, true);
  rider = {};
}

}  // namespace game
