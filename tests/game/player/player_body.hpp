#pragma once
// The shipped player template on a small physics fixture: a lawn of the ground layer, a wall of
// the default layer 2 m high whose near face is 1 m in front of the player, the game manager
// that runs the player's step, and the "movement" joystick driven by a test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/layers.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/player_stat.hpp"
#include "tests/support/test_world.hpp"

namespace player_test {

// Notes a "PlayerRevive" and its payload.
class ReviveProbe final : public engine::Component {
  LW_COMPONENT(ReviveProbe, engine::Component)
 public:
  bool* raised = nullptr;
  bool* payload = nullptr;
  void On(bool withMaxHP) {
    *raised = true;
    *payload = withMaxHP;
  }
};

inline test_support::TestWorldOptions BodyOptions() {
  test_support::TestWorldOptions options;
  options.scene = "Game";
  options.marketingBuild = true;  // rewarded ads grant at once
  return options;
}

class PlayerBodyTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  PlayerBodyTest() : TestWorld(BodyOptions()), input(world, engine::input::InputBindings{}) {
    Box("Bãi cỏ", "Ground", {0.f, -0.1f, 0.f}, {60.f, 0.2f, 60.f});
    wall = Box("Tường", "Default", {0.f, 1.f, 1.4f}, {4.f, 2.f, 0.8f});  // near face at z = 1
    // The gorilla's landing slam takes its effect from the shipped spawner's pools.
    const auto spawner = engine::data::InstantiateTemplate("templates/world/Spawner.json");
    EXPECT_TRUE(spawner.status.ok) << spawner.status.message;
    const auto body = engine::data::InstantiateTemplate("templates/characters/Player.json");
    EXPECT_TRUE(body.status.ok) << body.status.message;
    player = body.root->GetComponent<game::Player>();
    movement = player->playerMovement.Get();
    stat = player->playerStat.Get();
    respawn = &world.CreateGameObject("Điểm hồi sinh")->transform();
    respawn->SetPosition({5.f, 0.f, -5.f});
    respawn->SetEulerAngles({0.f, 90.f, 0.f});
    player->respawnPos = respawn;
    // The two buttons of the statistics that the player's revive and forms show and hide.
    for (auto* button : {&stat->transformButton, &stat->AddHeartButton}) {
      engine::GameObject* go = world.CreateGameObject("Button");
      *button = go->AddComponent<engine::ui::Button>();
      go->SetActive(false);
    }
    engine::GameObject* managers = world.CreateGameObject("GameManager");
    auto* entities = managers->AddComponent<game::EntityManager>();
    entities->player = player;
    managers->AddComponent<game::GameManager>()->entityManager = entities;
    StepSeconds(0.5);  // settles on the lawn
  }

  engine::GameObject* Box(const char* name, const char* layer, glm::vec3 at, glm::vec3 size) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetLayer(engine::Layers::NameToLayer(layer));
    go->transform().SetPosition(at);
    go->AddComponent<engine::physics::BoxCollider>()->size = size;
    return go;
  }

  void Stick(glm::vec2 v) { input.Joystick("movement").SetOverride(v); }
  void Release() { input.Joystick("movement").SetOverride(std::nullopt); }
  // Standing at `at`, facing along +Z turned by `yaw` degrees.
  void Place(glm::vec3 at, float yaw = 0.f) {
    player->TeleportTo(at);
    player->cameraPitch->SetYaw(yaw);
    player->cameraPitch->Apply();
  }
  glm::vec3 pos() const { return player->transform().position(); }

  engine::input::InputSystem input;
  engine::GameObject* wall = nullptr;
  game::Player* player = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerStat* stat = nullptr;
  engine::Transform* respawn = nullptr;
};

}  // namespace player_test
