#pragma once
// The breakable ice body of a frozen character: a child of the character whose children are the
// ice pieces, each with a physics body and a skinned renderer. The pieces are shown when the ice
// shatters, placed where the body's pose puts them, and fall under gravity; the restore puts
// them back home.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {

class IcedObject : public engine::Component {
  LW_COMPONENT(IcedObject, engine::Component)

 public:
  std::vector<glm::vec3> childPos;  // world home of each piece, set when the ice breaks
  std::vector<engine::Ref<engine::physics::Rigidbody>>
      childRigidBody;  // the body of each child, filled at the first frame
  std::vector<engine::Ref<engine::render::SkinnedMeshRenderer>>
      childSkinnedMeshRenderers;  // the renderer of each child, likewise

  static void Describe(engine::Fields<IcedObject>& f);

  void Start() override;
  void SetActiveChild(bool active);
  // Enabling switches every piece's renderer on. Disabling switches them off and moves each piece
  // to the first vertex of its renderer's current pose, which becomes its home.
  void SetEnableSkinnedMeshRenderer(bool enable);
  // The pieces fall and tumble under gravity; no push is given, `from` is not used.
  void AddForceToBreak(glm::vec3 from);
  // Every piece at once at its home, unrotated, still.
  void ForceRestore();
  // Every piece back home and unrotated over 1 s.
  void Restore();
};

}  // namespace game
