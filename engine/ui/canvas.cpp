#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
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
  order_ = ui.NextCanvasOrder();
  ui.AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Find(gameObject().world())) ui->RemoveCanvas(*this);
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  // Blend in log space so a screen twice as wide and half as tall as the reference stays at 1.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
  return effectiveRenderMode() == RenderMode::WorldSpace ? 1.f : rootCanvas()->ScaleFactorFor(ScreenSize());
}

void Canvas::FitToScreen(glm::vec2 screen) {
  if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const float s = ScaleFactorFor(screen);
  rt->SetAnchors(glm::vec2(0.f), glm::vec2(0.f));
  rt->SetPivot(glm::vec2(0.5f));
  rt->SetSizeDelta(screen / s);
  Transform& t = transform();
  t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.f);
  t.SetLocalScale(glm::vec3(s, s, 1.f) / parentScale);
  rt->SetPosition(glm::vec3(screen * 0.5f, 0.f));
}

void GroupState::Enter(const CanvasGroup& g) {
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
    if (stop) break;
  }
  GroupState state;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state.Enter(**it);
  return state;
}

}  // namespace engine::ui
