#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/input/input_system.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/tween/tween.hpp"

namespace {

using engine::World;
namespace input = engine::input;
namespace nav = engine::nav;
namespace physics = engine::physics;

// One module as the accessors see it: what Find and Of answer, and how a world gets one.
struct Module {
  const char* name;
  std::function<const void*(const World&)> find;
  std::function<const void*(const World&)> of;
  // Installs the module (`keep` holds one the world does not own) and answers it.
  std::function<const void*(World&, std::shared_ptr<void>& keep)> install;
};

const std::vector<Module>& Modules() {
  static const std::vector<Module> modules = {
      {"physics", [](const World& w) { return physics::PhysicsWorld::Find(w); },
       [](const World& w) { return &physics::PhysicsWorld::Of(w); },
       [](World& w, std::shared_ptr<void>&) { return &physics::Install(w, physics::Settings{}); }},
      {"navigation", [](const World& w) { return nav::Navigation::Find(w); },
       [](const World& w) { return &nav::Navigation::Of(w); },
       [](World& w, std::shared_ptr<void>&) { return &nav::Install(w, nav::Settings{}); }},
      {"input", [](const World& w) { return input::InputSystem::Find(w); },
       [](const World& w) { return &input::InputSystem::Of(w); },
       [](World& w, std::shared_ptr<void>& keep) {
         auto system = std::make_shared<input::InputSystem>(w, input::InputBindings{});
         keep = system;
         return system.get();
       }},
      {"audio", [](const World& w) { return engine::audio::AudioSystem::Find(w); },
       [](const World& w) { return &engine::audio::AudioSystem::Of(w); },
       [](World& w, std::shared_ptr<void>&) { return &engine::audio::Install(w, engine::audio::Output::Null); }},
      {"haptics", [](const World& w) { return engine::haptics::Haptics::Find(w); },
       [](const World& w) { return &engine::haptics::Haptics::Of(w); },
       [](World& w, std::shared_ptr<void>&) { return &engine::haptics::Install(w, engine::haptics::MakeNoRumble()); }},
      {"render registry", [](const World& w) { return engine::render::RenderRegistry::Find(w); },
       [](const World& w) { return &engine::render::RenderRegistry::Of(w); },
       [](World& w, std::shared_ptr<void>&) { return &engine::render::Install(w); }},
      {"tweens", [](const World& w) { return engine::tween::TweenManager::Find(w); },
       [](const World& w) { return &engine::tween::TweenManager::Of(w); },
       [](World& w, std::shared_ptr<void>&) { return &engine::tween::Install(w); }},
  };
  return modules;
}

// Every module's Of means one thing: the installed module, asserting without one and installing
// nothing; Find may answer null. Installing is its own call, and a second one changes nothing.
TEST(ModuleAccessorsTest, OfAssertsUntilTheModuleIsInstalledAndInstallsNothing) {
  for (const Module& m : Modules()) {
    SCOPED_TRACE(m.name);
    World world;
    std::shared_ptr<void> keep;  // left before the world
    EXPECT_EQ(m.find(world), nullptr);

    std::string message;
    engine::AssertHandler previous =
        engine::SetAssertHandler([&](const char*, const std::string& text, const char*, int) { message = text; });
    EXPECT_THROW(m.of(world), std::logic_error);
    EXPECT_NE(message.find("not installed"), std::string::npos) << message;
    engine::SetAssertHandler(previous);
    EXPECT_EQ(m.find(world), nullptr) << "asking installed it";

    const void* installed = m.install(world, keep);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(m.of(world), installed);
    EXPECT_EQ(m.find(world), installed);
  }
}

// The modules that installing twice keeps: the second call hands back the first.
TEST(ModuleAccessorsTest, ASecondInstallReturnsTheFirst) {
  World world;
  EXPECT_EQ(&engine::render::Install(world), &engine::render::Install(world));
  EXPECT_EQ(&engine::tween::Install(world), &engine::tween::Install(world));
}

}  // namespace
