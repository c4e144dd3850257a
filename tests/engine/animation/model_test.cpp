#include "engine/animation/model.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/animation/controller.hpp"
#include "engine/animation/model_asset.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

namespace an = engine::animation;
using engine::World;

// A glTF binary from its JSON chunk and its binary chunk.
std::vector<unsigned char> Glb(const std::string& json, const std::vector<unsigned char>& bin) {
  std::string j = json;
  while (j.size() % 4) j += ' ';
  std::vector<unsigned char> b = bin;
  while (b.size() % 4) b.push_back(0);
  std::vector<unsigned char> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  for (char c : std::string("glTF")) out.push_back(static_cast<unsigned char>(c));
  u32(2);
  u32(static_cast<uint32_t>(12 + 8 + j.size() + (b.empty() ? 0 : 8 + b.size())));
  u32(static_cast<uint32_t>(j.size()));
  u32(0x4E4F534A);
  for (char c : j) out.push_back(static_cast<unsigned char>(c));
  if (!b.empty()) {
    u32(static_cast<uint32_t>(b.size()));
    u32(0x004E4942);
    for (unsigned char c : b) out.push_back(c);
  }
  return out;
}

std::vector<unsigned char> Floats(std::initializer_list<float> v) {
  std::vector<unsigned char> out(v.size() * 4);
  std::memcpy(out.data(), std::data(v), out.size());
  return out;
}

// One triangle at x = 1, skinned to one bone at the origin.
const char* kTriangle = R"({"asset": {"version": "2.0"},
  "buffers": [{"byteLength": 84}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 48}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC4"},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC4"}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}],
  "skins": [{"joints": [1]}],
  "nodes": [{"name": "Mesh", "mesh": 0, "skin": 0}, {"name": "Bone"}],
  "scenes": [{"nodes": [0, 1]}]})";

std::vector<unsigned char> TriangleBin() {
  auto pos = Floats({1, 0, 0, 1, 1, 0, 1, 0, 1});
  // Joints and weights read the same zeros: every vertex on bone 0 with no weight at all.
  auto jw = Floats({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  pos.insert(pos.end(), jw.begin(), jw.end());
  return pos;
}

// A channel whose value at each key is the key's number reads, between two keys, the fraction
// of the way from one to the next: the keys found around a time are the right ones whether they
// are evenly spaced, bunched, repeated (a jump) or stepped.
TEST(ModelTest, AChannelIsSampledBetweenTheKeysAroundTheTime) {
  struct KeyCase {
    const char* name;
    std::vector<float> times;
    an::Interpolation interpolation;
  };
  std::vector<float> even;
  for (int k = 0; k <= 30; ++k) even.push_back(2.f * static_cast<float>(k) / 30.f);
  const KeyCase cases[] = {
      {"evenly spaced", even, an::Interpolation::Linear},
      {"bunched", {0.f, 0.01f, 0.02f, 0.9f, 0.91f, 2.f}, an::Interpolation::Linear},
      {"a repeated key", {0.f, 0.5f, 0.5f, 0.5f, 1.f}, an::Interpolation::Linear},
      {"stepped", even, an::Interpolation::Step},
      {"two keys", {0.25f, 0.75f}, an::Interpolation::Linear},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    an::Channel ch;
    ch.interpolation = c.interpolation;
    ch.times = c.times;
    for (size_t k = 0; k < c.times.size(); ++k) ch.values.push_back({static_cast<float>(k), 0.f, 0.f, 0.f});
    std::vector<float> probes = {-1.f, 5.f};
    for (size_t k = 0; k < c.times.size(); ++k) {
      probes.push_back(c.times[k]);
      probes.push_back(std::nextafter(c.times[k], -10.f));
      probes.push_back(std::nextafter(c.times[k], 10.f));
      if (k + 1 < c.times.size()) probes.push_back(0.3f * c.times[k] + 0.7f * c.times[k + 1]);
    }
    for (float t : probes) {
      // The last key at or before t, the one after it, and the fraction between them.
      float expected;
      if (t <= c.times.front()) {
        expected = 0.f;
      } else if (t >= c.times.back()) {
        expected = static_cast<float>(c.times.size() - 1);
      } else {
        size_t lo = 0;
        while (c.times[lo + 1] <= t) ++lo;
        const float f = (t - c.times[lo]) / (c.times[lo + 1] - c.times[lo]);
        expected = c.interpolation == an::Interpolation::Step ? static_cast<float>(lo) : static_cast<float>(lo) + f;
      }
      EXPECT_NEAR(an::SampleChannel(ch, t).x, expected, 1e-5f) << "at " << t;
    }
  }
}

// A clip whose channels share their key times is sampled from its packed keys with the very
// values each channel gives alone, bit for bit (rotations turning far, a little, not at all, or
// to a key of the other sign); one whose channels differ stays unpacked.
TEST(ModelTest, APackedClipSamplesAsItsChannelsDo) {
  an::AnimationClip clip;
  std::vector<float> times;
  for (int k = 0; k <= 12; ++k) times.push_back(0.1f * static_cast<float>(k));
  const an::ChannelPath paths[] = {an::ChannelPath::Translation, an::ChannelPath::Rotation, an::ChannelPath::Scale,
                                   an::ChannelPath::Rotation};
  const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, 3));
  // Per key of the fourth channel, its angle (rad) and sign: held keys, a hair's turn, a sign flip.
  const float angles[] = {0.3f, 0.3f, 0.3f, 0.3000001f, 0.31f, 0.31f, 2.5f, 2.5f, -1.f, 0.f, 0.f, 0.f, 3.1f};
  const float signs[] = {1, 1, 1, 1, 1, -1, 1, -1, -1, 1, 1, -1, 1};
  for (int i = 0; i < 4; ++i) {
    an::Channel c;
    c.node = i;
    c.path = paths[i];
    c.interpolation = i == 2 ? an::Interpolation::Step : an::Interpolation::Linear;
    c.times = times;
    for (int k = 0; k <= 12; ++k) {
      const glm::quat q =
          i == 3 ? signs[k] * glm::angleAxis(angles[k], axis) : glm::angleAxis(0.4f * static_cast<float>(k * k), axis);
      c.values.push_back(i % 2 ? glm::vec4(q.x, q.y, q.z, q.w) : glm::vec4(std::sin(k), k * 0.5f, -k, 0.f));
    }
    clip.channels.push_back(c);
  }
  an::AnimationClip packed = clip;
  an::PackClipKeys(packed);
  ASSERT_EQ(packed.sharedTimes.size(), times.size());
  const std::vector<int> slots = {0, 1, 2, 3};
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
  for (float t = -0.05f; t < 1.4f; t += 0.0137f) {
    SCOPED_TRACE(t);
    std::vector<an::Pose> alone(4), together(4);
    an::SampleClip(clip, t, slots, alone);
    an::SampleClip(packed, t, slots, together);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(same(alone[i].translation, together[i].translation));
      EXPECT_TRUE(same(alone[i].rotation, together[i].rotation));
      EXPECT_TRUE(same(alone[i].scale, together[i].scale));
    }
    EXPECT_EQ(together[0].translation, glm::vec3(an::SampleChannel(clip.channels[0], t)));
  }
  an::AnimationClip uneven = clip;
  uneven.channels[2].times.back() += 0.5f;
  an::PackClipKeys(uneven);
  EXPECT_TRUE(uneven.sharedTimes.empty());
}

// A looping clip's time is what std::fmod gives, bit for bit: at the start, a hair either side of a
// whole loop, after many loops, and for the values fmod alone handles.
TEST(ModelTest, ALoopTimeIsTheRemainderOfTheClipLength) {
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float time, length;
  };
  const Case cases[] = {{0.f, 1.f},
                        {-0.f, 1.f},
                        {0.999999f, 1.f},
                        {1.f, 1.f},
                        {3.f, 0.1f},
                        {std::nextafter(3.f, 0.f), 0.1f},
                        {std::nextafter(3.f, 4.f), 0.1f},
                        {1e-30f, 0.3f},
                        {123456.7f, 0.0333333f},
                        {3e7f, 1.f},
                        {1e30f, 0.7f},
                        {-2.5f, 1.f},
                        {2.5f, 0.f},
                        {2.5f, -1.f},
                        {inf, 1.f},
                        {2.5f, inf},
                        {std::nanf(""), 1.f}};
  for (const Case& c : cases) {
    const float want = std::fmod(c.time, c.length), got = an::LoopTime(c.time, c.length);
    EXPECT_TRUE(same(want, got) || (std::isnan(want) && std::isnan(got)))
        << c.time << " mod " << c.length << ": " << got << ", not " << want;
  }
  // Times as playback reaches them, a frame at a time.
  for (const float length : {1.f, 0.5f, 1.0333334f, 2.7f}) {
    float t = 0.f;
    int wrong = 0;
    for (int frame = 0; frame < 100000; ++frame, t += 1.f / 60.f)
      if (!same(an::LoopTime(t, length), std::fmod(t, length))) ++wrong;
    EXPECT_EQ(wrong, 0) << "length " << length;
  }
}

TEST(ModelTest, ABrokenGlbIsRefusedNamingTheFile) {
  std::string error;
  const std::string junk = "not a model";
  EXPECT_FALSE(an::ParseModel(std::vector<unsigned char>(junk.begin(), junk.end()), "models/junk.glb", &error));
  EXPECT_NE(error.find("models/junk.glb: not a readable glTF binary"), std::string::npos) << error;

  // Well formed, but an accessor reaches past the end of the data it reads.
  std::string json = kTriangle;
  json.replace(json.find("\"count\": 3, \"type\": \"VEC3\""), 26, "\"count\": 9, \"type\": \"VEC3\"");
  EXPECT_FALSE(an::ParseModel(Glb(json, TriangleBin()), "models/short.glb", &error));
  EXPECT_NE(error.find("models/short.glb"), std::string::npos) << error;
  EXPECT_NE(error.find("mesh \"Tri\""), std::string::npos) << error;

  // Every vertex of a skinned mesh needs some weight.
  EXPECT_FALSE(an::ParseModel(Glb(kTriangle, TriangleBin()), "models/weightless.glb", &error));
  EXPECT_NE(error.find("no bone weight"), std::string::npos) << error;

  EXPECT_FALSE(an::LoadModel("models/none_such.glb", &error));
  EXPECT_NE(error.find("models/none_such.glb"), std::string::npos);

  // A folder where the file should be opens but cannot be read: refused the same way.
  const auto overlay = std::filesystem::path(testing::TempDir()) / ("lw_model_folder_" + std::to_string(::getpid()));
  std::filesystem::create_directories(overlay / "models" / "folder.glb");
  engine::platform::SetAssetOverlay(overlay);
  EXPECT_FALSE(an::LoadModel("models/folder.glb", &error));
  EXPECT_NE(error.find("models/folder.glb: not a readable glTF binary"), std::string::npos) << error;
  engine::platform::SetAssetOverlay({});
  std::filesystem::remove_all(overlay);
}

// Read side by side, the shipped models are kept as LoadModel keeps them; a file that cannot be
// read is left for LoadModel to report.
TEST(ModelTest, PreloadingKeepsEveryReadableModelAndLeavesTheRestToLoadModel) {
  an::ClearModelCache();
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(engine::platform::AssetPath("models")))
    if (entry.path().extension() == ".glb") files.push_back("models/" + entry.path().filename().string());
  ASSERT_GE(files.size(), 5u);
  std::vector<std::string> asked = files;
  asked.insert(asked.end(), {"models/none_such.glb", files.front(), "models/none_such.glb"});
  an::PreloadModels(asked);
  std::string error;
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(an::IsModelKept(f));
    const auto kept = an::LoadModel(f, &error);
    ASSERT_NE(kept, nullptr) << error;
    EXPECT_EQ(kept->file, f);
    EXPECT_GT(kept->triangleCount(), 0u);
  }
  EXPECT_FALSE(an::IsModelKept("models/none_such.glb"));
  EXPECT_FALSE(an::LoadModel("models/none_such.glb", &error));
  EXPECT_NE(error.find("models/none_such.glb"), std::string::npos);
  an::ClearModelCache();
}

// A controller asked for on several threads at once, as the read-ahead of a held scene and the
// animators waking do, is read once: every caller gets the one controller.
TEST(ModelTest, AControllerAskedForOnSeveralThreadsAtOnceIsReadOnceAndShared) {
  an::ClearAnimationCache();
  constexpr int kThreads = 8;
  std::vector<std::shared_ptr<const an::AnimatorController>> got(kThreads);
  std::vector<std::string> errors(kThreads);
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      for (--waiting; waiting > 0;) std::this_thread::yield();
      engine::data::LoadStatus status;
      got[static_cast<size_t>(i)] = an::LoadController("animators/Pet.json", status);
      errors[static_cast<size_t>(i)] = status.message;
    });
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    ASSERT_NE(got[static_cast<size_t>(i)], nullptr) << errors[static_cast<size_t>(i)];
    EXPECT_EQ(got[static_cast<size_t>(i)], got.front()) << "thread " << i << " read a controller of its own";
  }
  an::ClearAnimationCache();
}

// The models a scene's files name are read on other threads while it is built and held; once it
// wakes, two objects of one model file share what was read and each has a node tree of its own.
TEST(ModelTest, TwoObjectsOfOneModelInAHeldSceneShareItsReadingAndBuildTreesOfTheirOwn) {
  an::ClearModelCache();
  const auto overlay = std::filesystem::path(testing::TempDir()) / ("lw_model_scene_" + std::to_string(::getpid()));
  std::filesystem::create_directories(overlay / "scenes");
  const std::string model = R"({"type": "Model", "fields": {"file": "models/cat.glb"}})";
  std::ofstream(overlay / "scenes" / "TwoCats.json") << R"({"objects": [{"name": "A", "components": [)" << model
                                                     << R"(]}, {"name": "B", "components": [)" << model << "]}]}";
  engine::platform::SetAssetOverlay(overlay);
  {
    World world;
    World::SetCurrent(&world);
    auto op = engine::data::LoadSceneAsync("TwoCats");
    op->allowSceneActivation = false;
    world.Step(0.02);
    ASSERT_FLOAT_EQ(op->progress(), 0.9f) << op->status().message;
    std::string error;
    const auto read = an::LoadModel("models/cat.glb", &error);  // waits for a read under way
    ASSERT_NE(read, nullptr) << error;
    op->allowSceneActivation = true;
    world.Step(0.02);
    ASSERT_TRUE(op->isDone() && op->status().ok) << op->status().message;
    auto* a = world.Find("A")->GetComponent<an::Model>();
    auto* b = world.Find("B")->GetComponent<an::Model>();
    ASSERT_TRUE(a->built() && b->built());
    EXPECT_EQ(a->asset(), read.get());
    EXPECT_EQ(b->asset(), read.get());
    ASSERT_EQ(a->nodes.size(), read->nodes.size());
    ASSERT_EQ(b->nodes.size(), read->nodes.size());
    for (size_t i = 0; i < read->nodes.size(); ++i) {
      EXPECT_NE(a->nodes[i].Get(), b->nodes[i].Get());
      EXPECT_EQ(a->nodes[i]->gameObject().name(), read->nodes[i].name);
    }
  }
  engine::platform::SetAssetOverlay({});
  std::filesystem::remove_all(overlay);
  an::ClearModelCache();
}

TEST(ModelTest, ASkinnedMeshFollowsItsBoneOnTheGpuPathAndWhenBaked) {
  World world;
  World::SetCurrent(&world);
  // The triangle again, weighted fully to the bone; read through the file reader, mirrored.
  std::vector<unsigned char> bin = Floats({1, 0, 0, 1, 1, 0, 1, 0, 1});
  auto joints = Floats({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  auto weights = Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  bin.insert(bin.end(), joints.begin(), joints.end());
  bin.insert(bin.end(), weights.begin(), weights.end());
  const std::string json = R"({"asset": {"version": "2.0"},
    "buffers": [{"byteLength": 132}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 48},
                    {"buffer": 0, "byteOffset": 84, "byteLength": 48}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC4"},
      {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"}],
    "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}],
    "skins": [{"joints": [1]}],
    "nodes": [{"name": "Mesh", "mesh": 0, "skin": 0}, {"name": "Bone"}],
    "scenes": [{"nodes": [0, 1]}]})";
  std::string error;
  auto model = an::ParseModel(Glb(json, bin), "models/tri.glb", &error);
  ASSERT_TRUE(model) << error;
  an::PutModel("models/tri.glb", model);
  ASSERT_EQ(model->meshes.size(), 1u);
  EXPECT_TRUE(model->meshes[0]->skinned());
  EXPECT_FLOAT_EQ(model->meshes[0]->positions[0].x, -1.f);  // glTF's +X is our -X

  engine::GameObject* go = world.CreateGameObject("Thing");
  auto* m = go->AddComponent<an::Model>();
  m->file = "models/tri.glb";
  ASSERT_TRUE(m->Build());
  auto* renderer = m->FindNode("Mesh")->gameObject().GetComponent<engine::render::SkinnedMeshRenderer>();
  ASSERT_TRUE(renderer && renderer->skinned());
  std::vector<glm::mat4> joints4;
  renderer->ComputeJointMatrices(joints4);
  ASSERT_EQ(joints4.size(), 1u);
  EXPECT_EQ(joints4[0], glm::mat4(1.f));  // in the bind pose nothing moves

  // The bone turns a quarter about Y: (-1, 0, 0) goes to (0, 0, 1).
  m->FindNode("Bone")->SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  engine::render::Mesh baked;
  renderer->BakeMesh(baked);
  EXPECT_FALSE(baked.skinned());
  EXPECT_NEAR(baked.positions[0].x, 0.f, 1e-5f);
  EXPECT_NEAR(baked.positions[0].z, 1.f, 1e-5f);
  an::ClearAnimationCache();
}

}  // namespace
