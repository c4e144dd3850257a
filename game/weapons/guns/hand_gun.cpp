/*
 * A shot tweens the rope's local Z scale outward, and the tween's updates carry the trigger volume
 * along with the rope's end. The volume takes the first thing it may hold and calls back into the
 * gun, which closes the hand and tweens the rope back to 0. The trigger keeps the held object and
 * the gun keeps the closed state, so letting go has to change both: SetHandHold(false), then
 * Release.
 */
#include "game/weapons/guns/hand_gun.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"

namespace game {

LW_REGISTER_COMPONENT(HandGunTrigger);
LW_REGISTER_COMPONENT(HandGun);

// ---- The grab volume ----

void HandGunTrigger::Describe(engine::Fields<HandGunTrigger>& f) {
  f("npcHandPosRef", &HandGunTrigger::npcHandPosRef);
  f.Required("grabPos", &HandGunTrigger::grabPos);
  f.Required("thisRigidBody", &HandGunTrigger::thisRigidBody);
}

NPC* HandGunTrigger::heldCharacter() const { return dynamic_cast<NPC*>(interactableObject.Get()); }

// isCheckTrigger is the gate: Shoot opens it, and a successful grab or the end of the rope's way
// out closes it, so a shot catches one thing at most.
void HandGunTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!isCheckTrigger) return;
  engine::GameObject& shape = other.gameObject();
  if (shape.layer() == Layer::Interactable.index()) {
    // The prop the shape belongs to: its own object's, else its body's.
    InteractableObject* prop = shape.GetComponent<InteractableObject>();
    if (!prop)
      if (engine::physics::Rigidbody* body = other.attachedRigidbody())
        prop = body->gameObject().GetComponent<InteractableObject>();
    // A character reached through this layer is grabbed as a character, never caught as a prop.
    if (prop && !dynamic_cast<NPC*>(prop)) {
      // The gun this hand belongs to, dropped while its hand is out, is not a prop to grab.
      if (!prop->CannotInteractWithEffect() && !transform().IsChildOf(&prop->transform())) GrabProp(*prop);
      // Returns even when the prop was refused, so a refused prop is not tried as a character and
      // the hand stays live for the next contact.
      return;
    }
  }
  if (shape.tag() != Tag::NPC) return;
  if (NPC* npc = TaggedCharacterBehind(shape)) GrabCharacter(*npc);
}

void HandGunTrigger::GrabProp(InteractableObject& prop) {
  SoundManager::TryPlaySoundFx(StringConst::SOUND_HAND_GUN_GRAB);
  interactableObject = engine::Ref<InteractableObject>(&prop);
  isCheckTrigger = false;
  // The parent is set first because the local position and rotation below are measured from it.
  prop.transform().SetParent(grabPos.Get(), true);
  prop.transform().SetLocalPosition(prop.handLocalPosition);
  prop.transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  prop.Catch();
  engine::Log().info("rope hand: grabs {}", prop.name());
  if (OnTriggerIO.get()) OnTriggerIO.get()();
}

void HandGunTrigger::GrabCharacter(NPC& npc) {
  bool grabbed = false;
  // BeGrab answers through its first argument. On a refusal isCheckTrigger stays true, so the same
  // shot can still catch something else.
  npc.BeGrab(grabbed, thisRigidBody.Get());
  if (!grabbed) return;
  SoundManager::TryPlaySoundFx(StringConst::SOUND_HAND_GUN_GRAB);
  // Replaces whatever an earlier grab left there: a prank start that frees the character makes
  // this hand forget it.
  engine::Ref<HandGunTrigger> self(this);
  engine::Ref<NPC> held(&npc);
  npc.OnForceReleaseGrab = [self, held] {
    // The comparison keeps a callback left on an earlier character from clearing a later catch.
    if (HandGunTrigger* hand = self.Get(); hand && hand->interactableObject.Get() == held.Get()) hand->Forget();
  };
  interactableObject = engine::Ref<InteractableObject>(&npc);
  isCheckTrigger = false;
  engine::Log().info("rope hand: grabs {}", npc.name());
  // Runs last, because the gun's handler reads interactableObject through heldCharacter and wraps
  // the callback stored above.
  if (OnTriggerIO.get()) OnTriggerIO.get()();
}

void HandGunTrigger::Release() {
  InteractableObject* held = interactableObject.Get();
  if (!held) {
    Forget();
    return;
  }
  engine::Log().info("rope hand: lets go of {}", held->name());
  if (NPC* npc = dynamic_cast<NPC*>(held)) {
    npc->ReleaseFromGrab(true);
  } else {
    held->transform().SetParent(nullptr, true);
    const glm::vec3 forward = grabPos ? grabPos->forward() : transform().forward();
    held->Drop(forward, false, true);
  }
  Forget();
}

// Clears the reference alone: parenting, the grab on a character and the gun's IsHolding are left
// to the callers.
void HandGunTrigger::Forget() { interactableObject = {}; }

// ---- The gun ----

void HandGun::Describe(engine::Fields<HandGun>& f) {
  f("tweenerTime", &HandGun::tweenerTime);
  f.Required("ropeTf", &HandGun::ropeTf);
  f.Required("handPosRef", &HandGun::handPosRef);
  f.Required("handSkinnedMeshRenderer", &HandGun::handSkinnedMeshRenderer);
  f.Required("trigger", &HandGun::trigger);
}

void HandGun::RegisterMethods(engine::MethodBuilder<HandGun>& m) {
  m.Method("SetHandHold", &HandGun::SetHandHold).Method("UpdateTriggerPos", &HandGun::UpdateTriggerPos);
}

std::string_view HandGun::AnalyticsName() const { return "Gun Hand"; }

void HandGun::Start() {
  FrostGun::Start();
  engine::Ref<HandGun> self(this);
  if (HandGunTrigger* hand = trigger.Get()) {
    hand->OnTriggerIO = [self] {
      if (HandGun* gun = self.Get()) gun->OnGrab();
    };
  }
  UpdateTriggerPos();
}

void HandGun::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  FrostGun::Drop(direction, forcePlace, shouldDropChecking);
  HandGunTrigger* hand = trigger.Get();
  if (!hand || !hand->interactableObject.Get()) return;
  SetHandHold(false);
  hand->Release();
}

void HandGun::Shoot() {
  HandGunTrigger* hand = trigger.Get();
  if (!hand) return;
  if (IsHolding) {
    SoundManager::TryPlaySoundFx(StringConst::SOUND_THROW);
    SetHandHold(false);
    hand->Release();
    return;
  }
  SoundManager::TryPlaySoundFx(StringConst::SOUND_HAND_GUN);
  // A press before the last shot's rope came back starts this one from where the rope is.
  if (engine::Transform* rope = ropeTf.Get()) engine::tween::Kill(*rope);
  hand->isCheckTrigger = true;
  engine::Ref<HandGun> self(this);
  // Completes when the rope is fully out with nothing caught. The grab window closes before the
  // way back, so the returning hand catches nothing.
  currentTweener = TweenRope(kRopeOut).OnComplete([self] {
    HandGun* gun = self.Get();
    if (!gun) return;
    if (HandGunTrigger* t = gun->trigger.Get()) t->isCheckTrigger = false;
    gun->TweenRope(0.f);
  });
}

void HandGun::OnGrab() {
  SetHandHold(true);
  // The way out must stop before the return starts; otherwise both tweens would write the rope's Z
  // scale.
  currentTweener->Kill();
  TweenRope(0.f);
  HandGunTrigger* hand = trigger.Get();
  NPC* npc = hand ? hand->heldCharacter() : nullptr;
  if (!npc) return;
  // Added after the trigger's own callback: a character that frees itself is forgotten by the
  // hand, and the hand opens.
  engine::Ref<HandGun> self(this);
  // Assigning a callback replaces the old one, so the trigger's is copied and called first: the
  // hand forgets the character, then opens. GrabCharacter stores a fresh callback at the next
  // grab, so wrappers do not pile up.
  std::function<void()> before = npc->OnForceReleaseGrab.get();
  npc->OnForceReleaseGrab = [before, self] {
    if (before) before();
    if (HandGun* gun = self.Get()) gun->SetHandHold(false);
  };
}

// The duration is the same whatever the distance. With the default 0.2 s, a shot from 0 to 7
// passes 3.5 after 0.1 s; a catch there still takes the full 0.2 s to come back, at half the
// speed.
engine::tween::Tween HandGun::TweenRope(float to) {
  engine::Transform* rope = ropeTf.Get();
  if (!rope) return {};
  engine::Ref<HandGun> self(this);
  return engine::tween::ScaleZ(*rope, to, tweenerTime).SetEase(engine::tween::Ease::Linear).OnUpdate([self] {
    if (HandGun* gun = self.Get()) gun->UpdateTriggerPos();
  });
}

void HandGun::SetHandHold(bool hold) {
  // Set before the mesh is looked up, so the state is right even with no mesh or no matching
  // shape.
  IsHolding = hold;
  engine::render::SkinnedMeshRenderer* hand = handSkinnedMeshRenderer.Get();
  const engine::render::Mesh* mesh = hand ? hand->sharedMesh() : nullptr;
  if (!mesh) return;
  const int close = mesh->GetBlendShapeIndex(kHandCloseShape);
  if (close >= 0) hand->SetBlendShapeWeight(close, hold ? kHandClosed : 0.f);
}

void HandGun::UpdateTriggerPos() {
  HandGunTrigger* hand = trigger.Get();
  const engine::Transform* end = handPosRef.Get();
  if (!hand || !end) return;
  hand->transform().SetPosition(end->position());
  hand->transform().SetRotation(end->rotation());
}

}  // namespace game
