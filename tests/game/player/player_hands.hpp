/*
 * Builds a world in which the player's hands can be tested: sound, log and ad services first, then
 * the lawn and the player, then buttons, labels and managers, and last the quest listeners. Quest
 * messages and counter writes share one vector, so a test can compare their order; started sounds
 * go into another. A test places props with OnAim() and MakeProp(), steps frames so that the aim
 * ray meets them, and compares the journals. HandsOptions() decides through its fill rate whether
 * ads load.
 */
#pragma once
// The shipped player template with its real hands on a small lawn: the sound manager, the ad
// manager over the scripted services, a journal of quest messages and counter writes, and props
// placed on the view's line so that the aim ray finds them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/core/layers.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/quest/counters.hpp"
#include "engine/quest/message_system.hpp"
#include "engine/render/highlight_effect.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_stat.hpp"
#include "game/player/quest_control.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "tests/support/test_world.hpp"

namespace player_test {

inline test_support::TestWorldOptions HandsOptions(double rewardedFillRate = 1.0) {
  test_support::TestWorldOptions options;
  // At 1.0 the ads load; 0.0 leaves none to show, which is how the tests reach the no-ad path.
  options.services->defaults.fillRate = rewardedFillRate;  // every ad unit
  options.scene = "Game";
  options.marketingBuild = false;  // rewarded ads go through the scripted services
  return options;
}

// TestWorld is inherited rather than held, so tests use `world`, `sim()` and the step helpers by
// their bare names.
class PlayerHandsTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  explicit PlayerHandsTest(test_support::TestWorldOptions options = HandsOptions()) : TestWorld(std::move(options)) {
    world.CreateGameObject("SoundManager")->AddComponent<game::SoundManager>();
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    ads = world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    // Added before the player exists, so its first sounds are noted too. An entry marks the start
    // of a sound, not how long it plays.
    engine::audio::AudioSystem::Of(world).AddPlayListener(
        [this](const engine::audio::PlayEvent& e) { sounds.emplace_back(e.clip); });
    engine::GameObject* lawn = world.CreateGameObject("Bãi cỏ");
    lawn->SetLayer(engine::Layers::NameToLayer("Ground"));
    // The centre at -0.1 and a thickness of 0.2 put the top of the lawn at y = 0, the height the
    // player is teleported to below.
    lawn->transform().SetPosition({0.f, -0.1f, 0.f});
    lawn->AddComponent<engine::physics::BoxCollider>()->size = {60.f, 0.2f, 60.f};
    const auto body = engine::data::InstantiateTemplate("templates/characters/Player.json");
    EXPECT_TRUE(body.status.ok) << body.status.message;
    player = body.root->GetComponent<game::Player>();
    hands = player->normalPlayerInteraction.Get();
    for (auto* button : {&player->playerStat->transformButton, &player->playerStat->AddHeartButton}) {
      engine::GameObject* go = world.CreateGameObject("Button");
      *button = go->AddComponent<engine::ui::Button>();
      go->SetActive(false);
    }
    for (auto* button : {&hands->handButton, &hands->throwButton, &hands->dropButton}) {
      engine::GameObject* go = world.CreateGameObject("HUD button");
      *button = go->AddComponent<engine::ui::Button>();
    }
    hands->grabTextGO = world.CreateGameObject("Nhặt");
    hands->useTextGO = world.CreateGameObject("Dùng");
    // The slots were filled after the template was instantiated, so the component has to go
    // through its enabling once more to hook up to them.
    hands->SetEnabled(false);  // listens to the buttons given above
    hands->SetEnabled(true);
    engine::GameObject* managers = world.CreateGameObject("GameManager");
    auto* entities = managers->AddComponent<game::EntityManager>();
    entities->player = player;
    managers->AddComponent<game::GameManager>()->entityManager = entities;
    // Entries keep the order of sending. A swap, for example, reads "Force Drop:Cốc", "Vứt:Cốc",
    // "counter 0", "Nhặt:Đồ", "counter 1".
    for (const char* name : {"Nhặt", "Vứt", "Force Drop", "Dùng", "Tương tác"})
      engine::quest::Messages(world).AddListener(
          name, "", [this](const engine::quest::MessageArgs& a) { messages.push_back(a.message + ":" + a.parameter); });
    game::QuestControl* quest = player->questControl.Get();
    engine::quest::Counters(world).AddListener(quest->questID, quest->counterName,
                                               [this](int v) { messages.push_back("counter " + std::to_string(v)); });
    player->TeleportTo({0.f, 0.f, 0.f});
    StepSeconds(0.5);  // settles on the lawn; the ads load
  }

  // Asks for the current camera on each call, so the aim helpers follow a change of form.
  engine::Transform& view() const { return player->currentCamera()->transform(); }
  // A point `distance` metres along the view's line.
  glm::vec3 OnAim(float distance) const { return view().position() + view().forward() * distance; }

  // A 0.3 m box prop with a kinematic body at `at` (on the aim by default), then its interactable.
  template <class T = game::InteractableObject>
  T& MakeProp(const std::string& name, std::optional<glm::vec3> at = std::nullopt) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetLayer(engine::Layers::NameToLayer("Interactable"));
    // The default of 2 m lies within the 3 m reach of the aim. It is worked out once, so the prop
    // does not follow a view that turns later.
    go->transform().SetPosition(at ? *at : OnAim(2.f));
    go->AddComponent<engine::physics::BoxCollider>()->size = glm::vec3(0.3f);
    auto* body = go->AddComponent<engine::physics::Rigidbody>();
    // Kinematic and without gravity, the prop hangs on the view's line until a test moves or
    // releases it.
    body->isKinematic = true;
    body->useGravity = false;
    go->AddComponent<engine::render::HighlightEffect>();
    // Comes last because its Awake() records the body's settings; a test that changes the body
    // afterwards calls Awake() again, as the throw test does.
    return *go->AddComponent<T>();
  }

  // An empty reference counts as not shown. activeSelf is the object's own flag, so a hidden
  // parent does not matter here.
  static bool Shown(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject().activeSelf(); }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
  static bool Highlighted(game::InteractableObject& o) { return o.highlightEffect()->highlighted; }
  // Counts from the start of the fixture, so a test that runs several cases compares the
  // difference before and after.
  int Count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == sound ? 1 : 0;
    return n;
  }

  game::ManagerAds* ads = nullptr;
  game::Player* player = nullptr;
  game::PlayerInteraction* hands = nullptr;
  std::vector<std::string> messages;  // quest messages "name:parameter" and "counter N"
  std::vector<std::string> sounds;
};

}  // namespace player_test
