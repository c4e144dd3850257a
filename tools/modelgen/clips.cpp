/*
 * Builds the named motions for three kinds of body as lists of clips, each holding a function that
 * poses bones at a given time. Nothing is posed while the lists are built; the model writer later
 * calls a clip's function once per sampled time. Looping clips turn that time into a phase and
 * move on sines, while one-shot clips mostly feed seconds into eased keys. Both add angles to
 * bones by name and may shift the hips, so calls within a clip stack, and a clip needs an empty
 * pose to start from.
 */
#include "tools/modelgen/clips.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265f;

// A value through keys (time, value), eased between them, held after the last.
float Keys(float t, std::initializer_list<std::pair<float, float>> keys) {
  // Keys must come in rising time order, as the scan stops at the first one not before t. prev
  // points into the caller's list, which lives until the call ends.
  const std::pair<float, float>* prev = nullptr;
  for (const auto& k : keys) {
    if (t <= k.first) {
      // The first value also holds before its key, so a track may start late: with a first key at
      // 0.2 s, its value applies from 0 to 0.2.
      if (!prev) return k.second;
      const float f = (t - prev->first) / std::max(1e-4f, k.first - prev->first);
      // Smoothstep: the slope is zero at both keys, so motion starts and stops gently. From (0, 0)
      // to (0.15, 1), t = 0.0375 gives f = 0.25 and s = 0.0625 * 2.5 = 0.156, while the middle
      // gives 0.5.
      const float s = f * f * (3.f - 2.f * f);
      return prev->second + (k.second - prev->second) * s;
    }
    prev = &k;
  }
  // An empty list gives 0.
  return prev ? prev->second : 0.f;
}

// Phase of a looping clip: 0..2π over its length.
float Ph(float t, float len) { return 2.f * kPi * t / len; }

// Adds to what the bone already has, from zero if it is not yet in the pose. Negative pitch swings
// a hanging limb forward to +Z; a part that points up leans forward with positive pitch. The name
// must match the skeleton's, since the writer looks up its own bones by name and ignores other
// entries.
void Set(Pose& p, const char* bone, float x, float y = 0.f, float z = 0.f) { p.euler[bone] += glm::vec3(x, y, z); }
// A mirrored pair: the same pitch, mirrored yaw and roll.
void Pair(Pose& p, const char* left, const char* right, float x, float y = 0.f, float z = 0.f) {
  // Positive roll moves hanging limbs outward on both sides: z = 90 turns the right one from (0,
  // -1) to (1, 0) in X and Y, and the left one, given -90, to (-1, 0).
  Set(p, left, x, -y, -z);
  Set(p, right, x, y, z);
}

// ---- two legs --------------------------------------------------------------------------------

struct HumanRig {
  // Height and hip height in metres. Shifts of the hips are fractions of these, while the angles
  // are the same for every size.
  float h, legs;
  void Walk(Pose& p, float ph, float swing, float knee, float arm, float elbow) const {
    // Each leg goes against the other, and each arm against the leg on its side. At s = 1 the left
    // leg is forward, the right leg back, the left arm back and the right arm forward.
    const float s = std::sin(ph);
    Set(p, "LeftUpperLeg", -swing * s);
    Set(p, "RightUpperLeg", swing * s);
    // The knee is a quarter turn ahead of the leg: it bends most as the leg passes under the hips
    // going forward and is straight as it passes going back. At ph = 0 the left knee has the full
    // bend, the right none.
    Set(p, "LeftLowerLeg", knee * (0.5f + 0.5f * std::sin(ph + kPi * 0.5f)));
    Set(p, "RightLowerLeg", knee * (0.5f + 0.5f * std::sin(ph - kPi * 0.5f)));
    Set(p, "LeftUpperArm", arm * s);
    Set(p, "RightUpperArm", -arm * s);
    Pair(p, "LeftLowerArm", "RightLowerArm", -elbow);
    // Two bobs per cycle, one for each step: highest as the legs pass each other, lowest when they
    // are spread. With h = 1.5 that is 18 mm either way.
    p.hips.y += 0.012f * h * std::cos(2.f * ph);
  }
  void Sit(Pose& p) const {
    // The thighs point forward; a lower leg that hangs from the upper one inherits that turn, so
    // the opposite 90 brings the shin back to vertical.
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -90.f);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 90.f);
    p.hips.y -= legs * 0.5f;
  }
  void Lie(Pose& p, float pitch) const {  // -90: on the back, 90: face down
    Set(p, "Hips", pitch);
    // Leaves the hips 0.09 h above the ground whatever the leg length: with h = 1.5 and legs =
    // 0.75 they drop 0.615 m and rest at 0.135 m.
    p.hips.y -= legs - 0.09f * h;
  }
  void ArmsUp(Pose& p, float spread) const { Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, spread); }
  void Breathe(Pose& p, float ph) const { Set(p, "Chest", 2.f * std::sin(ph)); }
};

}  // namespace

std::vector<Clip> HumanClips(float h, float legs) {
  // The closures take a copy of this, because they are called after this function has returned.
  const HumanRig b{h, legs};
  std::vector<Clip> c;
  // Wraps f so that it gets a phase of 0 to 2π in place of seconds. Sines of whole multiples of ph
  // then end where they began, which lets the clip repeat without a jump.
  auto loop = [&](const char* name, float len, std::function<void(float, Pose&)> f) {
    c.push_back({name, len, [f, len](float t, Pose& p) { f(Ph(t, len), p); }});
  };
  // Here f gets plain seconds, so key times inside a clip are on the same scale as len.
  auto once = [&](const char* name, float len, std::function<void(float, Pose&)> f) { c.push_back({name, len, f}); };

  loop("idle", 2.f, [b](float ph, Pose& p) {
    b.Breathe(p, ph);
    Set(p, "Head", 0.f, 6.f * std::sin(ph), 0.f);
    Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, 6.f + 2.f * std::sin(ph));
  });
  loop("walk", 1.f, [b](float ph, Pose& p) { b.Walk(p, ph, 28.f, 35.f, 22.f, 12.f); });
  loop("run", 0.6f, [b](float ph, Pose& p) {
    b.Walk(p, ph, 50.f, 80.f, 45.f, 75.f);
    // Run is the same stride with wider angles and a shorter loop; the lean goes on Spine, which
    // Walk leaves alone.
    Set(p, "Spine", 12.f);
  });
  loop("climb", 1.f, [](float ph, Pose& p) {
    const float s = std::sin(ph);
    Set(p, "LeftUpperArm", -150.f + 25.f * s);
    Set(p, "RightUpperArm", -150.f - 25.f * s);
    Set(p, "LeftUpperLeg", -30.f - 25.f * s);
    Set(p, "RightUpperLeg", -30.f + 25.f * s);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 50.f);
  });
  loop("swim", 1.2f, [b](float ph, Pose& p) {
    // Short of the 90 that would be flat face down; the head is pitched back by 40 to look ahead.
    Set(p, "Hips", 75.f);
    p.hips.y -= b.legs * 0.6f;
    Set(p, "LeftUpperArm", -90.f + 80.f * std::sin(ph));
    Set(p, "RightUpperArm", -90.f - 80.f * std::sin(ph));
    Set(p, "LeftUpperLeg", 15.f * std::sin(2.f * ph));
    Set(p, "RightUpperLeg", -15.f * std::sin(2.f * ph));
    Set(p, "Head", -40.f);
  });
  once("jump", 0.8f, [b](float t, Pose& p) {
    const float crouch = Keys(t, {{0.f, 0.f}, {0.15f, 1.f}, {0.3f, 0.f}, {0.65f, 0.3f}, {0.8f, 0.f}});
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -45.f * crouch);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 80.f * crouch);
    // Crouch and hop overlap, so they are summed. With h = 1.5 the hips are 0.18 m down at 0.15 s,
    // before the hop starts at 0.2 s; at 0.65 s the hop is back to 0 and the landing bend leaves
    // them 0.054 m down.
    p.hips.y += -0.12f * b.h * crouch + Keys(t, {{0.2f, 0.f}, {0.4f, 0.12f * b.h}, {0.65f, 0.f}});
    Pair(p, "LeftUpperArm", "RightUpperArm", Keys(t, {{0.1f, 20.f}, {0.35f, -160.f}, {0.8f, 0.f}}));
  });
  loop("fall", 0.6f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, 120.f + 15.f * std::sin(ph));
    Set(p, "LeftUpperLeg", -20.f * std::sin(ph));
    Set(p, "RightUpperLeg", 20.f * std::sin(ph));
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 30.f);
  });
  loop("sit", 2.f, [b](float ph, Pose& p) {
    b.Sit(p);
    b.Breathe(p, ph);
    Pair(p, "LeftUpperArm", "RightUpperArm", -20.f);
    Pair(p, "LeftLowerArm", "RightLowerArm", -30.f);
  });
  loop("sit_work", 1.f, [b](float ph, Pose& p) {
    b.Sit(p);
    Set(p, "Chest", 10.f);
    Set(p, "Head", 15.f);
    Set(p, "LeftUpperArm", -45.f + 4.f * std::sin(ph));
    Set(p, "RightUpperArm", -45.f - 4.f * std::sin(ph));
    Pair(p, "LeftLowerArm", "RightLowerArm", -45.f);
  });
  loop("sleep", 3.f, [b](float ph, Pose& p) {
    b.Lie(p, -90.f);
    Set(p, "Chest", 3.f * std::sin(ph));
    Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, 15.f);
  });
  loop("dance1", 1.f, [b](float ph, Pose& p) {
    b.ArmsUp(p, 150.f + 20.f * std::sin(ph));
    Set(p, "Hips", 0.f, 15.f * std::sin(ph), 0.f);
    // The absolute value gives two bounces per loop and never goes below standing height.
    p.hips.y += 0.02f * b.h * std::abs(std::sin(ph));
  });
  loop("dance2", 1.f, [b](float ph, Pose& p) {
    Set(p, "LeftUpperArm", -90.f + 60.f * std::sin(ph));
    Set(p, "RightUpperArm", -90.f - 60.f * std::sin(ph));
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -20.f * (0.5f + 0.5f * std::sin(2.f * ph)));
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 40.f * (0.5f + 0.5f * std::sin(2.f * ph)));
    p.hips.y -= 0.04f * b.h * (0.5f + 0.5f * std::sin(2.f * ph));
  });
  loop("dance3", 1.5f, [b](float ph, Pose& p) {
    // A full turn over the loop: the phase in degrees goes from 0 to 360, which is the starting
    // pose again. The writer takes 24 keys for 1.5 s, so neighbours are about 16 degrees apart and
    // interpolation goes the right way round.
    Set(p, "Hips", 0.f, glm::degrees(ph), 0.f);
    b.ArmsUp(p, 90.f);
    Set(p, "Head", 10.f * std::sin(2.f * ph));
  });
  once("hit", 0.5f, [](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 0.f}, {0.12f, 1.f}, {0.5f, 0.f}});
    Set(p, "Chest", -25.f * k);
    Set(p, "Head", -20.f * k);
    Pair(p, "LeftUpperArm", "RightUpperArm", -30.f * k, 0.f, 30.f * k);
  });
  loop("angry", 1.f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -20.f, 0.f, 35.f + 10.f * std::sin(4.f * ph));
    Pair(p, "LeftLowerArm", "RightLowerArm", -100.f);
    Set(p, "Chest", 8.f);
    Set(p, "Head", 10.f * std::sin(2.f * ph), 0.f, 0.f);
  });
  once("attack", 0.7f, [](float t, Pose& p) {
    // A slow wind-up and a fast blow: 160 degrees up in 0.25 s, then 130 back in 0.15 s. The chest
    // keys share these times, so the twist changes sides with the blow.
    Set(p, "RightUpperArm", Keys(t, {{0.f, 0.f}, {0.25f, -160.f}, {0.4f, -30.f}, {0.7f, 0.f}}));
    Set(p, "Chest", 0.f, Keys(t, {{0.f, 0.f}, {0.25f, -20.f}, {0.4f, 20.f}, {0.7f, 0.f}}), 0.f);
  });
  once("throw", 0.8f, [](float t, Pose& p) {
    Set(p, "RightUpperArm", Keys(t, {{0.f, 0.f}, {0.3f, -170.f}, {0.45f, -70.f}, {0.8f, 0.f}}));
    Set(p, "RightLowerArm", Keys(t, {{0.f, 0.f}, {0.3f, -60.f}, {0.45f, 0.f}}));
    Set(p, "Chest", Keys(t, {{0.f, 0.f}, {0.3f, -10.f}, {0.45f, 15.f}, {0.8f, 0.f}}));
  });
  once("pickup", 1.f, [](float t, Pose& p) {
    // Held at 1 from 0.4 to 0.55 s, the pause at the bottom. Every bone scales with k, so the body
    // comes back up along the path it went down.
    const float k = Keys(t, {{0.f, 0.f}, {0.4f, 1.f}, {0.55f, 1.f}, {1.f, 0.f}});
    Set(p, "Spine", 35.f * k);
    Set(p, "Chest", 35.f * k);
    Pair(p, "LeftUpperArm", "RightUpperArm", -50.f * k);
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -30.f * k);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 40.f * k);
  });
  loop("carry", 1.f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -75.f + 3.f * std::sin(ph), 0.f, -10.f);
    Pair(p, "LeftLowerArm", "RightLowerArm", -30.f);
  });
  loop("panic", 0.6f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, 140.f + 30.f * std::sin(2.f * ph));
    Set(p, "Head", 0.f, 20.f * std::sin(ph), 0.f);
    Set(p, "LeftUpperLeg", -20.f * std::sin(ph));
    Set(p, "RightUpperLeg", 20.f * std::sin(ph));
  });
  loop("shock", 0.8f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, 90.f + 10.f * std::sin(8.f * ph));
    Set(p, "Head", -20.f + 5.f * std::sin(8.f * ph));
    Set(p, "Chest", -10.f);
  });
  loop("cry", 1.f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -40.f, 0.f, -15.f);
    Pair(p, "LeftLowerArm", "RightLowerArm", -130.f);
    Set(p, "Head", 20.f + 5.f * std::sin(3.f * ph));
    Set(p, "Chest", 10.f);
  });
  loop("wave", 1.f, [](float ph, Pose& p) {
    Set(p, "RightUpperArm", 0.f, 0.f, 150.f);
    Set(p, "RightLowerArm", 0.f, 0.f, 30.f * std::sin(2.f * ph));
  });
  loop("talk", 1.5f, [](float ph, Pose& p) {
    Set(p, "RightUpperArm", -30.f + 10.f * std::sin(ph));
    Set(p, "RightLowerArm", -60.f + 25.f * std::sin(ph));
    Set(p, "Head", 5.f * std::sin(2.f * ph));
  });
  loop("phone", 1.f, [](float ph, Pose& p) {
    Set(p, "RightUpperArm", -30.f, 0.f, 20.f);
    Set(p, "RightLowerArm", -140.f);
    Set(p, "Head", 5.f, 0.f, 8.f + 3.f * std::sin(ph));
  });
  loop("eat", 1.f, [](float ph, Pose& p) {
    Set(p, "RightUpperArm", -45.f, 0.f, 10.f);
    Set(p, "RightLowerArm", -100.f - 30.f * std::sin(ph));
    Set(p, "Head", 8.f);
  });
  loop("use", 1.f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -60.f + 10.f * std::sin(ph));
    Pair(p, "LeftLowerArm", "RightLowerArm", -40.f + 10.f * std::sin(2.f * ph));
    Set(p, "Chest", 15.f);
  });
  once("action", 0.6f, [](float t, Pose& p) {
    Set(p, "RightUpperArm", Keys(t, {{0.f, 0.f}, {0.2f, -90.f}, {0.35f, -90.f}, {0.6f, 0.f}}));
    Set(p, "RightLowerArm", Keys(t, {{0.f, 0.f}, {0.2f, -20.f}, {0.6f, 0.f}}));
  });
  once("kick", 0.8f, [](float t, Pose& p) {
    // The knee straightens at 0.4 s, just as the leg is furthest forward and the chest leans back,
    // so these keys have to move together.
    Set(p, "RightUpperLeg", Keys(t, {{0.f, 0.f}, {0.2f, 30.f}, {0.4f, -80.f}, {0.8f, 0.f}}));
    Set(p, "RightLowerLeg", Keys(t, {{0.f, 0.f}, {0.2f, 60.f}, {0.4f, 0.f}}));
    Set(p, "Chest", Keys(t, {{0.f, 0.f}, {0.4f, -10.f}, {0.8f, 0.f}}));
  });
  once("punch", 0.5f, [](float t, Pose& p) {
    Set(p, "RightUpperArm", Keys(t, {{0.f, 0.f}, {0.1f, -40.f}, {0.2f, -90.f}, {0.5f, 0.f}}));
    Set(p, "RightLowerArm", Keys(t, {{0.f, -90.f}, {0.2f, 0.f}, {0.5f, -60.f}}));
    Set(p, "Chest", 0.f, Keys(t, {{0.f, 0.f}, {0.2f, 25.f}, {0.5f, 0.f}}), 0.f);
  });
  once("slam", 0.9f, [](float t, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", Keys(t, {{0.f, 0.f}, {0.3f, -170.f}, {0.5f, -30.f}, {0.9f, 0.f}}));
    Set(p, "Chest", Keys(t, {{0.f, 0.f}, {0.3f, -10.f}, {0.5f, 40.f}, {0.9f, 0.f}}));
  });
  once("rage", 1.6f, [b](float t, Pose& p) {
    // A beat of 18 rad/s, close to three a second, under an envelope that is full from 0.4 to 1.2
    // s. The fade is needed at the end because the sine is not at zero at 1.6 s.
    const float beat = std::sin(t * 18.f) * Keys(t, {{0.2f, 0.f}, {0.4f, 1.f}, {1.2f, 1.f}, {1.6f, 0.f}});
    Pair(p, "LeftUpperArm", "RightUpperArm", -70.f, 0.f, -20.f * beat);
    Pair(p, "LeftLowerArm", "RightLowerArm", -90.f);
    Set(p, "Head", -25.f * Keys(t, {{0.f, 0.f}, {0.4f, 1.f}, {1.6f, 0.f}}));
    p.hips.y -= 0.03f * b.h;
  });
  loop("swing", 2.f, [b](float ph, Pose& p) {
    b.Sit(p);
    // Adds to the 90 degrees that Sit has put there, so the shins go between 60 and 120.
    Pair(p, "LeftLowerLeg", "RightLowerLeg", -30.f * std::sin(ph));
    Pair(p, "LeftUpperArm", "RightUpperArm", -150.f);
  });
  loop("piano", 0.8f, [b](float ph, Pose& p) {
    b.Sit(p);
    Set(p, "LeftUpperArm", -40.f + 6.f * std::sin(2.f * ph));
    Set(p, "RightUpperArm", -40.f - 6.f * std::sin(2.f * ph));
    Pair(p, "LeftLowerArm", "RightLowerArm", -40.f);
  });
  loop("fishing", 2.f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -70.f + 5.f * std::sin(ph));
    Pair(p, "LeftLowerArm", "RightLowerArm", -20.f);
  });
  loop("selfie", 2.f, [](float ph, Pose& p) {
    Set(p, "RightUpperArm", -120.f, 30.f, 20.f);
    Set(p, "Head", -10.f, -15.f, 5.f * std::sin(ph));
    Set(p, "LeftUpperArm", 0.f, 0.f, -20.f);
  });
  loop("yoga", 3.f, [b](float ph, Pose& p) {
    b.ArmsUp(p, 170.f);
    Set(p, "LeftUpperLeg", 0.f, 0.f, -50.f - 5.f * std::sin(ph));
    Set(p, "LeftLowerLeg", 110.f);
  });
  loop("rake", 1.2f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -55.f + 25.f * std::sin(ph));
    Set(p, "Chest", 20.f + 10.f * std::sin(ph));
  });
  loop("look_around", 2.f, [](float ph, Pose& p) {
    Set(p, "Head", 0.f, 50.f * std::sin(ph), 0.f);
    Set(p, "Chest", 0.f, 15.f * std::sin(ph), 0.f);
  });
  once("get_up_front", 1.6f, [b](float t, Pose& p) {
    // Starts from the hip turn and height that Lie gives for face down. Turn and height have keys
    // of their own: at 0.6 s the body is up to about 40 degrees, with 55% of the drop still left
    // and the legs folded furthest.
    const float lie = Keys(t, {{0.f, 1.f}, {0.6f, 0.45f}, {1.1f, 0.2f}, {1.6f, 0.f}});
    Set(p, "Hips", 90.f * lie);
    p.hips.y -= (b.legs - 0.09f * b.h) * Keys(t, {{0.f, 1.f}, {0.6f, 0.55f}, {1.1f, 0.35f}, {1.6f, 0.f}});
    const float kneel = Keys(t, {{0.f, 0.f}, {0.6f, 1.f}, {1.1f, 0.8f}, {1.6f, 0.f}});
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -100.f * kneel);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 110.f * kneel);
    Pair(p, "LeftUpperArm", "RightUpperArm", -60.f * kneel);
  });
  once("get_up_back", 1.6f, [b](float t, Pose& p) {
    const float lie = Keys(t, {{0.f, 1.f}, {0.5f, 0.6f}, {1.1f, 0.15f}, {1.6f, 0.f}});
    // The same idea from lying on the back; die ends with the hip turn and height that this clip
    // starts with.
    Set(p, "Hips", -90.f * lie);
    p.hips.y -= (b.legs - 0.09f * b.h) * Keys(t, {{0.f, 1.f}, {0.6f, 0.6f}, {1.1f, 0.3f}, {1.6f, 0.f}});
    const float sit = Keys(t, {{0.f, 0.f}, {0.5f, 1.f}, {1.1f, 0.8f}, {1.6f, 0.f}});
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -90.f * sit);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 120.f * sit);
    Pair(p, "LeftUpperArm", "RightUpperArm", 30.f * sit);
  });
  once("die", 1.2f, [b](float t, Pose& p) {
    // The fall is over at 1 s and holds to the end. The knees buckle first, at 0.4 s, when the
    // body has turned just 22 degrees, and are straight again at 1.2 s.
    const float fall = Keys(t, {{0.f, 0.f}, {0.4f, 0.25f}, {1.f, 1.f}});
    Set(p, "Hips", -90.f * fall);
    p.hips.y -= (b.legs - 0.09f * b.h) * fall;
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 60.f * Keys(t, {{0.f, 0.f}, {0.4f, 1.f}, {1.2f, 0.f}}));
    Pair(p, "LeftUpperArm", "RightUpperArm", 0.f, 0.f, 60.f * fall);
  });
  return c;
}

// ---- four legs -------------------------------------------------------------------------------

std::vector<Clip> FourLegClips(float legs) {
  // The arm bones serve as forelegs here, under the same names as in two-legged bodies. Angles do
  // not depend on size; the hip shifts scale with legs.
  std::vector<Clip> c;
  auto loop = [&](const char* name, float len, std::function<void(float, Pose&)> f) {
    c.push_back({name, len, [f, len](float t, Pose& p) { f(Ph(t, len), p); }});
  };
  auto once = [&](const char* name, float len, std::function<void(float, Pose&)> f) { c.push_back({name, len, f}); };
  auto gait = [](Pose& p, float ph, float swing) {
    // A trot: left fore and right hind move together, against the other two. The tail sways twice
    // per cycle.
    const float s = std::sin(ph);
    Set(p, "LeftUpperArm", -swing * s);
    Set(p, "RightUpperLeg", -swing * s);
    Set(p, "RightUpperArm", swing * s);
    Set(p, "LeftUpperLeg", swing * s);
    Set(p, "Tail", 0.f, 20.f * std::sin(2.f * ph), 0.f);
  };
  auto wag = [](Pose& p, float ph, float amount) { Set(p, "Tail", -20.f, amount * std::sin(ph), 0.f); };
  // Forelegs stretched forward, hind legs back, hips down to a quarter of their height. Both sleep
  // and get_up_front use it, so a change here keeps them matching.
  auto lieDown = [legs](Pose& p) {
    p.hips.y -= legs * 0.75f;
    Pair(p, "LeftUpperArm", "RightUpperArm", -80.f);
    Pair(p, "LeftUpperLeg", "RightUpperLeg", 80.f);
  };
  loop("idle", 2.f, [wag](float ph, Pose& p) {
    wag(p, ph, 15.f);
    Set(p, "Head", 5.f * std::sin(ph), 10.f * std::sin(ph * 0.5f + 1.f), 0.f);
  });
  loop("walk", 0.9f, [gait, legs](float ph, Pose& p) {
    gait(p, ph, 25.f);
    p.hips.y += 0.03f * legs * std::cos(2.f * ph);
  });
  loop("run", 0.45f, [gait, legs](float ph, Pose& p) {
    gait(p, ph, 45.f);
    Set(p, "Spine", 10.f * std::sin(ph));
    p.hips.y += 0.08f * legs * std::cos(2.f * ph);
  });
  loop("sit", 2.f, [legs, wag](float ph, Pose& p) {
    Set(p, "Hips", -35.f);
    p.hips.y -= legs * 0.45f;
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -50.f);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 60.f);
    Set(p, "Neck", -15.f);
    wag(p, ph, 8.f);
  });
  loop("sleep", 3.f, [lieDown](float ph, Pose& p) {
    lieDown(p);
    Set(p, "Neck", 25.f);
    Set(p, "Chest", 2.f * std::sin(ph));
  });
  loop("eat", 1.f, [](float ph, Pose& p) {
    Set(p, "Neck", 45.f + 10.f * std::sin(2.f * ph));
    Set(p, "Head", 20.f);
  });
  once("pee", 2.f, [](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 0.f}, {0.4f, 1.f}, {1.6f, 1.f}, {2.f, 0.f}});
    Set(p, "RightUpperLeg", -20.f * k, 0.f, 70.f * k);
    Set(p, "Hips", 0.f, 0.f, -8.f * k);
  });
  once("shit", 2.f, [legs](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 0.f}, {0.4f, 1.f}, {1.6f, 1.f}, {2.f, 0.f}});
    p.hips.y -= legs * 0.35f * k;
    Pair(p, "LeftUpperLeg", "RightUpperLeg", -40.f * k);
    Pair(p, "LeftLowerLeg", "RightLowerLeg", 60.f * k);
    Set(p, "Tail", -60.f * k);
  });
  loop("happy", 0.5f, [wag, legs](float ph, Pose& p) {
    wag(p, 2.f * ph, 45.f);
    // Two hops per loop, one every 0.25 s, with the tail wagging twice in the same time.
    p.hips.y += 0.1f * legs * std::abs(std::sin(ph));
    Set(p, "Head", -15.f);
  });
  loop("bark", 0.6f, [](float ph, Pose& p) {
    Set(p, "Neck", -20.f + 15.f * std::sin(2.f * ph));
    Set(p, "Head", -10.f * std::sin(2.f * ph));
  });
  loop("play1", 1.f, [](float ph, Pose& p) { Set(p, "Hips", 0.f, glm::degrees(ph), 0.f); });
  loop("play2", 1.f, [legs](float ph, Pose& p) {
    Set(p, "Chest", 0.f, 0.f, 0.f);
    Pair(p, "LeftUpperArm", "RightUpperArm", -60.f);
    p.hips.y -= legs * 0.2f * (0.5f + 0.5f * std::sin(ph));
    Set(p, "Tail", -30.f, 40.f * std::sin(2.f * ph), 0.f);
  });
  loop("play3", 1.f, [legs](float ph, Pose& p) {
    // Cuts off the lower half of the sine: one leap in the first half of the loop, then half a
    // loop on the ground.
    const float s = std::max(0.f, std::sin(ph));
    p.hips.y += 0.25f * legs * s;
    Pair(p, "LeftUpperArm", "RightUpperArm", -50.f * s);
    Pair(p, "LeftUpperLeg", "RightUpperLeg", 40.f * s);
  });
  once("hit", 0.5f, [](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 0.f}, {0.12f, 1.f}, {0.5f, 0.f}});
    Set(p, "Chest", -20.f * k);
    Set(p, "Neck", -25.f * k);
  });
  loop("angry", 0.8f, [](float ph, Pose& p) {
    Set(p, "Neck", 20.f);
    Set(p, "Head", -15.f + 5.f * std::sin(4.f * ph));
    Set(p, "Tail", 40.f);
  });
  once("attack", 0.6f, [legs](float t, Pose& p) {
    // Going to -0.5 first gets the draw back and the lunge from one curve. With legs = 0.4 the
    // hips are 0.04 m back at 0.2 s and 0.08 m forward at 0.35 s, and neck and forelegs change
    // sign with them.
    const float k = Keys(t, {{0.f, 0.f}, {0.2f, -0.5f}, {0.35f, 1.f}, {0.6f, 0.f}});
    p.hips.z += 0.2f * legs * k;
    Set(p, "Neck", -20.f * k);
    Pair(p, "LeftUpperArm", "RightUpperArm", -40.f * k);
  });
  loop("swim", 1.f, [gait, legs](float ph, Pose& p) {
    gait(p, ph, 35.f);
    p.hips.y -= legs * 0.9f;
    Set(p, "Neck", -30.f);
  });
  once("jump", 0.7f, [legs](float t, Pose& p) {
    p.hips.y += Keys(t, {{0.1f, -0.2f * legs}, {0.35f, 0.5f * legs}, {0.7f, 0.f}});
    Pair(p, "LeftUpperArm", "RightUpperArm", Keys(t, {{0.1f, 0.f}, {0.35f, -60.f}, {0.7f, 0.f}}));
    Pair(p, "LeftUpperLeg", "RightUpperLeg", Keys(t, {{0.1f, 0.f}, {0.35f, 50.f}, {0.7f, 0.f}}));
  });
  loop("fall", 0.5f, [](float ph, Pose& p) {
    Pair(p, "LeftUpperArm", "RightUpperArm", -30.f + 15.f * std::sin(ph));
    Pair(p, "LeftUpperLeg", "RightUpperLeg", 30.f - 15.f * std::sin(ph));
  });
  once("die", 1.f, [legs](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 0.f}, {1.f, 1.f}});
    Set(p, "Hips", 0.f, 0.f, 90.f * k);
    p.hips.y -= legs * 0.7f * k;
  });
  once("get_up_front", 1.f, [lieDown](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 1.f}, {1.f, 0.f}});
    // Poses a scratch copy and adds it scaled, so that the clip starts just as lieDown has it.
    // Halfway k is 0.5: forelegs at -40, hips 0.375 legs down. Scaling the angles is enough, as
    // each bone there turns about one axis.
    Pose lying;
    lieDown(lying);
    for (auto& [bone, e] : lying.euler) p.euler[bone] += e * k;
    p.hips += lying.hips * k;
  });
  once("get_up_back", 1.f, [legs](float t, Pose& p) {
    const float k = Keys(t, {{0.f, 1.f}, {0.5f, 0.5f}, {1.f, 0.f}});
    Set(p, "Hips", 0.f, 0.f, 180.f * k);
    p.hips.y -= legs * 0.7f * k;
  });
  return c;
}

// ---- the bird --------------------------------------------------------------------------------

std::vector<Clip> BirdClips() {
  // No size is passed in, as these clips turn bones and never shift the hips. They all loop, hit
  // included.
  std::vector<Clip> c;
  auto loop = [&](const char* name, float len, std::function<void(float, Pose&)> f) {
    c.push_back({name, len, [f, len](float t, Pose& p) { f(Ph(t, len), p); }});
  };
  loop("idle", 2.f, [](float ph, Pose& p) {
    Set(p, "Head", 0.f, 25.f * std::sin(ph), 0.f);
    Set(p, "Tail", 5.f * std::sin(2.f * ph));
  });
  loop("fly", 0.35f, [](float ph, Pose& p) {
    Pair(p, "LeftWing", "RightWing", 0.f, 0.f, 70.f + 50.f * std::sin(ph));
    // The tips trail the wings by 0.8 rad, about 0.045 s of the 0.35 s beat, so the wing bends as
    // it flaps.
    Pair(p, "LeftWingTip", "RightWingTip", 0.f, 0.f, 20.f * std::sin(ph - 0.8f));
    Set(p, "Hips", 30.f);
    Pair(p, "LeftUpperLeg", "RightUpperLeg", 60.f);
  });
  loop("wave", 0.6f, [](float ph, Pose& p) {
    Set(p, "RightWing", 0.f, 0.f, 100.f + 30.f * std::sin(ph));
    Set(p, "Head", 0.f, 0.f, 10.f);
  });
  loop("idle_action1", 1.f, [](float ph, Pose& p) { Set(p, "Neck", 20.f * std::sin(ph)); });
  // The raised cosine starts and ends at 0 with no speed, so the wings open to 40 once and close
  // smoothly.
  loop("idle_action2", 1.f,
       [](float ph, Pose& p) { Pair(p, "LeftWing", "RightWing", 0.f, 0.f, 40.f * (0.5f - 0.5f * std::cos(ph))); });
  loop("idle_action3", 1.f, [](float ph, Pose& p) {
    Set(p, "Hips", 0.f, 0.f, 15.f * std::sin(ph));
    Set(p, "Head", 0.f, 0.f, -20.f * std::sin(ph));
  });
  loop("talk", 0.5f, [](float ph, Pose& p) {
    Set(p, "Head", -15.f * std::abs(std::sin(ph)));
    Set(p, "Tail", 10.f * std::sin(ph));
  });
  loop("hit", 0.5f,
       [](float ph, Pose& p) { Pair(p, "LeftWing", "RightWing", 0.f, 0.f, 60.f * std::abs(std::sin(ph))); });
  return c;
}

}  // namespace modelgen
