// The shipped loading scene starting the shipped game scene, on the simulated services.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/npc.hpp"
#include "game/core/observer.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/startup/loading.hpp"
#include "game/core/startup/overview_camera.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/services/ads_not_ready_notice.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/texts/localize_manager.hpp"
#include "game/ui/texts/localized_string_with_change_handler.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

// No scene of its own: the test loads the shipped ones.
test_support::TestWorldOptions GameStartScenes() {
  test_support::TestWorldOptions options;
  options.scene.clear();
  options.marketingBuild = false;
  return options;
}

class GameStartTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  GameStartTest() : TestWorld(GameStartScenes()) {}

  // The game time the game scene became active at; -1 before.
  double GameAt() const {
    double at = -1;
    for (const auto& c : sceneChanges)
      if (c.scene == "Game") at = c.gameTime;
    return at;
  }
  void Seconds(double s) { StepSeconds(s); }
};

TEST_F(GameStartTest, TheLoadingSceneHandsOverToTheGameSceneOnceWithMusicBannerAndLoginStamp) {
  sim().ScriptShows("app-open", {engine::platform::ShowOutcome::WatchToEnd});
  const auto status = engine::data::LoadScene("Loading");
  ASSERT_TRUE(status.ok) << status.message;
  game::ManagerAds* ads = game::ManagerAds::ins;
  ASSERT_NE(ads, nullptr);
  game::SoundManager* sound = game::SoundManager::InstanceIfAlive();
  ASSERT_NE(sound, nullptr);

  Seconds(8.0);
  EXPECT_LT(GameAt(), 0) << "the bar is still filling";
  EXPECT_TRUE(game::Prefs::SAVE_LAST_TIME_LOGIN().empty());
  Seconds(2.0);  // the app-open ad runs 1 s, its close button is pressed 0.1 s later
  ASSERT_EQ(sceneChanges.size(), 2u) << "the loading scene, then the game scene once";
  EXPECT_NEAR(GameAt(), 8.02 + 1.1, 0.06);
  Seconds(5.0);
  EXPECT_EQ(sceneChanges.size(), 2u);

  // The managers that live across the change are the very same objects.
  EXPECT_EQ(game::ManagerAds::ins, ads);
  EXPECT_EQ(game::SoundManager::InstanceIfAlive(), sound);
  EXPECT_EQ(sound->gameObject().scene(), world.dontDestroyScene());
  EXPECT_NE(game::Observer::InstanceIfAlive(), nullptr);
  EXPECT_NE(game::LocalizeManager::InstanceIfAlive(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<game::Loading>(), nullptr);

  // The game scene's first frame: music, the bottom banner and the login stamp.
  engine::audio::AudioSource* music = sound->default_audio_source_music.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clipName, game::StringConst::SOUND_BGM);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(BottomBannerVisible());
  EXPECT_TRUE(std::regex_match(game::Prefs::SAVE_LAST_TIME_LOGIN(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
      << game::Prefs::SAVE_LAST_TIME_LOGIN();

  // The scene has a player: the overview orbit retires and the view is the monkey's camera, with
  // the roof drawn.
  Seconds(1.0);
  EXPECT_EQ(world.FindObjectOfType<game::OverviewCamera>(), nullptr);
  engine::render::Camera* cam = engine::render::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->DrawsLayer(engine::Layers::NameToLayer("TransparentFX")));
  game::Player* player = game::ScenePlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_LT(glm::distance(cam->transform().position(), player->camMonkey->transform().position()), 0.05f);

  // The heads-up display is up and the managers found their scene references.
  game::UIManager* ui = game::UIManager::InstanceIfAlive();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->gamePlayUI->gameObject().activeInHierarchy());
  EXPECT_TRUE(ui->topUI->gameObject().activeInHierarchy());
  EXPECT_EQ(ui->activeType(), game::UIType::NONE);
  game::Spawner* spawner = game::Spawner::InstanceIfAlive();
  ASSERT_NE(spawner, nullptr);
  game::ItemPool* flame = spawner->firePool->GetInstance(nullptr);
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->name(), "Cháy lung tung");
}

// A prop put down inside another collider, or in the air, is thrown about or falls when the
// physics starts; every loose prop must stay where it was put.
// The shipped loading scene with a Game scene that cannot be read: the bar stops, the loading
// screen says why, and the world holds the fault for the app to end a headless run on.
TEST_F(GameStartTest, BrokenGameSceneIsSaidOnTheLoadingScreen) {
  const std::filesystem::path broken =
      std::filesystem::path(LARKWOOD_SOURCE_ASSETS).parent_path() / "tests/e2e/fixtures/broken_game";
  struct Overlay {
    explicit Overlay(const std::filesystem::path& dir) { engine::platform::SetAssetOverlay(dir); }
    ~Overlay() { engine::platform::SetAssetOverlay({}); }
  } overlay(broken);
  const auto status = engine::data::LoadScene("Loading");
  ASSERT_TRUE(status.ok) << status.message;
  Seconds(10.0);

  EXPECT_EQ(sceneChanges.size(), 1u) << "no hand-over to a scene that is not there";
  EXPECT_NE(world.fatalError().find("scene \"Game\" cannot be loaded: scenes/Game.json: malformed JSON at line 3"),
            std::string::npos)
      << world.fatalError();
  const engine::ui::Text* said = nullptr;
  for (engine::ui::Text* t : world.FindObjectsOfType<engine::ui::Text>())
    if (t->gameObject().name() == "Load Fault") said = t;
  ASSERT_NE(said, nullptr) << "the loading screen shows the fault";
  EXPECT_NE(said->GetText().find("The game cannot start"), std::string::npos) << said->GetText();
  EXPECT_NE(said->GetText().find("scenes/Game.json: malformed JSON at line 3, column 37"), std::string::npos)
      << said->GetText();
  const game::Loading* loading = world.FindObjectOfType<game::Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->handedOver());
  EXPECT_LT(loading->elapsedTime(), 0.1f) << "the bar stopped at the first frame";
}

TEST_F(GameStartTest, EveryLoosePropRestsWhereItWasPut) {
  ASSERT_TRUE(engine::data::LoadScene("Game").ok);
  std::vector<std::pair<engine::Ref<engine::physics::Rigidbody>, glm::vec3>> bodies;
  for (auto* rb : world.FindObjectsOfType<engine::physics::Rigidbody>())
    if (!rb->isKinematic) bodies.emplace_back(rb, rb->transform().position());
  ASSERT_GT(bodies.size(), 50u);
  // The characters stand still: this is about the props settling, not about who walks into them.
  Seconds(0.02);
  for (auto* npc : world.FindObjectsOfType<game::NPC>()) {
    npc->StopAllRoutines();
    npc->SetActiveAgent(false);
    npc->isMoving = false;
  }
  Seconds(4.0);
  for (auto& [rb, start] : bodies) {
    ASSERT_TRUE(rb);
    const glm::vec3 now = rb->transform().position();
    EXPECT_LT(glm::distance(start, now), 0.05f) << "\"" << rb->name() << "\" moved from (" << start.x << ", " << start.y
                                                << ", " << start.z << ") to (" << now.x << ", " << now.y << ", " << now.z << ")";
  }
}

// Started with --locale vi, the game keeps the language through the loading scene (which puts
// the saved one back) and its popup titles read in Vietnamese.
TEST(GameStartLocaleTest, GameStartedInVietnameseShowsThePopupTitlesInVietnamese) {
  test_support::TestWorldOptions options = GameStartScenes();
  options.locale = "vi";
  test_support::TestWorld w(std::move(options));
  w.sim().ScriptLoads("app-open", {engine::platform::LoadOutcome::NoFill});
  ASSERT_TRUE(engine::data::LoadScene("Loading").ok);
  w.StepSeconds(12.0);
  ASSERT_FALSE(w.sceneChanges.empty());
  ASSERT_EQ(w.sceneChanges.back().scene, "Game");
  std::vector<engine::GameObject*> labels;
  w.world.ForEachObject([&](engine::GameObject& go) {
    if (auto* label = go.GetComponent<game::LocalizedStringWithChangeHandler>())
      if (label->stringRef.entry == "Take a break" || label->stringRef.entry == "Settings") labels.push_back(&go);
  });
  // A popup's title takes the language when the popup is shown.
  for (engine::GameObject* go : labels)
    for (engine::Transform* t = &go->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
  w.StepFrames(2);
  std::vector<std::string> titles;
  for (engine::GameObject* go : labels) titles.push_back(go->GetComponent<engine::ui::Text>()->text);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Cài đặt", "Nghỉ ngơi chút nhé"}));
}

}  // namespace

namespace {

// A rewarded request with no ad loaded plays the shipped notice over the display, then hides it.
TEST_F(GameStartTest, ARewardedRequestWithNothingLoadedShowsTheNotReadyNotice) {
  sim().settings().EditUnit("reward-normal").fillRate = 0;
  const auto status = engine::data::LoadScene("Loading");
  ASSERT_TRUE(status.ok) << status.message;
  Seconds(1);
  game::ManagerAds* ads = game::ManagerAds::ins;
  ASSERT_NE(ads, nullptr);
  auto* notice = dynamic_cast<game::AdsNotReadyNotice*>(ads->adsNotReady.Get());
  ASSERT_NE(notice, nullptr) << "the ad manager's notice is not set";
  ASSERT_TRUE(notice->notice);
  EXPECT_FALSE(notice->notice->activeSelf());

  bool granted = false;
  ads->ShowRewarded([&](bool) { granted = true; });
  EXPECT_TRUE(notice->notice->activeSelf());
  Seconds(0.5);
  EXPECT_FLOAT_EQ(notice->noticeCG->GetAlpha(), 1.f);
  auto texts = notice->notice->GetComponentsInChildren<engine::ui::Text>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front()->GetText(), "No ad is ready, try again soon");
  Seconds(2);
  EXPECT_FALSE(notice->notice->activeSelf());
  EXPECT_FALSE(granted);
}

}  // namespace
