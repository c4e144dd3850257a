/*
 * Owns a world, makes it the current one and sets the screen size, then builds UI nodes in it and
 * feeds pointer events to it. Canvases come from RootCanvas, other nodes hang below them through
 * Node or Centered, and Press, Move and Release all go through one dispatcher. The screen size is
 * set outside the world, so it outlasts the fixture unless set again.
 */
#pragma once
// A world with a screen of known size and helpers to build UI trees.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace test_support {

struct UiFixture {
  engine::World world;
  explicit UiFixture(glm::vec2 screen = {960.f, 540.f}) {
    engine::World::SetCurrent(&world);
    world.CreateScene("Main");
    engine::ui::SetScreenSize(screen);
  }
  // Sets a fixed 1280x720, not the size found at construction.
  ~UiFixture() { engine::ui::SetScreenSize({1280.f, 720.f}); }

  engine::GameObject* Node(const std::string& name, engine::GameObject* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size, glm::vec2 pos = {0.f, 0.f}) {
    engine::GameObject* go =
        parent ? world.CreateGameObject(name, &parent->transform()) : world.CreateGameObject(name);
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    if (!rt) rt = go->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    // With equal anchors this is the node's own size; with anchors 0..1 it is added to the
    // parent's, so {0, 0} fills the parent.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }
  engine::GameObject* Centered(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                               glm::vec2 pos = {0.f, 0.f}) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
  }
  engine::ui::Canvas* RootCanvas(const std::string& name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->AddComponent<engine::ui::RectTransform>();
    return go->AddComponent<engine::ui::Canvas>();
  }
  engine::ui::RectTransform* Rect(engine::GameObject* go) { return go->GetComponent<engine::ui::RectTransform>(); }

  bool Press(glm::vec2 p, int id = 0) {
    return engine::ui::Dispatch(world, {engine::ui::PointerEvent::Phase::Down, id, p});
  }
  bool Move(glm::vec2 p, int id = 0) {
    return engine::ui::Dispatch(world, {engine::ui::PointerEvent::Phase::Move, id, p});
  }
  bool Release(glm::vec2 p, int id = 0) {
    return engine::ui::Dispatch(world, {engine::ui::PointerEvent::Phase::Up, id, p});
  }
  // The result is the press's; the release goes out even when the UI did not take the press.
  bool Click(glm::vec2 p) {
    const bool took = Press(p);
    Release(p);
    return took;
  }
};

}  // namespace test_support
