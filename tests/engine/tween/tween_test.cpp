/*
 * Checks eases, tweens, paths, shakes and sequences by stepping a World in fixed frames and
 * comparing transforms, component values and callback counts with worked figures. The fixture
 * makes its world current before a test creates a tween, since calls such as MakeSequence are
 * given no world. Run then advances that world, and the test reads the result from the object
 * itself. A table-driven fixture on top of it runs many kinds, eases and loop types through one
 * checking routine, while lifetime, kill and sequence behaviour have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace {

namespace tw = engine::tween;
using engine::GameObject;
using engine::Transform;
using engine::World;
using tw::Ease;
using tw::LoopType;

constexpr double kTweenDt = 0.1;  // s per frame: sample times below are whole frames

// Something with a float and a colour, standing in for a UI image.
class Gauge final : public engine::Component {
  LW_COMPONENT(Gauge, engine::Component)

 public:
  float fill() const { return fill_; }
  void SetFill(float v) { fill_ = v; }
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 c) { color_ = c; }

 private:
  float fill_ = 0;
  // The channels that the table reads start apart from zero: green fading from 0.5 to 0 stands at
  // 0.3 after 0.4 of the way, and red at 1 shows whether a fade of alpha touched it.
  glm::vec4 color_{1.f, 0.5f, 0.25f, 1.f};
};

// Owns one world with one scene and one object. Tests that replace the object must assign go,
// because tf() and the table's lambdas find it there.
class TweenTest : public ::testing::Test {
 public:
  TweenTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    go = world.CreateGameObject("Vỏ chuối");
  }
  // Clears the current pointer before the world member is destroyed, so that no later test finds a
  // dead world through it.
  ~TweenTest() override { World::SetCurrent(nullptr); }

  // Looks go up at each call, so it follows a replaced object; a reference kept from an earlier
  // call does not.
  Transform& tf() { return go->transform(); }
  void Run(double seconds) {
    // Rounds instead of truncating: 0.3 / 0.1 comes out just below 3 in doubles, and a plain cast
    // would run 2 frames.
    const int frames = static_cast<int>(std::lround(seconds / kTweenDt));
    world.StepFrames(frames, kTweenDt);
  }

  World world;
  GameObject* go = nullptr;
};

// ---- Eases ----

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, with InOutBounce as the upper bound. An ease placed after it in the
  // enum would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(tw::Evaluate(ease, 0.f), 0.f, 1e-6f) << tw::EaseName(ease);
    EXPECT_NEAR(tw::Evaluate(ease, 1.f), 1.f, 1e-6f) << tw::EaseName(ease);
  }
}

TEST(EaseTest, MidpointsMatchTheStandardCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The figures follow from the curve formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutCubic
  // at 0.25 is 4 * 0.25^3 = 0.0625, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5
  // is 1 minus OutBounce at 0.5, 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots past the end
      {Ease::InBack, 0.5f, -0.0876975f},  // pulls back before leaving
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
  };
  for (const Case& c : cases) EXPECT_NEAR(tw::Evaluate(c.ease, c.t), c.expected, 1e-5f) << tw::EaseName(c.ease);
}

// ---- Kinds, eases and loops as a table ----

struct TableCase {
  std::string name;
  std::function<tw::Tween(TweenTest&, Gauge&)> make;  // creates the tween (0 at its start)
  std::function<float(TweenTest&, Gauge&)> read;      // the value the tween drives
  // kDefaultEase leaves SetEase uncalled, so such a row tests the ease a tween has from its
  // creation.
  Ease ease;
  // Total number of plays, not repeats: 1 plays once, 2 with Yoyo goes there and back, -1 never
  // ends.
  int loops;
  LoopType loopType;
  // Times must ascend and fall on whole frames, since Check runs only the difference from the
  // previous sample.
  std::vector<std::pair<double, float>> samples;  // (s since start, expected value)
};

class TweenTableTest : public TweenTest {
 public:
  void Check(const TableCase& c) {
    // Adds a Gauge to go at each call, so the caller supplies a fresh object per case.
    Gauge* gauge = go->AddComponent<Gauge>();
    tw::Tween t = c.make(*this, *gauge);
    if (c.ease != tw::kDefaultEase) t.SetEase(c.ease);
    t.SetLoops(c.loops, c.loopType);
    double now = 0;
    for (auto [at, expected] : c.samples) {
      // Advances by the gap since the last sample: for 0.5, 1.2 and 1.5 it runs 5, 7 and 3 frames.
      Run(at - now);
      now = at;
      EXPECT_NEAR(c.read(*this, *gauge), expected, 1e-3f) << c.name << " at " << at << " s";
    }
  }
};

float Yaw(const Transform& t) {
  // Taken from the forward vector and not from Euler angles, so the result lies between -180 and
  // 180: a turn to 270 reads as -90.
  const glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));  // signed, 0 facing +Z
}

TEST_F(TweenTableTest, KindsEasesAndLoopsGiveTheExpectedValues) {
  const float outQuadHalf = 0.75f;
  // Some reads fold two values into one number. The z scale plus ten times the x scale gives
  // 11.234375 half way only if x stayed 1, and alpha plus ten times red gives 10.6 only if red
  // stayed 1. In the yoyo move, 1.2 s is 0.2 s into the way back, 2 - 0.4 = 1.6. The fill row aims
  // at 3 and still reads 0.5 at half time, so the end value is what gets limited; limiting the
  // output would read 1 there.
  const std::vector<TableCase> cases = {
      {"world move x, default out-quad", [](TweenTest& t, Gauge&) { return tw::MoveX(t.tf(), 4.f, 1.f); },
       [](TweenTest& t, Gauge&) { return t.tf().position().x; }, tw::kDefaultEase, 1, LoopType::Restart,
       {{0.5, 4.f * outQuadHalf}, {1.0, 4.f}, {1.5, 4.f}}},
      {"local move y under a raised parent",
       [](TweenTest& t, Gauge&) {
         GameObject* parent = t.world.CreateGameObject("Cha");
         parent->transform().SetPosition({0, 10, 0});
         // With false the child keeps its local position of 0 and so starts at world y 10. At 0.3
         // s it is at 10 + 0.3 * 2 = 10.6.
         t.tf().SetParent(&parent->transform(), false);
         return tw::LocalMoveY(t.tf(), 2.f, 1.f);
       },
       [](TweenTest& t, Gauge&) { return t.tf().position().y; }, Ease::Linear, 1, LoopType::Restart,
       {{0.3, 10.6f}, {1.0, 12.f}}},
      {"move, yoyo twice ends at the start", [](TweenTest& t, Gauge&) { return tw::Move(t.tf(), {2, 0, 0}, 1.f); },
       [](TweenTest& t, Gauge&) { return t.tf().position().x; }, Ease::Linear, 2, LoopType::Yoyo,
       {{0.5, 1.f}, {1.2, 1.6f}, {1.5, 1.f}, {2.0, 0.f}}},
      {"move, restart twice ends at the end", [](TweenTest& t, Gauge&) { return tw::Move(t.tf(), {2, 0, 0}, 1.f); },
       [](TweenTest& t, Gauge&) { return t.tf().position().x; }, Ease::Linear, 2, LoopType::Restart,
       {{0.5, 1.f}, {1.5, 1.f}, {2.0, 2.f}}},
      {"move, endless restart", [](TweenTest& t, Gauge&) { return tw::Move(t.tf(), {2, 0, 0}, 1.f); },
       [](TweenTest& t, Gauge&) { return t.tf().position().x; }, Ease::Linear, -1, LoopType::Restart,
       {{10.5, 1.f}}},
      {"uniform scale, out-back overshoots", [](TweenTest& t, Gauge&) { return tw::Scale(t.tf(), 3.f, 1.f); },
       [](TweenTest& t, Gauge&) { return t.tf().localScale().y; }, Ease::OutBack, 1, LoopType::Restart,
       {{0.5, 1.f + 2.f * 1.0876975f}, {1.0, 3.f}}},
      {"scale z, in-bounce", [](TweenTest& t, Gauge&) { return tw::ScaleZ(t.tf(), 2.f, 1.f); },
       [](TweenTest& t, Gauge&) { return t.tf().localScale().z + 10.f * t.tf().localScale().x; }, Ease::InBounce,
       1, LoopType::Restart, {{0.5, 1.234375f + 10.f}, {1.0, 12.f}}},
      {"rotate fast: yaw 0 to 270 goes through -45",
       [](TweenTest& t, Gauge&) { return tw::Rotate(t.tf(), {0, 270, 0}, 1.f, tw::RotateMode::Fast); },
       [](TweenTest& t, Gauge&) { return Yaw(t.tf()); }, Ease::Linear, 1, LoopType::Restart,
       {{0.5, -45.f}, {1.0, -90.f}}},
      {"rotate beyond 360: yaw 0 to 270 goes through 135",
       [](TweenTest& t, Gauge&) { return tw::Rotate(t.tf(), {0, 270, 0}, 1.f, tw::RotateMode::FastBeyond360); },
       [](TweenTest& t, Gauge&) { return Yaw(t.tf()); }, Ease::Linear, 1, LoopType::Restart,
       {{0.5, 135.f}, {1.0, -90.f}}},
      {"local rotate shortest, out-sine",
       [](TweenTest& t, Gauge&) {
         GameObject* parent = t.world.CreateGameObject("Cha");
         parent->transform().SetEulerAngles({0, 90, 0});
         // The child keeps its local yaw of 0 and starts at world yaw 90. The local turn to -60 is
         // then added to the parent's: 90 - 60 = 30 at the end.
         t.tf().SetParent(&parent->transform(), false);
         return tw::LocalRotateQuaternion(t.tf(), engine::QuatFromEuler({0, -60, 0}), 1.f);
       },
       [](TweenTest& t, Gauge&) { return Yaw(t.tf()); }, Ease::OutSine, 1, LoopType::Restart,
       {{0.5, 90.f - 60.f * 0.70710678f}, {1.0, 30.f}}},
      {"float through getter and setter, in-out-sine",
       [](TweenTest&, Gauge& g) { return tw::To(g, &Gauge::fill, &Gauge::SetFill, 8.f, 1.f); },
       [](TweenTest&, Gauge& g) { return g.fill(); }, Ease::InOutSine, 1, LoopType::Restart,
       {{0.2, 8.f * 0.0954915f}, {1.0, 8.f}}},
      {"image fill is kept within 0 and 1",
       [](TweenTest&, Gauge& g) { return tw::Fill(g, &Gauge::fill, &Gauge::SetFill, 3.f, 1.f); },
       [](TweenTest&, Gauge& g) { return g.fill(); }, Ease::Linear, 1, LoopType::Restart,
       {{0.5, 0.5f}, {1.0, 1.f}}},
      {"colour", [](TweenTest&, Gauge& g) { return tw::Color(g, &Gauge::color, &Gauge::SetColor, glm::vec4(0.f), 1.f); },
       [](TweenTest&, Gauge& g) { return g.color().g; }, Ease::Linear, 1, LoopType::Restart, {{0.4, 0.3f}}},
      {"alpha leaves the colour alone",
       [](TweenTest&, Gauge& g) { return tw::Fade(g, &Gauge::color, &Gauge::SetColor, 0.f, 1.f); },
       [](TweenTest&, Gauge& g) { return g.color().a + 10.f * g.color().r; }, Ease::Linear, 2, LoopType::Yoyo,
       {{0.4, 10.6f}, {1.0, 10.f}, {2.0, 11.f}}},
  };
  for (const TableCase& c : cases) {
    // Each case on a fresh object in a fresh scene.
    world.UnloadScene(world.activeScene());
    // The active scene has just been unloaded, so the new one is made active before an object is
    // created.
    world.SetActiveScene(world.CreateScene("Main"));
    // Must be replaced before Check, which reaches the object through go, as do the make and read
    // lambdas through tf().
    go = world.CreateGameObject("Vỏ chuối");
    Check(c);
  }
}

// ---- Time, kill and lifetime ----

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
  float scaled = 0, real = 0;
  tw::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).SetEase(Ease::Linear);
  tw::To([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  // Frames keep stepping with the same dt; the scale alone holds the first tween back. After both
  // runs the real-time tween has had 1 s and the scaled one 0.5 s.
  world.time().timeScale = 0;
  Run(0.5);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
  world.time().timeScale = 1;
  Run(0.5);
  EXPECT_NEAR(scaled, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(real, 1.f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesToTheEnd) {
  struct Case {
    bool complete;
    float expectedX;
    int expectedCompletions;
  };
  for (const Case& c : {Case{false, 3.f, 0}, Case{true, 10.f, 1}}) {
    // The case before leaves x at 3, and the tween starts from wherever the object stands.
    tf().SetPosition({0, 0, 0});
    int completions = 0;
    tw::Tween t = tw::MoveX(tf(), 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.3);
    EXPECT_EQ(tw::Kill(tf(), c.complete), 1);
    EXPECT_FALSE(t.IsActive());
    // Time goes on after the kill to show that nothing moves any more: a tween still alive would
    // have reached x = 8 after 0.8 s.
    Run(0.5);
    EXPECT_NEAR(tf().position().x, c.expectedX, 1e-4f) << "complete=" << c.complete;
    EXPECT_EQ(completions, c.expectedCompletions) << "complete=" << c.complete;
  }
}

TEST_F(TweenTest, KillByIdSparesTheOthersAndEndlessTweensAreOnlyStopped) {
  int completions = 0;
  tw::MoveX(tf(), 10.f, 1.f).SetId("walk").SetEase(Ease::Linear);
  tw::Tween spin = tw::Rotate(tf(), {0, 90, 0}, 1.f).SetLoops(-1).SetId("spin").OnComplete([&] { ++completions; });
  Run(0.5);
  EXPECT_EQ(tw::KillById("walk"), 1);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_EQ(tw::KillById("spin", true), 1);  // no end to jump to: stopped, no callback
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(completions, 0);
  // The walk was killed at 0.5 s with x at 5; had it survived, these 3 frames would bring it to 8.
  Run(0.3);
  EXPECT_NEAR(tf().position().x, 5.f, 1e-4f);
}

TEST_F(TweenTest, ATweenWhoseTargetDiedIsDroppedSilently) {
  Gauge* gauge = go->AddComponent<Gauge>();
  int callbacks = 0;
  tw::MoveX(tf(), 10.f, 1.f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  tw::To(*gauge, &Gauge::fill, &Gauge::SetFill, 1.f, 1.f).OnComplete([&] { ++callbacks; });
  Run(0.2);
  world.Destroy(go);
  world.Step(kTweenDt);  // the object lives to the end of this frame
  // Read after the frame in which the object dies, because OnUpdate may still count up to then.
  const int before = callbacks;
  Run(2.0);
  EXPECT_EQ(callbacks, before);
  // An empty manager shows that the tweens were removed, not merely kept from calling back.
  EXPECT_EQ(tw::TweenManager::Of(world).activeCount(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  tw::MoveX(tf(), 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.3);
  tf().SetPosition({6, 0, 0});  // moved by something else while the tween waits
  // The first 0.2 s use up the delay and the next 0.5 s cover half the way from 6 to 10, which
  // gives 8. A start value read at creation would give 5.
  Run(0.2 + 0.5);
  EXPECT_NEAR(tf().position().x, 8.f, 1e-4f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  int second = 0;
  // Declared ahead of the assignment so that the lambda can capture the handle by reference; it is
  // filled in before the first update runs the callback.
  tw::Tween first;
  first = tw::MoveX(tf(), 1.f, 0.2f).OnUpdate([&] { first.Kill(); }).OnComplete([&] { ++second; });
  tw::MoveY(tf(), 1.f, 0.2f).OnComplete([&] {
    // Starts a tween while the tweens are being updated, so the manager has to cope with its
    // collection growing during a callback.
    tw::MoveY(tf(), 5.f, 0.2f).OnComplete([&] { ++second; });  // starts next frame
  });
  Run(1.0);
  EXPECT_EQ(second, 1);  // the self-killed tween never completes; the chained one does
  EXPECT_NEAR(tf().position().y, 5.f, 1e-4f);
}

// ---- Paths, shakes, blended moves ----

TEST_F(TweenTest, LinearPathWalksItsLegsAtAnEvenSpeed) {
  // The object's own position is the first point of the path and is not listed here.
  const glm::vec3 points[] = {{1, 0, 0}, {1, 2, 0}};  // legs of 1 m and 2 m from the origin
  // 3 m in 3 s is 1 m/s, so the corner comes at 1 s. Sharing the time equally between the legs
  // would put it at 1.5 s.
  tw::Path(tf(), points, 3.f).SetEase(Ease::Linear);
  const std::pair<double, glm::vec3> expected[] = {
      {0.5, {0.5f, 0, 0}}, {1.0, {1, 0, 0}}, {2.0, {1, 1, 0}}, {3.0, {1, 2, 0}}};
  double now = 0;
  for (auto [at, p] : expected) {
    Run(at - now);
    now = at;
    EXPECT_NEAR(glm::distance(tf().position(), p), 0.f, 1e-4f) << at;
  }
}

TEST_F(TweenTest, CurvedPathsPassThroughTheirPoints) {
  // Three points: a symmetric arch reaches its top half way.
  const glm::vec3 arch[] = {{1, 1, 0}, {2, 0, 0}};
  tw::Path(tf(), arch, 1.f, tw::PathType::CatmullRom).SetEase(Ease::Linear);
  Run(0.5);
  // The tolerance is wider here than at the end of the path, where the object must stand on the
  // last point.
  EXPECT_NEAR(glm::distance(tf().position(), glm::vec3(1, 1, 0)), 0.f, 2e-3f);
  Run(0.5);
  EXPECT_NEAR(glm::distance(tf().position(), glm::vec3(2, 0, 0)), 0.f, 1e-4f);
  EXPECT_GT(tf().position().y, -1e-4f);

  // Four points, local to a moved parent: at every sample the curve stays near its control
  // polygon and it ends on the last point.
  GameObject* parent = world.CreateGameObject("Cha");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* child = world.CreateGameObject("Con", &parent->transform());
  // Points are in the parent's space: the last one, (3, 1, 0), is world (13, 1, 0) with the parent
  // at x = 10.
  const glm::vec3 zigzag[] = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  tw::LocalPath(child->transform(), zigzag, 3.f, tw::PathType::CatmullRom).SetEase(Ease::Linear);
  float highest = -1;
  // 30 frames of 0.1 s are exactly the path's 3 s, so the last sample is its end.
  for (int i = 0; i < 30; ++i) {
    Run(0.1);
    const glm::vec3 local = child->transform().localPosition();
    highest = std::max(highest, local.y);
    // The points lie between y = 0 and 1; the curve may swing past them by less than 0.2 on either
    // side.
    EXPECT_GT(local.y, -0.2f);
    EXPECT_LT(local.y, 1.2f);
  }
  EXPECT_NEAR(glm::distance(child->transform().position(), glm::vec3(13, 1, 0)), 0.f, 1e-4f);
  EXPECT_NEAR(highest, 1.f, 0.02f);
}

TEST_F(TweenTest, ShakeHopsBackAndForthShrinkingAndEndsWhereItStarted) {
  // A start away from the origin tells an offset from the start apart from an absolute position.
  tf().SetLocalPosition({5, 0, 0});
  int completions = 0;
  // 10 hops in 1 s; with no randomness each hop heads straight back.
  tw::ShakePosition(tf(), 1.f, 0.5f, 10, 0.f, true).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  glm::vec3 previous(0.f);
  for (int k = 1; k < 10; ++k) {
    Run(0.1);
    const glm::vec3 offset = tf().localPosition() - glm::vec3(5, 0, 0);
    // The hops shrink in equal steps: 0.45 after the first, 0.05 after the ninth, and nothing
    // after the tenth, which is checked below.
    EXPECT_NEAR(glm::length(offset), 0.5f * (10 - k) / 10.f, 1e-4f) << "hop " << k;
    // The first hop has none before it to compare with. From the second on, a negative dot product
    // means that the direction turned round.
    if (k > 1) {
      EXPECT_LT(glm::dot(offset, previous), 0.f) << "hop " << k;
    }
    previous = offset;
  }
  Run(0.1);
  EXPECT_NEAR(glm::distance(tf().localPosition(), glm::vec3(5, 0, 0)), 0.f, 1e-5f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RandomShakeStaysWithinItsStrengthAndRepeatsForASeed) {
  auto run = [](uint64_t seed) {
    World w;
    World::SetCurrent(&w);
    // Seeded before the shake is created, so that both runs draw from the same state wherever the
    // shake takes its numbers.
    w.random().Seed(seed);
    w.CreateScene("Main");
    Transform& t = w.CreateGameObject("Con nhện")->transform();
    tw::ShakePosition(t, 0.5f, glm::vec3(0.05f, 0.05f, 0.05f), 10, 90.f, false);
    std::vector<glm::vec3> samples;
    // 25 steps of 0.02 s make up the whole 0.5 s, so the last sample is the end of the shake.
    for (int i = 0; i < 25; ++i) {
      w.Step(0.02);
      samples.push_back(t.localPosition());
    }
    // w dies on return, so it must not stay current.
    World::SetCurrent(nullptr);
    return samples;
  };
  const auto a = run(7), b = run(7);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Compared exactly: the same seed and the same steps have to give the same values to the last
    // bit.
    EXPECT_EQ(a[i], b[i]);
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(a[i][axis]), 0.05f + 1e-6f);
  }
  EXPECT_NEAR(glm::length(a.back()), 0.f, 1e-6f);
  // The runs above leave no current world; the fixture's is put back.
  World::SetCurrent(&world);
}

TEST_F(TweenTest, BlendableMovesAddUpWithEachOtherAndWithOtherMotion) {
  tf().SetPosition({1, 1, 1});
  tw::BlendableMoveBy(tf(), {2, 0, 0}, 1.f);
  tw::BlendableMoveBy(tf(), {0, 1, 0}, 0.5f).SetEase(Ease::InBounce);
  Run(0.3);
  // Lands in the middle of the first blendable move. Were the tweens to write positions worked out
  // from their start, this z offset would be lost.
  tf().Translate({0, 0, 4});  // physics or other code moving the same object
  Run(1.0);
  // Start plus all the motions: x 1 + 2, y 1 + 1, z 1 + 4.
  EXPECT_NEAR(glm::distance(tf().position(), glm::vec3(3, 2, 5)), 0.f, 1e-4f);
}

TEST_F(TweenTest, AnAbsoluteAxisMoveBesideBlendableMovesOnTheSameTransformLeavesTheirSum) {
  tf().SetPosition({1, 1, 1});
  tw::BlendableMoveBy(tf(), {2, 0, 0}, 1.f);
  tw::MoveY(tf(), 3.f, 0.8f);  // owns y; x and z are the blendable moves'
  tw::BlendableMoveBy(tf(), {0.5f, 0, -1}, 0.5f).SetEase(Ease::InBounce);
  Run(0.4);
  EXPECT_GT(tf().position().x, 1.f);
  Run(0.8);
  // x is 1 + 2 + 0.5 and z is 1 - 1, both sums of the blendable moves; y is the absolute target 3,
  // not 1 + 3.
  EXPECT_NEAR(glm::distance(tf().position(), glm::vec3(3.5f, 3, 0)), 0.f, 1e-4f);
}

// ---- Sequences ----

TEST_F(TweenTest, SequencePlaysItsPartsInOrderWithCallbacks) {
  std::vector<std::string> log;
  tw::Sequence s = tw::MakeSequence();
  // The timeline: first move from 0 to 1 s, the "middle" callback at 1 s, second move from 1 to 2
  // s with the scale joined to its start, then the interval up to 2.5 s. The "start" callback is
  // added last but sits at 0 s, so it fires first.
  s.Append(tw::MoveX(tf(), 1.f, 1.f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("middle"); })
      .Append(tw::MoveX(tf(), 3.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second done"); }))
      .Join(tw::ScaleY(tf(), 2.f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .InsertCallback(0.f, [&] { log.push_back("start"); });
  s.OnComplete([&] { log.push_back("done"); });
  Run(0.5);
  EXPECT_NEAR(tf().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Run(1.0);  // 1.5 s: the second move started from where the first ended
  // Half way from 1 to 3. A second move that took its start when it was built would go from 0 and
  // stand at 1.5.
  EXPECT_NEAR(tf().position().x, 2.f, 1e-4f);
  EXPECT_NEAR(tf().localScale().y, 2.f, 1e-4f);
  Run(0.7);  // 2.2 s: in the interval
  // The moves are over at 2 s, yet the trailing interval keeps the sequence alive, and "done" has
  // to wait for it.
  EXPECT_TRUE(s.IsActive());
  Run(0.3);
  EXPECT_FALSE(s.IsActive());
  EXPECT_NEAR(tf().position().x, 3.f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "second done", "done"}));
}

TEST_F(TweenTest, YoyoSequenceComesBackAndKillCompletesIt) {
  tw::Sequence s = tw::MakeSequence();
  s.Append(tw::MoveX(tf(), 1.f, 1.f).SetEase(Ease::Linear)).Append(tw::MoveY(tf(), 1.f, 1.f).SetEase(Ease::Linear));
  // One pass takes 2 s, so there and back takes 4 s. The way back undoes the parts in reverse
  // order, y before x.
  s.SetLoops(2, LoopType::Yoyo);
  Run(2.5);  // half way back through the second move
  EXPECT_NEAR(tf().position().x, 1.f, 1e-4f);
  EXPECT_NEAR(tf().position().y, 0.5f, 1e-4f);
  Run(1.0);  // 3.5 s: half way back through the first move
  EXPECT_NEAR(tf().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(tf().position().y, 0.f, 1e-4f);
  Run(0.5);
  EXPECT_NEAR(glm::length(tf().position()), 0.f, 1e-4f);

  bool done = false;
  tw::Sequence again = tw::MakeSequence();
  again.Append(tw::MoveZ(tf(), 4.f, 1.f)).Append(tw::MoveZ(tf(), 6.f, 1.f));
  // Ties the sequence to the transform, which is how the Kill by target below finds it.
  again.SetTarget(&tf()).OnComplete([&] { done = true; });
  Run(0.2);
  // At 0.2 s the first move is still under way. Completing has to carry z through the second move
  // as well, to 6 and not 4.
  tw::Kill(tf(), true);
  EXPECT_TRUE(done);
  EXPECT_NEAR(tf().position().z, 6.f, 1e-4f);
}

}  // namespace

namespace {

// A sequence completed by a kill in the frame it was built (a character placed twice in one frame)
// gives its slots back once: every tween made afterwards has a slot of its own, so a new
// sequence is never handed a slot that a running tween still holds.
TEST_F(TweenTest, ASequenceKilledInTheFrameItWasBuiltGivesItsSlotsBackOnce) {
  // Built and killed twice, so that slots given back in the first round are in play when the
  // second one builds.
  for (int round = 0; round < 2; ++round) {
    tw::Sequence s = tw::MakeSequence();
    s.Append(tw::Move(tf(), glm::vec3(1.f), 0.1f)).Join(tw::ScaleY(tf(), 2.f, 0.1f));
    s.SetTarget(&tf());
    tw::Kill(tf(), true);  // completes the sequence and both its parts before any update
  }
  Run(0.1);  // the dead tweens are collected
  // Eight moves of eight objects: each one moves its own object.
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 8; ++i) {
    boxes.push_back(world.CreateGameObject("Hộp"));
    tw::MoveX(boxes.back()->transform(), 1.f, 0.5f);
  }
  // Gets the eight moves running, so they hold their slots when the next sequence asks for its
  // own.
  Run(0.1);
  tw::Sequence s = tw::MakeSequence();
  s.Append(tw::MoveY(tf(), 1.f, 1.f)).Join(tw::MoveZ(tf(), 1.f, 1.f));
  Run(1.0);
  // Each box had 1.1 s for a move of 0.5 s. One whose slot went to the sequence would have stopped
  // short of 1.
  for (GameObject* box : boxes) EXPECT_NEAR(box->transform().position().x, 1.f, 1e-4f);
}

}  // namespace
