#pragma once
// A spinning part of a gadget: it turns about its own Z axis at `rollSpeed` turns per second and,
// with a renderer, cycles the colour of its shared material through six hue phases (red, magenta,
// blue, cyan, green, yellow, red again; 0.5 s each at the default speed).
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {

class DiscoBall : public engine::Component {
  LW_COMPONENT(DiscoBall, engine::Component)

 public:
  static constexpr float defaultRollSpeed = 0.5f;  // turns/s

  engine::Ref<engine::render::MeshRenderer> meshRenderer;  // whose shared material is coloured; optional
  float rollSpeed = defaultRollSpeed;                      // turns/s
  float r = 1.f, g = 0.f, b = 0.f;                         // the current colour, 0 to 1
  int increasingElement = 3;     // phase: 1, 2, 3 raise red, green, blue; -1, -2, -3 lower them
  float changeColorSpeed = 2.f;  // colour units per s

  static void Describe(engine::Fields<DiscoBall>& f);
  static void RegisterMethods(engine::MethodBuilder<DiscoBall>& m);

  void SetSpeedUp(float speedUp) { rollSpeed = speedUp * defaultRollSpeed; }
  void AddSpeed(float time);
  void AddSpeed(float time, std::function<void()> OnCompleted);
  // 0.5 to 1.5 turns/s over 0.2 s, `time` + 0.2 s at speed, back to 0.5 over 0.2 s, then the callback.
  engine::Routine IEAddSpeed(float time, std::function<void()> OnCompleted);

  void Update() override;
};

}  // namespace game
