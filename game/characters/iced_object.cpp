/*
 * Breaks a frozen body into pieces and puts them back together. Start collects each child's
 * physics body and renderer; breaking records a home for each piece and lets the bodies fall;
 * either restore then returns them, at once or over time. The lists are matched to the children by
 * index, so children must not be added, removed or reordered after Start.
 */
#include "game/characters/iced_object.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/mesh.hpp"
#include "engine/tween/tween.hpp"

namespace game {

LW_REGISTER_COMPONENT(IcedObject);

namespace {
constexpr float kRestoreSeconds = 1.f;
}

void IcedObject::Describe(engine::Fields<IcedObject>& f) {
  f("childPos", &IcedObject::childPos)("childRigidBody", &IcedObject::childRigidBody)(
      "childSkinnedMeshRenderers", &IcedObject::childSkinnedMeshRenderers);
}

void IcedObject::Start() {
  for (engine::Transform* child : transform().children()) {
    // A child without the component still takes a place in the list, which keeps index i on the
    // same piece in both lists; later loops skip the empty references.
    childRigidBody.emplace_back(child->gameObject().GetComponent<engine::physics::Rigidbody>());
    childSkinnedMeshRenderers.emplace_back(child->gameObject().GetComponent<engine::render::SkinnedMeshRenderer>());
  }
}

void IcedObject::SetActiveChild(bool active) {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

void IcedObject::SetEnableSkinnedMeshRenderer(bool enable) {
  if (enable) {
    // Enabling leaves childPos alone, so the homes of the last break stay usable.
    for (const auto& ref : childSkinnedMeshRenderers)
      if (engine::render::SkinnedMeshRenderer* r = ref.Get()) r->SetEnabled(true);
    return;
  }
  // Every piece, the second of Granny's ice body included, starts where the pose puts it.
  childPos.clear();
  const std::vector<engine::Transform*> children = transform().children();
  for (size_t i = 0; i < childSkinnedMeshRenderers.size() && i < children.size(); ++i) {
    engine::render::SkinnedMeshRenderer* r = childSkinnedMeshRenderers[i].Get();
    engine::Transform& piece = *children[i];
    // The piece's own position is the fallback home, used when it has no renderer or the baked
    // mesh is empty.
    glm::vec3 home = piece.position();
    if (r) {
      r->SetEnabled(false);
      engine::render::Mesh baked;
      r->BakeMesh(baked);
      // The baked vertex is in the renderer's local space and is turned into a world position
      // before the piece is moved; moving first would shift the result.
      if (!baked.positions.empty()) home = r->transform().TransformPoint(baked.positions.front());
    }
    childPos.push_back(home);
    piece.SetPosition(home);
  }
}

void IcedObject::AddForceToBreak(glm::vec3) {
  // Homes are recorded and the pieces placed before physics takes over, so they fall from the pose
  // and not from their old places.
  SetEnableSkinnedMeshRenderer(false);
  for (const auto& ref : childRigidBody)
    if (engine::physics::Rigidbody* body = ref.Get()) body->isKinematic = false;
}

void IcedObject::ForceRestore() {
  const std::vector<engine::Transform*> children = transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    engine::physics::Rigidbody* body = i < childRigidBody.size() ? childRigidBody[i].Get() : nullptr;
    if (body) {
      body->SetVelocity(glm::vec3(0.f));
      body->SetAngularVelocity(glm::vec3(0.f));
    }
    // Before the first break childPos is empty; the pieces then keep their position and only their
    // rotation is reset.
    if (i < childPos.size()) children[i]->SetPosition(childPos[i]);
    // glm takes w first, so this is the identity rotation, relative to the parent, while the home
    // above is a world position.
    children[i]->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (body) body->isKinematic = true;
  }
}

void IcedObject::Restore() {
  const std::vector<engine::Transform*> children = transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (engine::physics::Rigidbody* body = i < childRigidBody.size() ? childRigidBody[i].Get() : nullptr) {
      // The body is made kinematic first, so that gravity does not pull against the tween below.
      body->isKinematic = true;
      body->SetVelocity(glm::vec3(0.f));
      body->SetAngularVelocity(glm::vec3(0.f));
    }
    if (i < childPos.size())
      engine::tween::Move(*children[i], childPos[i], kRestoreSeconds).SetEase(engine::tween::Ease::Linear);
    // The call returns at once and the pieces travel for the next second; a caller that needs them
    // in place has to wait that long.
    engine::tween::LocalRotateQuaternion(*children[i], glm::quat(1.f, 0.f, 0.f, 0.f), kRestoreSeconds)
        .SetEase(engine::tween::Ease::Linear);
  }
}

}  // namespace game
