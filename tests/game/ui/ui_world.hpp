#pragma once
// A game scene for the interface tests: simulated services with the ad manager and the
// analytics door, silent audio, a screen-space canvas of 1280 x 720 units (one unit a pixel),
// the popup manager with one inactive popup per type, the top bar and the gameplay display.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/sound_manager.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/fly_exp.hpp"
#include "game/ui/fly_money.hpp"
#include "game/ui/loading_multiple_strings.hpp"
#include "game/ui/localize_manager.hpp"
#include "game/ui/ui_manager.hpp"

namespace ui_test {

inline constexpr double kDt = 0.02;  // s per frame, real and (unpaused) game time alike

inline void ResetSingletons() {
  game::UIManager::ResetRegistration();
  game::GameManager::ResetRegistration();
  game::SoundManager::ResetRegistration();
  game::SoundManager::ResetShared();
  game::FirebaseLog::ResetRegistration();
  game::Observer::ResetRegistration();
  game::LoadingMultipleStrings::ResetRegistration();
  game::LocalizeManager::ResetRegistration();
  game::FlyMoney::ResetRegistration();
  game::FlyExp::ResetRegistration();
}

inline engine::platform::SimulatorSettings QuietServices() {
  engine::platform::SimulatorSettings s;
  s.analyticsFile.clear();
  s.initLatency = 0;
  s.defaults.latency = 0;
  s.ids.interstitialNormal = "inter-normal";
  s.ids.rewardedNormal = "reward-normal";
  s.ids.banner = "banner";
  s.ids.mediumRectangle = "mrec";
  return s;
}

class UiWorld : public ::testing::Test {
 protected:
  UiWorld() {
    ResetSingletons();
    game::GameGlobalSettings::SetInstance(std::make_unique<game::GameGlobalSettings>());
    engine::World::SetCurrent(&world);
    world.SetActiveScene(world.CreateScene("Game"));
    engine::audio::Install(world, engine::audio::Output::Null);
    services = std::make_unique<engine::platform::DesktopServices>(world, QuietServices());
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    ads = world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    ads->timeShowAds = 100000;  // the break offer stays out of the way unless a test wants it

    engine::GameObject* canvasGo = world.CreateGameObject("Canvas");
    canvasGo->AddComponent<engine::ui::RectTransform>();
    canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
  }

  ~UiWorld() override {
    world.Shutdown();
    services.reset();
    engine::World::SetCurrent(nullptr);
    ResetSingletons();
    game::GameGlobalSettings::SetInstance(nullptr);
  }

  // A rectangle under `parent` (the canvas when null) stretched over the parent or of a size.
  engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                               glm::vec2 size = glm::vec2(-1.f)) {
    engine::GameObject* go = world.CreateGameObject(name, parent ? parent : &canvas->transform());
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    if (size.x < 0.f) {
      rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
      rt->SetSizeDelta({0.f, 0.f});
    } else {
      rt->SetSizeDelta(size);
    }
    return go;
  }

  // The popup manager with every popup, the top bar (with its settings button) and the display.
  game::UIManager* MakeUIManager() {
    engine::GameObject* top = MakeRect("TopUI");
    engine::GameObject* settings = MakeRect("SettingButton", &top->transform(), {80.f, 80.f});
    topUI = top->AddComponent<game::TopUI>();
    topUI->settingButton = settings->AddComponent<engine::ui::Button>();
    gamePlay = MakeRect("GamePlayUI")->AddComponent<game::GamePlayUI>();

    ui = world.CreateGameObject("UIManager")->AddComponent<game::UIManager>();
    ui->topUI = topUI;
    ui->gamePlayUI = gamePlay;
    ui->popupSetting = MakePopup<game::PopupSetting>("PopupSetting", game::UIType::Setting);
    ui->popupPiano = MakePopup<game::PopupPiano>("PopupPiano", game::UIType::Piano);
    ui->popupRelax = MakePopup<game::PopupRelax>("PopupRelax", game::UIType::Relax);
    ui->popupOutOfEnergy = MakePopup<game::PopupOutOfEnergy>("PopupOutOfEnergy", game::UIType::OutOfEnergy);
    ui->popupLevelUp = MakePopup<game::PopupLevelUp>("PopupLevelUp", game::UIType::LevelUp);
    ui->popupRate = MakePopup<game::PopupRate>("PopupRate", game::UIType::Rate);
    ui->popupHealUp = MakePopup<game::PopupHealUp>("PopupHealUp", game::UIType::Revive);
    ui->popupFishing = MakePopup<game::PopupFishing>("PopupFishing", game::UIType::Fishing);
    ui->popupShop = MakePopup<game::PopupShop>("PopupShop", game::UIType::Shop);
    ui->popupBoxing = MakePopup<game::PopupBoxing>("PopupBoxing", game::UIType::Boxing);
    ui->popupFishingSkill = MakePopup<game::PopupSkillUp>("PopupFishingSkill", game::UIType::FishingSkill);
    ui->popupBoxingSkill = MakePopup<game::PopupSkillUp>("PopupBoxingSkill", game::UIType::BoxingSkill);
    ui->popupIntellectSkill = MakePopup<game::PopupSkillUp>("PopupIntellectSkill", game::UIType::IntellectSkill);
    ui->popupRepair = MakePopup<game::PopupRepair>("PopupRepair", game::UIType::Repair);
    ui->popupCompleteMinigame =
        MakePopup<game::PopupCompleteMinigame>("PopupCompleteMinigame", game::UIType::CompleteMinigame);
    ui->popupFoodMachine = MakePopup<game::PopupFoodMachine>("PopupFoodMachine", game::UIType::FoodMachine);
    ui->popupLetter = MakePopup<game::PopupLetter>("PopupLetter", game::UIType::Letter);
    return ui;
  }

  // An inactive popup with a body ("Main") that pops in and a close button.
  template <class T>
  T* MakePopup(const std::string& name, game::UIType type) {
    engine::GameObject* go = MakeRect(name);
    go->SetActive(false);
    engine::GameObject* body = MakeRect("Main", &go->transform(), {600.f, 400.f});
    engine::GameObject* close = MakeRect("Close", &body->transform(), {60.f, 60.f});
    T* panel = go->AddComponent<T>();
    panel->type = type;
    panel->main = &body->transform();
    panel->closeButton = close->AddComponent<engine::ui::Button>();
    return panel;
  }

  // Steps frames of kDt real seconds until `seconds` have passed since the fixture's clock began.
  void RunUntil(double seconds) {
    while (world.time().unscaledTime + kDt * 0.5 < seconds) world.Step(kDt);
  }
  void Run(double seconds) { RunUntil(world.time().unscaledTime + seconds); }
  double now() const { return world.time().unscaledTime; }

  size_t AnalyticsCount(const std::string& name) {
    size_t n = 0;
    for (const auto& e : services->simulator().AnalyticsNames()) n += e == name;
    return n;
  }

  engine::World world;
  std::unique_ptr<engine::platform::DesktopServices> services;
  game::ManagerAds* ads = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  game::UIManager* ui = nullptr;
  game::TopUI* topUI = nullptr;
  game::GamePlayUI* gamePlay = nullptr;
};

}  // namespace ui_test
