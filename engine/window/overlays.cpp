/*
 * Draws the 2D layer over the 3D picture through ImGui and predicts which pixels of it will be
 * opaque. Floating numbers and joysticks go straight into the foreground draw list, while the help
 * and debug panels are ordinary ImGui windows. The debug overlay keeps the latest timings, a short
 * history and the selected object's id between frames, and its inspector passes a visitor through
 * the components' field descriptions to show and edit them. PredictOverlayOpaque draws nothing: it
 * gathers boxes from the UI and the platform services and returns them as whole pixels.
 */
#include "engine/window/overlays.hpp"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/services/desktop_services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/floating_number.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::window {

namespace {
ImU32 Color(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Searching for "olor" finds both "Color" and "color", as in baseColor. "Colour" needs a test of
// its own because of the u.
bool LooksLikeColor(std::string_view name) {
  return name.find("olor") != std::string_view::npos || name.find("Colour") != std::string_view::npos;
}

// Shows and edits a component's fields through its field description.
class InspectorVisitor final : public FieldVisitor {
 public:
  // The widgets write through the reference they are given, so an edit needs no separate step to
  // apply it.
  void Visit(std::string_view name, bool& v) override { ImGui::Checkbox(Label(name), &v); }
  void Visit(std::string_view name, int& v) override { ImGui::DragInt(Label(name), &v); }
  // The last argument is the change per pixel dragged: 100 pixels move the value by 1.
  void Visit(std::string_view name, float& v) override { ImGui::DragFloat(Label(name), &v, 0.01f); }
  void Visit(std::string_view name, double& v) override { ImGui::InputDouble(Label(name), &v); }
  void Visit(std::string_view name, std::string& v) override {
    char buffer[256];
    std::strncpy(buffer, v.c_str(), sizeof buffer - 1);
    // strncpy adds no terminator when the text fills the space it was given, so the last byte is
    // set here.
    buffer[sizeof buffer - 1] = '\0';
    // Copied back only on an edit, so merely showing a text longer than the 255 bytes that fit
    // leaves it whole.
    if (ImGui::InputText(Label(name), buffer, sizeof buffer)) v = buffer;
  }
  void Visit(std::string_view name, glm::vec2& v) override { ImGui::DragFloat2(Label(name), glm::value_ptr(v), 0.01f); }
  void Visit(std::string_view name, glm::vec3& v) override { ImGui::DragFloat3(Label(name), glm::value_ptr(v), 0.01f); }
  void Visit(std::string_view name, glm::vec4& v) override {
    if (LooksLikeColor(name)) {
      ImGui::ColorEdit4(Label(name), glm::value_ptr(v));
    } else {
      ImGui::DragFloat4(Label(name), glm::value_ptr(v), 0.01f);
    }
  }
  void Visit(std::string_view name, glm::quat& v) override {
    // The angles are worked out from the quaternion on each visit and written back only on an
    // edit. Otherwise rounding in the round trip could make an untouched rotation drift.
    glm::vec3 e = EulerFromQuat(v);
    if (ImGui::DragFloat3(Label(name), glm::value_ptr(e), 0.5f)) v = QuatFromEuler(e);
  }
  void Visit(std::string_view name, RefBase& ref, const RefType& type) override {
    Object* o = ref.GetObject();
    // References are shown but not edited. A null object fails both casts and leaves "None".
    std::string shown = "None";
    if (auto* go = dynamic_cast<GameObject*>(o)) shown = go->name();
    if (auto* c = dynamic_cast<Component*>(o)) shown = c->name() + " (" + std::string(c->TypeName()) + ")";
    // The type name is printed with an explicit length because a string_view need not end in a
    // null.
    ImGui::Text("%s: %s [%.*s]", Label(name), shown.c_str(), static_cast<int>(type.name.size()), type.name.data());
  }
  void VisitList(std::string_view name, ListAccess& list) override {
    // Copies the label into a string of its own, since visiting the elements overwrites label_.
    const std::string title = std::string(Label(name)) + " [" + std::to_string(list.Size()) + "]";
    if (!ImGui::TreeNode(title.c_str())) return;
    for (size_t i = 0; i < list.Size(); ++i) {
      // Elements can hold fields with equal labels, and ImGui would take their widgets for one
      // another without the index on its id stack.
      ImGui::PushID(static_cast<int>(i));
      // Set before the visit, for Label shows it when an element has no name: the third one
      // appears as [2].
      index_ = static_cast<int>(i);
      list.VisitElement(i, *this);
      ImGui::PopID();
    }
    index_ = -1;
    ImGui::TreePop();
  }
  void VisitRecord(std::string_view name, RecordAccess& record) override {
    if (!ImGui::TreeNode(Label(name))) return;
    record.VisitFields(*this);
    ImGui::TreePop();
  }

 private:
  // Returns a pointer into label_, valid until the next call, so pass it to a widget at once. An
  // empty name becomes the current list index, or [0] outside a list.
  const char* Label(std::string_view name) {
    label_ = name.empty() ? "[" + std::to_string(std::max(0, index_)) + "]" : std::string(name);
    return label_.c_str();
  }
  std::string label_;
  int index_ = -1;
};
}  // namespace

void DrawFloatingNumbers(World& world) {
  render::RenderRegistry* reg = render::RenderRegistry::Find(world);
  if (!reg || reg->floatingNumbers.empty()) return;
  const ImGuiIO& io = ImGui::GetIO();
  std::vector<render::FloatingNumberDraw> draws;
  for (render::FloatingNumber* f : reg->floatingNumbers)
    f->CollectDraws(render::Camera::main(), io.DisplaySize.y, draws);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* font = ImGui::GetFont();
  for (const render::FloatingNumberDraw& d : draws) {
    // Measured without wrapping, to centre the text: a 40 x 20 number at (100, 50) starts at (80,
    // 40).
    const ImVec2 size = font->CalcTextSizeA(d.size, 1e6f, 0.f, d.text.c_str());
    const ImVec2 at(d.position.x - size.x * 0.5f, d.position.y - size.y * 0.5f);
    // The rim fades along with the number: at alpha 0.5 it is drawn with 0.4.
    const ImU32 shade = Color({0.f, 0.f, 0.f, d.color.a * 0.8f});
    // A dark rim keeps the number readable over any background.
    for (const ImVec2 o : {ImVec2(-2, 0), ImVec2(2, 0), ImVec2(0, -2), ImVec2(0, 2)})
      dl->AddText(font, d.size, ImVec2(at.x + o.x, at.y + o.y), shade, d.text.c_str());
    // Drawn after the four shifted copies so that it lies on top of them.
    dl->AddText(font, d.size, at, Color(d.color), d.text.c_str());
  }
}

void DrawJoysticks(const input::InputSystem& input) {
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  for (auto& [name, j] : input.joysticks()) {
    if (!j->isDragging()) continue;
    const glm::vec2 o = j->dragOrigin(), k = j->knobPosition();
    const float r = j->binding().radius;
    dl->AddCircleFilled(ImVec2(o.x, o.y), r, IM_COL32(255, 255, 255, 40), 48);
    dl->AddCircle(ImVec2(o.x, o.y), r, IM_COL32(255, 255, 255, 140), 48, 3.f);
    // The knob comes last, over the disc and its ring, and scales with the binding: a radius of
    // 100 gives a knob of radius 42.
    dl->AddCircleFilled(ImVec2(k.x, k.y), r * 0.42f, IM_COL32(255, 255, 255, 170), 32);
  }
}

void DrawHelpOverlay(const std::vector<std::pair<std::string, std::string>>& lines) {
  // The pivot (1, 0) puts the window's top right corner at this point, so the panel keeps its 16
  // pixel margin however wide its contents make it.
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 16, 16), ImGuiCond_Always, ImVec2(1, 0));
  ImGui::SetNextWindowBgAlpha(0.75f);
  ImGui::Begin("Controls", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  // ImGui wants EndTable only after a BeginTable that returned true, but End after Begin whatever
  // it returned.
  if (ImGui::BeginTable("controls", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
    for (auto& [what, how] : lines) {
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(what.c_str());
      ImGui::TableSetColumnIndex(1);
      ImGui::TextUnformatted(how.c_str());
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

// Keeps the whole of the latest timings for the text and 240 frame times for the plot, 4 seconds
// at 60 fps. It does not look at `visible`, so the history can fill while the panel is hidden.
void DebugOverlay::Record(const FrameTimings& t) {
  last_ = t;
  frameMs_.push_back(static_cast<float>(t.frameMs));
  while (frameMs_.size() > 240) frameMs_.pop_front();
}

// Resolves the stored id on each call instead of holding a pointer. The result is null when there
// is no such object or it is not a GameObject, so callers must test it.
GameObject* DebugOverlay::selected() const { return dynamic_cast<GameObject*>(ResolveObject(selected_)); }

void DebugOverlay::DrawTree(GameObject& go) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (go.Id() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
  // The pop below repeats this test. Nothing in between may change the active state, or ImGui's
  // style stack is left unbalanced.
  if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
  // The object's index serves as the ImGui id, so siblings of the same name open and close
  // separately.
  const bool open =
      ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(go.Id().index)), flags, "%s", go.name().c_str());
  if (!go.activeInHierarchy()) ImGui::PopStyleColor();
  // Refers to the item drawn last, so it must stay ahead of the children, and ahead of the early
  // return so that closed nodes can be selected too.
  if (ImGui::IsItemClicked()) selected_ = go.Id();
  if (!open) return;
  for (Transform* child : go.transform().children()) DrawTree(child->gameObject());
  ImGui::TreePop();
}

void DebugOverlay::DrawInspector(GameObject& go) {
  ImGui::Text("%s", go.name().c_str());
  // The checkbox works on a copy, so a change goes through SetActive, and only on the frame it is
  // made.
  bool active = go.activeSelf();
  if (ImGui::Checkbox("active", &active)) go.SetActive(active);
  ImGui::SameLine();
  ImGui::Text("tag %s  layer %s", go.tag().c_str(), Layers::LayerToName(go.layer()).c_str());
  InspectorVisitor visitor;
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component& c = *go.components()[i];
    // Two components of one type have the same title, and their "enabled" boxes the same label;
    // the index keeps them apart.
    ImGui::PushID(static_cast<int>(i));
    const std::string title(c.TypeName());
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      if (!dynamic_cast<Transform*>(&c)) {
        bool enabled = c.enabled();
        if (ImGui::Checkbox("enabled", &enabled)) c.SetEnabled(enabled);
      }
      c.VisitFields(visitor);
    }
    ImGui::PopID();
  }
}

void DebugOverlay::Draw(World& world) {
  if (!visible) return;
  ImGui::SetNextWindowPos(ImVec2(16, 48), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(430, 600), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  // False when the window is collapsed or out of sight. End is due even then.
  if (!ImGui::Begin("Debug")) {
    ImGui::End();
    return;
  }
  Time& t = world.time();
  // Before the first Record frameMs is 0, and the test avoids dividing by it. 20 ms shows as 50
  // fps.
  ImGui::Text("frame %.2f ms (%.0f fps)", last_.frameMs, last_.frameMs > 0 ? 1000.0 / last_.frameMs : 0.0);
  // Physics is part of the step, so it is taken off: a step of 5 ms with 2 ms of physics shows an
  // update of 3.
  ImGui::Text("update %.2f  physics %.2f  render %.2f  swap %.2f ms", last_.stepMs - last_.physicsMs,
              last_.physicsMs, last_.renderMs, last_.swapMs);
  if (!frameMs_.empty()) {
    // PlotLines wants one contiguous array, which a deque is not. The fixed range of 0 to 50 ms
    // keeps the heights comparable from frame to frame.
    std::vector<float> v(frameMs_.begin(), frameMs_.end());
    ImGui::PlotLines("##frames", v.data(), static_cast<int>(v.size()), 0, "frame ms", 0.f, 50.f, ImVec2(0, 50));
  }
  const render::RenderStats& r = last_.render;
  ImGui::TextWrapped("%s: %d cameras, %d draw calls, %d drawn, %d culled, %ld triangles, %d particles",
                     last_.renderer.c_str(), r.cameras, r.drawCalls, r.objectsDrawn, r.objectsCulled, r.triangles,
                     r.particles);
  ImGui::Text("colour pass: %d draws, %ld triangles, %d flushes", r.color.drawCalls, r.color.triangles, r.flushes);
  ImGui::Text("left out under the opaque overlay: %ld pixels", r.overlayOpaquePixels);
  ImGui::Text("shadow pass: %d draws, %ld triangles, %d casters%s", r.shadow.drawCalls, r.shadow.triangles,
              r.shadowCasters, r.staticShadowsRedrawn ? " (static map redrawn)" : "");
  float scale = static_cast<float>(t.timeScale);
  // Written only when the slider moves, so a time scale set elsewhere, even one above 2, is left
  // alone.
  if (ImGui::SliderFloat("time scale", &scale, 0.f, 2.f)) t.timeScale = scale;
  ImGui::Text("time %.2f s  frame %llu", t.time, static_cast<unsigned long long>(t.frameCount));
  ImGui::Separator();
  if (ImGui::BeginChild("tree", ImVec2(0, 220), true)) {
    for (Scene* scene : world.loadedScenes()) {
      if (scene->roots().empty()) continue;
      if (ImGui::TreeNodeEx(scene->name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        const auto roots = scene->roots();
        for (GameObject* go : roots) DrawTree(*go);
        ImGui::TreePop();
      }
    }
  }
  ImGui::EndChild();
  // Looked up after the tree, so an object clicked in this frame is inspected at once.
  if (GameObject* go = selected()) {
    if (ImGui::BeginChild("inspector", ImVec2(0, 0), true)) DrawInspector(*go);
    ImGui::EndChild();
  }
  ImGui::End();
}

void PredictOverlayOpaque(World& world, const render::FrameTarget& target, std::vector<render::PixelBox>& out) {
  // Cleared first, so the early returns below all mean "no opaque pixels".
  out.clear();
  // The context is tested before GetIO, which needs one.
  if (!ImGui::GetCurrentContext() || world.endOfFrameWaitQueued()) return;
  const ImGuiIO& io = ImGui::GetIO();
  const glm::vec2 size(static_cast<float>(target.width), static_cast<float>(target.height));
  // The boxes are used as pixels without any scaling, which holds only if ImGui's display, the
  // UI's screen and the target agree exactly.
  if (io.DisplaySize.x != size.x || io.DisplaySize.y != size.y || ui::ScreenSize() != size) return;
  std::vector<glm::vec4> boxes;
  if (ui::UISystem* system = ui::UISystem::Find(world)) system->ScreenOpaqueBoxes(boxes);
  std::vector<platform::OverlayRect> ads;
  platform::ServicesOverlayOpaqueBoxes(ads);
  // From position and size to corners: x 10, y 20, width 300, height 50 becomes (10, 20) to (310,
  // 70).
  for (const platform::OverlayRect& r : ads) boxes.emplace_back(r.x, r.y, r.x + r.width, r.y + r.height);
  const glm::ivec4 limit(target.width, target.height, target.width, target.height);
  for (const glm::vec4& b : boxes) {
    const glm::ivec4 px = glm::clamp(glm::ivec4(b), glm::ivec4(0), limit);
    // A box beyond the target collapses in the clamp and is dropped: columns 850 to 900 on a
    // target 800 wide become 800 to 800.
    if (px.x < px.z && px.y < px.w) out.push_back({px.x, px.y, px.z, px.w});
  }
}

}  // namespace engine::window
