#pragma once
// A prop tested where it lives: its shipped template (assets/templates/props/...) loaded into the
// interaction test world, beside a stand-in for what it acts on (a character, an item handed to
// it, the player's hands).
//
//   test_support::PropWorld w;
//   auto* dock = w.LoadProp<game::RobotCharge>("props/garden/RobotCharger.json", {2.f, 0.f, 0.f});
//   auto& robot = w.StandIn<game::WillyRobot>("Robot");
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/data/scene_builder.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace test_support {

class PropWorld : public interact_test::InteractWorld {
 public:
  using InteractWorld::InteractWorld;

  // The shipped template "templates/<path>" made at `position`, and its component T (on the root
  // or below it). A template that does not load or carries no T fails the test and gives null.
  template <class T>
  T* LoadProp(std::string_view path, glm::vec3 position = {0.f, 0.f, 0.f}) {
    const std::string file = "templates/" + std::string(path);
    const engine::data::TemplateInstance made = engine::data::InstantiateTemplate(file);
    EXPECT_TRUE(made.status.ok) << file << ": " << made.status.message;
    if (!made.root) return nullptr;
    made.root->transform().SetPosition(position);
    T* prop = made.root->GetComponentInChildren<T>(true);
    EXPECT_NE(prop, nullptr) << file << " carries no such prop";
    return prop;
  }

  // A stand-in target: a new object `name` at `position` carrying T and nothing else.
  template <class T>
  T& StandIn(const std::string& name, glm::vec3 position = {0.f, 0.f, 0.f}) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    T& made = *go->AddComponent<T>();
    if constexpr (std::is_base_of_v<game::NPC, T>) GiveVoice(made);
    return made;
  }
};

}  // namespace test_support
