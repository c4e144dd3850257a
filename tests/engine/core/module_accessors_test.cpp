#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using engine::World;
namespace input = engine::input;
namespace nav = engine::nav;
namespace physics = engine::physics;

// Find may answer null; Of asserts: a world without the module never gets a silent stand-in.
TEST(ModuleAccessorsTest, FindAnswersNullWithoutTheModuleAndOfAssertsUntilOneIsInstalled) {
  World world;
  EXPECT_EQ(physics::PhysicsWorld::Find(world), nullptr);
  EXPECT_EQ(nav::Navigation::Find(world), nullptr);
  EXPECT_EQ(input::InputSystem::Find(world), nullptr);

  std::string message;
  engine::AssertHandler previous =
      engine::SetAssertHandler([&](const char*, const std::string& m, const char*, int) { message = m; });
  EXPECT_THROW(physics::PhysicsWorld::Of(world), std::logic_error);
  EXPECT_THROW(nav::Navigation::Of(world), std::logic_error);
  EXPECT_THROW(input::InputSystem::Of(world), std::logic_error);
  EXPECT_NE(message.find("not installed"), std::string::npos) << message;
  engine::SetAssertHandler(previous);
  // Still none: asking did not install anything.
  EXPECT_EQ(physics::PhysicsWorld::Find(world), nullptr);

  physics::PhysicsWorld& p = physics::Install(world, physics::Settings{});
  nav::Navigation& n = nav::Install(world, nav::Settings{});
  input::InputSystem in(world, input::InputBindings{});
  EXPECT_EQ(physics::PhysicsWorld::Of(world), &p);
  EXPECT_EQ(physics::PhysicsWorld::Find(world), &p);
  EXPECT_EQ(nav::Navigation::Of(world), &n);
  EXPECT_EQ(nav::Navigation::Find(world), &n);
  EXPECT_EQ(input::InputSystem::Of(world), &in);
  EXPECT_EQ(input::InputSystem::Find(world), &in);
}

}  // namespace
