/*
 * Registers canvases with the UI system of their world, fits screen-space roots to the screen, and
 * folds canvas groups into one state. Fitting turns the screen size into a scale factor, writes
 * the rectangle and pose from it, and keeps a snapshot that lets the next fit be skipped when
 * nothing has changed. Root canvas and group state are found by walking up the parents on each
 * call, so reparenting or disabling needs no cache to be cleared.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(Canvas);
LW_REGISTER_COMPONENT(CanvasGroup);

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UISystem& ui = UISystem::For(gameObject().world());
  // The order is taken again on each enable, and before AddCanvas, so the canvas is registered
  // with its new number.
  order_ = ui.NextCanvasOrder();
  ui.AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Find(gameObject().world())) ui->RemoveCanvas(*this);
}

Canvas* Canvas::rootCanvas() const {
  // The walk goes to the top and does not stop at the first canvas found, so the outermost enabled
  // one wins.
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  // A size of zero or less has no usable logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  // Blend in log space so a screen twice as wide and half as tall as the reference stays at 1.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // For a 3840 by 1080 screen and a 1920 by 1080 reference the logs are 1 and 0; a match of 0.5
  // gives 2 to the power 0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
  return effectiveRenderMode() == RenderMode::WorldSpace ? 1.f : rootCanvas()->ScaleFactorFor(ScreenSize());
}

Canvas::Fit Canvas::FitNow(glm::vec2 screen) const {
  Fit f;
  f.valid = true;
  f.screen = screen;
  f.scaleMode = scaleMode;
  f.constantScaleFactor = constantScaleFactor;
  f.referenceResolution = referenceResolution;
  f.matchWidthOrHeight = matchWidthOrHeight;
  auto* rt = GetComponent<RectTransform>();
  f.rect = rt;
  const Transform& t = transform();
  if ((f.parent = t.parent())) {
    f.parentMatrix = f.parent->localToWorldMatrix();
    f.parentRotation = f.parent->rotation();
    f.parentScale = f.parent->lossyScale();
  }
  if (rt) {
    f.anchorMin = rt->anchorMin();
    f.anchorMax = rt->anchorMax();
    f.pivot = rt->pivot();
    f.sizeDelta = rt->sizeDelta();
  }
  f.localPosition = t.localPosition();
  f.localRotation = t.localRotation();
  f.localScale = t.localScale();
  return f;
}

bool Canvas::SameFit(const Fit& a, const Fit& b) {
  // Compares bits, field by field, so padding inside Fit plays no part. Zero and negative zero
  // count as different, which costs one extra fit at most.
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
  return a.valid && b.valid && same(a.screen, b.screen) && a.scaleMode == b.scaleMode &&
         same(a.constantScaleFactor, b.constantScaleFactor) && same(a.referenceResolution, b.referenceResolution) &&
         same(a.matchWidthOrHeight, b.matchWidthOrHeight) && a.rect == b.rect && a.parent == b.parent &&
         same(a.parentMatrix, b.parentMatrix) && same(a.parentRotation, b.parentRotation) &&
         same(a.parentScale, b.parentScale) && same(a.anchorMin, b.anchorMin) && same(a.anchorMax, b.anchorMax) &&
         same(a.pivot, b.pivot) && same(a.sizeDelta, b.sizeDelta) && same(a.localPosition, b.localPosition) &&
         same(a.localRotation, b.localRotation) && same(a.localScale, b.localScale);
}

void Canvas::FitToScreen(glm::vec2 screen) {
  if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // A fit that finds the screen, the scaler's values, the parent's pose and the values it wrote
  // as the last one left them would write each value over itself, and is skipped. A rectangle
  // above the canvas would move it too, so under one it always runs.
  if (!rt->parentRect() && SameFit(*fitted_, FitNow(screen))) return;
  const float s = ScaleFactorFor(screen);
  rt->SetAnchors(glm::vec2(0.f), glm::vec2(0.f));
  rt->SetPivot(glm::vec2(0.5f));
  // Size times scale gives the screen again: 3840 by 2160 at a scale of 2 is laid out as 1920 by
  // 1080.
  rt->SetSizeDelta(screen / s);
  Transform& t = transform();
  t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.f);
  // Divides out the parent's scale so that the world scale comes to `s`: 2 under a parent scaled
  // by 4 needs a local 0.5.
  t.SetLocalScale(glm::vec3(s, s, 1.f) / parentScale);
  rt->SetPosition(glm::vec3(screen * 0.5f, 0.f));
  // Taken after the writes, so it holds the values they left; a later change to one of them makes
  // the next comparison fail and the fit run again.
  fitted_ = FitNow(screen);
}

void GroupState::Enter(const CanvasGroup& g) {
  // Drops what was gathered above but still applies this group's own values: 0.5 above and 0.8
  // here give 0.8.
  if (g.ignoreParentGroups) {
    *this = GroupState{};
  }
  alpha *= g.alpha;
  interactable = interactable && g.interactable;
  blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
}

GroupState GroupStateOf(const GameObject& object) {
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      groups.push_back(g);
      stop = stop || g->ignoreParentGroups;
    }
    // Stops only after the whole object is done, as it may carry several groups.
    if (stop) break;
  }
  GroupState state;
  // The groups were collected from the object upwards, but Enter must see the topmost first, or a
  // reset would discard the groups below it.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state.Enter(**it);
  return state;
}

}  // namespace engine::ui
