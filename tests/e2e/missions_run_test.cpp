// The first missions played in the real Game scene from a fresh install, through the input system
// alone: the letter is read and closed, the tutorial is walked through (a few steps, a jump, the
// first pick-up), and the missions follow as a player plays them: the pen walked to and put in the
// notebook, a snowball from the shed's ice gun into Mother, the front garden's basketball thrown at
// Father, the monkey house rebuilt, Father peed on. The player walks the floor's paths or is put
// beside a place, aims at the object and uses the buttons. Each completion is read from the journal
// and its rewards from the saved values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/quest/quest_loader.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/economy/monkey_house.hpp"
#include "game/props/house/door.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/quest/quest_manager.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

test_support::TestWorldOptions MissionRunFreshInstall() {
  test_support::TestWorldOptions o = test_support::NoSceneOptions();
  o.firstRun = true;
  return o;
}

template <class T>
T* Named(const std::string& name) {
  for (auto* c : engine::World::Current()->FindObjectsOfType<T>())
    if (c->name() == name) return c;
  return nullptr;
}

class MissionRun : public e2e::InputRun {
 public:
  MissionRun() : InputRun(MissionRunFreshInstall()) {}

  // As the game starts: the loading scene, which brings the ad services and hands over to the
  // game scene.
  bool StartFromLoading(std::string* error) {
    auto bindings = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), error);
    if (!bindings) return false;
    input = std::make_unique<engine::input::InputSystem>(w.world, *bindings);
    log = std::make_unique<test_support::TimedLog>();
    start = w.world.time().time;
    if (!engine::data::LoadScene("Loading").ok) return false;
    for (int frame = 0; frame < 60 * 60 && !player; ++frame) {
      Step();
      if (!w.sceneChanges.empty() && w.sceneChanges.back().scene == "Game") player = game::ScenePlayer();
    }
    if (!player) {
      *error = "the game scene never came";
      return false;
    }
    // The break offer is put off: this run is about the missions.
    if (game::ManagerAds::ins) game::ManagerAds::ins->timeShowAds = 100000;
    if (game::UIManager* ui = game::UIManager::Instance()) ui->StartAutoShowInter();
    return true;
  }

  // The object the mission marker points at, as the player sees it on screen.
  game::InteractableObject* Marked() const {
    game::QuestManager* m = game::QuestManager::Instance();
    game::Indicator* marker = m ? m->indicator.Get() : nullptr;
    engine::Transform* t = marker && marker->gameObject().activeSelf() ? marker->target() : nullptr;
    return t ? t->GetComponent<game::InteractableObject>() : nullptr;
  }
  // Walks along the floor's path to within `within` of `target`.
  bool WalkTo(glm::vec3 target, float within = 0.6f) {
    const auto from = engine::nav::SamplePosition({pos().x, 0.f, pos().z}, 1.f, engine::nav::kAllAreas);
    const auto to = engine::nav::SamplePosition({target.x, 0.f, target.z}, 2.f, engine::nav::kAllAreas);
    if (!from || !to) {
      ADD_FAILURE() << (from ? "no floor near the target" : "no floor under the player");
      return false;
    }
    engine::nav::NavMeshPath path;
    if (!engine::nav::CalculatePath(from->position, to->position, engine::nav::kAllAreas, path)) {
      ADD_FAILURE() << "no path";
      return false;
    }
    const auto& corners = path.corners;
    for (size_t i = 1; i < corners.size(); ++i) {
      const float near = i + 1 == corners.size() ? within : 0.3f;
      if (Go(corners[i], 8.0, near)) continue;
      // Caught on a door frame or a closed door: open the door ahead, or step aside, and go on.
      if (OpenDoorNearby(corners[i]) && Go(corners[i], 8.0, near)) continue;
      const glm::vec3 d = glm::normalize((corners[i] - pos()) * glm::vec3(1.f, 0.f, 1.f));
      bool around = false;
      for (const float side : {0.6f, -0.6f}) {
        Go(pos() + glm::vec3(-d.z, 0.f, d.x) * side, 1.5, 0.15f);
        if ((around = Go(corners[i], 8.0, near))) break;
      }
      if (!around) {
        ADD_FAILURE() << "stuck on the way to " << corners[i].x << ", " << corners[i].z << ", the player at " << pos().x
                      << ", " << pos().z;
        return false;
      }
    }
    return true;
  }
  // A closed door in the way is opened with the hand button, as the player opens it.
  bool OpenDoorNearby(glm::vec3 ahead) {
    game::Door* nearest = nullptr;
    float best = 3.f;
    const glm::vec3 flat(1.f, 0.f, 1.f);
    w.world.ForEachObject([&](engine::GameObject& go) {
      game::Door* door = go.GetComponent<game::Door>();
      if (!door || door->isOpening || !go.activeInHierarchy()) return;
      const glm::vec3 to = (go.transform().position() - pos()) * flat;
      if (glm::dot(to, (ahead - pos()) * flat) <= 0.f) return;  // behind the player
      if (const float d = glm::length(to); d < best) best = d, nearest = door;
    });
    if (!nearest || !Use(*nearest)) return false;
    Wait(1.0);
    return true;
  }
  // Looks at `item` and taps `button` once the hands aim at it; where something hides it, the
  // player steps round it (nearest places first) until it is in sight.
  bool Use(game::InteractableObject& item, const char* button = "hand") {
    const glm::vec3 target = item.transform().position();
    std::vector<glm::vec3> places = {pos()};
    for (float r : {0.7f, 1.0f, 1.4f})
      for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 6.f;
        places.push_back({target.x + r * std::cos(a), pos().y, target.z + r * std::sin(a)});
      }
    for (const glm::vec3& place : places) {
      if (glm::distance(place, pos()) > 0.05f && !Go(place, 3.0, 0.15f)) continue;
      LookAt(target);
      if (player->playerInteraction()->interactingObject.Get() == &item) {
        Tap(button);
        return true;
      }
    }
    return false;
  }
  double Completed(int mission, double limit = 10) {
    return StepUntilLine("mission " + std::to_string(mission) + " complete: " + Rewards(mission), limit);
  }
  // Skipped through the rewarded ad, as the player does with a mission he cannot play.
  double Skip(int mission) {
    Tap("skipMission");
    return StepUntilLine("mission " + std::to_string(mission) + " skipped through a rewarded ad", 10);
  }
  // Game time goes by; each level-up the experience brings pauses the game, and the player
  // closes it.
  void Play(double seconds) {
    const double until = now() + seconds;
    while (now() < until) {
      game::UIManager* ui = game::UIManager::Instance();
      if (ui && ui->activeType() == game::UIType::LevelUp) {
        Tap("levelUpClose");
        ++levelUpsClosed;
      }
      Step();
    }
  }
  int levelUpsClosed = 0;
  static std::string Rewards(int mission) {
    engine::data::LoadStatus status;
    auto q = engine::quest::LoadQuestAsset(std::to_string(mission), status);
    return q ? std::to_string(q->reward()) + " money, " + std::to_string(q->xp()) + " xp" : "";
  }
};

TEST(MissionsRunTest, TheLetterTheTutorialAndTheFirstFiveMissionsPlayedFromAFreshInstall) {
  MissionRun run;
  std::string error;
  ASSERT_TRUE(run.StartFromLoading(&error)) << error;
  ASSERT_GE(run.StepUntilLine("letter: shown", 5), 0);
  run.Wait(3.2);
  run.Tap("letterClose");
  ASSERT_GE(run.StepUntilLine("tutorial: step 0, the movement hint", 1), 0);

  // The tutorial: a few steps, a jump, then the first mission's pen.
  ASSERT_TRUE(run.Go(run.pos() + glm::vec3(-2.f, 0.f, 0.f), 4.0, 0.3f));
  ASSERT_GE(run.StepUntilLine("tutorial: step 1", 1), 0);
  run.Tap("jump");
  ASSERT_GE(run.StepUntilLine("tutorial: step 2", 1), 0);
  run.Wait(1.5);

  // Mission 1: the pen, handed to the notebook.
  game::InteractableObject* pen = run.Marked();
  ASSERT_TRUE(pen);
  ASSERT_EQ(pen->name(), "Bút bi");
  ASSERT_TRUE(run.WalkTo(pen->transform().position())) << "at " << run.pos().x << ", " << run.pos().z;
  ASSERT_TRUE(run.Use(*pen));
  ASSERT_GE(run.StepUntilLine("tutorial: step closing, the display back", 1), 0);
  const double first = run.Completed(1, 20);
  ASSERT_GE(first, 0);
  run.Play(2.5);  // the coins and the stars fly, the next mission comes
  EXPECT_EQ(game::Prefs::SAVE_MONEY(), 100);
  EXPECT_EQ(game::Prefs::SAVE_MAIN_QUEST_ID(), 2);
  ASSERT_GE(run.First("mission 2 started: Mission.ShootMother"), 0);

  // Each completion pays its reward into the saved money, and the next mission starts.
  int money = 100;
  auto paid = [&](int n) {
    run.Play(2.5);
    EXPECT_EQ(game::Prefs::SAVE_MAIN_QUEST_ID(), n + 1) << "after mission " << n;
    engine::data::LoadStatus status;
    money += engine::quest::LoadQuestAsset(std::to_string(n), status)->reward();
    EXPECT_EQ(game::Prefs::SAVE_MONEY(), money) << "after mission " << n;
  };
  auto* mother = Named<game::NPC>("Mẹ");
  auto* father = Named<game::NPC>("Bố");
  ASSERT_TRUE(mother && father);

  // Mission 2: the ice gun from the shed's tool bench, a snowball into Mother.
  auto* gun = Named<game::InteractableObject>("Súng băng");
  ASSERT_TRUE(gun);
  engine::Transform* shed = &gun->transform();
  while (shed && shed->gameObject().name() != "Nhà kho") shed = shed->parent();
  ASSERT_TRUE(shed) << "the ice gun lies in the shed";
  run.player->TeleportTo(shed->TransformPoint({0.f, 0.f, 0.2f}));
  run.Step(3);
  ASSERT_TRUE(run.Use(*gun));
  run.Wait(1.0);
  ASSERT_EQ(run.player->playerInteraction()->held(), gun);
  for (int shot = 0; shot < 6 && run.First("mission 2 complete: " + MissionRun::Rewards(2)) < 0; ++shot) {
    ASSERT_TRUE(run.StandInSight(*mother, 3.5f));
    run.Tap("target");
    run.Completed(2, 1.5);
  }
  ASSERT_GE(run.Completed(2), 0);
  paid(2);

  // Mission 3: the basketball of the front garden taken and thrown at Father.
  run.Tap("throw");  // the gun put down
  run.Play(1.0);
  auto* ball = Named<game::InteractableObject>("Quả bóng rổ");
  ASSERT_TRUE(ball);
  for (int tries = 0; tries < 3 && run.player->playerInteraction()->held() != ball; ++tries) {
    run.player->TeleportTo(ball->transform().position() + glm::vec3(0.f, 0.f, 1.0f));
    run.Step(3);
    run.Use(*ball);
    run.Wait(1.0);
  }
  ASSERT_EQ(run.player->playerInteraction()->held(), ball);
  for (int throwNo = 0; throwNo < 3 && run.First("mission 3 complete: " + MissionRun::Rewards(3)) < 0; ++throwNo) {
    if (run.player->playerInteraction()->held() != ball) {
      run.player->TeleportTo(ball->transform().position() + glm::vec3(0.f, 0.f, 1.0f));
      run.Step(3);
      run.Use(*ball);
      run.Wait(1.0);
    }
    ASSERT_TRUE(run.StandInSight(*father, 2.5f));
    run.Tap("throw");
    run.Completed(3, 1.5);
  }
  ASSERT_GE(run.Completed(3), 0);
  paid(3);

  // Mission 4: the monkey house rebuilt with the hand button; its repair popup, held open until the
  // free first roof.
  auto* house = Named<game::MonkeyHouse>("Nhà khỉ");
  ASSERT_TRUE(house);
  run.player->TeleportTo(house->transform().position() + glm::vec3(0.f, 0.f, 2.4f));
  run.Play(0.3);
  run.LookAt(house->transform().position() + glm::vec3(0.f, 0.2f, 0.f));
  ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), house);
  run.Tap("hand");
  ASSERT_GE(run.Completed(4, 10), 0);
  ASSERT_GE(run.StepUntilLine("repair popup: roof 1, wall 1, floor 1, tutorial", 10), 0);
  run.Tap("repairRoof");
  ASSERT_GE(run.StepUntilLine("repair popup: Roof upgraded to rank 2 for 0 money", 5), 0);
  run.Tap("repairClose");
  money -= game::MonkeyHouse::kRebuildCost;
  paid(4);

  // Mission 5: pee on Father once he is back at his day.
  using A = game::NPCActivity;
  for (int i = 0; i < 1500; ++i) {
    const A a = father->currentActivity;
    if (a != A::BeHitted && a != A::ChasePlayer && a != A::Attack && !father->IsInvincible) break;
    run.Play(0.02);
  }
  for (int i = 0; i < 3 && run.First("mission 5 complete: " + MissionRun::Rewards(5)) < 0; ++i) {
    const glm::vec3 ahead = father->transform().forward();
    run.player->TeleportTo(father->transform().position() + ahead * 0.55f);
    run.Face(-ahead);
    run.Tap("pee");
    run.Completed(5, 2.6);
  }
  ASSERT_GE(run.Completed(5), 0);
  paid(5);
  EXPECT_GE(run.First("mission 6 started: Mission.BananaPeel"), 0);
}

}  // namespace
