/*
 * Flies a thrown dart by moving its transform instead of relying on physics. Shoot sets
 * isShooting, FixedUpdate then advances the dart and casts a ray over each step, and Stick ends
 * the flight at the accepted hit. Drift adds a short tweened offset on top of the flight, which
 * Stick must cancel.
 */
#include "game/props/toys/dart.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(Dart);

void Dart::Describe(engine::Fields<Dart>& f) {
  f.Required("dir", &Dart::dir);
  f("playerAudio", &Dart::playerAudio)("hitEffect", &Dart::hitEffect);
}

// The tip's local position is stored once; Stick needs it to work back from the hit point to the
// dart's origin.
void Dart::Awake() {
  InteractableObject::Awake();
  if (engine::Transform* tip = dir.Get()) tipLocal_ = tip->localPosition();
}

void Dart::Catch() {
  // OnHand is tested before the base call, so catching a dart already in hand logs no second pick.
  if (!OnHand)
    if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_ITEM_PICK("Dart"));
  InteractableObject::Catch();
}

void Dart::Shoot() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_THROW);
  isShooting = true;
  SetCanInteract(true);
  InUse = false;
  engine::tween::Scale(transform(), kThrowScale, kScaleSeconds);
  engine::Log().info("dart: thrown");
}

void Dart::Drift(glm::vec3 by) {
  drift_->Kill();
  *drift_ = engine::tween::BlendableMoveBy(transform(), by, kReleaseDriftSeconds);
}

// The ray starts at the tip and is as long as the move, so thin objects are not jumped over: at a
// speed of 10 and a 0.02 s step, both are 0.2. The dart moves only if no hit is accepted.
void Dart::FixedUpdate() {
  if (!isShooting) return;
  const float dt = static_cast<float>(gameObject().world().time().fixedDeltaTime);
  const glm::vec3 forward = transform().forward();
  const glm::vec3 step = forward * kSpeed * dt;
  engine::Transform* tip = dir.Get();
  const glm::vec3 from = tip ? tip->position() : transform().position();
  const Player* thrower = ScenePlayer();
  const auto hits = engine::physics::RaycastAll(from, forward, glm::length(step), engine::physics::kAllLayers,
                                                engine::physics::TriggerRule::Ignore);
  for (const engine::physics::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    engine::GameObject& shape = hit.collider->gameObject();
    // The dart's own colliders and the thrower's body, which the dart leaves on release.
    if (shape.transform().IsChildOf(&transform())) continue;
    if (thrower && shape.transform().IsChildOf(&thrower->transform())) continue;
    Stick(hit.point, shape.transform());
    return;
  }
  transform().SetPosition(transform().position() + step);
}

void Dart::Stick(const glm::vec3& point, engine::Transform& hit) {
  isShooting = false;
  // A drift still running would pull the dart off the point where it stuck.
  drift_->Kill();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_DART_HIT);
  if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  if (engine::render::ParticleSystem* fx = hitEffect.Get()) fx->Play();
  // The tip sits on the hit point, the rotation unchanged.
  const glm::vec3 tipOffset = transform().rotation() * (tipLocal_ * transform().localScale());
  // The scale is read at impact because Shoot's tween changes it. Unrotated, with the tip at z 0.1
  // and scale 2, the offset is 0.2, so a hit at z 5 puts the origin at 4.8.
  transform().SetPosition(point - tipOffset);
  engine::GameObject& hitObject = hit.gameObject();
  if (hitObject.CompareTag(Tag::NPC)) {
    // Parenting makes the dart follow the character; other targets are not made its parent. If no
    // NPC stands behind the tagged object, the dart stays attached but no hit or message follows.
    transform().SetParent(&hit, true);
    NPC* npc = CharacterBehind(hitObject);
    if (!npc) return;
    bool received = false;
    npc->Hit(dame, received, false);
    engine::Log().info("dart: sticks in {}", npc->name());
    SendMissionMessage(QuestText::DartHit(npc->name()));
    return;
  }
  engine::Log().info("dart: sticks in {}", hitObject.name());
  SendMissionMessage(QuestText::ThrowMissed(name()));
}

}  // namespace game
