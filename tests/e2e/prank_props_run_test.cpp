// The prank props in the real Game scene, played from the player's hands: the monkey stands by the
// prop, aims at it and taps the hand button through the input system, and the prank is read back
// from the journal and the analytics events step by step, to the member's chase, the 20 health off
// and the 2 experience in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/pranks/archery_board_prank.hpp"
#include "game/props/pranks/cage.hpp"
#include "game/props/pranks/clock.hpp"
#include "game/props/pranks/cockroach.hpp"
#include "game/props/pranks/cup_of_tea.hpp"
#include "game/props/pranks/firework.hpp"
#include "game/props/pranks/firework_box.hpp"
#include "game/props/pranks/hamburger.hpp"
#include "game/props/pranks/lawn_mower.hpp"
#include "game/props/pranks/notebook.hpp"
#include "tests/e2e/input_run.hpp"
#include "tests/support/ordered_lines.hpp"
#include "tests/support/test_world.hpp"

namespace {

template <class T>
T* FindNamed(engine::World& world, const std::string& name) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}

// The journal and the analytics events, together, in the order they came.
class PropRun : public e2e::InputRun {
 public:
  void Tick() {
    Step();
    const auto& events = w.sim().AnalyticsNames();
    for (size_t k = seen_; k < events.size(); ++k) lines.push_back({now(), "analytics " + events[k]});
    seen_ = events.size();
  }
  void Run(double seconds) {
    const double until = now() + seconds;
    while (now() < until) Tick();
  }
  double RunUntil(const std::string& text, double limit) {
    const double until = now() + limit;
    while (now() < until && First(text) < 0) Tick();
    return First(text);
  }
  // Stands the monkey at `from`, aims at the prop and taps the hand button. The view is the
  // monkey's own eyes, low over a table: where a chair back or the table's edge hides the prop from
  // `from`, he stands at the first place round it (nearest first) from which it is in sight.
  void UseProp(game::InteractableObject& prop, glm::vec3 from, glm::vec3 aimOffset = {0.f, 0.f, 0.f}) {
    const glm::vec3 target = prop.transform().position() + aimOffset;
    std::vector<glm::vec3> places = {from};
    for (float r : {0.8f, 1.2f, 1.6f})
      for (int k = 0; k < 12; ++k) {
        const float a = k * 3.14159265f / 6.f;
        places.push_back({target.x + r * std::cos(a), from.y, target.z + r * std::sin(a)});
      }
    for (const glm::vec3& place : places) {
      player->TeleportTo(place);
      Run(0.3);
      LookAt(target);
      if (player->playerInteraction()->interactingObject.Get() == &prop) break;
    }
    ASSERT_EQ(player->playerInteraction()->interactingObject.Get(), &prop) << "aimed at " << prop.name();
    input->PressButton("hand");
    Tick();
    input->ReleaseButton("hand");
    Tick();
  }
  // Each step at or after the one before it ('*' matches any text); the time of the last, or -1.
  double Expect(const std::vector<std::string>& steps, double at = 0) {
    return test_support::ExpectInOrder(lines, steps, at, [this] { return Dump(); });
  }
  std::string Dump() const {
    std::string out;
    for (const auto& l : lines)
      if (!l.text.starts_with("arrival ")) out += std::to_string(l.t) + " " + l.text + "\n";
    return out;
  }

 private:
  size_t seen_ = 0;
};

struct PropRoad {
  const char* name;
  const char* item;     // the item the monkey takes first and hands to the prop; none for a tap
  glm::vec3 takeFrom;   // where the monkey stands to take it
  const char* prop;     // the prop's object name
  glm::vec3 standAt;    // where the monkey stands to use it
  glm::vec3 aimOffset;  // from the prop's origin to the point aimed at
  const char* member;   // the member's object name
  std::vector<std::string> steps;
  bool tapProp = true;                                         // false: taking the item hands it to the prop by itself
  float health = -20.f;                                        // the member's health change
  int experience = 2;                                          // the player's
  std::vector<std::pair<const char*, glm::vec3>> before = {};  // props used first, and where from
};

const PropRoad kPropRoads[] = {
    {"Cage",
     nullptr,
     {},
     "Lồng chim",
     {-1.2f, 0.05f, 5.0f},
     {0.f, 0.35f, 0.f},
     "Mẹ",
     {"analytics PRANK_INTERACT_Cage", "quest: Thả:Vẹt", "prank Cage: camera Cam Prank Cage in, Mẹ starts",
      "activity Mẹ: * -> Cage", "prank Mẹ: the parrot attacks her", "quest: Prank:Cage",
      "analytics PRANK_COMPLETE_Cage", "activity Mẹ: * -> ChasePlayer", "prank: camera back to the player",
      "health Mẹ: 100 -> 80"}},
    {"Clock",
     nullptr,
     {},
     "Đồng hồ báo thức",
     {-7.2f, 0.05f, -4.45f},
     {0.f, 0.1f, 0.f},
     "Anh trai",
     {"analytics PRANK_INTERACT_Clock", "prank Clock: camera Cam Prank Clock in, Anh trai starts",
      "activity Anh trai: * -> Alarm", "prank Anh trai: the alarm clock wakes him", "analytics PRANK_COMPLETE_Clock",
      "activity Anh trai: * -> ChasePlayer", "prank: camera back to the player", "health Anh trai: 100 -> 80"}},
    {"Microwave",
     "Trứng",
     {7.8f, 0.95f, 6.6f},  // on the kitchen counter: the egg lies below the eyes from the floor
     "Lò vi sóng",
     {8.9f, 0.05f, 5.3f},
     {0.f, 0.16f, 0.f},
     "Mẹ",
     {"quest: Nhặt:Trứng", "analytics PRANK_PICK_Microwave", "quest: Tương tác:Lò vi sóng Trứng",
      "analytics PRANK_INTERACT_Microwave", "prank Microwave: camera Cam Prank Microwave in, Mẹ starts",
      "activity Mẹ: * -> UseMicrowaveOven", "prank Mẹ: the egg bursts in the microwave",
      "analytics PRANK_COMPLETE_Microwave", "activity Mẹ: * -> ChasePlayer", "prank: camera back to the player",
      "health Mẹ: 100 -> 80"}},
    {"Hamburger",
     "Lọ tương ớt",
     {5.0f, 0.05f, 4.6f},
     "Bánh hamburger",
     {4.0f, 0.05f, 4.4f},
     {0.f, 0.08f, 0.f},
     "Ông",
     {"quest: Nhặt:Lọ tương ớt", "analytics PRANK_PICK_Hamburger", "quest: Tương tác:Bánh hamburger Lọ tương ớt",
      "analytics PRANK_INTERACT_Hamburger", "prank Hamburger: camera Cam Prank Hamburger in, Ông starts",
      "activity Ông: * -> EatHamburgerPrank", "quest: Prank:Hamburger", "analytics PRANK_COMPLETE_Hamburger",
      "activity Ông: * -> ChasePlayer", "prank: camera back to the player", "health Ông: 100 -> 80"}},
    {"LawnMower",
     nullptr,
     {},
     "Máy cắt cỏ",
     {-18.5f, 0.05f, -8.3f},
     {0.f, 0.55f, 0.f},
     "Bà",
     {"analytics PRANK_INTERACT_LawnMower", "prank LawnMower: camera Cam Prank LawnMower in, Bà starts",
      "activity Bà: * -> GardenPrank", "prank LawnMower: the mower hits Bà", "analytics PRANK_COMPLETE_LawnMower",
      "activity Bà: * -> ChasePlayer", "prank: camera back to the player", "health Bà: 100 -> 80",
      "prank LawnMower: the mower ends its route", "quest: Phá:Vườn"}},
    {"Fireworks",
     "Hộp pháo hoa",
     {7.2f, 0.05f, 11.6f},
     "Chỗ đặt pháo hoa 3",
     {3.f, 0.05f, 19.0f},
     {0.f, 0.1f, 0.f},
     "Bà",
     {"quest: Nhặt:Hộp pháo hoa", "analytics PRANK_PICK_FireworkBox",
      "quest: Tương tác:Chỗ đặt pháo hoa 1 Hộp pháo hoa", "quest: Tương tác:Chỗ đặt pháo hoa 2 Hộp pháo hoa",
      "quest: Tương tác:Chỗ đặt pháo hoa 3 Hộp pháo hoa", "quest: Đốt:Pháo hoa", "analytics PRANK_INTERACT_FireworkBox",
      "prank FireworkBox: camera Cam Prank FireworkBox in, Bà starts", "activity Bà: * -> Firework",
      "quest: Prank:FireworkBox", "analytics PRANK_COMPLETE_FireworkBox", "activity Bà: * -> ChasePlayer",
      "prank: camera back to the player", "health Bà: 100 -> 80"},
     true,
     -20.f,
     2,
     {{"Chỗ đặt pháo hoa 1", {-1.f, 0.05f, 19.0f}}, {"Chỗ đặt pháo hoa 2", {1.f, 0.05f, 20.0f}}}},
    {"ArcheryBoard",
     "Cọ vẽ",
     {-3.2f, 0.05f, 12.0f},
     "Bảng vẽ",
     {-3.9f, 0.05f, 11.8f},
     {0.f, 1.3f, 0.f},
     "Bà",
     {"quest: Nhặt:Cọ vẽ", "analytics PRANK_PICK_ArcheryBoard", "quest: Tương tác:Bảng vẽ Cọ vẽ",
      "analytics PRANK_INTERACT_ArcheryBoard", "prank Bảng vẽ: the player painted over it",
      "prank ArcheryBoard: camera Cam Prank ArcheryBoard in, Bà starts", "activity Bà: * -> PaintingPrank",
      "analytics PRANK_COMPLETE_ArcheryBoard", "activity Bà: * -> ChasePlayer", "prank: camera back to the player",
      "health Bà: 100 -> 80"}},
    {"CupOfTea",
     "Con gián",
     {},
     "Tách trà",
     {5.3f, 0.05f, 1.9f},
     {0.f, 0.04f, 0.f},
     "Bà",
     {"quest: Nhặt:Con gián", "quest: Tương tác:Tách trà Con gián", "analytics PRANK_INTERACT_CupOfTea",
      "prank CupOfTea: camera Cam Prank CupOfTea in, Bà starts", "activity Bà: * -> Spider", "quest: Prank:CupOfTea",
      "analytics PRANK_COMPLETE_CupOfTea", "activity Bà: * -> ChasePlayer", "prank: camera back to the player",
      "health Bà: 100 -> 80"}},
    {"Cassette",
     "Băng cát-xét",
     {-6.45f, 0.05f, -4.3f},
     "Máy cát-xét",
     {-5.0f, 0.05f, 5.2f},
     {0.f, 0.11f, 0.f},
     "Mẹ",
     {"quest: Nhặt:Băng cát-xét", "quest: Tương tác:Máy cát-xét Băng cát-xét", "analytics PRANK_INTERACT_Cassette",
      "prank Cassette: camera Cam Prank Cassette in, Mẹ starts", "activity Mẹ: * -> WatchCassette",
      "prank Mẹ: the cassette scares her", "quest: Prank:Cassette", "analytics PRANK_COMPLETE_Cassette",
      "activity Mẹ: * -> ChasePlayer", "prank: camera back to the player", "health Mẹ: 100 -> 80"}},
    {"Notebook",
     "Bút bi",
     {-6.8f, 0.05f, -5.6f},
     "Vở ghi",
     {},
     {},
     "Anh trai",
     {"quest: Tương tác:Vở ghi Bút bi", "analytics PRANK_INTERACT_BrotherBook",
      "prank Vở ghi: the player doodled in it", "prank BrotherBook: camera Cam Prank BrotherBook in, Anh trai starts",
      "activity Anh trai: * -> DoodleReaction", "analytics TUT_INT_CUTSCENE", "activity Anh trai: * -> ChasePlayer",
      "prank: camera back to the player", "quest: Vẽ bậy:Vở ghi", "analytics PRANK_COMPLETE_BrotherBook"},
     false,
     0.f,
     20},  // the first mission's experience: the scribble completes it
};

// What each prop looks like once its prank has closed and reset.
void ExpectAfterReset(const std::string& road, engine::World& world) {
  auto shown = [&](const char* name) {
    auto* o = FindNamed<game::InteractableObject>(world, name);
    return o && o->gameObject().activeSelf();
  };
  auto home = [&](const char* name) {
    auto* item = FindNamed<game::PrankInteractWithObject>(world, name);
    return item && glm::distance(item->transform().position(), item->defaultPos) < 0.05f;
  };
  if (road == "Cage") {
    EXPECT_FALSE(FindNamed<game::Cage>(world, "Lồng chim")->doorOpen()) << "the door is shut";
  } else if (road == "Clock") {
    EXPECT_FALSE(FindNamed<game::Clock>(world, "Đồng hồ báo thức")->ringing());
  } else if (road == "Microwave") {
    EXPECT_FALSE(shown("Trứng")) << "the burst egg stays hidden";
  } else if (road == "Hamburger") {
    EXPECT_FALSE(FindNamed<game::Hamburger>(world, "Bánh hamburger")->IsSpicy()) << "plain again";
    EXPECT_TRUE(shown("Lọ tương ớt") && home("Lọ tương ớt")) << "the sauce is back at its place";
  } else if (road == "LawnMower") {
    for (const auto& flower : FindNamed<game::LawnMower>(world, "Máy cắt cỏ")->listFlower)
      EXPECT_TRUE(flower.Get()->activeSelf()) << "the flowers are back";
  } else if (road == "Fireworks") {
    EXPECT_FALSE(shown("Hộp pháo hoa")) << "the box stays hidden";
    for (const auto& spot : FindNamed<game::FireworkBox>(world, "Hộp pháo hoa")->fireworks)
      EXPECT_FALSE(spot.Get()->IsPlaced) << "the spots are empty";
  } else if (road == "ArcheryBoard") {
    EXPECT_FALSE(FindNamed<game::ArcheryBoardPrank>(world, "Bảng vẽ")->IsScribbled()) << "wiped clean";
    EXPECT_TRUE(shown("Cọ vẽ") && home("Cọ vẽ")) << "the brush is back at its place";
  } else if (road == "Notebook") {
    EXPECT_TRUE(FindNamed<game::Notebook>(world, "Vở ghi")->IsDoodled()) << "the doodle stays";
    EXPECT_FALSE(shown("Bút bi")) << "the pen is gone";
  } else if (road == "CupOfTea") {
    auto* roach = FindNamed<game::Cockroach>(world, "Con gián");
    auto* cup = FindNamed<game::CupOfTea>(world, "Tách trà");
    EXPECT_EQ(roach->transform().parent(), cup->placePos.Get()) << "the cockroach stays in the cup";
  } else if (road == "Cassette") {
    EXPECT_TRUE(home("Băng cát-xét")) << "the cassette is back at its start";
  }
}

class PrankPropRun : public ::testing::TestWithParam<const PropRoad*> {};

TEST_P(PrankPropRun, ThePropsPrankRunsFromTheHandButtonToTheChaseAndItsReward) {
  const PropRoad& road = *GetParam();
  PropRun run;
  game::Prefs::SAVE_LEVEL(20);  // 50 xp a level: no level-up popup pauses the run
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Run(1.5);
  auto* prop = FindNamed<game::InteractableObject>(run.w.world, road.prop);
  auto* member = FindNamed<game::NPC>(run.w.world, road.member);
  ASSERT_TRUE(prop && member);
  const int xp = game::Prefs::SAVE_XP();
  const float hp = member->hpPercent();
  if (road.item) {
    auto* item = FindNamed<game::InteractableObject>(run.w.world, road.item);
    ASSERT_TRUE(item);
    if (road.takeFrom == glm::vec3(0.f))
      run.player->playerInteraction()->PlayCarryAnim(item);  // out of reach of the aim: the hands' own take
    else
      run.UseProp(*item, road.takeFrom);
    run.Run(1.5);  // the pick-up animation, then the catch
    ASSERT_TRUE(item->OnHand || !road.tapProp) << "the hands took " << item->name() << "\n" << run.Dump();
  }
  for (const auto& [name, from] : road.before) {
    auto* first = FindNamed<game::InteractableObject>(run.w.world, name);
    ASSERT_TRUE(first) << name;
    run.UseProp(*first, from, road.aimOffset);
    run.Run(0.3);
  }
  if (road.tapProp) run.UseProp(*prop, road.standAt, road.aimOffset);
  ASSERT_GT(run.RunUntil("prank: camera back to the player", 40), 0) << run.Dump();
  run.Run(2.5);
  EXPECT_GT(run.Expect(road.steps), 0);
  EXPECT_FLOAT_EQ(member->hpPercent(), hp + road.health);
  EXPECT_EQ(game::Prefs::SAVE_XP(), xp + road.experience);
  EXPECT_FALSE(member->IsInPrankAction());
  EXPECT_FALSE(run.player->playerInteraction()->IsCarrying) << "the hands are free";
  run.Run(2.5);
  EXPECT_FALSE(prop->InUse) << "ready again";
  ExpectAfterReset(road.name, run.w.world);
}

INSTANTIATE_TEST_SUITE_P(Props, PrankPropRun, ::testing::ValuesIn([] {
                           std::vector<const PropRoad*> v;
                           for (const PropRoad& r : kPropRoads) v.push_back(&r);
                           return v;
                         }()),
                         [](const ::testing::TestParamInfo<const PropRoad*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
