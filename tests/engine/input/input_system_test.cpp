#include "engine/input/input_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/input/camera_drag_rotate.hpp"
#include "engine/input/input_button.hpp"
#include "engine/platform/paths.hpp"
#include "engine/ui/button.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using namespace engine;
using namespace engine::input;

InputBindings ProjectBindings() {
  std::string error;
  auto b = InputBindings::Load(platform::AssetPath("settings/input.json"), &error);
  EXPECT_TRUE(b) << error;
  return b ? *b : InputBindings{};
}

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest() : input(world, ProjectBindings()) {
    World::SetCurrent(&world);
    world.CreateScene("Main");
  }
  // One frame with these keys held (pressed this frame when they were not held before).
  void Frame(std::vector<std::string> held, std::vector<PointerEvent> pointers = {}, GamepadState pad = {}) {
    InputFrame f;
    for (const std::string& k : held)
      if (!InputFrame::Contains(lastHeld_, k)) f.keysPressed.push_back(k);
    f.keysHeld = held;
    f.pointers = std::move(pointers);
    f.gamepad = pad;
    lastHeld_ = std::move(held);
    input.QueueFrame(std::move(f));
    world.Step(1.0 / 60.0);
  }
  glm::vec2 Stick() { return input.Joystick("movement").Direction(); }

  World world;
  InputSystem input;
  std::vector<std::string> lastHeld_;
};

TEST_F(InputSystemTest, EveryNamedButtonGoesDownUpAndHoldsWithItsKey) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"jump", "Space"}, {"hand", "E"},   {"throw", "Q"}, {"drop", "G"}, {"target", "T"},    {"spray", "F"},
      {"eat", "R"},      {"attack", "K"}, {"pee", "1"},   {"poop", "2"}, {"close", "Escape"}};
  for (auto& [button, key] : table) {
    Frame({key});
    EXPECT_TRUE(input.GetButtonDown(button)) << button;
    EXPECT_TRUE(input.GetButton(button)) << button;
    Frame({key});
    EXPECT_FALSE(input.GetButtonDown(button)) << button << " stays held without going down again";
    EXPECT_TRUE(input.GetButton(button)) << button;
    Frame({});
    EXPECT_TRUE(input.GetButtonUp(button)) << button;
    EXPECT_FALSE(input.GetButton(button)) << button;
  }
  EXPECT_TRUE(input.bindings().drags.count("camera")) << "the camera drag is bound";
}

// A named button clicks the interface button it is put on: once as it goes down, not while held,
// and not while the button's object is hidden.
TEST_F(InputSystemTest, ANamedButtonClicksTheInterfaceButtonItIsOn) {
  GameObject* go = world.CreateGameObject("NoThanks");
  auto* button = go->AddComponent<ui::Button>();
  go->AddComponent<InputButton>()->button = "close";
  int clicks = 0;
  button->onClick.AddListener(button, [&] { ++clicks; });
  Frame({"Escape"});
  EXPECT_EQ(clicks, 1);
  Frame({"Escape"});
  EXPECT_EQ(clicks, 1);
  Frame({});
  go->SetActive(false);
  Frame({"Escape"});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputSystemTest, GamepadButtonsTheHudAndListenersDriveTheSameButtons) {
  std::vector<bool> heard;
  const int id = input.AddButtonListener("jump", [&](bool down) { heard.push_back(down); });
  GamepadState pad;
  pad.connected = true;
  pad.buttonsHeld = {"a"};
  Frame({}, {}, pad);
  EXPECT_TRUE(input.GetButtonDown("jump"));
  Frame({});
  input.PressButton("jump");  // the HUD's button
  Frame({});
  EXPECT_TRUE(input.GetButtonDown("jump"));
  Frame({"Space"});
  EXPECT_FALSE(input.GetButtonDown("jump")) << "already held by the HUD";
  input.ReleaseButton("jump");
  Frame({});
  EXPECT_TRUE(input.GetButtonUp("jump"));
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
  input.RemoveButtonListener(id);
  Frame({"Space"});
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(InputSystemTest, KeysAStickAndADragAllReachTheMovementJoystick) {
  Frame({"W"});
  EXPECT_EQ(Stick(), glm::vec2(0.f, 1.f));
  Frame({"W", "D"});
  EXPECT_NEAR(Stick().x, std::sqrt(0.5f), 1e-5f) << "diagonals are not faster";
  EXPECT_NEAR(Stick().y, std::sqrt(0.5f), 1e-5f);
  GamepadState pad;
  pad.connected = true;
  pad.leftStick = {-1.f, 0.f};
  Frame({"W"}, {}, pad);
  EXPECT_EQ(Stick(), glm::vec2(-1.f, 0.f)) << "a pushed stick wins over the keys";
  pad.leftStick = {0.1f, 0.f};
  Frame({}, {}, pad);
  EXPECT_EQ(Stick(), glm::vec2(0.f)) << "inside the dead zone";

  // A finger on the left of the screen: the stick centres where it lands (radius 90 px).
  Frame({}, {{1, PointerPhase::Down, {200.f, 500.f}}});
  EXPECT_TRUE(input.Joystick("movement").isDragging());
  Frame({}, {{1, PointerPhase::Move, {245.f, 500.f}}});
  EXPECT_NEAR(Stick().x, 0.5f, 1e-5f);
  Frame({}, {{1, PointerPhase::Move, {200.f, 200.f}}});
  EXPECT_NEAR(Stick().y, 1.f, 1e-5f) << "up the screen is forward, clamped to the rim";
  Frame({"S"}, {});
  EXPECT_NEAR(Stick().y, 1.f, 1e-5f) << "the finger wins while it holds";
  Frame({}, {{1, PointerPhase::Up, {200.f, 200.f}}});
  EXPECT_EQ(Stick(), glm::vec2(0.f));
  input.Joystick("movement").SetEnabled(false);
  Frame({"W"});
  EXPECT_EQ(Stick(), glm::vec2(0.f)) << "switched off with the player's input";
}

TEST_F(InputSystemTest, CameraDragsTurnTheViewAndUiPointsStayTheUis) {
  GameObject* player = world.CreateGameObject("Player");
  auto* view = player->AddComponent<render::PitchYawController>();
  auto* drag = player->AddComponent<CameraDragRotate>();
  drag->sensitivity = 0.1f;
  Frame({}, {{2, PointerPhase::Down, {1000.f, 300.f}}});
  Frame({}, {{2, PointerPhase::Move, {1030.f, 280.f}}});
  EXPECT_EQ(input.Drag("camera").delta(), glm::vec2(30.f, -20.f));
  EXPECT_NEAR(view->yaw, 3.f, 1e-4f);
  EXPECT_NEAR(view->pitch, -2.f, 1e-4f) << "dragging up looks up";
  Frame({});
  EXPECT_EQ(input.Drag("camera").delta(), glm::vec2(0.f)) << "a still finger turns nothing";
  Frame({}, {{2, PointerPhase::Up, {1030.f, 280.f}}});

  drag->SetEnabled(false);
  Frame({}, {{3, PointerPhase::Down, {1000.f, 300.f}}});
  Frame({}, {{3, PointerPhase::Move, {1100.f, 300.f}}});
  EXPECT_NEAR(view->yaw, 3.f, 1e-4f) << "drags switched off";
  Frame({}, {{3, PointerPhase::Up, {1100.f, 300.f}}});
  drag->SetEnabled(true);

  input.pointerBlocked = [](glm::vec2 p) { return p.x > 1100.f; };  // a HUD button there
  Frame({}, {{4, PointerPhase::Down, {1150.f, 300.f}}});
  Frame({}, {{4, PointerPhase::Move, {1200.f, 300.f}}});
  EXPECT_EQ(input.Drag("camera").delta(), glm::vec2(0.f));
  Frame({}, {{4, PointerPhase::Up, {1200.f, 300.f}}});

  InputFrame mouse;
  mouse.mouseRight = true;
  mouse.mouseDelta = {-50.f, 0.f};
  input.QueueFrame(mouse);
  world.Step(1.0 / 60.0);
  EXPECT_NEAR(view->yaw, -2.f, 1e-4f) << "the right mouse button drags from anywhere";
}

TEST_F(InputSystemTest, AScriptTapsPushesAndDragsOnTime) {
  std::string error;
  auto script = InputScript::FromJson(nlohmann::json::parse(R"({"events": [
      {"at": 0.04, "tap": "jump"},
      {"at": 0.1, "joystick": "movement", "value": [0, 1]},
      {"at": 0.2, "joystick": "movement", "value": null},
      {"at": 0.1, "drag": "camera", "delta": [60, 0], "duration": 0.1}]})"),
                                      &error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  bool jumped = false;
  glm::vec2 dragged{0.f};
  bool pushed = false;
  for (int i = 0; i < 20; ++i) {  // frames of 1/60 s
    world.Step(1.0 / 60.0);
    jumped = jumped || input.GetButtonDown("jump");
    dragged += input.Drag("camera").delta();
    pushed = pushed || Stick() == glm::vec2(0.f, 1.f);
    if (i == 3) {
      EXPECT_TRUE(input.GetButtonUp("jump")) << "a tap lasts one frame";
    }
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(pushed);
  EXPECT_EQ(Stick(), glm::vec2(0.f)) << "let go at 0.2 s";
  EXPECT_NEAR(dragged.x, 60.f, 1e-3f);

  for (const char* bad : {R"({"events": [{"tap": "jump"}]})", R"({"events": [{"at": 1, "wave": "hello"}]})",
                          R"({"events": [{"at": 1, "drag": "camera"}]})", R"([{"at": -1, "tap": "jump"}])"})
    EXPECT_FALSE(InputScript::FromJson(nlohmann::json::parse(bad), &error)) << bad;
}

// A wait holds the script's clock until its line is logged: what follows it keeps its distance
// from the line, a drag under way goes on after it, and a line that never comes stops the script
// with an error at its timeout.
TEST_F(InputSystemTest, AScriptWaitsForALogLineOrStopsAtItsTimeout) {
  std::string error;
  auto script = InputScript::FromJson(nlohmann::json::parse(R"({"events": [
      {"at": 0.0, "drag": "camera", "delta": [60, 0], "duration": 0.2},
      {"at": 0.1, "waitFor": "door Cửa sau: opens", "timeout": 5},
      {"after": 0.25, "tap": "jump"},
      {"after": 0.1, "waitFor": "door Cửa sau: closes", "timeout": 0.5},
      {"after": 0.1, "tap": "hand"}]})"),
                                      &error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  test_support::LogCapture log;
  engine::Log().info("door Cửa sau: closes");  // before the first wait: it does not count for the second
  double jumpedAt = -1;
  float dragged = 0.f, draggedBeforeLine = 0.f;
  bool handPressed = false;
  for (int frame = 1; frame <= 180; ++frame) {
    if (frame == 60) {
      draggedBeforeLine = dragged;
      engine::Log().info("door Cửa sau: opens, the leaf turns");
    }
    world.Step(1.0 / 60.0);
    dragged += input.Drag("camera").delta().x;
    if (input.GetButtonDown("jump")) jumpedAt = frame / 60.0;
    handPressed = handPressed || input.GetButtonDown("hand");
  }
  EXPECT_NEAR(draggedBeforeLine, 30.f, 1.5f) << "the drag stands still while the script waits";
  EXPECT_NEAR(dragged, 60.f, 1e-3f);
  EXPECT_NEAR(jumpedAt, 1.0 + 0.25, 0.03) << "0.25 s after the line came";
  EXPECT_FALSE(handPressed);
  EXPECT_TRUE(log.Has("input script: no line beginning \"door Cửa sau: closes\" within 0.5 s; the script stops"))
      << log.out.str();

  for (const char* bad : {R"([{"after": -1, "tap": "jump"}])", R"([{"at": 1, "waitFor": ""}])",
                          R"([{"at": 1, "waitFor": "mission 1 complete", "timeout": 0}])"})
    EXPECT_FALSE(InputScript::FromJson(nlohmann::json::parse(bad), &error)) << bad;
}

// A tap with "until" taps again until its line comes; a try goes through its steps again when one
// of them runs out or its line does not follow them, until its line comes or its times are spent,
// and moves on at once when that line came on the way.
TEST_F(InputSystemTest, ATapGoesAgainAndATryIsTriedAgainUntilTheirLine) {
  std::string error;
  auto script = InputScript::FromJson(nlohmann::json::parse(R"({"events": [
      {"at": 0.1, "tap": "hand", "until": "door Cửa sau: opens", "every": 0.5, "timeout": 3},
      {"after": 0, "try": [
          {"after": 0.1, "tap": "jump"},
          {"after": 0, "waitFor": "player: jumps", "timeout": 0.3}
        ], "until": "mission 5 complete", "timeout": 0.4, "times": 3},
      {"after": 0, "try": [
          {"after": 0, "tap": "attack"},
          {"after": 0, "waitFor": "never logged", "timeout": 0.2}
        ], "until": "mission 6 complete", "times": 2},
      {"after": 0, "tap": "pee"}]})"),
                                      &error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  test_support::LogCapture log;
  int hands = 0, jumps = 0, attacks = 0, pees = 0;
  for (int frame = 1; frame <= 8 * 60; ++frame) {
    world.Step(1.0 / 60.0);
    if (input.GetButtonDown("hand") && ++hands == 3) engine::Log().info("door Cửa sau: opens");
    if (input.GetButtonDown("jump") && ++jumps == 2) engine::Log().info("player: jumps");
    if (input.GetButtonDown("jump") && jumps == 3) engine::Log().info("mission 5 complete");
    attacks += input.GetButtonDown("attack");
    pees += input.GetButtonDown("pee");
  }
  EXPECT_EQ(hands, 3) << "tapped until the door opened";
  EXPECT_EQ(jumps, 3) << "the first jump's line never came, the second's did and the third brought the mission";
  EXPECT_EQ(attacks, 2) << "a try goes through its steps at most its times";
  EXPECT_EQ(pees, 0);
  EXPECT_TRUE(log.Has("the try for \"mission 5 complete\" goes again (2 of 3)")) << log.out.str();
  EXPECT_TRUE(log.Has("input script: no line beginning \"never logged\" within 0.2 s; the script stops"))
      << log.out.str();

  for (const char* bad :
       {R"([{"at": 0, "tap": "hand", "until": "x", "every": 0}])", R"([{"at": 0, "try": [], "until": "x"}])",
        R"([{"at": 0, "try": [{"at": 0, "tap": "hand"}]}])",
        R"([{"at": 0, "try": [{"at": 0, "try": [{"at": 0, "tap": "hand"}], "until": "y"}], "until": "x"}])",
        R"([{"at": 0, "try": [{"at": 0, "tap": "hand"}], "until": "x", "times": 0}])"})
    EXPECT_FALSE(InputScript::FromJson(nlohmann::json::parse(bad), &error)) << bad;
}

// A flat floor for the steering events: a wall along z = 5 from x = -10 to x = 2 with its way
// round the end, and the walker moved by the stick as the view sees it, as the game moves the
// player.
class SteerFloor : public ScriptSight {
 public:
  explicit SteerFloor(const render::PitchYawController& view) : view_(view) {}
  std::optional<glm::vec3> Walker() const override { return walker; }
  std::optional<View> Look() const override { return View{walker + glm::vec3(0.f, 1.f, 0.f), view_.lookDirection()}; }
  std::optional<glm::vec3> Find(const std::string& name) const override {
    auto it = objects.find(name);
    return it == objects.end() ? std::nullopt : std::optional<glm::vec3>(it->second);
  }
  std::vector<glm::vec3> Way(glm::vec3 from, glm::vec3 to) const override {
    if ((from.z < 5.f) != (to.z < 5.f) && from.x < 2.5f) return {from, {2.5f, 0.f, 5.f}, to};
    return {from, to};
  }
  glm::vec2 DegreesPerPixel() const override { return {0.15f, 0.15f}; }
  bool Clear(const std::string&, glm::vec3 eye) const override { return !seenFrom || seenFrom(eye); }

  // One frame of walking at 4 m/s; false when the wall stopped it.
  bool Move(glm::vec2 stick, float dt) {
    const float yaw = glm::radians(view_.yaw);
    const glm::vec3 forward(std::sin(yaw), 0.f, std::cos(yaw)), right(std::cos(yaw), 0.f, -std::sin(yaw));
    const glm::vec3 to = walker + (right * stick.x + forward * stick.y) * 4.f * dt;
    if (stuck || ((walker.z < 5.f) != (to.z < 5.f) && to.x < 2.f)) return false;
    walker = to;
    return true;
  }

  glm::vec3 walker{0.f};
  std::map<std::string, glm::vec3> objects;
  bool stuck = false;                           // caught for good
  std::function<bool(glm::vec3 eye)> seenFrom;  // whether nothing hides the object from there; unset: always

 private:
  const render::PitchYawController& view_;
};

class InputScriptSteerTest : public InputSystemTest {
 protected:
  InputScriptSteerTest() {
    GameObject* player = world.CreateGameObject("Player");
    view = player->AddComponent<render::PitchYawController>();
    player->AddComponent<CameraDragRotate>()->sensitivity = 0.15f;
    floor = std::make_shared<SteerFloor>(*view);
  }
  void Run(const char* events, bool withSight = true) {
    std::string error;
    auto script = InputScript::FromJson(nlohmann::json::parse(events), &error);
    ASSERT_TRUE(script) << error;
    if (withSight) script->SetSight(floor);
    input.SetScript(std::move(*script));
  }
  // One frame: the world steps, then the walker follows the stick.
  void Frame() {
    world.Step(1.0 / 60.0);
    if (!floor->Move(Stick(), 1.f / 60.f)) ++blocked;
  }
  float ViewError(glm::vec3 point) const {
    const glm::vec3 to = glm::normalize(point - (floor->walker + glm::vec3(0.f, 1.f, 0.f)));
    return glm::degrees(std::acos(std::clamp(glm::dot(to, view->lookDirection()), -1.f, 1.f)));
  }

  render::PitchYawController* view = nullptr;
  std::shared_ptr<SteerFloor> floor;
  int blocked = 0;
};

// A walk goes round the wall along the way, ends within its distance and lets the stick go; the
// aim that follows turns the view onto the point above the object before the next event runs.
TEST_F(InputScriptSteerTest, AWalkFollowsTheWayAndAnAimPutsTheViewOnItsObject) {
  floor->objects["Bố"] = {0.f, 0.f, 10.f};
  Run(R"([{"at": 0.1, "walkTo": "Bố", "within": 1.5, "timeout": 10},
          {"after": 0, "aimAt": "Bố", "height": 1.6, "tolerance": 1, "timeout": 2},
          {"after": 0, "tap": "jump"}])");
  test_support::LogCapture log;
  float jumpError = -1.f, tightest = 100.f;
  int frames = 0;
  for (; frames < 600 && jumpError < 0.f; ++frames) {
    Frame();
    tightest = std::min(tightest, glm::distance(floor->walker, glm::vec3(2.f, 0.f, 5.f)));
    if (input.GetButtonDown("jump")) jumpError = ViewError(floor->objects["Bố"] + glm::vec3(0.f, 1.6f, 0.f));
  }
  const float left = glm::distance(floor->walker, floor->objects["Bố"]);
  EXPECT_LE(left, 1.5f);
  EXPECT_GE(left, 1.0f) << "the walk ends as it comes within its distance";
  EXPECT_EQ(blocked, 0) << "the walker never ran into the wall";
  EXPECT_LT(tightest, 1.f) << "it went round the wall's end";
  EXPECT_LT(frames, 6 * 60) << "about 13 m at 4 m/s";
  ASSERT_GE(jumpError, 0.f) << log.out.str();
  EXPECT_LE(jumpError, 1.5f) << "the tap after the aim goes with the view on the point";
  EXPECT_EQ(Stick(), glm::vec2(0.f)) << "the stick let go when the walk ended";
  EXPECT_TRUE(log.Has("input script: walked to \"Bố\" in ")) << log.out.str();
  EXPECT_TRUE(log.Has("input script: aimed at \"Bố\" in ")) << log.out.str();
}

// Asked for a clear line, a walk that comes within reach of its object behind a post steps round
// sideways until the eye sees past the post; without, it ends in reach behind it.
TEST_F(InputScriptSteerTest, AWalkInSightStepsRoundWhatHidesItsObject) {
  floor->objects["Mẹ"] = {0.f, 0.f, 4.f};
  floor->seenFrom = [](glm::vec3 eye) { return std::abs(eye.x) > 0.6f; };  // a post at 0, 0, 2
  for (const bool inSight : {true, false}) {
    SCOPED_TRACE(inSight ? "in sight" : "in reach");
    floor->walker = glm::vec3(0.f);
    Run(inSight
            ? R"([{"at": 0, "walkTo": "Mẹ", "within": 3, "inSight": true, "timeout": 5}, {"after": 0, "tap": "jump"}])"
            : R"([{"at": 0, "walkTo": "Mẹ", "within": 3, "timeout": 5}, {"after": 0, "tap": "jump"}])");
    bool jumped = false;
    for (int frame = 0; frame < 5 * 60 && !jumped; ++frame) {
      Frame();
      jumped = input.GetButtonDown("jump");
    }
    Frame();  // the tap let go
    ASSERT_TRUE(jumped);
    EXPECT_LE(glm::distance(floor->walker, floor->objects["Mẹ"]), 3.2f);
    EXPECT_EQ(std::abs(floor->walker.x) > 0.6f, inSight) << floor->walker.x;
  }
}

// Caught for good, a walk steps to both sides and gives up at its timeout with where it stood; an
// aim at nothing and a steering script with no sight stop with an error too, and nothing after
// them runs.
TEST_F(InputScriptSteerTest, AWalkOrAimThatCannotEndStopsTheScriptWithWhy) {
  floor->objects["Mẹ"] = {0.f, 0.f, 3.f};
  floor->stuck = true;
  struct Case {
    const char* events;
    bool withSight;
    const char* error;
  };
  const Case cases[] = {
      {R"([{"at": 0, "walkTo": "Mẹ", "within": 1, "timeout": 3}, {"after": 0, "tap": "jump"}])", true,
       "input script: did not come within 1 m of \"Mẹ\" in 3 s (the walker at 0.0, 0.0, 0.0, the object at 0.0, "
       "0.0, 3.0); the script stops"},
      {R"([{"at": 0, "aimAt": "Bà", "timeout": 1}, {"after": 0, "tap": "jump"}])", true,
       "input script: could not aim at \"Bà\" within 1 s (no active object of that name); the script stops"},
      {R"([{"at": 0, "walkTo": "Mẹ", "timeout": 1}, {"after": 0, "tap": "jump"}])", false,
       "input script: walkTo \"Mẹ\" steers, and nothing gives the script sight of the world; the script stops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    Run(c.events, c.withSight);
    test_support::LogCapture log;
    bool jumped = false, leftStep = false, rightStep = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      Frame();
      jumped = jumped || input.GetButtonDown("jump");
      leftStep = leftStep || Stick().x < -0.9f;
      rightStep = rightStep || Stick().x > 0.9f;
    }
    EXPECT_TRUE(log.Has(c.error)) << log.out.str();
    EXPECT_FALSE(jumped);
    EXPECT_EQ(Stick(), glm::vec2(0.f));
    if (c.withSight && std::string(c.events).find("walkTo") != std::string::npos) {
      EXPECT_TRUE(leftStep && rightStep) << "it stepped aside both ways";
    }
  }

  std::string error;
  for (const char* bad :
       {R"([{"at": 0, "walkTo": ""}])", R"([{"at": 0, "aimAt": 3}])", R"([{"at": 0, "walkTo": "Bố", "within": -1}])",
        R"([{"at": 0, "aimAt": "Bố", "tolerance": 0}])", R"([{"at": 0, "walkTo": "Bố", "timeout": 0}])"})
    EXPECT_FALSE(InputScript::FromJson(nlohmann::json::parse(bad), &error)) << bad;
}

}  // namespace
