#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.hpp"
#include "engine/ui/layout.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using test_support::UiFixture;

// Top left corner and size of a rectangle in world units.
struct Box {
  float left, top, width, height;
};
Box BoxOf(RectTransform* rt) {
  const auto c = rt->GetWorldCorners();  // bottom left, top left, top right, bottom right
  return {c[1].x, c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}
void ExpectBox(RectTransform* rt, Box want) {
  const Box got = BoxOf(rt);
  EXPECT_NEAR(got.left, want.left, 1e-3f);
  EXPECT_NEAR(got.top, want.top, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(RectTransformTest, AnchoredPositionFollowsTransformMovesAndParentResizes) {
  UiFixture f;
  auto* root = f.RootCanvas("HUD");
  root->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
  GameObject* icon = f.Node("Icon", &root->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {100.f, 50.f}, {10.f, 20.f});
  GameObject* bar = f.Node("Bar", &root->gameObject(), {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {-20.f, 40.f});
  engine::ui::UISystem::For(f.world).UpdateLayout();

  EXPECT_EQ(f.Rect(icon)->position(), glm::vec3(10.f, 20.f, 0.f)) << "world positions are screen pixels";
  ExpectBox(f.Rect(bar), {10.f, 540.f, 940.f, 40.f});

  // A tween moving the Transform in screen pixels shows up as the anchored position.
  icon->transform().SetPosition({200.f, 100.f, 0.f});
  EXPECT_EQ(f.Rect(icon)->anchoredPosition(), glm::vec2(200.f, 100.f));

  // A larger screen stretches the bar and keeps the icon where it was anchored.
  engine::ui::SetScreenSize({1280.f, 720.f});
  engine::ui::UISystem::For(f.world).UpdateLayout();
  ExpectBox(f.Rect(bar), {10.f, 720.f, 1260.f, 40.f});
  EXPECT_EQ(f.Rect(icon)->position(), glm::vec3(200.f, 100.f, 0.f));

  // Scale through the rectangle reaches the Transform and the corners, around the pivot.
  f.Rect(icon)->SetLocalScale({0.5f, 0.5f, 1.f});
  ExpectBox(f.Rect(icon), {200.f, 125.f, 50.f, 25.f});
}

// A parent 200 wide and 300 tall whose top left corner is the world origin.
struct LayoutScene : UiFixture {
  GameObject* parent;
  LayoutScene() { parent = Node("Group", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 1.f}, {200.f, 300.f}); }
  RectTransform* Child(const char* name, glm::vec2 size) {
    return Rect(Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size));
  }
};

TEST(LayoutGroupTest, VerticalGroupStacksActiveChildrenAndRebuildsOnDemand) {
  LayoutScene s;
  auto* group = s.parent->AddComponent<engine::ui::VerticalLayoutGroup>();
  group->padding = {10.f, 10.f, 20.f, 20.f};
  group->spacing = 5.f;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->childAlignment = engine::ui::TextAnchor::UpperCenter;
  RectTransform* a = s.Child("A", {100.f, 30.f});
  RectTransform* b = s.Child("B", {80.f, 40.f});
  RectTransform* c = s.Child("C", {60.f, 50.f});
  c->gameObject().SetActive(false);

  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(s.Rect(s.parent));
  ExpectBox(a, {50.f, -20.f, 100.f, 30.f});
  ExpectBox(b, {60.f, -55.f, 80.f, 40.f});

  c->gameObject().SetActive(true);
  a->SetSizeDelta({100.f, 60.f});
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(s.Rect(s.parent));
  ExpectBox(b, {60.f, -85.f, 80.f, 40.f});
  ExpectBox(c, {70.f, -130.f, 60.f, 50.f});

  // Force-expanded rows share the spare height; each child sits at the top of its share.
  group->childForceExpandHeight = true;
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(s.Rect(s.parent));
  // 300 - 40 padding - 10 spacing - 150 content = 100 spare, a third each.
  ExpectBox(b, {60.f, -20.f - 60.f - 100.f / 3 - 5.f, 80.f, 40.f});
}

TEST(LayoutGroupTest, HorizontalGroupSharesSpareWidthByFlexibleSize) {
  LayoutScene s;
  s.Rect(s.parent)->SetSizeDelta({400.f, 100.f});
  auto* group = s.parent->AddComponent<engine::ui::HorizontalLayoutGroup>();
  group->spacing = 10.f;
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  std::vector<RectTransform*> kids;
  const float preferred[] = {100.f, 50.f, 50.f}, flexible[] = {0.f, 1.f, 3.f};
  for (int i = 0; i < 3; ++i) {
    kids.push_back(s.Child("K", {10.f, 10.f}));
    auto* e = kids.back()->gameObject().AddComponent<engine::ui::LayoutElement>();
    e->preferredWidth = preferred[i];
    e->flexibleWidth = flexible[i];
    e->preferredHeight = 30.f;
  }
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(s.Rect(s.parent));
  // 400 - 20 spacing - 200 preferred = 180 spare: 45 and 135.
  ExpectBox(kids[0], {0.f, 0.f, 100.f, 30.f});
  ExpectBox(kids[1], {110.f, 0.f, 95.f, 30.f});
  ExpectBox(kids[2], {215.f, 0.f, 185.f, 30.f});
  EXPECT_NEAR(engine::ui::LayoutUtility::GetPreferredSize(*s.Rect(s.parent), engine::ui::Axis::Horizontal), 220.f, 1e-3f);
}

TEST(LayoutGroupTest, GridFillsRowsByColumnCount) {
  LayoutScene s;
  auto* grid = s.parent->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {50.f, 40.f};
  grid->spacing = {10.f, 5.f};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding = {5.f, 0.f, 5.f, 0.f};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(s.Child("Cell", {1.f, 1.f}));
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(s.Rect(s.parent));
  ExpectBox(cells[0], {5.f, -5.f, 50.f, 40.f});
  ExpectBox(cells[2], {125.f, -5.f, 50.f, 40.f});
  ExpectBox(cells[4], {65.f, -50.f, 50.f, 40.f});
}

}  // namespace

namespace {

// With no screen drawing, frames leave the layout alone; a read lays out what it reads, as the
// pass over the whole canvas would.
TEST(LayoutPassTest, WithNothingDrawnAReadLaysOutItsChainAsThePassWould) {
  UiFixture f;
  auto* root = f.RootCanvas("HUD");  // 1920x1080 reference on a 960x540 screen: scale 0.5
  GameObject* panel = f.Node("Panel", &root->gameObject(), {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {400.f, 600.f});
  auto* group = panel->AddComponent<engine::ui::VerticalLayoutGroup>();
  group->spacing = 10.f;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  GameObject* stretched = f.Node("Shade", &root->gameObject(), {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
  std::vector<RectTransform*> rows;
  for (const char* name : {"A", "B", "C"}) rows.push_back(f.Rect(f.Centered(name, panel, {100.f, 50.f})));

  const glm::vec3 before = rows[2]->transform().localPosition();
  f.world.StepFrames(3, 1.0 / 60);
  EXPECT_EQ(rows[2]->transform().localPosition(), before) << "no frame laid the canvas out";

  const glm::vec3 read = rows[2]->position();
  const engine::ui::Rect shade = f.Rect(stretched)->rect();
  engine::ui::UISystem::For(f.world).UpdateLayout();
  EXPECT_EQ(read, rows[2]->transform().position());
  EXPECT_NEAR(read.x, 960.f - 200.f + 25.f, 1e-3f);  // the panel's left edge, half a row's width
  EXPECT_NEAR(read.y, 540.f - 60.f - 12.5f, 1e-3f);  // two rows and two gaps down, half a row

  EXPECT_EQ(shade.size(), glm::vec2(1920.f, 1080.f)) << "the root was fitted to the screen before the read";
}

// A root canvas fits the screen again after anything its fit reads or writes changed: whatever
// was changed, a read below it finds the root sized and placed for the screen as it is now.
TEST(LayoutPassTest, ARootIsFittedAgainAfterAnythingItsFitDependsOnChanged) {
  UiFixture f;
  struct Fitted {
    GameObject* holder;
    engine::ui::Canvas* root;  // 1920x1080 reference
    RectTransform* rect;
  };
  Fitted s{f.world.CreateGameObject("Giao diện"), f.RootCanvas("HUD"), nullptr};
  s.rect = f.Rect(&s.root->gameObject());
  s.root->transform().SetParent(&s.holder->transform(), false);
  GameObject* icon = f.Centered("Icon", &s.root->gameObject(), {100.f, 100.f});
  struct Change {
    const char* what;
    void (*apply)(Fitted&);
    glm::vec2 screen;  // px
    float scale;       // canvas units to pixels
  };
  const glm::vec2 big{1280.f, 720.f};
  const std::vector<Change> changes = {
      {"nothing", [](Fitted&) {}, {960.f, 540.f}, 0.5f},
      {"the screen",
       [](Fitted&) {
         engine::ui::SetScreenSize({1280.f, 720.f});
       },
       big, 2.f / 3.f},
      {"the canvas moved",
       [](Fitted& s) {
         s.root->transform().SetPosition({5.f, 7.f, 0.f});
       },
       big, 2.f / 3.f},
      {"the canvas turned",
       [](Fitted& s) {
         s.root->transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
       },
       big, 2.f / 3.f},
      {"the canvas scaled",
       [](Fitted& s) {
         s.root->transform().SetLocalScale({3.f, 3.f, 1.f});
       },
       big, 2.f / 3.f},
      {"the canvas resized",
       [](Fitted& s) {
         s.rect->SetSizeDelta({10.f, 10.f});
       },
       big, 2.f / 3.f},
      {"the canvas anchored",
       [](Fitted& s) {
         s.rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
       },
       big, 2.f / 3.f},
      {"the canvas pivoted",
       [](Fitted& s) {
         s.rect->SetPivot({0.f, 0.f});
       },
       big, 2.f / 3.f},
      {"the parent moved",
       [](Fitted& s) {
         s.holder->transform().SetPosition({100.f, 50.f, 0.f});
       },
       big, 2.f / 3.f},
      {"the parent turned",
       [](Fitted& s) {
         s.holder->transform().SetLocalEulerAngles({0.f, 0.f, -45.f});
       },
       big, 2.f / 3.f},
      {"the parent scaled",
       [](Fitted& s) {
         s.holder->transform().SetLocalScale({2.f, 2.f, 1.f});
       },
       big, 2.f / 3.f},
      {"the reference",
       [](Fitted& s) {
         s.root->referenceResolution = {640.f, 360.f};
       },
       big, 2.f},
      {"the scale mode", [](Fitted& s) { s.root->scaleMode = engine::ui::ScaleMode::ConstantPixelSize; }, big, 1.f},
      {"the constant factor", [](Fitted& s) { s.root->constantScaleFactor = 1.5f; }, big, 1.5f},
  };
  for (const Change& c : changes) {
    c.apply(s);
    const float side = 100.f * c.scale;
    ExpectBox(f.Rect(icon), {c.screen.x * 0.5f - side * 0.5f, c.screen.y * 0.5f + side * 0.5f, side, side});
    if (HasFailure()) {
      ADD_FAILURE() << "after a change of " << c.what;
      return;
    }
  }
}

}  // namespace
