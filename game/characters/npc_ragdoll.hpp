#pragma once
// A character's ragdoll: its body parts are bodies on the bone objects of its model, frozen and
// kinematic (driven by the animator) until the body goes limp; getting up puts the character's
// root under the lying hips at floor height, turns it along the body, picks the get-up clip by
// the side the body lies on and blends every bone from the lying pose to the animation over 1 s.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

class NPCAnimation;

enum class RagdollState { Animator = 0, BlendToAnimator = 1, Ragdoll = 2 };

class NPCRagdoll : public engine::Component {
  LW_COMPONENT(NPCRagdoll, engine::Component)

 public:
  // One bone of the body, as the blend of getting up sees it.
  struct TransformComponent {
    engine::Ref<engine::Transform> Transform;      // the bone
    glm::quat PrivRotation{1.f, 0.f, 0.f, 0.f};    // local rotation written last frame
    glm::quat StoredRotation{1.f, 0.f, 0.f, 0.f};  // local rotation when getting up began
    glm::vec3 PrivPosition{0.f};                   // local position written last frame
    glm::vec3 StoredPosition{0.f};                 // local position when getting up began
  };

  engine::Ref<engine::Transform> mainTransform;  // scene: the character's root; the agent is warped to it
  engine::Ref<NPCAnimation> npcAnimation;        // scene: the character's animator driver
  std::vector<engine::Ref<engine::physics::Rigidbody>> rigidbodies;  // the body parts, collected at the first frame
  std::vector<engine::Ref<engine::Collider>> colliders;              // their colliders, collected at the first frame
  engine::Ref<engine::Transform> headTransform;                      // scene: head bone
  engine::Ref<engine::Transform> LeftUpperLeg;                       // scene: left thigh point of the side test
  engine::Ref<engine::Transform> RightUpperLeg;                      // scene: right thigh point of the side test
  engine::Ref<engine::Transform> RightToe;                           // scene: right toe bone; nothing reads it
  engine::Ref<engine::physics::Rigidbody> _hipsTransformRigid;       // scene: the hips body, pushed by a fall
  glm::vec3 _storedHipsPosition{0.f};                                // hips position when getting up began
  glm::vec3 _storedHipsPositionPrivAnim{0.f};   // last hips position the animator produced in the blend
  glm::vec3 _storedHipsPositionPrivBlend{0.f};  // last blended hips position written
  RagdollState state = RagdollState::Animator;
  float _ragdollingEndTime = 0.f;                          // s of game time when getting up began
  static constexpr float ragdollToMecanimBlendTime = 1.f;  // s of the blend
  std::vector<TransformComponent> _transforms;             // one per body part, same order
  std::vector<glm::vec3> listDefaultLocalPos;              // each body part's local position at the first frame
  std::vector<glm::quat> listDefaultLocalRot;              // each body part's local rotation at the first frame
  // scene: at the first frame, before the parts are collected, give the main bones of the model
  // on this object a body, a collider and a joint to their parent part, and fill the bone
  // references left unset from the bone names.
  bool buildFromModel = false;
  float bodyMass = 60.f;  // scene: kg of a body built from the model, shared out among its parts

  static void Describe(engine::Fields<NPCRagdoll>& f);

  void Start() override;
  void LateUpdate() override;

  void RagdollIn();
  void GetUp();
  void ForceGetUp();
  void ActivateRagdollParts(bool activate);
  glm::vec3 GetRagdollDirection();
  bool CheckIfLieOnBack();
  float GetDistanceToFloor(float currentY);
  void MoveNodeWithoutChildren(glm::vec3 shift);

  // Whether the body lies limp (its parts free physical bodies).
  bool IsLimp() const { return limp_; }

 private:
  void BuildFromModel();
  void Collect();
  void ResetPartsToDefault();
  void Blend();
  float Now() const;
  bool limp_ = false;
};

}  // namespace game
