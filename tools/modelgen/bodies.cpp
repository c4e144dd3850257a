/*
 * Builds the figures as plain data: named bones, coloured boxes and balls tied to them, and
 * animation clips. Human, FourLegs, Parrot and ToyCat each fill a Builder, bones first and then
 * parts, because a part's bone name is turned into an index the moment the part is added.
 * Positions are in the figure's own space, not relative to the parent bone, with y up, the ground
 * at 0 and the face towards +z. Bones and parts repeat the same measures, so a number changed for
 * one often has a twin in the other. AllBodies calls the builders and returns the whole set.
 */
#include <algorithm>
#include <cmath>

#include "tools/modelgen/body.hpp"
#include "tools/modelgen/clips.hpp"

namespace modelgen {

int Body::BoneIndex(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

struct Builder {
  Body body;
  int AddBone(const std::string& name, const std::string& parent, glm::vec3 head) {
    // The parent has to be in the list already, so a parent's index is lower than its children's.
    // A name that is not found gives -1, the same value as an empty parent, and the bone then
    // counts as a root.
    body.bones.push_back({name, parent.empty() ? -1 : body.BoneIndex(parent), head});
    return static_cast<int>(body.bones.size()) - 1;
  }
  void Box(const std::string& bone, glm::vec3 center, glm::vec3 size, glm::vec4 color, bool detail = false) {
    // The name is looked up once, here, so the bone has to exist by now; otherwise the part is
    // stored with bone -1.
    body.parts.push_back({body.BoneIndex(bone), Shape::Box, center, size, color, detail});
  }
  void Ball(const std::string& bone, glm::vec3 center, glm::vec3 size, glm::vec4 color, bool detail = false) {
    body.parts.push_back({body.BoneIndex(bone), Shape::Sphere, center, size, color, detail});
  }
  // A box spanning from one point to another along Y (limbs hang straight in the bind pose).
  void Limb(const std::string& bone, glm::vec3 from, glm::vec3 to, float thick, glm::vec4 color) {
    // The box is longer than the distance by 0.3 of its thickness, half of that at each end, so
    // neighbouring segments overlap at the joint. From y 1.0 to 0.7 with thick 0.1, the centre is
    // 0.85 and the height 0.33. Only the y distance counts, so both points should share x and z.
    Box(bone, (from + to) * 0.5f, glm::vec3(thick, std::abs(from.y - to.y) + thick * 0.3f, thick), color);
  }
};

struct Look {
  glm::vec4 skin{0.96f, 0.8f, 0.66f, 1}, shirt{0.3f, 0.49f, 0.76f, 1}, pants{0.25f, 0.27f, 0.33f, 1};
  glm::vec4 hair{0.35f, 0.22f, 0.12f, 1}, shoes{0.15f, 0.13f, 0.12f, 1};
  // height scales the whole figure, width the breadth of the trunk and the spacing and thickness
  // of the limbs, arms and legs only the length of those limbs. With legs at 0.8 the hips drop
  // from 0.5 to 0.4 of height and all above them comes down too, so height is not the final
  // stature.
  float height = 1.7f, width = 1.f, arms = 1.f, legs = 1.f;
  // ape swaps the hair for a muzzle and ears and paints head, arms and lower legs in the shirt
  // colour; longHair and bun then have no effect.
  bool skirt = false, longHair = false, bun = false, glasses = false, mask = false, tail = false, ape = false;
};

Body Human(const std::string& file, const Look& k) {
  Builder b;
  const float h = k.height, w = k.width;
  // The legs carry the trunk, the trunk the shoulders, and the arms hang from there. For the
  // gorilla (height 2.1, legs 0.75, arms 1.35) legH is 0.79, shoulderY 1.44 and armL 1.02, which
  // puts the hand bone at 0.42, close to the knee at 0.39.
  const float legH = 0.5f * h * k.legs;
  const float shoulderY = legH + 0.31f * h;
  const float armL = 0.36f * h * k.arms;
  const float sx = 0.2f * h * w;
  // Distance of each leg from the middle. The limb loop further down works it out again with the
  // sign of the side, so the two factors of 0.085 have to agree or the legs leave their bones.
  const float lx = 0.085f * h * w;
  b.AddBone("Hips", "", {0, legH, 0});
  b.AddBone("Spine", "Hips", {0, legH + 0.08f * h, 0});
  b.AddBone("Chest", "Spine", {0, legH + 0.18f * h, 0});
  b.AddBone("Neck", "Chest", {0, shoulderY + 0.02f * h, 0});
  b.AddBone("Head", "Neck", {0, shoulderY + 0.05f * h, 0});
  // Left lies at negative x and Right at positive x. The three arm bones sit at the shoulder, half
  // way down and at full arm length.
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "Left" : "Right";
    const float x = side * sx;
    b.AddBone(s + "UpperArm", "Chest", {x, shoulderY, 0});
    b.AddBone(s + "LowerArm", s + "UpperArm", {x, shoulderY - armL * 0.5f, 0});
    b.AddBone(s + "Hand", s + "LowerArm", {x, shoulderY - armL, 0});
  }
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "Left" : "Right";
    const float x = side * lx;
    b.AddBone(s + "UpperLeg", "Hips", {x, legH, 0});
    b.AddBone(s + "LowerLeg", s + "UpperLeg", {x, legH * 0.5f, 0});
    b.AddBone(s + "Foot", s + "LowerLeg", {x, 0.05f * h, 0});
    b.AddBone(s + "Toe", s + "Foot", {x, 0.02f * h, 0.08f * h});
  }
  if (k.tail) {
    b.AddBone("Tail", "Hips", {0, legH, -0.08f * h});
    b.AddBone("TailTip", "Tail", {0, legH + 0.2f * h, -0.3f * h});
  }
  // Look has no fur colour of its own, so a furry figure gives it as its shirt.
  const glm::vec4 fur = k.shirt;
  // Body.
  b.Box("Hips", {0, legH + 0.02f * h, 0}, {0.3f * h * w, 0.1f * h, 0.17f * h}, k.pants);
  b.Box("Spine", {0, legH + 0.12f * h, 0}, {0.29f * h * w, 0.1f * h, 0.16f * h}, k.shirt);
  b.Box("Chest", {0, legH + 0.245f * h, 0}, {0.36f * h * w, 0.15f * h, 0.19f * h}, k.shirt);
  // Hangs from the Hips bone and not from the legs, so it does not bend with a stride. It takes
  // the pants colour and reaches from 0.03 h above legH to 0.19 h below it.
  if (k.skirt) b.Box("Hips", {0, legH - 0.08f * h, 0}, {0.36f * h * w, 0.22f * h, 0.22f * h}, k.pants);
  b.Box("Neck", {0, shoulderY + 0.03f * h, 0}, {0.07f * h, 0.05f * h, 0.07f * h}, k.skin);
  const float headY = shoulderY + 0.12f * h;
  const float headS = (k.ape ? 0.17f : 0.15f) * h;
  b.Ball("Head", {0, headY, 0}, glm::vec3(headS), k.ape ? fur : k.skin);
  if (k.ape) {
    b.Ball("Head", {0, headY - 0.02f * h, 0.055f * h}, {0.11f * h, 0.08f * h, 0.07f * h}, k.skin);
    for (int side = -1; side <= 1; side += 2)
      b.Ball("Head", {side * 0.085f * h, headY + 0.01f * h, 0}, {0.05f * h, 0.05f * h, 0.025f * h}, k.skin, true);
  } else {
    b.Box("Head", {0, headY + 0.06f * h, -0.01f * h}, {0.155f * h, 0.045f * h, 0.16f * h}, k.hair);
    if (k.longHair) b.Box("Head", {0, headY - 0.02f * h, -0.06f * h}, {0.15f * h, 0.17f * h, 0.05f * h}, k.hair);
    if (k.bun) b.Ball("Head", {0, headY + 0.06f * h, -0.08f * h}, glm::vec3(0.07f * h), k.hair);
  }
  for (int side = -1; side <= 1; side += 2)
    b.Box("Head", {side * 0.032f * h, headY + 0.01f * h, 0.07f * h}, glm::vec3(0.018f * h, 0.022f * h, 0.01f * h),
          {0.1f, 0.1f, 0.12f, 1}, true);
  if (k.glasses)
    b.Box("Head", {0, headY + 0.01f * h, 0.076f * h}, {0.12f * h, 0.012f * h, 0.008f * h}, {0.2f, 0.2f, 0.2f, 1}, true);
  if (k.mask) b.Box("Head", {0, headY + 0.01f * h, 0.0f}, {0.158f * h, 0.04f * h, 0.158f * h}, {0.08f, 0.08f, 0.1f, 1});
  b.Box("Head", {0, headY - 0.01f * h, 0.078f * h}, glm::vec3(0.02f * h, 0.03f * h, 0.02f * h),
        k.ape ? glm::vec4(0.3f, 0.2f, 0.15f, 1) : k.skin, true);
  // Limbs.
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "Left" : "Right";
    const float x = side * sx;
    b.Limb(s + "UpperArm", {x, shoulderY, 0}, {x, shoulderY - armL * 0.5f, 0}, 0.075f * h * w, k.ape ? fur : k.shirt);
    b.Limb(s + "LowerArm", {x, shoulderY - armL * 0.5f, 0}, {x, shoulderY - armL, 0}, 0.065f * h * w,
           k.ape ? fur : k.skin);
    b.Box(s + "Hand", {x, shoulderY - armL - 0.04f * h, 0}, {0.06f * h, 0.08f * h, 0.05f * h}, k.skin);
    const float lx = side * 0.085f * h * w;
    b.Limb(s + "UpperLeg", {lx, legH, 0}, {lx, legH * 0.5f, 0}, 0.1f * h * w, k.pants);
    b.Limb(s + "LowerLeg", {lx, legH * 0.5f, 0}, {lx, 0.05f * h, 0}, 0.085f * h * w, k.ape ? fur : k.pants);
    // The centre is at half the height, which sets the sole on y = 0; the toe keeps the same rule
    // with 0.02 and 0.04.
    b.Box(s + "Foot", {lx, 0.025f * h, 0.025f * h}, {0.085f * h, 0.05f * h, 0.14f * h}, k.shoes);
    b.Box(s + "Toe", {lx, 0.02f * h, 0.1f * h}, {0.08f * h, 0.04f * h, 0.04f * h}, k.shoes, true);
  }
  if (k.tail) {
    b.Box("Tail", {0, legH + 0.1f * h, -0.18f * h}, {0.04f * h, 0.25f * h, 0.04f * h}, fur);
    b.Box("TailTip", {0, legH + 0.28f * h, -0.33f * h}, {0.035f * h, 0.15f * h, 0.035f * h}, fur);
  }
  b.body.file = file;
  b.body.clips = HumanClips(h, legH);
  return b.body;
}

// AllBodies fills this by position, so the order of the fields matters: swapping two of the floats
// would change dog, cat and pig without a compile error.
struct Animal {
  glm::vec4 fur, belly, nose;
  float length = 0.8f, legs = 0.3f, width = 0.25f, head = 0.25f, tail = 0.3f, ears = 0.1f;
  bool snout = false;
};

// The trunk lies along z, hips behind and head in front. The limb bones are named as in Human:
// front legs are arms and front paws are hands. The Toe bones get no part of their own.
Body FourLegs(const std::string& file, const Animal& a) {
  Builder b;
  const float L = a.length, H = a.legs, W = a.width * 0.5f;
  b.AddBone("Hips", "", {0, H, -0.35f * L});
  b.AddBone("Spine", "Hips", {0, H, -0.05f * L});
  b.AddBone("Chest", "Spine", {0, H, 0.25f * L});
  b.AddBone("Neck", "Chest", {0, H + 0.05f * L, 0.42f * L});
  b.AddBone("Head", "Neck", {0, H + 0.18f * L, 0.5f * L});
  b.AddBone("Tail", "Hips", {0, H + 0.05f * L, -0.5f * L});
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "Left" : "Right";
    const float x = side * W * 0.7f;
    b.AddBone(s + "UpperArm", "Chest", {x, H, 0.32f * L});
    b.AddBone(s + "LowerArm", s + "UpperArm", {x, H * 0.5f, 0.32f * L});
    b.AddBone(s + "Hand", s + "LowerArm", {x, 0.03f, 0.32f * L});
    b.AddBone(s + "UpperLeg", "Hips", {x, H, -0.38f * L});
    b.AddBone(s + "LowerLeg", s + "UpperLeg", {x, H * 0.5f, -0.38f * L});
    b.AddBone(s + "Foot", s + "LowerLeg", {x, 0.03f, -0.38f * L});
    b.AddBone(s + "Toe", s + "Foot", {x, 0.01f, -0.34f * L});
  }
  // Body height follows from the width, so a broad animal needs legs to match. The pig, 0.42 wide,
  // gets 0.462; its hips box is centred at 0.24 and ends at 0.009, just off the ground.
  const float bodyH = 2.f * W * 1.1f;
  b.Box("Hips", {0, H + 0.02f, -0.34f * L}, {2.f * W, bodyH, 0.3f * L}, a.fur);
  b.Box("Spine", {0, H + 0.03f, -0.05f * L}, {2.f * W * 0.95f, bodyH * 0.95f, 0.3f * L}, a.fur);
  b.Box("Spine", {0, H - bodyH * 0.4f, -0.05f * L}, {2.f * W * 0.8f, 0.02f, 0.28f * L}, a.belly, true);
  b.Box("Chest", {0, H + 0.04f, 0.24f * L}, {2.f * W, bodyH * 1.05f, 0.3f * L}, a.fur);
  b.Box("Neck", {0, H + 0.1f * L, 0.43f * L}, {W * 0.9f, 0.15f * L, W * 0.9f}, a.fur);
  const glm::vec3 head{0, H + 0.22f * L, 0.52f * L};
  b.Ball("Head", head, glm::vec3(a.head), a.fur);
  b.Box("Head", head + glm::vec3(0, -0.03f, a.head * 0.5f),
        {a.head * 0.5f, a.head * 0.4f, a.head * (a.snout ? 0.3f : 0.4f)}, a.snout ? a.nose : a.belly);
  // Sits at the front face of the muzzle: 0.5 plus half of 0.4 gives 0.7 head sizes, and with a
  // snout 0.5 plus half of 0.3 gives 0.65, close to the 0.66 used.
  b.Box("Head", head + glm::vec3(0, -0.01f, a.head * (a.snout ? 0.66f : 0.7f)), glm::vec3(a.head * 0.18f), a.nose,
        true);
  for (int side = -1; side <= 1; side += 2) {
    b.Box("Head", head + glm::vec3(side * a.head * 0.3f, a.head * 0.45f, -0.02f),
          {a.ears * 0.6f, a.ears, a.ears * 0.3f}, a.fur);
    b.Box("Head", head + glm::vec3(side * a.head * 0.2f, a.head * 0.12f, a.head * 0.45f), glm::vec3(a.head * 0.1f),
          {0.1f, 0.1f, 0.12f, 1}, true);
    const float x = side * W * 0.7f;
    for (const char* front : {"Arm", "Leg"}) {
      const bool isArm = std::string(front) == "Arm";
      const std::string s = side < 0 ? "Left" : "Right";
      // The same shares of L as the UpperArm and UpperLeg bones above, so the limbs stay on their
      // bones.
      const float z = (isArm ? 0.32f : -0.38f) * L;
      b.Limb(s + (isArm ? "UpperArm" : "UpperLeg"), {x, H, z}, {x, H * 0.5f, z}, W * 0.55f, a.fur);
      b.Limb(s + (isArm ? "LowerArm" : "LowerLeg"), {x, H * 0.5f, z}, {x, 0.03f, z}, W * 0.45f, a.fur);
      b.Box(s + (isArm ? "Hand" : "Foot"), {x, 0.02f, z + 0.02f}, {W * 0.5f, 0.04f, W * 0.7f}, a.belly);
    }
  }
  // The centre lies half the box's depth behind the Tail bone, so a longer tail grows backwards
  // while its root stays at -0.5 L.
  b.Box("Tail", {0, H + 0.05f * L + a.tail * 0.3f, -0.5f * L - a.tail * 0.4f},
        {0.04f, 0.04f + a.tail * 0.4f, a.tail * 0.8f}, a.fur);
  b.body.file = file;
  b.body.clips = FourLegClips(H);
  return b.body;
}

// One fixed size, so the numbers are plain distances and nothing scales. Wings take the place of
// arms, and each leg goes from UpperLeg straight to Toe.
Body Parrot() {
  Builder b;
  const glm::vec4 green{0.2f, 0.7f, 0.3f, 1}, red{0.85f, 0.2f, 0.15f, 1}, yellow{0.95f, 0.8f, 0.2f, 1},
      blue{0.2f, 0.4f, 0.85f, 1};
  b.AddBone("Hips", "", {0, 0.1f, 0});
  b.AddBone("Chest", "Hips", {0, 0.17f, 0.01f});
  b.AddBone("Neck", "Chest", {0, 0.24f, 0.02f});
  b.AddBone("Head", "Neck", {0, 0.27f, 0.03f});
  b.AddBone("Tail", "Hips", {0, 0.1f, -0.05f});
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "Left" : "Right";
    b.AddBone(s + "Wing", "Chest", {side * 0.055f, 0.22f, 0});
    b.AddBone(s + "WingTip", s + "Wing", {side * 0.06f, 0.13f, -0.02f});
    b.AddBone(s + "UpperLeg", "Hips", {side * 0.025f, 0.08f, 0.01f});
    b.AddBone(s + "Toe", s + "UpperLeg", {side * 0.025f, 0.01f, 0.03f});
  }
  b.Ball("Hips", {0, 0.12f, -0.005f}, {0.1f, 0.11f, 0.1f}, green);
  b.Ball("Chest", {0, 0.19f, 0.01f}, {0.1f, 0.12f, 0.1f}, green);
  b.Ball("Head", {0, 0.29f, 0.03f}, glm::vec3(0.085f), red);
  b.Box("Head", {0, 0.28f, 0.085f}, {0.03f, 0.04f, 0.04f}, yellow);
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "Left" : "Right";
    b.Box("Head", {side * 0.03f, 0.3f, 0.06f}, glm::vec3(0.014f), {0.05f, 0.05f, 0.05f, 1}, true);
    b.Box(s + "Wing", {side * 0.06f, 0.18f, -0.01f}, {0.02f, 0.09f, 0.07f}, blue);
    b.Box(s + "WingTip", {side * 0.062f, 0.1f, -0.03f}, {0.018f, 0.07f, 0.05f}, blue);
    b.Box(s + "UpperLeg", {side * 0.025f, 0.045f, 0.01f}, {0.012f, 0.07f, 0.012f}, {0.5f, 0.5f, 0.5f, 1});
    b.Box(s + "Toe", {side * 0.025f, 0.008f, 0.025f}, {0.02f, 0.012f, 0.04f}, {0.5f, 0.5f, 0.5f, 1}, true);
  }
  b.Box("Tail", {0, 0.06f, -0.1f}, {0.04f, 0.02f, 0.14f}, red);
  b.body.file = "parrot.glb";
  b.body.clips = BirdClips();
  return b.body;
}

// The joke cat toys of the son's room: the pop cat opens its mouth wide ("pop"), the spinning cat
// turns on the spot ("spin"); both stand still in "idle".
Body ToyCat(const std::string& file, bool popper) {
  Builder b;
  const glm::vec4 fur{0.92f, 0.78f, 0.55f, 1}, light{0.98f, 0.93f, 0.85f, 1}, dark{0.12f, 0.1f, 0.1f, 1};
  const glm::vec4 pink{0.9f, 0.5f, 0.55f, 1}, mouth{0.45f, 0.08f, 0.1f, 1};
  b.AddBone("Hips", "", {0, 0.01f, 0});
  b.AddBone("Head", "Hips", {0, 0.2f, 0.02f});
  // A child of the head, so the jaw follows a nod and adds its own opening to it.
  b.AddBone("Jaw", "Head", {0, 0.24f, 0.08f});
  b.AddBone("Tail", "Hips", {0, 0.05f, -0.08f});
  b.Ball("Hips", {0, 0.11f, 0}, {0.18f, 0.2f, 0.17f}, fur);
  b.Ball("Hips", {0, 0.1f, 0.06f}, {0.1f, 0.12f, 0.06f}, light, true);
  b.Ball("Head", {0, 0.29f, 0.03f}, {0.19f, 0.16f, 0.16f}, fur);
  for (int side = -1; side <= 1; side += 2) {
    b.Box("Head", {side * 0.055f, 0.38f, 0.02f}, {0.04f, 0.05f, 0.02f}, fur);
    b.Box("Head", {side * 0.055f, 0.378f, 0.032f}, {0.022f, 0.03f, 0.005f}, pink, true);
    b.Box("Head", {side * 0.04f, 0.31f, 0.105f}, popper ? glm::vec3(0.03f, 0.012f, 0.01f) : glm::vec3(0.022f), dark);
    b.Box("Hips", {side * 0.045f, 0.015f, 0.06f}, {0.05f, 0.03f, 0.06f}, light, true);
  }
  b.Box("Head", {0, 0.25f, 0.092f}, {0.075f, 0.05f, 0.02f}, mouth, true);  // inside the mouth
  b.Box("Jaw", {0, 0.235f, 0.1f}, {0.08f, 0.025f, 0.04f}, light);
  b.Box("Tail", {0, 0.08f, -0.13f}, {0.03f, 0.03f, 0.1f}, fur);
  b.body.file = file;
  // Leaves the pose untouched, so the figure stands as built.
  b.body.clips.push_back({"idle", 1.f, [](float, Pose&) {}});
  if (popper) {
    b.body.clips.push_back({"pop", 0.3f, [](float t, Pose& p) {
                              // Half a sine wave: 0 at the start, 60 degrees at 0.15 s and 0 again
                              // at 0.3 s, so the clip ends in the pose it began with. The head
                              // tips the other way by up to 12 degrees at the same moment.
                              p.euler["Jaw"] = {60.f * std::sin(3.14159265f * t / 0.3f), 0, 0};
                              p.euler["Head"] = {-12.f * std::sin(3.14159265f * t / 0.3f), 0, 0};
                            }});
  } else {
    // Three turns, the head nodding to the song.
    b.body.clips.push_back({"spin", 2.4f, [](float t, Pose& p) {
                              // 1080 degrees in 2.4 s is one turn every 0.8 s, and the end faces
                              // the way the start did. The nods, jaw openings and hops also fit a
                              // whole number of times, so a repeat does not jump; keep the factors
                              // whole when changing them.
                              p.euler["Hips"] = {0, 3.f * 360.f * t / 2.4f, 0};
                              p.euler["Head"] = {10.f * std::sin(8.f * 3.14159265f * t / 2.4f), 0, 0};
                              // The absolute value turns six half waves into six openings of 0.4 s
                              // each, none below zero. The hop on the next line uses the same
                              // wave, so jaw and hop peak together.
                              p.euler["Jaw"] = {15.f * std::abs(std::sin(6.f * 3.14159265f * t / 2.4f)), 0, 0};
                              p.hips = {0, 0.03f * std::abs(std::sin(6.f * 3.14159265f * t / 2.4f)), 0};
                            }});
  }
  return b.body;
}

}  // namespace

std::vector<Body> AllBodies() {
  std::vector<Body> all;
  Look man;
  man.height = 1.78f;
  all.push_back(Human("man.glb", man));
  Look woman;
  woman.height = 1.66f;
  woman.width = 0.92f;
  woman.shirt = {0.85f, 0.3f, 0.38f, 1};
  woman.pants = {0.7f, 0.22f, 0.3f, 1};
  woman.hair = {0.2f, 0.12f, 0.08f, 1};
  woman.skirt = woman.longHair = true;
  all.push_back(Human("woman.glb", woman));
  Look boy;
  boy.height = 1.38f;
  boy.shirt = {0.96f, 0.79f, 0.31f, 1};
  boy.pants = {0.3f, 0.49f, 0.76f, 1};
  boy.hair = {0.08f, 0.07f, 0.07f, 1};
  all.push_back(Human("boy.glb", boy));
  Look oldMan;
  oldMan.height = 1.68f;
  oldMan.shirt = {0.88f, 0.85f, 0.76f, 1};
  oldMan.pants = {0.45f, 0.33f, 0.22f, 1};
  oldMan.hair = {0.78f, 0.78f, 0.78f, 1};
  oldMan.glasses = true;
  all.push_back(Human("old_man.glb", oldMan));
  Look oldWoman;
  oldWoman.height = 1.58f;
  oldWoman.width = 0.95f;
  oldWoman.shirt = {0.55f, 0.42f, 0.7f, 1};
  oldWoman.pants = {0.45f, 0.35f, 0.6f, 1};
  oldWoman.hair = {0.92f, 0.92f, 0.9f, 1};
  oldWoman.skirt = oldWoman.bun = oldWoman.glasses = true;
  all.push_back(Human("old_woman.glb", oldWoman));
  Look thief;
  thief.height = 1.82f;
  thief.shirt = {0.16f, 0.16f, 0.2f, 1};
  thief.pants = {0.1f, 0.1f, 0.12f, 1};
  thief.hair = {0.1f, 0.1f, 0.1f, 1};
  thief.mask = true;
  all.push_back(Human("thief.glb", thief));
  // Shirt and pants hold the same brown because they serve as fur here, and no hair is set since
  // an ape draws none.
  Look monkey;
  monkey.height = 0.95f;
  monkey.width = 1.1f;
  monkey.arms = 1.3f;
  monkey.legs = 0.8f;
  monkey.shirt = {0.5f, 0.33f, 0.2f, 1};
  monkey.pants = {0.5f, 0.33f, 0.2f, 1};
  monkey.skin = {0.9f, 0.75f, 0.58f, 1};
  monkey.shoes = {0.35f, 0.24f, 0.16f, 1};
  monkey.tail = monkey.ape = true;
  all.push_back(Human("monkey.glb", monkey));
  Look gorilla;
  gorilla.height = 2.1f;
  gorilla.width = 1.35f;
  gorilla.arms = 1.35f;
  gorilla.legs = 0.75f;
  gorilla.shirt = {0.22f, 0.22f, 0.24f, 1};
  gorilla.pants = {0.22f, 0.22f, 0.24f, 1};
  gorilla.skin = {0.36f, 0.33f, 0.32f, 1};
  gorilla.shoes = {0.18f, 0.17f, 0.17f, 1};
  gorilla.ape = true;
  all.push_back(Human("gorilla.glb", gorilla));
  Look robot;
  robot.height = 0.62f;
  robot.width = 1.2f;
  robot.shirt = {0.25f, 0.45f, 0.85f, 1};
  robot.pants = {0.62f, 0.64f, 0.68f, 1};
  robot.skin = {0.75f, 0.77f, 0.8f, 1};
  robot.hair = {0.95f, 0.75f, 0.15f, 1};
  robot.shoes = {0.3f, 0.3f, 0.33f, 1};
  all.push_back(Human("robot.glb", robot));
  // The values run in field order: fur, belly, nose, then length, legs, width, head, tail, ears
  // and snout.
  all.push_back(FourLegs("dog.glb", {{0.8f, 0.62f, 0.4f, 1},
                                     {0.95f, 0.85f, 0.7f, 1},
                                     {0.12f, 0.1f, 0.1f, 1},
                                     0.8f,
                                     0.32f,
                                     0.26f,
                                     0.26f,
                                     0.3f,
                                     0.12f,
                                     false}));
  all.push_back(FourLegs("cat.glb", {{0.55f, 0.55f, 0.58f, 1},
                                     {0.85f, 0.85f, 0.85f, 1},
                                     {0.9f, 0.5f, 0.55f, 1},
                                     0.55f,
                                     0.2f,
                                     0.17f,
                                     0.17f,
                                     0.4f,
                                     0.08f,
                                     false}));
  all.push_back(FourLegs("pig.glb", {{0.95f, 0.7f, 0.72f, 1},
                                     {0.98f, 0.78f, 0.8f, 1},
                                     {0.9f, 0.55f, 0.6f, 1},
                                     0.9f,
                                     0.22f,
                                     0.42f,
                                     0.3f,
                                     0.1f,
                                     0.1f,
                                     true}));
  all.push_back(Parrot());
  all.push_back(ToyCat("popcat.glb", true));
  all.push_back(ToyCat("uiiacat.glb", false));
  return all;
}

}  // namespace modelgen
