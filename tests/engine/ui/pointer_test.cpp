/*
 * Checks how pointer events at screen pixels find their target in the UI: sorted and scaled
 * canvases, click listeners, a canvas placed in the world, and an on-screen stick. Each test
 * builds its own tree through UiFixture, sends pointer events with it, then compares the returned
 * flag and what the listeners or the stick recorded. A press can be taken by the UI with no click
 * following, so the two are checked apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::ScaleMode;
using test_support::UiFixture;

// A 960x540 screen over a 1920x1080 layout (scale 0.5). The root holds "Lower", a button at the
// centre; a nested canvas sorted above it holds a panel scaled 2x with "Upper", a button in its
// top right corner with a text label over it. On screen:
//   Lower  x 380..580, y 220..320
//   Panel  x 430..530, y 245..295 (an image: it takes the pointer)
//   Upper  x 490..530, y 275..295
struct NestedScene : UiFixture {
  Canvas* root;
  Canvas* popup;
  CanvasGroup* popupGroup;
  GameObject* panel;
  // Names of the buttons clicked, in order and joined by commas: two clicks on Lower leave
  // "Lower,Lower".
  std::string clicked;

  NestedScene() {
    root = RootCanvas("HUD");
    root->scaleMode = ScaleMode::ScaleWithScreenSize;
    root->referenceResolution = {1920.f, 1080.f};
    // Width and height both give 0.5 here (960 / 1920 and 540 / 1080), so the weight only shows
    // once the screen's shape differs from the layout's.
    root->matchWidthOrHeight = 0.5f;
    MakeButton("Lower", Centered("Lower", &root->gameObject(), {400.f, 200.f}));

    GameObject* popupGo = Node("Popup", &root->gameObject(), {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
    popup = popupGo->AddComponent<Canvas>();
    popup->overrideSorting = true;
    popup->sortingOrder = 10;
    popupGroup = popupGo->AddComponent<CanvasGroup>();

    panel = Centered("Panel", popupGo, {100.f, 50.f});
    panel->AddComponent<Image>();
    Rect(panel)->SetLocalScale({2.f, 2.f, 1.f});
    // Anchor and pivot both sit at the top right, so the two corners coincide. The panel's 2x
    // scale and the canvas's 0.5 cancel out: 40x20 units cover 40x20 pixels.
    GameObject* upper = Node("Upper", panel, {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {40.f, 20.f});
    MakeButton("Upper", upper);
    GameObject* label = Node("Label", upper, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f});
    label->AddComponent<engine::ui::Text>()->text = "Đóng";
  }

  void MakeButton(const std::string& name, GameObject* go) {
    go->AddComponent<Image>();
    // The listener keeps a pointer to this scene, so the scene must stay where it was built while
    // its buttons can still be clicked.
    go->AddComponent<Button>()->onClick.AddListener([this, name] { clicked += (clicked.empty() ? "" : ",") + name; });
  }
};

TEST(PointerDispatchTest, ClicksReachTheTopmostButtonThroughNestedScaledCanvases) {
  struct Case {
    const char* name;
    std::function<void(NestedScene&)> setup;
    glm::vec2 press, release;
    bool overUI;
    const char* clicked;
  };
  // At the reference size the panel spans x 860..1060 and y 490..590, and Upper fills its corner
  // from (980, 550), so (1020, 570) is Upper's middle.
  const Case cases[] = {
      {"on the label over the upper button: the click rises to the button", {}, {510, 285}, {510, 285}, true, "Upper"},
      {"on the lower button beside the panel", {}, {400, 230}, {400, 230}, true, "Lower"},
      {"on the panel: it takes the pointer, nothing below clicks", {}, {440, 250}, {440, 250}, true, ""},
      {"on empty screen: not the UI's", {}, {100, 100}, {100, 100}, false, ""},
      {"just outside the upper button's scaled corner", {}, {488, 285}, {488, 285}, true, ""},
      {"a popup that does not block raycasts lets the click through",
       [](NestedScene& s) { s.popupGroup->blocksRaycasts = false; }, {440, 250}, {440, 250}, true, "Lower"},
      {"a non-interactable popup catches the pointer but its button does not click",
       [](NestedScene& s) { s.popupGroup->interactable = false; }, {510, 285}, {510, 285}, true, ""},
      {"a popup sorted below the root is under the lower button",
       [](NestedScene& s) { s.popup->sortingOrder = -1; }, {440, 250}, {440, 250}, true, "Lower"},
      {"pressed on one button and released on another: no click", {}, {510, 285}, {400, 230}, true, ""},
      {"the screen at the reference size: scale 1",
       [](NestedScene&) { engine::ui::SetScreenSize({1920.f, 1080.f}); }, {1020, 570}, {1020, 570}, true, "Upper"},
      // Wide and short: scale 2^-0.5 halfway between width and height, Upper x 974..1031.
      {"a wide screen scales between width and height",
       [](NestedScene&) { engine::ui::SetScreenSize({1920.f, 540.f}); }, {976, 290}, {976, 290}, true, "Upper"},
      {"a hidden popup: the lower button under it clicks",
       [](NestedScene& s) { s.popup->gameObject().SetActive(false); }, {440, 250}, {440, 250}, true, "Lower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case: setups alter the tree, and the constructor also puts the screen
    // back to 960x540 after a case that resized it.
    NestedScene s;
    if (c.setup) c.setup(s);
    EXPECT_EQ(s.Press(c.press), c.overUI);
    s.Release(c.release);
    EXPECT_EQ(s.clicked, c.clicked);
  }
}

TEST(PointerDispatchTest, ButtonListenersAreMulticastAndSkipDeadOwners) {
  NestedScene s;
  auto* lower = s.world.Find("Lower")->GetComponent<Button>();
  GameObject* owner = s.world.CreateGameObject("Owner");
  int second = 0, owned = 0;
  lower->onClick.AddListener([&] { ++second; });
  // The owner's Transform ties this listener to the owner's life: the first click counts it, the
  // second comes after the owner is gone, so it ends at 1 while the unowned one reaches 2.
  lower->onClick.AddListener(owner->GetComponent<engine::Transform>(), [&] { ++owned; });
  s.Click({400, 230});
  s.world.Destroy(owner);
  // A frame runs before the next click, so what is checked is a click after the frame of the
  // Destroy, not one inside it.
  s.world.Step(0.02);
  s.Click({400, 230});
  EXPECT_EQ(s.clicked, "Lower,Lower");
  EXPECT_EQ(second, 2);
  EXPECT_EQ(owned, 1);

  lower->interactable = false;
  s.Click({400, 230});
  lower->Press();  // a bound key obeys the same rule
  EXPECT_EQ(second, 2);
}

TEST(PointerDispatchTest, WorldSpaceCanvasIsHitThroughTheCameraOnly) {
  UiFixture f;
  Canvas* world = f.RootCanvas("Overhead");
  world->renderMode = engine::ui::RenderMode::WorldSpace;
  f.Rect(&world->gameObject())->SetSizeDelta({200.f, 100.f});
  world->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 m by 1 m
  world->gameObject().AddComponent<Image>();
  int clicks = 0;
  world->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  EXPECT_FALSE(f.Click({480, 270})) << "no camera yet";
  // Looking down -Z at the canvas: 10 m across the 960 px width.
  const glm::mat4 proj = glm::ortho(-5.f, 5.f, -2.8125f, 2.8125f, 0.1f, 100.f);
  // The ortho box is 5.625 m high over 540 px, so both axes have 96 px to the metre: 90 px is 0.94
  // m, within the canvas's half width of 1 m, and 100 px is 1.04 m, past it.
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
  engine::ui::UISystem::For(f.world).SetWorldCamera(proj * view);
  EXPECT_TRUE(f.Click({480 + 90, 270 + 40}));  // 0.94 m right, 0.42 m up: inside
  EXPECT_FALSE(f.Click({480 + 100, 270}));     // 1.04 m right: outside
  EXPECT_EQ(clicks, 1);
}

TEST(JoystickTest, FollowsThePointerThenFallsBackToTheExternalDirection) {
  UiFixture f;
  Canvas* root = f.RootCanvas("HUD");
  root->scaleMode = ScaleMode::ConstantPixelSize;
  // A 200 px stick centred at (150, 150).
  GameObject* stickGo = f.Node("Stick", &root->gameObject(), {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {200.f, 200.f},
                               {150.f, 150.f});
  auto* stick = stickGo->AddComponent<engine::ui::Joystick>();
  ASSERT_EQ(engine::ui::FindJoystick("movement"), stick);

  stick->SetExternalDirection({0.f, 3.f});
  EXPECT_EQ(stick->direction(), glm::vec2(0.f, 1.f)) << "keys are clamped to length 1";

  EXPECT_TRUE(f.Press({200.f, 150.f}));  // half way right: read at once, no drag threshold
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.f, 1e-4f);
  // The point is 250 px above the centre and outside the stick's 200 px square, yet the move still
  // counts, since the press began on the stick; the length is held to 1.
  EXPECT_TRUE(f.Move({150.f, 400.f}));  // dragged far above the stick: full up
  EXPECT_NEAR(stick->Vertical(), 1.f, 1e-4f);
  // Read as the stick's pointer, this point would give 0.1 right and 0 up.
  f.Press({160.f, 150.f}, 1);  // a second finger does not take it over
  EXPECT_NEAR(stick->Vertical(), 1.f, 1e-4f);
  f.Release({150.f, 400.f});
  EXPECT_EQ(stick->direction(), glm::vec2(0.f, 1.f)) << "released: the external direction again";

  stickGo->SetActive(false);
  EXPECT_EQ(engine::ui::FindJoystick("movement"), nullptr) << "a hidden stick is not read";
  stickGo->SetActive(true);
  EXPECT_EQ(engine::ui::FindJoystick("movement"), stick);
  // The external direction set earlier does not survive the hiding: after the release it read (0,
  // 1), now it reads zero.
  EXPECT_EQ(stick->direction(), glm::vec2(0.f));
}

}  // namespace
