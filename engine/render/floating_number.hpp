#pragma once
// A floating-number spawner: each Spawn shows a number that rises and fades over its lifetime,
// either at a point in the world (optionally following a transform) or at a point on the screen.
// The numbers age on scaled game time; whoever draws the overlay asks for their screen places.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine::render {

class Camera;

struct FloatingNumberDraw {
  std::string text;
  glm::vec2 position{0.f};  // px from the top-left corner, centre of the text
  glm::vec4 color{1.f};     // alpha already faded
  float size = 32.f;        // px
};

class FloatingNumber : public Component {
  LW_COMPONENT(FloatingNumber, Component)

 public:
  glm::vec4 color{1.f, 0.25f, 0.2f, 1.f};
  float fontSize = 34.f;      // px
  float lifetime = 1.f;       // s
  float riseDistance = 0.8f;  // m risen over the lifetime (world numbers)
  float riseScreen = 70.f;    // px risen over the lifetime (screen numbers)
  std::string prefix;         // "-" for damage, "+" for healing
  std::string suffix;
  int decimals = 0;
  float punchScale = 1.4f;  // size at birth, shrinking to 1 in the first fifth

  static void Describe(Fields<FloatingNumber>& f) {
    f("color", &FloatingNumber::color)("fontSize", &FloatingNumber::fontSize)("lifetime", &FloatingNumber::lifetime)(
        "riseDistance", &FloatingNumber::riseDistance)("riseScreen", &FloatingNumber::riseScreen)(
        "prefix", &FloatingNumber::prefix)("suffix", &FloatingNumber::suffix)("decimals", &FloatingNumber::decimals)(
        "punchScale", &FloatingNumber::punchScale);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // A number at a world point; with `follow`, the point is an offset from that transform.
  void Spawn(glm::vec3 position, float number, Transform* follow = nullptr);
  // A number on the screen (px from the top-left).
  void SpawnGUI(glm::vec2 screenPosition, float number);
  int activeCount() const { return static_cast<int>(items_.size()); }
  std::string Format(float number) const;
  // Where and how each live number shows through `camera` on a screen `screenHeight` px tall.
  void CollectDraws(const Camera* camera, float screenHeight, std::vector<FloatingNumberDraw>& out) const;

 private:
  struct Item {
    std::string text;
    glm::vec3 position{0.f};  // world point, or the offset from `follow`
    glm::vec2 screen{0.f};
    Ref<Transform> follow;
    bool onScreen = false;
    bool following = false;
    float age = 0.f;
  };
  std::vector<Item> items_;
};

}  // namespace engine::render
