/*
 * Lays out a world's canvases and turns their graphics into one ordered list that drawing, hit
 * testing and opaque-box queries share. UpdateLayout places the root canvases; CollectItems then
 * sorts the layers and walks each one, so later items lie on top. World-space canvases can go to
 * the renderer through BuildWorldCanvasBatch, and Draw then leaves them out for that frame. The
 * screen size, the sprite resolver and the count of open layout passes are shared by all worlds.
 * The free functions at the end convert between an element's local units and screen points.
 */
#include "engine/ui/ui_system.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/world_canvas.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {
glm::vec2 g_screen{1280.f, 720.f};
SpriteResolver g_sprites;
// A count and not a flag, so that closing a nested scope does not end the outer pass.
int g_layoutPasses = 0;  // open LayoutPassScopes

// Appends an object's own graphics before its children's, so children cover their parent. The
// group state is passed by value: a CanvasGroup affects its own object and descendants but not its
// siblings.
void Traverse(Transform& t, const Canvas& sortingRoot, bool isRoot, GroupState state, const CanvasView& view,
              std::vector<DrawItem>& out) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  if (!isRoot) {
    if (Canvas* c = go.GetComponent<Canvas>()) {
      if (!c->enabled() || c->overrideSorting) return;  // hidden, or drawn as a layer of its own
    }
  }
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
    if (g->enabled()) state.Enter(*g);
  for (Graphic* g : go.GetComponents<Graphic>())
    if (g->enabled()) out.push_back({g, &sortingRoot, state, view});
  for (Transform* child : t.children()) Traverse(*child, sortingRoot, false, state, view, out);
}
}  // namespace

LayoutPassScope::LayoutPassScope() { ++g_layoutPasses; }
LayoutPassScope::~LayoutPassScope() { --g_layoutPasses; }
bool LayoutPassScope::active() { return g_layoutPasses > 0; }

// At least one pixel on each axis, because screen points are later divided by this size.
void SetScreenSize(glm::vec2 pixels) { g_screen = glm::max(pixels, glm::vec2(1.f)); }
glm::vec2 ScreenSize() { return g_screen; }
void SetSpriteResolver(SpriteResolver resolver) { g_sprites = std::move(resolver); }
// Returns false without touching `out` when no resolver is set or the name is empty.
bool ResolveSprite(std::string_view name, SpriteFrame& out) { return g_sprites && !name.empty() && g_sprites(name, out); }

bool CanvasView::ToScreen(glm::vec3 world, glm::vec2& out) const {
  if (!worldSpace) {
    out = glm::vec2(world);
    return true;
  }
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
  // A point level with the camera or behind it has no usable projection; dividing by such a w
  // would blow up or mirror the result.
  if (clip.w <= 1e-6f) return false;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to pixels with y up: (0, 0.5) on a 1280 by 720 screen becomes (640, 540).
  out = (ndc * 0.5f + 0.5f) * screen;
  return true;
}

UISystem& UISystem::For(World& world) {
  if (UISystem* found = Find(world)) return *found;
  // The world owns the system and tears it down after its objects.
  UISystem& system = world.InstallModule(std::shared_ptr<UISystem>(new UISystem(world)));
  UISystem* s = &system;
  // Routines waiting for the end of the frame read a fresh layout of what is drawn.
  system.hook_ = world.AddPhaseHook(FramePhase::EndOfFrame, [s] {
    // A world whose UI is not being drawn skips this extra layout.
    if (s->drawing()) s->UpdateLayout();
  });
  // The renderer draws the world-space canvases in its 3D pass. The source finds the system
  // anew each time, so it never outlives it.
  World* w = &world;
  render::Install(world).worldCanvases = [w](const glm::mat4& viewProjection, glm::vec2 viewport,
                                             render::WorldCanvasBatch& out) {
    if (UISystem* ui = UISystem::Find(*w)) ui->BuildWorldCanvasBatch(viewProjection, viewport, out);
  };
  return system;
}

UISystem* UISystem::Find(World& world) { return world.FindModule<UISystem>(); }

UISystem::UISystem(World& world) : world_(world) {}
// The hook holds a raw pointer to this system, so it must not outlive it.
UISystem::~UISystem() { world_.RemovePhaseHook(hook_); }

// Until a camera has been given, CollectDrawItems leaves world-space canvases out.
void UISystem::SetWorldCamera(const glm::mat4& viewProjection) {
  viewProjection_ = viewProjection;
  hasCamera_ = true;
}

void UISystem::AddCanvas(Canvas& c) {
  // A canvas already listed keeps its place and is not added twice.
  for (auto& r : canvases_)
    if (r.Get() == &c) return;
  canvases_.emplace_back(&c);
}

void UISystem::RemoveCanvas(Canvas& c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r.Get() == &c || !r; });
}

void UISystem::RegisterJoystick(const std::string& name, Joystick& j) {
  auto it = joysticks_.find(name);
  // Registering the same joystick again, or over an entry whose object is gone, gives no warning.
  if (it != joysticks_.end() && it->second && it->second.Get() != &j)
    Log().warn("joystick \"{}\" registered twice; the later one is read", name);
  joysticks_[name] = Ref<Joystick>(&j);
}

void UISystem::UnregisterJoystick(const std::string& name, Joystick& j) {
  auto it = joysticks_.find(name);
  // If B has taken over the name from A, unregistering A leaves B's entry in place.
  if (it != joysticks_.end() && (it->second.Get() == &j || !it->second)) joysticks_.erase(it);
}

Joystick* UISystem::FindJoystick(std::string_view name) const {
  auto it = joysticks_.find(name);
  return it == joysticks_.end() ? nullptr : it->second.Get();
}

// The mode is read from the canvas passed in, so callers hand over the outermost canvas and not a
// nested one.
CanvasView UISystem::ViewFor(const Canvas& root) const {
  CanvasView v;
  v.worldSpace = root.renderMode == RenderMode::WorldSpace;
  v.viewProjection = viewProjection_;
  v.screen = ScreenSize();
  return v;
}

// Draw stores the frame count plus one, which leaves zero to mean never drawn. A Draw in frame 9
// stores 10, so this holds through frame 10 and turns false in frame 11.
bool UISystem::drawing() const { return drawnFrame_ != 0 && drawnFrame_ >= world_.time().frameCount; }

void UISystem::UpdateLayout() { LayOutRoots(true); }

void UISystem::LayOutRoots(bool worldSpace) {
  // While this is open, rect() reads sizes directly; otherwise a call from a layout step would lay
  // out its whole chain again.
  const LayoutPassScope pass;
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  const auto canvases = canvases_;  // a layout step may enable or disable canvases
  for (const Ref<Canvas>& ref : canvases) {
    Canvas* c = ref.Get();
    // Tested for each entry in turn, since laying out an earlier canvas may have destroyed or
    // disabled this one.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    if (!worldSpace && c->renderMode == RenderMode::WorldSpace) continue;
    c->FitToScreen(ScreenSize());
    if (auto* rt = c->GetComponent<RectTransform>()) LayoutSubtree(*rt);
  }
}

std::vector<DrawItem> UISystem::CollectDrawItems() { return CollectItems(hasCamera_); }

// Appends (min x, min y, max x, max y) for each graphic that reports a box with a positive area.
// World-space canvases are neither laid out nor collected here, and graphics in fully transparent
// groups are passed over.
void UISystem::ScreenOpaqueBoxes(std::vector<glm::vec4>& out) {
  if (!ImGui::GetCurrentContext()) return;
  LayOutRoots(false);
  // LayOutRoots has closed its own scope by now; this one keeps later rect() reads from laying the
  // chains out again.
  const LayoutPassScope pass;
  for (const DrawItem& item : CollectItems(false)) {
    if (item.group.alpha <= 0.f) continue;
    DrawContext dc;
    dc.item = &item;
    dc.localToWorld = item.graphic->transform().localToWorldMatrix();
    glm::vec2 mn, mx;
    if (item.graphic->OpaqueBox(dc, mn, mx) && mn.x < mx.x && mn.y < mx.y) out.emplace_back(mn, mx);
  }
}

std::vector<DrawItem> UISystem::CollectItems(bool worldSpace) {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (c && c->isActiveAndEnabled() && c->isSortingRoot()) roots.push_back(c);
  }
  // World-space layers first (they sit in the scene), then the screen's; by sorting order,
  // then in the order the canvases were enabled.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const bool aw = a->effectiveRenderMode() == RenderMode::WorldSpace;
    const bool bw = b->effectiveRenderMode() == RenderMode::WorldSpace;
    if (aw != bw) return aw;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
  });
  std::vector<DrawItem> out;
  for (Canvas* root : roots) {
    // Sorting goes by the layer's own canvas, but the projection comes from its outermost one, so
    // a nested layer stays in its root's space.
    const CanvasView view = ViewFor(*root->rootCanvas());
    if (view.worldSpace && !worldSpace) continue;
    Transform* parent = root->transform().parent();
    // A nested layer's walk starts below its parents and never visits their groups, so the
    // starting state is taken from the parent object.
    const GroupState above = parent ? GroupStateOf(parent->gameObject()) : GroupState{};
    Traverse(root->transform(), *root, true, above, view, out);
  }
  return out;
}

// Goes through the items from last to first, so the topmost hit wins; null when nothing is hit. No
// layout is run, so rect() calls made under the scope rely on the state left by the last one.
GameObject* UISystem::Raycast(glm::vec2 screenPoint) {
  const LayoutPassScope pass;
  const std::vector<DrawItem> items = CollectDrawItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const Graphic* g = it->graphic;
    // Unlike Draw, this does not test the group's alpha.
    if (!g->raycastTarget || !it->group.blocksRaycasts) continue;
    if (g->HitTest(screenPoint, it->view)) return &g->gameObject();
  }
  return nullptr;
}

void UISystem::Draw() {
  if (!ImGui::GetCurrentContext()) return;
  drawnFrame_ = world_.time().frameCount + 1;
  UpdateLayout();  // routines waiting for the end of the frame ran after the frame's pass
  const LayoutPassScope pass;
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  // True when BuildWorldCanvasBatch has already run in this frame; drawing its canvases here as
  // well would show them twice.
  const bool worldDrawn = worldCanvasesDrawnFrame_ == world_.time().frameCount + 1;
  const std::vector<DrawItem> items = CollectDrawItems();
  std::vector<DrawContext> contexts;
  contexts.reserve(items.size());
  for (const DrawItem& item : items) {
    if (item.group.alpha <= 0.f || (worldDrawn && item.view.worldSpace)) continue;
    DrawContext& dc = contexts.emplace_back();
    dc.list = list;
    // Each context points into `items`, so that vector must stay unchanged until drawing is done.
    dc.item = &item;
    dc.localToWorld = item.graphic->transform().localToWorldMatrix();
  }
  std::vector<bool> hidden;
  // Needs the complete list before anything is drawn, as a graphic can only be covered by ones
  // that come after it.
  PlanOpaqueCovers(contexts, hidden);
  for (size_t i = 0; i < contexts.size(); ++i) {
    DrawContext& dc = contexts[i];
    if (!hidden[i]) dc.item->graphic->Draw(dc);
  }
}

namespace {

// The normalised device depth of the plane through `localToWorld`'s origin and x, y axes where
// the view ray of a viewport pixel meets it; the far plane when the ray runs along the plane.
struct PlaneDepth {
  glm::mat4 inverseViewProjection;
  glm::mat4 viewProjection;
  glm::vec2 viewport;
  // The normal need not have unit length: its scale cancels out in the division that finds the hit
  // point.
  glm::vec3 origin, normal;

  float At(glm::vec2 pixel) const {
    // Pixel rows run downwards and device y upwards, hence the flip: pixel (400, 150) in an 800 by
    // 600 viewport becomes (0, 0.5).
    const glm::vec2 ndc(pixel.x / viewport.x * 2.f - 1.f, 1.f - pixel.y / viewport.y * 2.f);
    // Unprojecting the pixel at device depths -1 and 1 gives two world points that define its view
    // ray.
    const glm::vec4 n = inverseViewProjection * glm::vec4(ndc, -1.f, 1.f);
    const glm::vec4 f = inverseViewProjection * glm::vec4(ndc, 1.f, 1.f);
    if (std::abs(n.w) < 1e-12f || std::abs(f.w) < 1e-12f) return 1.f;
    const glm::vec3 from = glm::vec3(n) / n.w;
    const glm::vec3 dir = glm::vec3(f) / f.w - from;
    const float denom = glm::dot(normal, dir);
    if (std::abs(denom) < 1e-12f) return 1.f;
    // Projects the hit point again to get its depth. The hit may lie outside the near and far
    // planes; the clamp below then limits it, and a point behind the camera gets the far depth.
    const glm::vec4 clip = viewProjection * glm::vec4(from + dir * (glm::dot(normal, origin - from) / denom), 1.f);
    if (clip.w <= 1e-6f) return 1.f;
    return std::clamp(clip.z / clip.w, -1.f, 1.f);
  }
};

}  // namespace

// Draws the world-space canvases as flat pixel geometry, then gives each vertex the depth of its
// graphic's plane so the batch can be placed in the 3D scene. Results are appended to `out`, and
// no layout is run here.
void UISystem::BuildWorldCanvasBatch(const glm::mat4& viewProjection, glm::vec2 viewport,
                                     render::WorldCanvasBatch& out) {
  if (!ImGui::GetCurrentContext()) return;
  worldCanvasesDrawnFrame_ = world_.time().frameCount + 1;
  const LayoutPassScope pass;
  viewport = glm::max(viewport, glm::vec2(1.f));
  // A private list keeps this geometry out of the screen UI's. After the reset it has no clip
  // rectangle or texture, so both are pushed before any graphic draws.
  ImDrawList list(ImGui::GetDrawListSharedData());
  list._ResetForNewFrame();
  list.PushClipRect(ImVec2(0.f, 0.f), ImVec2(viewport.x, viewport.y));
  list.PushTextureID(ImGui::GetIO().Fonts->TexID);
  std::vector<float> depths;
  PlaneDepth plane{glm::inverse(viewProjection), viewProjection, viewport, {}, {}};
  for (DrawItem& item : CollectItems(true)) {
    if (!item.view.worldSpace || item.group.alpha <= 0.f) continue;
    // CollectItems filled the view with the stored camera and the screen size; graphics must
    // project with this pass's camera and viewport instead.
    item.view.viewProjection = viewProjection;
    item.view.screen = viewport;
    DrawContext dc;
    dc.list = &list;
    dc.item = &item;
    dc.localToWorld = item.graphic->transform().localToWorldMatrix();
    // Marks where this graphic's vertices begin, because their depths come from its own plane and
    // not from its neighbours'.
    const size_t first = static_cast<size_t>(list.VtxBuffer.Size);
    item.graphic->Draw(dc);
    plane.origin = glm::vec3(dc.localToWorld[3]);
    plane.normal = glm::cross(glm::vec3(dc.localToWorld[0]), glm::vec3(dc.localToWorld[1]));
    depths.resize(static_cast<size_t>(list.VtxBuffer.Size), 1.f);
    for (size_t v = first; v < depths.size(); ++v) {
      const ImVec2 p = list.VtxBuffer[static_cast<int>(v)].pos;
      depths[v] = plane.At({p.x, p.y});
    }
  }
  if (list.VtxBuffer.Size == 0) return;
  // Indices must count from the start of `out`, which may already hold vertices. With 100 there, a
  // vertex offset of 0 and a list index of 3 give 103.
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (int v = 0; v < list.VtxBuffer.Size; ++v) {
    const ImDrawVert& d = list.VtxBuffer[v];
    out.vertices.push_back({{d.pos.x, d.pos.y}, {d.uv.x, d.uv.y}, d.col, depths[static_cast<size_t>(v)]});
  }
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    // Callback commands carry no triangles for the batch, and empty ones would only add needless
    // commands.
    if (cmd.UserCallback || cmd.ElemCount == 0) continue;
    render::WorldCanvasCommand c;
    c.texture = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cmd.TextureId));
    // These are the minimum and maximum corners in viewport pixels, not a corner and a size.
    c.clip = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
    c.firstIndex = static_cast<uint32_t>(out.indices.size());
    c.indexCount = cmd.ElemCount;
    for (unsigned i = 0; i < cmd.ElemCount; ++i)
      out.indices.push_back(base + cmd.VtxOffset +
                            static_cast<uint32_t>(list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]));
    out.commands.push_back(c);
  }
}

// Searches from the element itself upwards and passes over disabled canvases; null when no enabled
// one is found.
const Canvas* CanvasOf(const RectTransform& rt) {
  for (const Transform* t = &rt.transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (auto* c = go.GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

bool ViewOf(RectTransform& rt, CanvasView& out) {
  const Canvas* c = CanvasOf(rt);
  if (!c) return false;
  const UISystem& ui = UISystem::For(rt.gameObject().world());
  out = ui.ViewFor(*c->rootCanvas());
  // `out` is filled even when this returns false for a world-space canvas that has no camera yet.
  return !out.worldSpace || ui.hasWorldCamera();
}

bool LocalToScreenPoint(RectTransform& rt, glm::vec2 local, glm::vec2& out) {
  CanvasView view;
  if (!ViewOf(rt, view)) return false;
  // Brings the chain up to date before the matrix is read, so a change made just before the call
  // is included.
  rt.ApplyChain();
  const glm::vec3 world = rt.transform().localToWorldMatrix() * glm::vec4(local, 0.f, 1.f);
  return view.ToScreen(world, out);
}

// The point is not tested against the rectangle's edges: one outside them still gives a local
// position and returns true.
bool ScreenPointToLocalPointInRectangle(RectTransform& rt, glm::vec2 screenPoint, glm::vec2& local) {
  CanvasView view;
  if (!ViewOf(rt, view)) return false;
  rt.ApplyChain();
  const glm::mat4 m = rt.transform().localToWorldMatrix();
  if (!view.worldSpace) {
    // Solve the element's plane for the screen point, ignoring depth.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    // An element scaled to nothing or turned edge-on has no single local point for a screen point.
    if (std::abs(glm::determinant(a)) < 1e-12f) return false;
    // With scale 2 and the pivot at (300, 200), screen point (320, 210) gives local (10, 5).
    local = glm::inverse(a) * (screenPoint - glm::vec2(m[3]));
    return true;
  }
  const glm::mat4 inv = glm::inverse(view.viewProjection);
  // Screen points already have y up, so there is no flip as in PlaneDepth::At: (960, 180) on a
  // 1280 by 720 screen becomes (0.5, -0.5).
  const glm::vec2 ndc = screenPoint / view.screen * 2.f - 1.f;
  glm::vec4 n = inv * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 f = inv * glm::vec4(ndc, 1.f, 1.f);
  if (std::abs(n.w) < 1e-12f || std::abs(f.w) < 1e-12f) return false;
  const glm::vec3 origin = glm::vec3(n) / n.w;
  const glm::vec3 dir = glm::vec3(f) / f.w - origin;
  const glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
  const float denom = glm::dot(normal, dir);
  if (std::abs(denom) < 1e-12f) return false;
  const float t = glm::dot(normal, glm::vec3(m[3]) - origin) / denom;
  // t is 0 at the ray's near point and 1 at its far point. A plane met before the near point is a
  // miss, while one beyond the far point still counts.
  if (t < 0.f) return false;
  const glm::vec3 hit = origin + dir * t;
  // The hit lies in the element's own plane, so its local z is zero up to rounding and can be
  // dropped.
  local = glm::vec2(glm::inverse(m) * glm::vec4(hit, 1.f));
  return true;
}

}  // namespace engine::ui
