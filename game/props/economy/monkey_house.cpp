/*
 * Shows the monkey house at its saved ranks and plays the change from one model to the next. The
 * saved roof level also tells ruin from house: 0 means ruin, and Rebuild sets all three levels to
 * 1. Rebuild and Upgrade both go through DoRotateCameraAndShowHide, which fades into ShowStep2;
 * from there callbacks chain the shrinking, the growing, a hold and a fade back. Those callbacks
 * carry a Ref to the house and look it up again, because they run long after the call that made
 * them.
 */
#include "game/props/economy/monkey_house.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(MonkeyHouse);

namespace {
void ShowMonkeyHousePart(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Ranks count from 1 and the list from 0: with three models, rank 3 is index 2, while ranks 0 and
// 4 give null, which ShowMonkeyHousePart ignores.
engine::GameObject* MonkeyHouseRankModel(const std::vector<engine::Ref<engine::GameObject>>& list, int rank) {
  if (rank < 1 || rank > static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(rank - 1)].Get();
}

void OpenMonkeyHouseRepair() {
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Repair, true);
}
}  // namespace

void MonkeyHouse::Describe(engine::Fields<MonkeyHouse>& f) {
  f("upgradeEffect", &MonkeyHouse::upgradeEffect)("newEffect", &MonkeyHouse::newEffect);
  f.Required("camObject", &MonkeyHouse::camObject)
      .Required("brokenHouse", &MonkeyHouse::brokenHouse)
      .Required("house", &MonkeyHouse::house)
      .Required("interiorObject", &MonkeyHouse::interiorObject);
  f("listFloor", &MonkeyHouse::listFloor)("listRoof", &MonkeyHouse::listRoof)("listWall", &MonkeyHouse::listWall);
}

void MonkeyHouse::Start() {
  InteractableObject::Start();
  // Start only switches parts on, so the ruin, the house and the rank models have to be inactive
  // in the scene.
  if (Prefs::SAVE_ROOF_LEVEL() <= 0) {
    ShowMonkeyHousePart(brokenHouse.Get(), true);
  } else {
    ShowMonkeyHousePart(house.Get(), true);
    ShowMonkeyHousePart(interiorObject.Get(), true);
    ShowMonkeyHousePart(MonkeyHouseRankModel(listFloor, Prefs::SAVE_FLOOR_LEVEL()), true);
    ShowMonkeyHousePart(MonkeyHouseRankModel(listRoof, Prefs::SAVE_ROOF_LEVEL()), true);
    ShowMonkeyHousePart(MonkeyHouseRankModel(listWall, Prefs::SAVE_WALL_LEVEL()), true);
  }
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::QuestChange, this, &MonkeyHouse::OnQuestChange);
    bus->AddObserver(ObserverKey::SkipMission, this, &MonkeyHouse::OnSkipMission);
    // Remembers that a bus was found, so OnDestroy removes only what was added.
    listening_ = true;
  }
}

void MonkeyHouse::OnDestroy() {
  if (listening_)
    if (Observer* bus = Observer::InstanceIfAlive()) {
      bus->RemoveObserver(ObserverKey::QuestChange, this, &MonkeyHouse::OnQuestChange);
      bus->RemoveObserver(ObserverKey::SkipMission, this, &MonkeyHouse::OnSkipMission);
    }
  InteractableObject::OnDestroy();
}

void MonkeyHouse::Use() {
  // With the house standing, a use is free and goes straight to the repair popup; only the ruin
  // reaches the price check, where exactly 10 money is enough.
  if (Prefs::SAVE_ROOF_LEVEL() != 0) {
    OpenMonkeyHouseRepair();
    return;
  }
  if (Prefs::SAVE_MONEY() < kRebuildCost) {
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
    return;
  }
  Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() - kRebuildCost);
  OnInteractAction.Invoke();
  Rebuild();
}

void MonkeyHouse::Rebuild() {
  // The levels are saved before the show, so a Start that comes before it has finished already
  // builds the house.
  Prefs::SAVE_ROOF_LEVEL(1);
  Prefs::SAVE_WALL_LEVEL(1);
  Prefs::SAVE_FLOOR_LEVEL(1);
  engine::Log().info("monkey house: rebuilt");
  // The rank 1 parts are switched on ahead of the show, ready for when the house root grows in.
  ShowMonkeyHousePart(MonkeyHouseRankModel(listRoof, 1), true);
  ShowMonkeyHousePart(MonkeyHouseRankModel(listWall, 1), true);
  ShowMonkeyHousePart(MonkeyHouseRankModel(listFloor, 1), true);
  engine::Ref<MonkeyHouse> self(this);
  DoRotateCameraAndShowHide(brokenHouse.Get(), house.Get(), [self] {
    // Runs at the very end of the show, so the interior and the mission message wait until the
    // camera has left.
    if (MonkeyHouse* h = self.Get()) ShowMonkeyHousePart(h->interiorObject.Get(), true);
    SendMissionMessage(QuestText::kMonkeyHouseRebuilt);
  });
}

std::vector<engine::Ref<engine::GameObject>>& MonkeyHouse::ListOf(UpgradeHouseType type) {
  switch (type) {
    case UpgradeHouseType::Roof: return listRoof;
    case UpgradeHouseType::Wall: return listWall;
    // Floor leaves the switch for the last return, which gives every path a list to refer to.
    case UpgradeHouseType::Floor: break;
  }
  return listFloor;
}

void MonkeyHouse::Upgrade(UpgradeHouseType type, int fromRank) {
  std::vector<engine::Ref<engine::GameObject>>& list = ListOf(type);
  engine::GameObject* from = MonkeyHouseRankModel(list, fromRank);
  engine::GameObject* to = MonkeyHouseRankModel(list, fromRank + 1);
  // Both models must exist before anything is hidden. With three models, fromRank 2 shows ranks 2
  // and 3, while fromRank 3 finds no fourth and ends here with the interior untouched.
  if (!from || !to) {
    engine::Log().error("monkey house: part {} has no model for ranks {} and {}", static_cast<int>(type), fromRank,
                        fromRank + 1);
    return;
  }
  engine::Log().info("monkey house: part {} upgrades from rank {}", static_cast<int>(type), fromRank);
  ShowMonkeyHousePart(interiorObject.Get(), false);
  engine::Ref<MonkeyHouse> self(this);
  DoRotateCameraAndShowHide(from, to, [self] {
    if (MonkeyHouse* h = self.Get()) ShowMonkeyHousePart(h->interiorObject.Get(), true);
  });
}

void MonkeyHouse::DoRotateCameraAndShowHide(engine::GameObject* hideTf, engine::GameObject* showTf, Action onDone) {
  // Stays true through both fades and is cleared only in the callback that gives the camera back.
  showing_ = true;
  engine::Ref<MonkeyHouse> self(this);
  engine::Ref<engine::GameObject> hide(hideTf);
  engine::Ref<engine::GameObject> show(showTf);
  GameManager* manager = GameManager::Instance();
  auto step2 = [self, hide, show, onDone] {
    if (MonkeyHouse* h = self.Get()) h->ShowStep2(hide, show, onDone);
  };
  if (manager)
    manager->FadeScreenPrank(step2, false);
  else
    step2();
}

void MonkeyHouse::ShowStep2(engine::Ref<engine::GameObject> hide, engine::Ref<engine::GameObject> show, Action onDone) {
  GameManager* manager = GameManager::Instance();
  if (manager) manager->SetActiveCameraFollow(camObject.Get(), true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_SCALE);
  engine::Ref<MonkeyHouse> self(this);
  // The steps are defined in reverse order of running, because each one captures the step that
  // follows it: shrunk runs first and holds grown.
  auto grown = [self, onDone] {
    MonkeyHouse* h = self.Get();
    if (!h) return;
    if (auto* fx = h->newEffect.Get()) fx->Play();
    // The routine's lambda captures nothing and takes its values as parameters. Parameters are
    // copied into the coroutine's frame, while captures would live in the temporary lambda, which
    // is gone before the hold ends.
    h->StartRoutine([](engine::Ref<MonkeyHouse> house, Action done) -> engine::Routine {
      co_await engine::Seconds{kHoldSeconds};
      GameManager* gm = GameManager::Instance();
      auto back = [house, done] {
        MonkeyHouse* m = house.Get();
        if (!m) return;
        if (GameManager* g = GameManager::Instance()) g->SetActiveCameraFollow(m->camObject.Get(), false);
        m->showing_ = false;
        OpenMonkeyHouseRepair();
        // The caller's action comes last and may be empty. It runs after the camera is released,
        // showing_ is cleared and the popup is asked to open.
        if (done) done();
      };
      if (gm)
        gm->FadeScreenPrank(back, false);
      else
        back();
    }(self, onDone));
  };
  auto shrunk = [self, hide, show, grown] {
    MonkeyHouse* h = self.Get();
    if (!h) return;
    if (auto* fx = h->upgradeEffect.Get()) fx->Play();
    if (engine::GameObject* old = hide.Get()) old->SetActive(false);
    engine::GameObject* fresh = show.Get();
    // Without a new model the show skips the growing but still goes on to the hold and the return
    // of the camera.
    if (!fresh) {
      grown();
      return;
    }
    // Set to zero before activation, so the model never appears at full size first. The tween ends
    // at local scale 1, whatever scale the scene gave it; OutBack swings a little past that before
    // settling.
    fresh->transform().SetLocalScale(glm::vec3(0.f));
    fresh->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_SPARKLE);
    engine::tween::Scale(fresh->transform(), 1.f, kGrowSeconds).SetEase(engine::tween::Ease::OutBack).OnComplete(grown);
  };
  // Shrinking 0.5 s, growing 1 s and holding 1 s put 2.5 s between the camera switch and the
  // second fade. With nothing to hide, the first part is skipped.
  if (engine::GameObject* old = hide.Get())
    engine::tween::Scale(old->transform(), 0.f, kShrinkSeconds).SetEase(engine::tween::Ease::Linear).OnComplete(shrunk);
  else
    shrunk();
}

void MonkeyHouse::OnQuestChange(int) {
  // The mission number is not used: any change repeats the saved state, and a ruin has nothing to
  // announce.
  if (Prefs::SAVE_ROOF_LEVEL() > 0) StartRoutine(IEAnnounce());
}

engine::Routine MonkeyHouse::IEAnnounce() {
  co_await engine::NextFrame{};
  // The levels are read after the wait, so a rank saved in the frame of the change is included. A
  // house with roof 2, wall 1 and floor 1 sends the rebuilt message, then those three ranks.
  SendMissionMessage(QuestText::kMonkeyHouseRebuilt);
  SendMissionMessage(QuestText::UpgradeRoof(Prefs::SAVE_ROOF_LEVEL()));
  SendMissionMessage(QuestText::UpgradeWall(Prefs::SAVE_WALL_LEVEL()));
  SendMissionMessage(QuestText::UpgradeFloor(Prefs::SAVE_FLOOR_LEVEL()));
}

void MonkeyHouse::OnSkipMission(int mission) {
  if (mission != kRebuildMission) return;
  // The skipped rebuild mission uses the house as the player would: it is rebuilt for its price, or
  // refused for want of money, or its repair popup opens.
  engine::Log().info("monkey house: the skipped mission {} uses it", mission);
  Use();
}

}  // namespace game
