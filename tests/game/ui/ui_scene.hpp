#pragma once
// A game scene for the interface tests, in a test world: the ad manager and the analytics door, a
// screen-space canvas of 1280 x 720 units (one unit a pixel), and builders for the popup manager
// with one inactive popup per type, the top bar and the gameplay display.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/minigames/boxing/popup_boxing.hpp"
#include "game/minigames/fishing/popup_fishing.hpp"
#include "game/minigames/piano/popup_piano.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/popups/popup_repair.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/shop/popup_shop.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/support/test_world.hpp"

namespace ui_test {

using test_support::kFrameDt;

inline test_support::TestWorldOptions GameSceneOptions() {
  test_support::TestWorldOptions options;
  options.scene = "Game";
  options.marketingBuild = false;
  return options;
}

class UiSceneTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  UiSceneTest() : TestWorld(GameSceneOptions()) {
    world.CreateGameObject("FirebaseLog")->AddComponent<game::FirebaseLog>();
    ads = world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>();
    ads->timeShowAds = 100000;  // the break offer stays out of the way unless a test wants it

    engine::GameObject* canvasGo = world.CreateGameObject("Canvas");
    canvasGo->AddComponent<engine::ui::RectTransform>();
    canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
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

  // Real time since the world began: frames go on while the game is paused.
  double now() const { return world.time().unscaledTime; }
  void RunUntil(double seconds) { StepSeconds(seconds - now()); }
  void Run(double seconds) { StepSeconds(seconds); }

  game::ManagerAds* ads = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  game::UIManager* ui = nullptr;
  game::TopUI* topUI = nullptr;
  game::GamePlayUI* gamePlay = nullptr;
};

}  // namespace ui_test
