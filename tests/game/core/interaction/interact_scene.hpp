#pragma once
// The interaction framework's objects in a test world on the physics defaults, with no services:
// a player whose hands are a stand-in (the real hands need the player's animator), a journal of
// quest messages and helpers to make props, characters and pools.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/quest/message_system.hpp"
#include "game/characters/npc.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/player_stat.hpp"
#include "game/player/quest_control.hpp"
#include "tests/support/test_world.hpp"

namespace interact_test {

inline test_support::TestWorldOptions InteractOptions() {
  test_support::TestWorldOptions options;
  options.services.reset();
  options.projectPhysics = false;
  return options;
}

// Stands in for the player's hands: notes what it is asked and catches or drops the object the
// way the carry step and DropItem will.
class FakeHands final : public game::PlayerInteraction {
  LW_COMPONENT(FakeHands, game::PlayerInteraction)

 public:
  std::vector<std::string>* log = nullptr;

  void PlayCarryAnim(game::InteractableObject* object) override {
    if (log) log->push_back("take " + object->name());
    targetInteractingObject = engine::Ref<game::InteractableObject>(object);
    IsCarrying = true;
    object->transform().SetParent(carrySmallPos.Get(), false);
    object->transform().SetLocalPosition(glm::vec3(0.f));
    object->Catch();
  }
  void DropItem(bool dropChecking) override {
    game::InteractableObject* held = targetInteractingObject.Get();
    if (!held) return;
    if (log) log->push_back("drop " + held->name());
    targetInteractingObject = nullptr;
    IsCarrying = false;
    held->transform().SetParent(nullptr, true);
    held->Drop({0.f, 0.f, 1.f}, false, dropChecking);
  }
};

// A character whose reaction to a blow is noted instead of played.
class FakeNPC : public game::NPC {
  LW_COMPONENT(FakeNPC, game::NPC)

 public:
  std::vector<std::string>* log = nullptr;
  bool takesHits = true;

  void Hit(int dame, bool& receiveDame, bool bySnowball) override {
    receiveDame = takesHits;
    if (log) log->push_back("hit " + name() + " " + std::to_string(dame) + (bySnowball ? " snow" : ""));
  }
};

class InteractWorld : public test_support::TestWorld {
 public:
  std::vector<std::string> log;       // hands and characters
  std::vector<std::string> messages;  // "message|parameter" or "message|parameter|value"
  game::Player* player = nullptr;
  FakeHands* hands = nullptr;

  explicit InteractWorld(test_support::TestWorldOptions options = InteractOptions()) : TestWorld(std::move(options)) {}

  // Notes every quest message with one of these names.
  void Journal(std::initializer_list<const char*> names) {
    for (const char* n : names)
      engine::quest::Messages(world).AddListener(n, "", [this](const engine::quest::MessageArgs& a) {
        std::string entry = a.message + "|" + a.parameter;
        if (const auto* v = a.firstValue())
          entry += "|" + (std::holds_alternative<int>(*v) ? std::to_string(std::get<int>(*v))
                                                           : std::get<std::string>(*v));
        messages.push_back(entry);
      });
  }

  game::Player& MakePlayer() {
    engine::GameObject* go = world.CreateGameObject("Khỉ");
    go->SetTag("Player");
    player = go->AddComponent<game::Player>();
    player->questControl = go->AddComponent<game::QuestControl>();
    player->playerStat = go->AddComponent<game::PlayerStat>();
    auto* movement = go->AddComponent<game::PlayerMovement>();
    engine::GameObject* pivot = world.CreateGameObject("Pivot", &go->transform());
    movement->rotateTransform = &pivot->transform();
    player->playerMovement = movement;
    hands = go->AddComponent<FakeHands>();
    hands->log = &log;
    hands->player = player;
    engine::GameObject* hand = world.CreateGameObject("Tay phải", &go->transform());
    hand->transform().SetLocalPosition({0.3f, 1.2f, 0.4f});
    hands->carrySmallPos = &hand->transform();
    player->normalPlayerInteraction = hands;
    // Other parts reach the player through the game manager's entity manager.
    engine::GameObject* managers = world.CreateGameObject("GameManager");
    auto* entities = managers->AddComponent<game::EntityManager>();
    entities->player = player;
    managers->AddComponent<game::GameManager>()->entityManager = entities;
    return *player;
  }

  // A dynamic prop: a 0.3 m box with a body, then the interactable of type T.
  template <class T = game::InteractableObject>
  T& MakeProp(const std::string& name, glm::vec3 position = {0.f, 1.f, 0.f}, bool withBody = true,
              engine::Transform* parent = nullptr) {
    engine::GameObject* go = parent ? world.CreateGameObject(name, parent) : world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->SetLayer(engine::Layers::NameToLayer("Interactable"));
    go->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.3f);
    if (withBody) go->AddComponent<engine::physics::Rigidbody>();
    return *go->AddComponent<T>();
  }

  // A character tagged "NPC" on a static capsule (no body, so contacts name the touched part),
  // with its own voice.
  template <class T = FakeNPC>
  T& MakeCharacter(const std::string& name, glm::vec3 position = {0.f, 0.f, 3.f}) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetTag("NPC");
    go->transform().SetPosition(position);
    go->AddComponent<engine::physics::CapsuleCollider>();
    T* npc = &GiveVoice(*go->AddComponent<T>());
    if constexpr (std::is_base_of_v<FakeNPC, T>) npc->log = &log;
    return *npc;
  }

  // A hand-made character wired as every shipped one is: with a voice of its own.
  template <class T>
  static T& GiveVoice(T& npc) {
    npc.playerAudio = npc.gameObject().template AddComponent<game::PlayerAudio>();
    return npc;
  }

  // A pool of `templateName` objects registered on the spawner under `slot`.
  game::ItemPoolManager& MakePool(engine::Ref<game::ItemPoolManager> game::Spawner::*slot,
                                  const std::string& templateName, bool withBody = false) {
    game::Spawner* spawner = game::Spawner::Instance();
    engine::GameObject* poolObject = world.CreateGameObject("Pool " + templateName, &spawner->transform());
    auto* pool = poolObject->AddComponent<game::ItemPoolManager>();
    engine::GameObject* prefab = world.CreateGameObject(templateName, &poolObject->transform());
    if (withBody) {
      prefab->AddComponent<engine::physics::SphereCollider>()->radius = 0.2f;
      prefab->AddComponent<engine::physics::Rigidbody>()->useGravity = false;
    }
    prefab->AddComponent<game::ItemPool>();
    prefab->SetActive(false);
    pool->SwitchPrefab(prefab->GetComponent<game::ItemPool>());
    spawner->*slot = pool;
    return *pool;
  }

  // A static wall (a big box) to throw things at.
  engine::GameObject& MakeWall(const std::string& name, glm::vec3 position, glm::vec3 size) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::physics::BoxCollider>()->size = size;
    return *go;
  }

  // A collision as the physics world hands it to the contact step.
  static engine::Collision Touch(engine::GameObject& other, glm::vec3 point = {0.f, 0.f, 0.f}) {
    engine::Collision c;
    c.gameObject = &other;
    c.collider = other.GetComponent<engine::Collider>();
    c.contacts.push_back(engine::ContactPoint{point, {0.f, 1.f, 0.f}, 0.f, nullptr, c.collider});
    return c;
  }
};

// Runs `fn`, which must stop at an operation that is not built yet, naming `what`.
template <class Fn>
void ExpectNotBuilt(Fn fn, const std::string& what) {
  std::string message;
  engine::AssertHandler previous = engine::SetAssertHandler(
      [&](const char*, const std::string& m, const char*, int) { message = m; });
  try {
    fn();
  } catch (const std::logic_error&) {
  }
  engine::SetAssertHandler(previous);
  EXPECT_NE(message.find("not built yet"), std::string::npos) << message;
  EXPECT_NE(message.find(what), std::string::npos) << message;
}

}  // namespace interact_test
