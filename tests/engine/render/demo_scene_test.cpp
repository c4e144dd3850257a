// The demo scene file opens headless with every component it names, and its controls reach
// the effects they stand for.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/camera_brain.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace engine;

// Needs the real asset files: the input settings and the scene are loaded from disk, and the
// object names used below must exist in that scene.
TEST(DemoSceneTest, OpensHeadlessAndItsButtonsDriveTheEffects) {
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  std::string error;
  auto bindings = input::InputBindings::Load(platform::AssetPath("settings/input.json"), &error);
  ASSERT_TRUE(bindings) << error;
  input::InputSystem input(world, *bindings);
  physics::Install(world);
  const data::LoadStatus status = data::LoadScene("Demo");
  ASSERT_TRUE(status.ok) << status.message;
  auto renderer = render::MakeNullRenderer();
  // Rendering runs as a phase hook, so the counts in stats() come from frames that the world
  // stepped itself.
  const int hook = world.AddPhaseHook(FramePhase::Render, [&] { renderer->Render(world, {}); });

  world.StepFrames(30, 1.0 / 60.0);
  auto* brain = world.FindObjectOfType<render::CameraBrain>();
  ASSERT_TRUE(brain);
  ASSERT_TRUE(brain->activeVirtualCamera());
  EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name(), "Head");
  EXPECT_EQ(renderer->stats().cameras, 2) << "the main camera and the preview camera";

  auto* burst = world.Find("Burst")->GetComponent<render::ParticleSystem>();
  EXPECT_EQ(burst->particleCount(), 0);
  // Both buttons are held for a single step and then released; the two frames after it give the
  // effects time to show up.
  input.PressButton("jump");
  input.PressButton("target");
  world.Step(1.0 / 60.0);
  input.ReleaseButton("jump");
  input.ReleaseButton("target");
  world.StepFrames(2, 1.0 / 60.0);
  EXPECT_GT(burst->particleCount(), 100);
  EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name(), "Overview Camera");
  EXPECT_TRUE(brain->isBlending());

  const glm::vec3 start = world.Find("Player")->transform().position();
  // Overrides the stick with full forward. Thirty frames at 60 per second are half a second, in
  // which the walker must cover more than one unit along Z.
  input.Joystick("movement").SetOverride(glm::vec2(0.f, 1.f));
  world.StepFrames(30, 1.0 / 60.0);
  EXPECT_GT(world.Find("Player")->transform().position().z, start.z + 1.f) << "the walker walks forward";

  // The hook holds a reference to the local renderer, which is destroyed before the world, so it
  // is taken out first.
  world.RemovePhaseHook(hook);
}

}  // namespace
