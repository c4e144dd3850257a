#pragma once
// Canvases and canvas groups. A root canvas in screen space is sized to the screen divided by its
// scale factor and placed so that its children's world positions are screen pixels. A world-space
// canvas keeps the pose its Transform gives it and is drawn through the world camera. A canvas
// inside another one shares its parent's layout; with `overrideSorting` it is drawn and hit
// tested by its own sorting order.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas final : public Component {
  LW_COMPONENT(Canvas, Component)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;           // higher is drawn later and hit first
  bool overrideSorting = false;   // a nested canvas sorts on its own
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  float constantScaleFactor = 1.f;                  // used by ConstantPixelSize
  glm::vec2 referenceResolution{1920.f, 1080.f};    // px the layout is authored for
  float matchWidthOrHeight = 0.5f;                  // 0 follows the width, 1 the height

  static void Describe(Fields<Canvas>& f) {
    f("renderMode", &Canvas::renderMode)("sortingOrder", &Canvas::sortingOrder)(
        "overrideSorting", &Canvas::overrideSorting)("scaleMode", &Canvas::scaleMode)(
        "scaleFactor", &Canvas::constantScaleFactor)("referenceResolution", &Canvas::referenceResolution)(
        "matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The outermost enabled canvas above this one (itself when it is a root).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // Drawn as its own layer: a root, or a nested canvas that overrides sorting.
  bool isSortingRoot() const { return isRootCanvas() || overrideSorting; }
  RenderMode effectiveRenderMode() const { return rootCanvas()->renderMode; }
  // Screen-space scale for a screen of `screen` pixels.
  float ScaleFactorFor(glm::vec2 screen) const;
  float scaleFactor() const;  // for the current screen size
  // Sizes and places a screen-space root for the screen; does nothing to other canvases.
  void FitToScreen(glm::vec2 screen);
  uint64_t registrationOrder() const { return order_; }

 private:
  // What the last fit left, with what it was worked out from. A fit that finds all of it as it
  // was would write every value over itself: it has nothing to do.
  struct Fit {
    bool valid = false;
    glm::vec2 screen{0.f};
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    float constantScaleFactor = 0.f;
    glm::vec2 referenceResolution{0.f};
    float matchWidthOrHeight = 0.f;
    const Component* rect = nullptr;
    const Transform* parent = nullptr;
    glm::mat4 parentMatrix{1.f};
    glm::quat parentRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 parentScale{1.f};
    glm::vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, sizeDelta{0.f};
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};
  };
  Fit FitNow(glm::vec2 screen) const;
  static bool SameFit(const Fit& a, const Fit& b);

  uint64_t order_ = 0;
  NotCopied<Fit> fitted_;
};

// Fades and gates a subtree: alpha multiplies down the tree, a non-interactable group disables
// the buttons below it, and a group that does not block raycasts lets the pointer through.
class CanvasGroup final : public Component {
  LW_COMPONENT(CanvasGroup, Component)

 public:
  float alpha = 1.f;                // 0 to 1, multiplied into every graphic below
  bool interactable = true;         // false disables the selectables below
  bool blocksRaycasts = true;       // false makes the subtree transparent to the pointer
  bool ignoreParentGroups = false;  // start the chain again here

  static void Describe(Fields<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
        "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

// What the groups above an object (itself included) allow.
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Folds one more group in, going down the tree.
  void Enter(const CanvasGroup& g);
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui
