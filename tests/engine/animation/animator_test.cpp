/*
 * Checks the animator by stepping a small world and reading back the state name, the events heard
 * and the angle of one bone. The fixture puts a rig and a controller built in memory into the
 * animation cache under made-up file names, and the animator is given the controller's name to
 * find it by. Tests that need another controller store it under the same name before they first
 * ask for the animator, which is created on that first request. The last tests hand broken
 * controllers to the parser and to the check against the model.
 */
#include "engine/animation/animator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/model.hpp"
#include "engine/core/world.hpp"

namespace {

namespace an = engine::animation;
using engine::GameObject;
using engine::World;

// The frame counts in the tests rest on this step: ten frames play a 1 s clip once, five play
// "short".
constexpr double kAnimatorDt = 0.1;  // s per frame

// A one-bone rig: each clip turns the bone about Y to its own angle, so the pose tells which
// clip (or blend) is showing. Every clip lasts 1 s except "short" (0.5 s).
std::shared_ptr<an::ModelAsset> Rig() {
  auto m = std::make_shared<an::ModelAsset>();
  m->file = "test/rig.glb";
  // The second value is the parent's index: -1 for the root, 0 to hang the bone under it. The
  // channels below address the bone as node 1.
  m->nodes.push_back({"Root", -1, {}, -1, -1});
  m->nodes.push_back({"Bone", 0, {}, -1, -1});
  auto clip = [&](const char* name, float degrees, float length) {
    an::AnimationClip c;
    c.name = name;
    c.length = length;
    an::Channel ch;
    ch.node = 1;
    ch.path = an::ChannelPath::Rotation;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    // Two equal keys, one at each end, hold the bone at the same angle for the clip's whole
    // length, so the angle read does not depend on the time within the clip.
    ch.times = {0.f, length};
    ch.values = {{q.x, q.y, q.z, q.w}, {q.x, q.y, q.z, q.w}};
    c.channels.push_back(ch);
    m->clips.push_back(c);
  };
  // "sway": a translation that stays put, then a turn from 0 to 90 degrees over its 1 s.
  an::AnimationClip sway;
  sway.name = "sway";
  sway.length = 1.f;
  // This constant channel comes first on purpose of the test: a clip may be treated as still only
  // if all its channels are, not just the first one.
  an::Channel still;
  still.node = 1;
  still.path = an::ChannelPath::Translation;
  still.times = {0.f, 1.f};
  // Keys have four numbers for either kind of channel. A translation uses the first three, here 1
  // up the Y axis, and a rotation all four in the order x, y, z, w.
  still.values = {{0.f, 1.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}};
  sway.channels.push_back(still);
  an::Channel turn;
  turn.node = 1;
  turn.path = an::ChannelPath::Rotation;
  // Three keys: 0 degrees at 0 s, 45 at 0.5 s and 90 at 1 s. That makes 9 degrees for each 0.1 s
  // frame.
  for (float k = 0.f; k <= 2.f; k += 1.f) {
    const glm::quat q = glm::angleAxis(glm::radians(45.f * k), glm::vec3(0, 1, 0));
    turn.times.push_back(0.5f * k);
    turn.values.push_back({q.x, q.y, q.z, q.w});
  }
  sway.channels.push_back(turn);
  m->clips.push_back(sway);
  clip("idle", 0.f, 1.f);
  clip("walk", 40.f, 1.f);
  clip("run", 80.f, 1.f);
  clip("dead", 120.f, 1.f);
  clip("short", 160.f, 0.5f);
  for (an::AnimationClip& c : m->clips) an::PackClipKeys(c);  // as on reading a file
  return m;
}

// Records the animation events it hears.
class Ear final : public engine::Component {
  LW_COMPONENT(Ear, engine::Component)

 public:
  std::vector<std::string> heard;
  // The number comes from the event's "int" entry, so an event with "int": 1 is heard as "Step1".
  void Step(int id) { heard.push_back("Step" + std::to_string(id)); }
  void Shout() { heard.push_back("Shout"); }
  // Ties the names that a controller's events give under "function" to the methods to call. An
  // event can only be heard here under a name registered in this place.
  static void RegisterMethods(engine::MethodBuilder<Ear>& b) {
    b.Method("Step", &Ear::Step).Method("Shout", &Ear::Shout);
  }
};

// The order of the transitions matters: Idle has two on the trigger "Go", and the one to Hit
// stands first. No transition leads to Late, so a test must Play it, and none leaves Dead. The
// Step event of Walk lies at 0.45 s, between two frames of 0.1 s, so rounding cannot decide which
// frame crosses it.
const char* kController = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"}, {"name": "Die", "type": "trigger"},
    {"name": "IsMoving", "type": "bool"}, {"name": "Speed", "type": "int", "default": 0},
    {"name": "Blend", "type": "float"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Walk", "clip": "walk", "events": [{"time": 0.45, "function": "Step", "int": 1}]},
    {"name": "Run", "clip": "run"},
    {"name": "Hit", "clip": "short", "loop": false, "events": [{"time": 0.0, "function": "Shout"}]},
    {"name": "Dead", "clip": "dead", "loop": false},
    {"name": "Late", "clip": "walk", "loop": false, "events": [{"time": 0.8, "function": "Step", "int": 8}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsMoving", "mode": "if"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsMoving", "mode": "ifNot"}]},
    {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 1}]},
    {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 2}]},
    {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Go", "mode": "if"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "if"}]},
    {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 0.95},
    {"from": "Late", "to": "Idle", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 0.3},
    {"from": "Idle", "to": "Dead", "conditions": [{"parameter": "Blend", "mode": "greater", "threshold": 0.5}]}
  ],
  "anyStateTransitions": [
    {"to": "Dead", "conditions": [{"parameter": "Die", "mode": "if"}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
 public:
  // The rig and the controller are in the cache before any animator exists to look for them. The
  // animator itself is left out here, so that a test can still replace the controller.
  AnimatorTest() {
    World::SetCurrent(&world);
    an::PutModel("test/rig.glb", Rig());
    Use(kController);
    go = world.CreateGameObject("Body");
    go->AddComponent<an::Model>()->file = "test/rig.glb";
    ear = go->AddComponent<Ear>();
  }
  // The cache outlives the fixture, so it is emptied here. Otherwise a controller stored by one
  // test could turn up in the next.
  ~AnimatorTest() override { an::ClearAnimationCache(); }

  // Parses the text and stores it under the one name the fixture's animator uses, replacing what
  // was there. A failed ASSERT leaves only this function, and the test that called it goes on.
  void Use(const char* json) {
    engine::data::LoadStatus status;
    auto c = an::ParseController(nlohmann::json::parse(json), "test/rig.json", status);
    ASSERT_TRUE(c) << status.message;
    an::PutController("test/rig.json", c);
  }
  an::Animator& Animator() {
    // Later calls return the same animator, with its state and parameters as the test left them.
    if (!animator) {
      animator = go->AddComponent<an::Animator>();
      animator->controller = "test/rig.json";
    }
    return *animator;
  }
  void Frames(int n, double dt = kAnimatorDt) { world.StepFrames(n, dt); }
  // The bone's turn about Y, in degrees.
  float BoneAngle() {
    engine::Transform* bone = go->GetComponent<an::Model>()->FindNode("Bone");
    // A turn by an angle t about Y is the quaternion with y = sin(t/2) and w = cos(t/2), so twice
    // atan2(y, w) gives t back. For 40 degrees, y is 0.342 and w is 0.940, which is 20 degrees,
    // doubled. It holds only while the bone turns about Y alone.
    return glm::degrees(2.f * std::atan2(bone->localRotation().y, bone->localRotation().w));
  }

  World world;
  GameObject* go = nullptr;
  Ear* ear = nullptr;
  an::Animator* animator = nullptr;
};

// ---- parameters and transitions ---------------------------------------------------------------

struct Case {
  const char* name;
  std::function<void(an::Animator&)> act;
  const char* state;  // after `frames` frames
  int frames = 1;
};

TEST_F(AnimatorTest, ParametersChooseTheTransitionThatFires) {
  const std::vector<Case> cases = {
      {"nothing set stays in the default state", [](an::Animator&) {}, "Idle"},
      {"a bool condition", [](an::Animator& a) { a.SetBool("IsMoving", true); }, "Walk"},
      {"an ifNot condition returns",
       [](an::Animator& a) {
         // Each case starts with IsMoving false, so the transition from Walk back to Idle is open
         // at once.
         a.Play("Walk");
         a.SetBool("IsMoving", false);
       },
       "Idle"},
      {"an int above its threshold",
       [](an::Animator& a) {
         a.Play("Walk");
         // Without this, the transition from Walk to Idle, which is listed before the one to Run,
         // would be taken instead.
         a.SetBool("IsMoving", true);
         // 2 is greater than 1, which leads to Run, and is not less than 2, so Run does not hand
         // back to Walk.
         a.SetInteger("Speed", 2);
       },
       "Run"},
      {"an int at the threshold does not pass greater",
       [](an::Animator& a) {
         a.Play("Walk");
         a.SetBool("IsMoving", true);
         a.SetInteger("Speed", 1);
       },
       "Walk"},
      {"the first of two transitions on one trigger wins", [](an::Animator& a) { a.SetTrigger("Go"); }, "Hit"},
      {"a reset trigger fires nothing",
       [](an::Animator& a) {
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
       },
       "Idle"},
      {"any-state from anywhere",
       [](an::Animator& a) {
         a.Play("Run");
         // Keeps Run from going to Walk by itself, as a Speed below 2 would make it do. Only the
         // any-state transition is left to fire.
         a.SetInteger("Speed", 5);
         a.SetTrigger("Die");
       },
       "Dead"},
      {"a float above its threshold", [](an::Animator& a) { a.SetFloat("Blend", 0.7f); }, "Dead"},
      {"a float below it", [](an::Animator& a) { a.SetFloat("Blend", 0.3f); }, "Idle"},
      {"Play jumps by name",
       [](an::Animator& a) {
         a.Play("Run");
         a.SetInteger("Speed", 5);
       },
       "Run"},
      {"the state taken goes on by its own conditions, the parameters unchanged",
       [](an::Animator& a) {
         // Both conditions hold from the start, yet it takes two frames: the first goes from Idle
         // to Walk, the second from Walk to Run.
         a.SetInteger("Speed", 2);
         a.SetBool("IsMoving", true);
       },
       "Run", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    an::Animator& a = Animator();
    // The cases share one animator, so state and parameters are put back before each. Play is
    // needed because no transition leaves Dead, where some cases end.
    a.Play("Idle");
    a.SetBool("IsMoving", false);
    a.SetInteger("Speed", 0);
    a.ResetTrigger("Go");
    a.ResetTrigger("Die");
    a.SetFloat("Blend", 0.f);
    c.act(a);
    Frames(c.frames);
    EXPECT_EQ(a.currentStateName(), c.state);
  }
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheOneTransitionThatTookIt) {
  an::Animator& a = Animator();
  a.SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Hit");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
  // Back in Idle after the one-shot's exit time, nothing fires again by itself.
  Frames(6);
  EXPECT_EQ(a.currentStateName(), "Idle");
  Frames(3);
  EXPECT_EQ(a.currentStateName(), "Idle");
  // A trigger nobody tests stays set until a transition takes it or it is reset.
  a.Play("Run");
  // Holds the animator in Run, which has no transition that tests "Go". The trigger set next
  // therefore finds no taker.
  a.SetInteger("Speed", 5);
  a.SetTrigger("Go");
  Frames(2);
  EXPECT_TRUE(a.IsTriggerSet("Go"));
  a.ResetTrigger("Go");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, ExitTimeEndsAOneShotStateAndAnyStateDoesNotRestartItself) {
  an::Animator& a = Animator();
  a.Play("Hit");
  Frames(4);  // 0.4 s of a 0.5 s clip
  EXPECT_EQ(a.currentStateName(), "Hit");
  // 0.4 s / 0.5 s = 0.8, still short of the exit time 0.95, which is a share of the clip's length
  // and falls at 0.475 s. The next frame reaches 0.5 s and passes it.
  EXPECT_NEAR(a.normalizedTime(), 0.8f, 1e-4f);
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetTrigger("Die");
  Frames(3);
  EXPECT_EQ(a.currentStateName(), "Dead");
  const float t = a.normalizedTime();
  a.SetTrigger("Die");  // the any-state transition may not restart the state it leads to
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Dead");
  // Dead has been playing for a few frames by now, so a restart would show as a time smaller than
  // t.
  EXPECT_GE(a.normalizedTime(), t);
}

TEST_F(AnimatorTest, SpeedZeroHoldsThePoseAndADisabledAnimatorResumesWhereItWas) {
  an::Animator& a = Animator();
  a.Play("Walk");
  // Walk would fall back to Idle on the first frame without this.
  a.SetBool("IsMoving", true);
  Frames(3);
  const float t = a.normalizedTime();
  EXPECT_NEAR(BoneAngle(), 40.f, 0.1f);
  a.speed = 0.f;
  Frames(5);
  EXPECT_FLOAT_EQ(a.normalizedTime(), t);
  EXPECT_NEAR(BoneAngle(), 40.f, 0.1f);
  a.speed = 1.f;

  // Kept while disabled: the same state and time on return.
  a.keepAnimatorStateOnDisable = true;
  a.SetEnabled(false);
  // The world goes on for half a second, and none of it may be added to the state's time.
  Frames(5);
  a.SetEnabled(true);
  EXPECT_EQ(a.currentStateName(), "Walk");
  EXPECT_FLOAT_EQ(a.normalizedTime(), t);
  EXPECT_TRUE(a.GetBool("IsMoving"));
  // Not kept: back to the default state and values.
  a.keepAnimatorStateOnDisable = false;
  // No frame is stepped between these calls and the checks, so the reset has to be complete as
  // soon as the animator is enabled again.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_FALSE(a.GetBool("IsMoving"));
}

TEST_F(AnimatorTest, ACrossFadeBlendsThePoseOverItsDuration) {
  // No default state is named here, and the test relies on the first one listed, A, being the
  // start. The blend runs from A's 0 degrees to B's 80.
  Use(R"({"parameters": [{"name": "Go", "type": "trigger"}],
          "states": [{"name": "A", "clip": "idle"}, {"name": "B", "clip": "run"}],
          "transitions": [{"from": "A", "to": "B", "duration": 0.4, "conditions": [{"parameter": "Go", "mode": "if"}]}]})");
  an::Animator& a = Animator();
  a.SetTrigger("Go");
  Frames(1);  // the fade starts
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_EQ(a.nextStateName(), "B");
  Frames(2);  // 0.2 of 0.4 s
  // Halfway through the fade both poses weigh the same: (0 + 80) / 2 = 40 degrees.
  EXPECT_NEAR(BoneAngle(), 40.f, 0.5f);
  Frames(2);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_EQ(a.currentStateName(), "B");
  EXPECT_NEAR(BoneAngle(), 80.f, 0.1f);
}

// Reads the bone in its own Update and LateUpdate.
class Probe final : public engine::Component {
  LW_COMPONENT(Probe, engine::Component)

 public:
  std::function<float()> angle;
  // No clip of the rig gives -1, so a callback that never ran cannot pass for a pose that was
  // read.
  float inUpdate = -1.f, inLateUpdate = -1.f;
  void Update() override { inUpdate = angle(); }
  void LateUpdate() override { inLateUpdate = angle(); }
};

TEST_F(AnimatorTest, ThePoseIsWrittenAfterUpdateAndBeforeLateUpdate) {
  an::Animator& a = Animator();
  ASSERT_TRUE(a.controllerAsset());  // bound: the bone objects exist before the first Update
  auto* probe = go->AddComponent<Probe>();
  probe->angle = [this] { return BoneAngle(); };
  // Writes the idle pose, 0 degrees, so that the next frame's Update has a known older pose to
  // find.
  Frames(1);
  a.Play("Dead");
  Frames(1);
  EXPECT_NEAR(probe->inUpdate, 0.f, 0.1f);        // still last frame's idle pose
  EXPECT_NEAR(probe->inLateUpdate, 120.f, 0.1f);  // this frame's pose of the state played
}

// Any-state conditions are kept between frames while the parameters stay as they are: a trigger
// used up, a value set and the reset of a re-enabled animator each count as a change.
TEST_F(AnimatorTest, AnyStateTransitionsFollowEveryParameterChange) {
  Use(R"({"parameters": [{"name": "Die", "type": "trigger"}, {"name": "Flee", "type": "bool"}],
          "states": [{"name": "Idle", "clip": "idle"}, {"name": "Dead", "clip": "dead", "loop": false},
                     {"name": "Run", "clip": "run"}],
          "transitions": [{"from": "Dead", "to": "Idle", "hasExitTime": true, "exitTime": 1}],
          "anyStateTransitions": [{"to": "Dead", "conditions": [{"parameter": "Die", "mode": "if"}]},
                                  {"to": "Run", "conditions": [{"parameter": "Flee", "mode": "if"}]}]})");
  an::Animator& a = Animator();
  // Lets the any-state conditions be tested and found false first, so that the trigger set next
  // has to overturn a result already kept.
  Frames(2);
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetTrigger("Die");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Dead");
  Frames(12);  // the one-shot ends and gives way to Idle; the used-up trigger starts nothing again
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetBool("Flee", true);
  // Setting the same value again changes nothing, but it must not hide the change made by the call
  // before it.
  a.SetBool("Flee", true);
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Run");
  a.SetEnabled(false);
  a.SetEnabled(true);  // back to the default state and values
  // Flee was true before the animator was disabled. Staying in Idle shows that neither the old
  // value nor a kept result of its condition survives the reset.
  Frames(3);
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetBool("Flee", true);
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Run");
}

// A still clip is sampled once, yet its pose is put back on a bone moved since (so is a one-shot's
// held at its end), and a moving clip (whose first channel happens to stay put) moves on every
// frame; a child of the bone follows.
TEST_F(AnimatorTest, EveryFrameWritesThePoseOfAStillOrAMovingState) {
  Use(R"({"states": [{"name": "Walk", "clip": "walk"}, {"name": "Run", "clip": "run"},
                     {"name": "Sway", "clip": "sway", "loop": false}]})");
  an::Animator& a = Animator();
  ASSERT_TRUE(a.controllerAsset());
  engine::Transform* bone = go->GetComponent<an::Model>()->FindNode("Bone");
  // A child 1 m along the bone's Z axis. When the bone turns by t about Y, the hand's offset
  // becomes (sin t, 0, cos t), so atan2(x, z) gives the same angle measured through world
  // positions. It would differ if the child were left with an outdated one.
  GameObject* hand = world.CreateGameObject("Hand", bone);
  hand->transform().SetLocalPosition({0.f, 0.f, 1.f});
  const auto handAngle = [&] {
    const glm::vec3 p = hand->transform().position() - bone->position();
    return glm::degrees(std::atan2(p.x, p.z));
  };
  Frames(2);
  EXPECT_NEAR(BoneAngle(), 40.f, 0.1f);
  EXPECT_NEAR(handAngle(), 40.f, 0.1f);
  bone->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));  // something else turns the bone
  Frames(1);
  EXPECT_NEAR(BoneAngle(), 40.f, 0.1f);
  EXPECT_NEAR(handAngle(), 40.f, 0.1f);
  a.Play("Run");
  Frames(1);
  EXPECT_NEAR(BoneAngle(), 80.f, 0.1f);
  EXPECT_NEAR(handAngle(), 80.f, 0.1f);
  a.Play("Sway");
  for (int frame = 1; frame <= 10; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    // The first frame after Play already counts: frame 1 shows 9 degrees and frame 10 shows 90,
    // the end of the clip, which does not loop.
    EXPECT_NEAR(BoneAngle(), 9.f * static_cast<float>(frame), 0.1f);
    EXPECT_NEAR(handAngle(), 9.f * static_cast<float>(frame), 0.1f);
  }
  // The height comes from the clip's constant channel, which has to be applied although it never
  // changes.
  EXPECT_NEAR(bone->localPosition().y, 1.f, 1e-6f);
  Frames(2);  // the one-shot holds its last pose
  bone->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  Frames(1);
  EXPECT_NEAR(BoneAngle(), 90.f, 0.1f);
  EXPECT_NEAR(handAngle(), 90.f, 0.1f);
  a.Play("Walk");
  Frames(1);
  EXPECT_NEAR(BoneAngle(), 40.f, 0.1f);
  EXPECT_EQ(bone->localPosition(), glm::vec3(0.f)) << "back to the rest pose where the new state's clip is silent";
  // The animator has been writing to this bone, so the frames that follow must cope with its
  // absence. The bone pointer is not to be used after this.
  world.Destroy(&bone->gameObject());
  Frames(2);
  EXPECT_FALSE(go->GetComponent<an::Model>()->FindNode("Bone"));
  EXPECT_EQ(a.currentStateName(), "Walk") << "the animator plays on without the bone";
}

// ---- events -----------------------------------------------------------------------------------

struct EventCase {
  const char* name;
  std::vector<double> frames;  // frame lengths, s, from the state's start
  int fired;                   // times the walk's event (0.45 s into a 1 s loop) is heard
};

TEST_F(AnimatorTest, AnEventFiresOnceEachTimePlaybackCrossesIt) {
  // Playback crosses the event at 0.45 s, 1.45 s and so on. Sixteen frames reach 1.6 s and cross
  // it twice. One step of 2.2 s also crosses it twice, as the third crossing would be at 2.45 s.
  const std::vector<EventCase> cases = {
      {"not before its time", {0.1, 0.1, 0.1, 0.1}, 0},
      {"once when reached", {0.1, 0.1, 0.1, 0.1, 0.1}, 1},
      {"once while the frames go on", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 1},
      {"again on the next loop", std::vector<double>(16, 0.1), 2},
      {"also when one frame skips past it", {0.8}, 1},
      {"once per loop a long frame crosses", {2.2}, 2},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    an::Animator& a = Animator();
    a.SetBool("IsMoving", true);
    // The animator is shared between cases, so the counts rely on Play starting Walk again from 0,
    // even when it is already the current state.
    a.Play("Walk");
    ear->heard.clear();
    for (double dt : c.frames) a.Tick(static_cast<float>(dt));  // straight, past the frame's stall limit
    EXPECT_EQ(std::count(ear->heard.begin(), ear->heard.end(), "Step1"), c.fired);
  }
}

TEST_F(AnimatorTest, EventsMetInOneFrameFireInTheOrderPlaybackMetThem) {
  Use(R"({"states": [{"name": "Loop", "clip": "walk",
                      "events": [{"time": 0.2, "function": "Shout"}, {"time": 0.7, "function": "Step", "int": 2}]}]})");
  an::Animator& a = Animator();
  // The order must follow time across loops, not the list of events: both events of one loop come
  // before the first of the next. The next one due, at 2.7 s, lies beyond the step.
  a.Tick(2.25f);  // 0.2, 0.7, 1.2, 1.7 and 2.2 s in one step
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"Shout", "Step2", "Shout", "Step2", "Shout"}));
}

TEST_F(AnimatorTest, AStateLeftBeforeItsEventsTimeSaysNothingAndAStartEventFiresAtEntry) {
  an::Animator& a = Animator();
  a.Play("Late");  // its event is 0.8 s in
  Frames(5);
  // The fade ends at 0.5 + 0.3 = 0.8 s, just when Late's event would be due if the state being
  // left still played its events.
  a.SetTrigger("Go");  // leaves it at 0.5 s with a 0.3 s fade
  Frames(10);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_TRUE(ear->heard.empty());
  a.SetTrigger("Go");
  Frames(1);  // Idle → Hit: the event at time 0 fires on entry, once
  Frames(1);
  EXPECT_EQ(ear->heard, std::vector<std::string>{"Shout"});
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreToldOncePerName) {
  an::Animator& a = Animator();
  for (int i = 0; i < 10; ++i) {
    a.SetBool("Nope", true);
    // Were this to set the bool after all, Idle would go to Walk, and the check of the state at
    // the end would fail.
    a.SetTrigger("IsMoving");  // a bool used as a trigger
    a.Play("Nowhere");
    Frames(1);
  }
  // Thirty calls leave three names. States carry a prefix, which keeps them apart from parameters
  // of the same name.
  EXPECT_EQ(a.warnedNames(), (std::set<std::string>{"Nope", "IsMoving", "state:Nowhere"}));
  EXPECT_EQ(a.currentStateName(), "Idle");
}

// ---- bad data ---------------------------------------------------------------------------------

struct BadCase {
  const char* json;
  // A JSON pointer, in which list entries count from 0: /transitions/0/conditions/0/mode is the
  // mode of the first condition of the first transition.
  const char* pointer;  // where the message must point
  const char* says;
};

TEST_F(AnimatorTest, ABrokenControllerIsRefusedNamingTheFileAndTheEntry) {
  // Each text has a single fault, so only one message can be right. The transition to "Gone" has
  // an exit time for that reason: without one it would also lack anything to fire on.
  const std::vector<BadCase> cases = {
      {R"({"parameters": [{"name": "A", "type": "bool"}], "states": [{"name": "S"}, {"name": "T"}],
          "transitions": [{"from": "S", "to": "T", "conditions": [{"parameter": "B", "mode": "if"}]}]})",
       "/transitions/0/conditions/0/parameter", "unknown parameter \"B\""},
      {R"({"states": [{"name": "S"}], "anyStateTransitions": [{"to": "Gone", "hasExitTime": true}]})",
       "/anyStateTransitions/0/to", "unknown state \"Gone\""},
      {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "S"}],
          "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "N", "mode": "if"}]}]})",
       "/transitions/0/conditions/0/mode", "does not test a int"},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]})", "/transitions/0",
       "needs a condition or an exit time"},
      {R"({"parameters": [{"name": "P", "type": "color"}], "states": [{"name": "S"}]})", "/parameters/0/type",
       "unknown parameter type"},
      {R"({"states": [{"name": "S", "events": [{"time": -1, "function": "F"}]}]})", "/states/0/events/0/time",
       "0 or more"},
      {R"({"states": [{"name": "S"}], "defaultState": "Q"})", "/defaultState", "unknown state \"Q\""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.json);
    engine::data::LoadStatus status;
    EXPECT_FALSE(an::ParseController(nlohmann::json::parse(c.json), "animators/Bad.json", status));
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, "animators/Bad.json");
    EXPECT_EQ(status.path, c.pointer);
    EXPECT_NE(status.message.find(c.says), std::string::npos) << status.message;
  }
}

TEST_F(AnimatorTest, AStateNamingAMissingClipOrAnEventPastItsClipIsRefused) {
  const auto rig = Rig();
  engine::data::LoadStatus status;
  auto c = an::ParseController(
      nlohmann::json::parse(R"({"states": [{"name": "S", "clip": "idle"}, {"name": "T", "clip": "wave"}]})"),
      "animators/Bad.json", status);
  // Parsing succeeds, since the parser sees only the controller's text. Whether a clip exists, and
  // how long it is, can be told only with the model at hand, in the check below.
  ASSERT_TRUE(c);
  status = an::CheckControllerAgainstModel(*c, rig.get());
  EXPECT_EQ(status.path, "/states/1/clip");
  EXPECT_NE(status.message.find("animators/Bad.json"), std::string::npos);
  EXPECT_NE(status.message.find("\"wave\", which test/rig.glb does not have"), std::string::npos) << status.message;
  c = an::ParseController(
      nlohmann::json::parse(
          R"({"states": [{"name": "S", "clip": "short", "events": [{"time": 0.7, "function": "F"}]}]})"),
      "animators/Bad.json", status);
  status = an::CheckControllerAgainstModel(*c, rig.get());
  // The event lies at 0.7 s, but "short" lasts 0.5 s, so playback could never reach it.
  EXPECT_EQ(status.path, "/states/0/events/0/time");
  // An animator with such a controller stays still and says so, and the game goes on.
  an::PutController("test/rig.json", c);
  an::Animator& a = Animator();
  Frames(2);
  EXPECT_EQ(a.controllerAsset(), nullptr);
}

}  // namespace
