/*
 * Carries an interactable object through its life: greyed out until a requirement is met, caught,
 * dropped or thrown, landed, then sent home or broken. Awake records the start pose and physics
 * settings that later resets rely on. Catch and Drop switch the body, colliders and use flags, and
 * a throw arms the landing check that OnCollisionEnter consumes. Delayed steps run as routines;
 * the two return timers keep their handles so that Catch can cancel them.
 */
#include "game/core/interaction/interactable_object.hpp"

#include <algorithm>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/object_names.hpp"
#include "game/core/observer.hpp"
#include "game/family/thief.hpp"
// player_audio.hpp first: sound_manager.hpp describes a PlayerAudio field without including it.
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_stat.hpp"
#include "game/player/quest_control.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"

namespace game {

LW_REGISTER_COMPONENT(InteractableObject);

namespace {

using engine::physics::CollisionDetectionMode;
using engine::physics::ForceMode;
using engine::physics::Rigidbody;
using engine::physics::RigidbodyConstraints;

constexpr float kThrowImpulse = 12.f;          // N·s along the view
constexpr float kThrowLiftDuration = 0.5f;     // s of the blended lift after a throw
constexpr double kRespawnAfterDropDelay = 5;   // s of game time
constexpr double kStolenReturnDelay = 120;     // s of game time after the landing
constexpr double kBalloonFloatTime = 5;        // s of game time under the balloon
constexpr float kLockedGrey = 100.f / 255.f;   // main colour of a locked object's materials
constexpr glm::vec3 kOutOfSight{9999.f, 0.f, 9999.f};

// Adds a share of `offset` to the body at each tween step, on top of the simulation's own
// motion: the lift of a throw blends with the impulse instead of fighting it.
class RelativeMoveTweener final : public engine::tween::Tweener {
 public:
  explicit RelativeMoveTweener(glm::vec3 offset) : offset_(offset) {}
  void Startup(engine::Object*) override { applied_ = 0.f; }
  // Each step moves the body by the newly eased share only. With an offset of 0.5 up and eased
  // values 0.2, 0.6 and 1, the steps add 0.1, 0.2 and 0.2, which sum to the full offset however
  // many steps there are.
  void Apply(engine::Object* target, float eased) override {
    if (auto* body = dynamic_cast<Rigidbody*>(target)) body->MoveBy(offset_ * (eased - applied_));
    applied_ = eased;
  }

 private:
  glm::vec3 offset_;
  float applied_ = 0.f;
};

}  // namespace

void InteractableObject::Describe(engine::Fields<InteractableObject>& f) {
  f("replaceInteractingObject", &InteractableObject::replaceInteractingObject)("InUse", &InteractableObject::InUse)(
      "handLocalPosition", &InteractableObject::handLocalPosition)(
      "handLocalRotation", &InteractableObject::handLocalRotation)("size", &InteractableObject::size)(
      "dropType", &InteractableObject::dropType)("pickUpID", &InteractableObject::pickUpID)(
      "isInteractObject", &InteractableObject::isInteractObject)(
      "OnInteractAction", &InteractableObject::OnInteractAction)("unlockLevel", &InteractableObject::unlockLevel)(
      "unlockedWhenReachMission", &InteractableObject::unlockedWhenReachMission)(
      "unlockWhenReachHPLevel", &InteractableObject::unlockWhenReachHPLevel)(
      "unlockWhenReachDameLevel", &InteractableObject::unlockWhenReachDameLevel)(
      "unlockWhenReachIntellectLevel", &InteractableObject::unlockWhenReachIntellectLevel)(
      "requirementText", &InteractableObject::requirementText)(
      "IsLockDropAfterCarry", &InteractableObject::IsLockDropAfterCarry)(
      "InteractByAds", &InteractableObject::InteractByAds)(
      "glowEffectForAdsObject", &InteractableObject::glowEffectForAdsObject)(
      "UseFillToUse", &InteractableObject::UseFillToUse)("IsOneTimeAds", &InteractableObject::IsOneTimeAds)(
      "halfSizeWhenCatch", &InteractableObject::halfSizeWhenCatch)(
      "sizeMultuipleWhenCatch", &InteractableObject::sizeMultuipleWhenCatch)(
      "interactWithObjectName", &InteractableObject::interactWithObjectName)(
      "IsCarriableInteractObject", &InteractableObject::IsCarriableInteractObject)(
      "IsRequireEmptyHand", &InteractableObject::IsRequireEmptyHand)("CanBeFire", &InteractableObject::CanBeFire)(
      "RespawnAfterDropFlag", &InteractableObject::RespawnAfterDropFlag)("dame", &InteractableObject::dame)(
      "floatSpeed", &InteractableObject::floatSpeed)("breakableObject", &InteractableObject::breakableObject)(
      "soundBreak", &InteractableObject::soundBreak);
}

void InteractableObject::RegisterMethods(engine::MethodBuilder<InteractableObject>& m) {
  m.Method("Use", &InteractableObject::Use)
      .Method("Respawn", &InteractableObject::Respawn)
      .Method("Despawn", &InteractableObject::Despawn)
      .Method("SetHighlight", &InteractableObject::SetHighlight)
      .Method("SetKinematic", &InteractableObject::SetKinematic)
      .Method("FakeSetActive", &InteractableObject::FakeSetActive)
      .Method("ActivateCollider", &InteractableObject::ActivateCollider)
      .Method("AddBalloon", &InteractableObject::AddBalloon)
      .Method("Break", &InteractableObject::Break);
}

// ---- Cached components ----

engine::render::HighlightEffect* InteractableObject::highlightEffect() { return m_highlightEffect.Get(*this); }

Rigidbody* InteractableObject::RigidBodyComponent() { return _RigidBodyComponent.Get(*this); }

// A collider on the object itself wins; a child's is taken only without one. CanInteract and
// SetCanInteract work on this single collider, not on the whole set that ActivateCollider
// switches.
engine::Collider* InteractableObject::thisCollider() {
  return _collider.Get([this] {
    engine::Collider* c = GetComponent<engine::Collider>();
    return c ? c : gameObject().GetComponentInChildren<engine::Collider>();
  });
}

// The answer comes from the collider's enabled state, which Catch turns off for an object with a
// body and a collider of its own, so such an object reports false while carried. Without any
// collider the result is false.
bool InteractableObject::CanInteract() {
  engine::Collider* c = thisCollider();
  return c && c->enabled();
}

void InteractableObject::SetCanInteract(bool value) {
  if (engine::Collider* c = thisCollider()) c->SetEnabled(value);
}

// ---- Creation and first frame ----

void InteractableObject::Awake() {
  Super::Awake();
  engine::Transform& t = transform();
  // The pose is kept in local terms together with the parent, so home follows that parent if it
  // has moved by the time of a reset.
  defaultScale = t.localScale();
  defaultParent = engine::Ref<engine::Transform>(t.parent());
  defaultPosition = t.localPosition();
  defaultRotation = t.localRotation();
  if (Rigidbody* body = RigidBodyComponent()) {
    defaultUseGravity = body->useGravity;
    defaultIsKinematic = body->isKinematic;
    defaultRigidbodyConstraint = body->constraints;
  }
}

// Without a label the object is neither greyed nor made to listen. Otherwise the first unmet
// requirement alone picks the text, the number in it and the topic to listen to; the row is
// remembered so that OnDestroy can remove the same listener.
void InteractableObject::Start() {
  Super::Start();
  engine::ui::Text* label = requirementText.Get();
  if (!label) return;
  const UnlockRequirementRow* row = FirstUnmetRequirement();
  if (!row) return;
  SetColor(false);
  if (LoadingMultipleStrings* strings = LoadingMultipleStrings::Instance())
    strings->GetTranslatedString(label, row->textKey, "", RequirementValue(row->requirement));
  ListenTo(*row, true);
  listenedRequirement_ = row;
}

void InteractableObject::OnDestroy() {
  // Only the listener the first-frame step added (it adds one only when the label is set; the
  // label may already be gone with the rest of the tree).
  if (listenedRequirement_.get()) ListenTo(*listenedRequirement_.get(), false);
  listenedRequirement_ = nullptr;
  Super::OnDestroy();
}

int InteractableObject::RequirementValue(UnlockRequirement requirement) const {
  switch (requirement) {
    case UnlockRequirement::Mission: return unlockedWhenReachMission;
    case UnlockRequirement::Level: return unlockLevel;
    case UnlockRequirement::HPLevel: return unlockWhenReachHPLevel;
    case UnlockRequirement::DameLevel: return unlockWhenReachDameLevel;
    case UnlockRequirement::IntellectLevel: return unlockWhenReachIntellectLevel;
  }
  return 0;
}

// Table order decides which unmet requirement is reported, and a needed value of 0 means no such
// requirement. With 5 needed and 3 saved the row is returned; with 5 saved, 5 > 5 is false and the
// search goes on. Null means nothing is left to unlock.
const UnlockRequirementRow* InteractableObject::FirstUnmetRequirement() const {
  for (const UnlockRequirementRow& row : kUnlockRequirementRows) {
    const int needed = RequirementValue(row.requirement);
    if (needed != 0 && needed > SavedRequirementValue(row.requirement)) return &row;
  }
  return nullptr;
}

void InteractableObject::ListenTo(const UnlockRequirementRow& row, bool subscribe) {
  Observer* bus = subscribe ? Observer::Instance() : Observer::InstanceIfAlive();
  if (!bus) return;
  // Removal builds its listener afresh, so it must bind the same object and method as the
  // subscription did; both go through this one switch. IntellectLevel breaks out to the return
  // below the switch, which gives the lambda a value on every path.
  CallBackObserver listener = [&]() {
    switch (row.requirement) {
      case UnlockRequirement::Mission: return CallBackObserver::Bind(this, &InteractableObject::OnQuestChange);
      case UnlockRequirement::Level: return CallBackObserver::Bind(this, &InteractableObject::OnLevelChange);
      case UnlockRequirement::HPLevel: return CallBackObserver::Bind(this, &InteractableObject::OnMaxHPChange);
      case UnlockRequirement::DameLevel: return CallBackObserver::Bind(this, &InteractableObject::OnDameChange);
      case UnlockRequirement::IntellectLevel: break;
    }
    return CallBackObserver::Bind(this, &InteractableObject::OnIQChange);
  }();
  if (subscribe)
    bus->AddObserver(row.topic, listener);
  else
    bus->RemoveObserver(row.topic, listener);
}

// Each listener reads its saved value afresh (the payload is not used).
void InteractableObject::OnQuestChange() { OnRequirementReached(UnlockRequirement::Mission); }
void InteractableObject::OnLevelChange() { OnRequirementReached(UnlockRequirement::Level); }
void InteractableObject::OnMaxHPChange() { OnRequirementReached(UnlockRequirement::HPLevel); }
void InteractableObject::OnDameChange() { OnRequirementReached(UnlockRequirement::DameLevel); }
void InteractableObject::OnIQChange() { OnRequirementReached(UnlockRequirement::IntellectLevel); }

void InteractableObject::OnRequirementReached(UnlockRequirement requirement) {
  OnRequirementChange(SavedRequirementValue(requirement), RequirementValue(requirement));
}

// Reaching the number exactly is enough, which matches the strict comparison in
// FirstUnmetRequirement: with 5 needed, 4 returns here and 5 unlocks. The listener stays
// subscribed afterwards, so later changes come here again and find no recorded colours left to
// restore.
void InteractableObject::OnRequirementChange(int to, int requirement) {
  if (to < requirement) return;
  SetColor(true);
  if (engine::ui::Text* label = requirementText.Get()) {
    engine::Transform* badge = label->transform().parent();
    (badge ? badge->gameObject() : label->gameObject()).SetActive(false);
  }
}

// Locking records each material's colour before painting it grey. A material already recorded is
// painted but not recorded again, or a second lock would store the grey as its original and the
// unlock would keep it. Unlocking empties the record, so a later lock starts from the colours of
// that moment.
void InteractableObject::SetColor(bool unlock) {
  std::vector<RecordedColor>& recorded = lockedColors_.get();
  if (unlock) {
    // Deliberately the colours recorded at the lock, not plain white: authored tints survive the unlock.
    for (const RecordedColor& r : recorded)
      if (r.renderer.Get() && r.material) r.material->SetColor(r.color);
    recorded.clear();
    return;
  }
  for (auto* renderer : gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true)) {
    const auto& materials = renderer->materials();  // this renderer's own copies
    for (size_t slot = 0; slot < materials.size(); ++slot) {
      const std::shared_ptr<engine::render::Material>& material = materials[slot];
      if (!material) continue;
      const bool known = std::any_of(recorded.begin(), recorded.end(),
                                     [&](const RecordedColor& r) { return r.material == material; });
      if (!known) recorded.push_back({engine::Ref<engine::Component>(renderer), slot, material, material->color()});
      material->SetColor(glm::vec4(kLockedGrey, kLockedGrey, kLockedGrey, 1.f));
    }
  }
}

// ---- Highlight, catch and drop ----

void InteractableObject::SetHighlight(bool highlighted) {
  if (engine::render::HighlightEffect* h = highlightEffect()) h->SetHighlighted(highlighted);
}

void InteractableObject::Catch() {
  InUse = true;
  OnHand = true;
  // Deliberately cancelled by a catch: the pending return would otherwise put a recovered
  // stolen object home out of the player's hands, colliders off. Recovered, it is no longer stolen (the thief may try again).
  if (IsStolenReturnPending()) {
    StopRoutine(corStolenReturn_.get());
    corStolenReturn_ = engine::RoutineHandle{};
    IsStolen = false;
  }
  if (Rigidbody* body = RigidBodyComponent()) {
    // The scale is worked out from the start scale and not the current one, so repeated catches do
    // not add up: with a multiplier of 0.5, a second catch still gives half size, not a quarter.
    transform().SetLocalScale(halfSizeWhenCatch ? defaultScale * sizeMultuipleWhenCatch : defaultScale);
    if (engine::GameObject* glow = glowEffectForAdsObject.Get()) glow->SetActive(false);
    body->useGravity = false;
    body->isKinematic = true;
    ActivateCollider(false);
  }
  // Taking the object away is news to whoever waits for it (a placement spot) and ends a pending
  // return home, with or without a body: a body-less item on a spot would otherwise never free it.
  if (OnCarryAction.get()) {
    // The action is moved out and the slot cleared before the call, so it runs once per
    // registration and may register a new one for the next catch without that being wiped.
    Action action = std::move(OnCarryAction.get());
    OnCarryAction = Action{};
    action();
  }
  // A countdown left running would act on a later drop. Dropped at 0 s, caught at 2 s and dropped
  // again at 4 s, the object would be sent home by the first timer at 5 s instead of by the second
  // at 9 s.
  if (!corRespawnAfterDrop->IsNull()) {
    StopRoutine(corRespawnAfterDrop.get());
    corRespawnAfterDrop = engine::RoutineHandle{};
  }
}

// forcePlace outranks the drop type, so even a throwable object can be put down gently. The
// colliders and flags are restored before the branches, because Respawn leaves both alone.
void InteractableObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  StartRoutineIfActive(IEResetScaleAtEndOfFrame());
  ActivateCollider(true);
  InUse = false;
  OnHand = false;
  IsUnlocked = false;
  if (engine::GameObject* glow = glowEffectForAdsObject.Get()) glow->SetActive(true);

  if (dropType == DropType::JustPlace || forcePlace) {
    Release(true);
  } else if (dropType == DropType::ReturnBackPlace) {
    Respawn();
  } else if (dropType == DropType::AddForce) {
    // Only a throw with checking asked for arms the landing check in OnCollisionEnter; placing or
    // returning an object does not. Release then makes the body dynamic before the impulse, as a
    // kinematic body ignores forces.
    if (shouldDropChecking) dropChecking = true;
    Release(false);
    if (Rigidbody* body = RigidBodyComponent()) {
      body->AddForce(direction * kThrowImpulse, ForceMode::Impulse);
      if (engine::render::Camera* cam = engine::render::Camera::main()) {
        const engine::Transform& ct = cam->transform();
        const glm::vec3 lift = ct.up() * 0.5f - ct.right() * 0.2f;
        engine::tween::TweenManager::Of(gameObject().world())
            .Create(std::make_unique<RelativeMoveTweener>(lift), kThrowLiftDuration, body);
      }
    }
  }

  if (RespawnAfterDropFlag) corRespawnAfterDrop = StartRoutineIfActive(IERespawnAfterDrop());
}

engine::Routine InteractableObject::IEResetScaleAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  transform().SetLocalScale(defaultScale);
}

engine::Routine InteractableObject::IERespawnAfterDrop() {
  co_await engine::Seconds{kRespawnAfterDropDelay};
  corRespawnAfterDrop = engine::RoutineHandle{};
  // Taken up meanwhile by something other than the hands (placed on a spot, part of a prank):
  // it stays where it was put.
  if (InUse) co_return;
  Respawn();
  if (!OnRespawnAfterDropAction.get()) {
    // A loose prop sent home by its own setting: back at its start, free, and sent home again
    // after its next drop. Only a holder that waits for it (a dispenser) keeps it busy.
    co_return;
  }
  // InUse is set after the action, so it ends up true whatever the action did to it. Clearing the
  // flag keeps the next drop from starting another countdown unless something sets it again.
  OnRespawnAfterDropAction.get()();
  RespawnAfterDropFlag = false;
  // Back in its holder (a dispenser): not free to take.
  InUse = true;
}

// With true the body gets back the settings seen in Awake, so an object that started kinematic
// stays put; with false it becomes fully dynamic for a throw. Continuous detection keeps a fast
// body from passing through thin shapes, and a landing that does not break the object returns it
// to Discrete.
void InteractableObject::Release(bool setDefault) {
  Rigidbody* body = RigidBodyComponent();
  if (!body) return;
  body->useGravity = setDefault ? defaultUseGravity : true;
  body->isKinematic = setDefault ? defaultIsKinematic : false;
  body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
}

// ---- Landing ----

void InteractableObject::OnCollisionEnter(const engine::Collision& collision) {
  // The balloon fall has its own flag and is handled before the throw check, so an object let down
  // by a balloon makes its impact sound without having been thrown.
  if (isFallingFloat) OnFallingFloat(collision);
  if (!dropChecking) return;
  dropChecking = false;  // only the first contact after a throw is a landing

  // A stolen object leaves its layer at the first contact after the throw, and the 120 s return
  // countdown begins there. A negative layer index skips the step.
  const int stolenLayer = Layer::StolenObject.index();
  if (stolenLayer >= 0 && gameObject().layer() == stolenLayer) {
    gameObject().SetLayer(Layer::Interactable.index());
    corStolenReturn_ = StartRoutineIfActive(IEReturnStolen());
  }

  engine::GameObject* other = collision.gameObject;
  // A breakable object ends here: hitting a character still counts, but there is no item sound,
  // star effect, added anger or missed-throw message.
  if (IsBreakable()) {
    Break();
    if (other) CheckHitNPC(*other);
    return;
  }

  SoundManager::TryPlaySoundFxAt(StringConst::SOUND_ITEM_HIT, transform().position());
  if (Rigidbody* body = RigidBodyComponent()) body->collisionDetectionMode = CollisionDetectionMode::Discrete;

  if (other && other->CompareTag(Tag::NPC)) {
    if (!collision.contacts.empty()) Spawner::Take(&Spawner::starHitEffectPool, collision.contacts.front().point);
    CheckHitNPC(*other);
    if (Player* player = ScenePlayer())
      if (PlayerStat* stat = player->playerStat.Get()) stat->SetAngry(stat->angry() + 1);
  } else {
    SendMissionMessage(QuestText::ThrowMissed(name()));
  }
}

// State is settled before the callback: the handle is cleared, IsStolen is false and the object is
// home, so the callback meets no leftovers of this theft.
engine::Routine InteractableObject::IEReturnStolen() {
  co_await engine::Seconds{kStolenReturnDelay};
  corStolenReturn_ = engine::RoutineHandle{};
  IsStolen = false;
  Respawn();
  if (OnRespawnFromStolenAction.get()) OnRespawnFromStolenAction.get()();
}

// The handle alone is not enough: it can still be set after its routine has stopped running, so
// the second test asks whether the routine is live.
bool InteractableObject::IsStolenReturnPending() const {
  return !corStolenReturn_->IsNull() && IsRoutineRunning(corStolenReturn_.get());
}

void InteractableObject::OnFallingFloat(const engine::Collision&) {
  SoundManager::TryPlaySoundFxAt(StringConst::SOUND_GROUND_IMPACT, transform().position());
  isFallingFloat = false;
}

// receiveDame goes into Hit as false, and the cry needs it to come back true. The message is sent
// for any character found, hurt or not.
void InteractableObject::CheckHitNPC(engine::GameObject& go) {
  NPC* npc = CharacterBehind(go);
  if (!npc) return;
  bool receiveDame = false;
  npc->Hit(dame, receiveDame, false);
  // The thief cries out only when the shape hit is his own object, not a part under it.
  if (receiveDame && &npc->gameObject() == &go && dynamic_cast<Thief*>(npc)) {
    const auto& voices = StringConst::SOUND_THIEF_HURT;
    npc->PlayAudio(voices[static_cast<size_t>(go.world().random().Range(0, static_cast<int>(voices.size())))]);
  }
  SendMissionMessage(QuestText::ThrowHit(name(), npc->name()));
}

void InteractableObject::Break() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySoundFx(soundBreak);
  gameObject().SetActive(false);
  engine::Transform* broken = breakableObject.Get();
  if (!broken) return;
  // Detached first, since a broken model placed under this object would stay hidden beneath its
  // inactive parent.
  broken->SetParent(nullptr, true);
  broken->gameObject().SetActive(true);
  const glm::vec3 center = broken->position();
  for (engine::Transform* piece : broken->children()) {
    glm::vec3 direction = piece->position() - center;
    const float length = glm::length(direction);
    // A piece at the centre has no direction, and dividing by its zero length would give invalid
    // numbers, so it gets the upward part alone. A piece straight along x gets (1, 0.5, 0) * 5 =
    // (5, 2.5, 0); a central one gets (0, 2.5, 0).
    direction = length <= 1e-5f ? glm::vec3(0.f) : direction / length;
    if (auto* body = piece->gameObject().GetComponent<Rigidbody>()) {
      body->isKinematic = false;
      body->AddForceAtPosition((direction + glm::vec3(0.f, 1.f, 0.f) * 0.5f) * 5.f, center, ForceMode::Impulse);
    }
  }
}

// ---- Respawn, despawn and the physics switches ----

void InteractableObject::ResetTransform() {
  engine::Transform& t = transform();
  // The parent comes first, because the local position and rotation below are relative to it.
  // Scale and colliders are not touched here; Drop restores those.
  t.SetParent(defaultParent.Get(), false);
  t.SetLocalPosition(defaultPosition);
  t.SetLocalRotation(defaultRotation);
  if (Rigidbody* body = RigidBodyComponent()) {
    body->useGravity = defaultUseGravity;
    body->isKinematic = defaultIsKinematic;
  }
}

void InteractableObject::Respawn() {
  ResetTransform();
  gameObject().SetActive(true);
}

void InteractableObject::Despawn() {
  ResetTransform();
  gameObject().SetActive(false);
  IsUnlocked = false;
}

// Gravity is set to the opposite, so leaving kinematic turns gravity on even for an object that
// started without it.
void InteractableObject::SetKinematic(bool isKinematic) {
  if (Rigidbody* body = RigidBodyComponent()) {
    body->isKinematic = isKinematic;
    body->useGravity = !isKinematic;
  }
}

void InteractableObject::FakeSetActive(bool active) { StartRoutineIfActive(IEFakeSetActive(active)); }

engine::Routine InteractableObject::IEFakeSetActive(bool active) {
  if (active) {
    transform().SetLocalPosition(localPosBeforeDeactive);
    if (Rigidbody* body = RigidBodyComponent()) body->isKinematic = false;
    co_return;
  }
  co_await engine::EndOfFrame{};
  // The position is read after the wait, so it holds where this frame's moves left the object. It
  // must be stored before the move, or showing the object would restore the far position.
  localPosBeforeDeactive = transform().localPosition();
  transform().SetLocalPosition(kOutOfSight);
  if (Rigidbody* body = RigidBodyComponent()) body->isKinematic = true;
}

std::vector<engine::Collider*> InteractableObject::OwnColliders() {
  std::vector<engine::Collider*> out;
  // Walks down from the object and stops at a child with its own body or interactable, skipping
  // everything below it too. With a handle H and a child B that has a body, the result holds the
  // object's and H's colliders but none of B's.
  const std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
    for (engine::Collider* c : t.gameObject().GetComponents<engine::Collider>()) out.push_back(c);
    for (engine::Transform* child : t.children()) {
      engine::GameObject& go = child->gameObject();
      // Deliberately more than the object's own colliders: a handle modelled as a child collider
      // would stay solid in the hand. A child with a body or an interactable of its own looks
      // after its own colliders.
      if (go.GetComponent<Rigidbody>() || go.GetComponent<InteractableObject>()) continue;
      collect(*child);
    }
  };
  collect(transform());
  return out;
}

void InteractableObject::ActivateCollider(bool active) {
  for (engine::Collider* c : OwnColliders()) c->SetEnabled(active);
}

// True makes AddBalloon leave the object alone; false also tells it that there is a body to float.
bool InteractableObject::CannotInteractWithEffect() {
  return !RigidBodyComponent() || isInteractObject || InteractByAds || InUse || name() == ObjectName::TutorialPen;
}

// ---- Interaction rules ----

bool InteractableObject::IsRequiredObject() const { return !interactWithObjectName.empty(); }

// Matches by exact name, so renaming an object breaks the pairing; an empty list matches nothing.
bool InteractableObject::CanInteractWith(const InteractableObject& io) const {
  return std::find(interactWithObjectName.begin(), interactWithObjectName.end(), io.name()) !=
         interactWithObjectName.end();
}

void InteractableObject::InteractWith(InteractableObject*, Action, Action, Action) { OnInteractAction.Invoke(); }

void InteractableObject::Use() { OnInteractAction.Invoke(); }

// IsUseObject and IsInteractWithObject cannot both hold: the first needs an empty name list, the
// second a filled one. A carriable object gets false from both.
bool InteractableObject::IsUseObject() const {
  return isInteractObject && !IsRequiredObject() && !IsCarriableInteractObject;
}

bool InteractableObject::IsInteractWithObject(const InteractableObject* io) const {
  return io && isInteractObject && IsRequiredObject() && CanInteractWith(*io) && !IsCarriableInteractObject;
}

void InteractableObject::SendMissionMessage(std::string_view message) {
  Player* player = ScenePlayer();
  QuestControl* quest = player ? player->questControl.Get() : nullptr;
  if (!quest) {
    engine::Log().warn("quest message \"{}\" dropped: no player quest control in the scene", message);
    return;
  }
  quest->SendToMessageSystem(message);
}

// ---- Balloon ----

void InteractableObject::AddBalloon() {
  if (isFloating || CannotInteractWithEffect()) return;
  ItemPool& balloon = Spawner::Take(&Spawner::balloonObjectPool, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
  balloon.transform().SetParent(nullptr, true);
  SoundManager::TryPlaySoundFxAt(StringConst::SOUND_BALLOON_BLOWN, transform().position());
  // Set before the routine starts, so a second call during the float returns at the guard above.
  isFloating = true;
  StartRoutine(IEFloatByBalloon(engine::Ref<ItemPool>(&balloon)));
}

// The balloon is looked up again through its reference at each use, since it may be gone after any
// frame waited. If it is, the countdown still runs to its end and the object is released as usual.
engine::Routine InteractableObject::IEFloatByBalloon(engine::Ref<ItemPool> balloon) {
  double elapsed = 0;
  Rigidbody* body = RigidBodyComponent();
  // The float frees every axis; the object's own constraints come back when the balloon is gone.
  const RigidbodyConstraints constraintsBefore = body ? body->constraints : RigidbodyConstraints::None;
  if (body) {
    body->useGravity = true;
    body->isKinematic = false;
    body->constraints = RigidbodyConstraints::None;
  }
  auto* joint = gameObject().AddComponent<engine::physics::HingeJoint>();
  joint->anchor = glm::vec3(0.f);
  if (ItemPool* b = balloon.Get()) joint->connectedBody = engine::Ref<Rigidbody>(b->GetComponent<Rigidbody>());
  const engine::Ref<engine::physics::HingeJoint> jointRef(joint);

  while (elapsed < kBalloonFloatTime) {
    if (ItemPool* b = balloon.Get())
      if (auto* balloonBody = b->GetComponent<Rigidbody>()) balloonBody->SetVelocity({0.f, floatSpeed, 0.f});
    if (body) body->SetVelocity(glm::vec3(0.f));  // the joint drags the object up
    co_await engine::NextFrame{};
    elapsed += gameObject().world().time().deltaTime;
  }

  SoundManager::TryPlaySoundFxAt(StringConst::SOUND_BALLOON_POP, transform().position());
  if (engine::physics::HingeJoint* j = jointRef.Get()) gameObject().world().Destroy(j);
  if (ItemPool* b = balloon.Get()) b->ReturnToPool();
  // Gravity stays on and the body dynamic, so the object falls from here, and isFallingFloat makes
  // its next collision play the ground impact.
  if (Rigidbody* own = RigidBodyComponent()) own->constraints = constraintsBefore;
  isFloating = false;
  isFallingFloat = true;
}

}  // namespace game
