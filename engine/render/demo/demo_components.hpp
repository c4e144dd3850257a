#pragma once
// The components of the demo scene (assets/scenes/Demo.json), which shows off rendering,
// cameras and input until the house exists: a walker driven by the "movement" joystick and a
// director that turns the named buttons into the effects.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/camera_brain.hpp"
#include "engine/render/floating_number.hpp"
#include "engine/render/highlight_effect.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"

namespace engine::render::demo {

// Walks its object over the floor with the "movement" joystick, along its own heading.
class DemoWalker : public Component {
  LW_COMPONENT(DemoWalker, Component)

 public:
  float speed = 3.f;                           // m/s at full push
  glm::vec4 bounds{-5.5f, -5.5f, 5.5f, 5.5f};  // m: min x, min z, max x, max z
  std::string joystick = "movement";

  static void Describe(Fields<DemoWalker>& f) {
    f("speed", &DemoWalker::speed)("bounds", &DemoWalker::bounds)("joystick", &DemoWalker::joystick);
  }
  void Update() override;
};

// Turns button presses into the effects of the scene.
class DemoDirector : public Component {
  LW_COMPONENT(DemoDirector, Component)

 public:
  Ref<ParticleSystem> burst;               // "jump": a burst of particles
  Ref<HighlightEffect> highlight;          // "hand": outline on and off
  Ref<FloatingNumber> damageNumbers;       // "attack"
  Ref<FloatingNumber> healNumbers;         // "eat"
  Ref<Transform> numbersAt;                // where the numbers rise from
  Ref<GameObject> transition;              // "close": activated to play, deactivated after
  Ref<VirtualCamera> overview;             // "target": raised over the player's camera and back
  Ref<MeshRenderer> swapRenderer;          // "throw": its material array swapped
  std::vector<std::string> swapMaterials;  // the other array
  Ref<MeshRenderer> fuse;                  // "spray": GLOW_ON and _FadeAmount on its own material
  Ref<SkinnedMeshRenderer> hand;           // "drop": blend shape "Close_1" between 0 and 100
  Ref<GameObject> puddle;                  // "pee": moved under the walker
  Ref<Transform> walker;

  static void Describe(Fields<DemoDirector>& f) {
    f("burst", &DemoDirector::burst)("highlight", &DemoDirector::highlight)(
        "damageNumbers", &DemoDirector::damageNumbers)("healNumbers", &DemoDirector::healNumbers)(
        "numbersAt", &DemoDirector::numbersAt)("transition", &DemoDirector::transition)(
        "overview", &DemoDirector::overview)("swapRenderer", &DemoDirector::swapRenderer)(
        "swapMaterials", &DemoDirector::swapMaterials)("fuse", &DemoDirector::fuse)("hand", &DemoDirector::hand)(
        "puddle", &DemoDirector::puddle)("walker", &DemoDirector::walker);
  }

  void Update() override;
  Routine IETransition();

 private:
  void Pressed(const std::string& button);
  bool overviewRaised_ = false;
  bool swapped_ = false;
  std::vector<std::shared_ptr<Material>> original_;
  bool fuseLit_ = false;
  float fuseTime_ = 0.f;
  int hits_ = 0;
};

}  // namespace engine::render::demo
