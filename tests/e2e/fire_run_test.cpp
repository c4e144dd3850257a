// Fire in the real Game scene from scripted input, read back from the journal: the monkey takes
// an item with the hand button and switches it with the target button. He lights the study table with the flame
// thrower, and the prank plays to Father's extinguisher and his chase; he lights both gas burners; he puts a flame out
// with the water gun; he pees on a flame and on Father.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/weapons/energy/beam_guns.hpp"
#include "game/weapons/energy/fire_gun.hpp"
#include "game/weapons/fire/fire_sources.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"
#include "tests/e2e/input_run.hpp"
#include "tests/support/ordered_lines.hpp"

namespace {

// Adds the analytics events to the same time-stamped `lines` the journal text is in, so one
// ordered list of steps can mix both kinds. That happens in Tick, so waits here go through Run or
// RunUntil; an event raised outside Tick is picked up by the next Tick and carries that later
// time.
class FireRun : public e2e::InputRun {
 public:
  void Tick() {
    Step();
    const auto& events = w.sim().AnalyticsNames();
    for (size_t k = seen_; k < events.size(); ++k) lines.push_back({now(), "analytics " + events[k]});
    seen_ = events.size();
  }
  // Steps whole frames until at least `seconds` of game time have passed, so it can end a fraction
  // of a frame late.
  void Run(double seconds) {
    const double until = now() + seconds;
    while (now() < until) Tick();
  }
  // When a line matching `step` ('*' matches any text) came at or after `after`, or -1.
  double Matched(const std::string& step, double after = 0) const {
    for (const auto& l : lines)
      if (l.t >= after && test_support::MatchesStep(l.text, step)) return l.t;
    return -1;
  }
  // `limit` counts from now, while `after` bounds which lines count. A line already there is found
  // before the first Tick and costs no time; on a timeout the result is -1, hence the callers'
  // checks against 0.
  double RunUntil(const std::string& step, double limit, double after = 0) {
    const double until = now() + limit;
    while (now() < until && Matched(step, after) < 0) Tick();
    return Matched(step, after);
  }
  template <class T>
  T* Named(const std::string& name) {
    T* found = nullptr;
    // An object with the right name but without a T leaves `found` null, so a later namesake that
    // has one can still be found.
    w.world.ForEachObject([&](engine::GameObject& o) {
      if (!found && o.name() == name) found = o.GetComponent<T>();
    });
    return found;
  }
  // Stands the monkey near `target` where it is under his crosshair, aimed at `aim`, and taps the
  // hand button.
  bool TakeAiming(game::InteractableObject& target, glm::vec3 from, glm::vec3 aim) {
    // The caller's place is tried first, then five rings of 24 places around the aim point, 15
    // degrees apart: k = 6 gives a = pi/2, straight along +z. The height stays that of `from`.
    std::vector<glm::vec3> places = {from};
    for (float r : {0.6f, 0.8f, 1.2f, 1.6f, 2.0f})
      for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 12.f;
        places.push_back({aim.x + r * std::cos(a), from.y, aim.z + r * std::sin(a)});
      }
    for (const glm::vec3& place : places) {
      player->TeleportTo(place);
      Run(0.3);
      LookAt(aim);
      // The tap goes out only when the crosshair rests on the target itself; if something else is
      // picked from this place, the next one is tried. When all 121 places fail, nothing is
      // tapped.
      if (player->playerInteraction()->interactingObject.Get() == &target) {
        Tap("hand");
        return true;
      }
    }
    return false;
  }
  // Takes the bench's item `name` with the hand button.
  template <class T>
  T* Take(const std::string& name) {
    T* item = Named<T>(name);
    EXPECT_TRUE(item) << name;
    // EXPECT_TRUE doesn't end the function, so the null has to be caught here before the position
    // is read; the tests then stop on their own ASSERT_TRUE.
    if (!item) return nullptr;
    const glm::vec3 at = item->transform().position();
    // Subtracting at.y puts the monkey at height 0: an item at (3, 0.9, 5) gives the place (4, 0,
    // 6) and the aim (3, 0.98, 5).
    EXPECT_TRUE(
        TakeAiming(*item, at + glm::vec3(1.f, 0.f, 1.f) - glm::vec3(0.f, at.y, 0.f), at + glm::vec3(0.f, 0.08f, 0.f)))
        << "aimed at " << name;
    Run(1.0);
    EXPECT_GE(First("quest: Nhặt:" + name), 0) << "in the monkey's hands";
    return item;
  }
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
  // How many analytics names are already in `lines`: with 3 here and 5 names recorded, Tick adds
  // the last two.
  size_t seen_ = 0;
};

TEST(FireRunTest, TheStudyTableLitByTheFlameThrowerPlaysItsPrankToFathersExtinguisherAndChase) {
  FireRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Run(1.0);
  auto* gun = run.Take<game::FireGun>("Súng phun lửa");
  ASSERT_TRUE(gun);
  auto* table = run.Named<game::InteractableObject>("Bàn học");
  ASSERT_TRUE(table);
  const glm::vec3 top = table->transform().position() + glm::vec3(0.f, 0.75f, 0.f);
  // Undoes the 0.75 m lift, so the monkey stands level with the table's origin, 1.3 m along +z.
  run.player->TeleportTo(top + glm::vec3(0.f, -0.75f, 1.3f));
  run.Run(0.3);
  run.LookAt(top);
  EXPECT_GE(run.First("analytics ITEM_PICK_FireGun"), 0);
  // Read before the tap, so whatever the tap sets off is stamped at or after it.
  const double on = run.now();
  run.Tap("target");
  ASSERT_GE(run.RunUntil("fire: Bàn học burns", 3.0, on), 0) << run.Dump();
  run.Tap("target");
  ASSERT_GE(run.RunUntil("analytics PRANK_COMPLETE_BrotherTable", 60.0, on), 0) << run.Dump();
  // Searched from time 0, not from `on`, because the first step, the pickup, came before the gun
  // was switched on.
  run.Expect({"quest: Nhặt:Súng phun lửa", "fire: Bàn học burns", "quest: Đốt:Bàn học",
              "analytics PRANK_INTERACT_BrotherTable", "activity Anh trai: * -> BurnTable",
              "prank Anh trai: cries at his burning table", "activity Bố: * -> BurnTable", "fire: Bàn học is out",
              "quest: Prank:BrotherTable", "analytics PRANK_COMPLETE_BrotherTable"});
  // The 10 s run from now but the match from `on`, so a chase that began before the prank's
  // completion was seen still counts.
  ASSERT_GE(run.RunUntil("activity Bố: * -> ChasePlayer", 10.0, on), 0) << run.Dump();
  EXPECT_TRUE(table->CanBeFire) << "the table can burn again";
}

TEST(FireRunTest, BothGasBurnersLitStartTheKitchenPrankOnce) {
  FireRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Run(1.0);
  auto* gun = run.Take<game::FireGun>("Súng phun lửa");
  ASSERT_TRUE(gun);
  auto* burner = run.Named<game::InteractableObject>("Bếp ga 1");
  ASSERT_TRUE(burner);
  const glm::vec3 at = burner->transform().position() - glm::vec3(0.1f, 0.f, 0.f);
  run.player->TeleportTo({at.x, 0.05f, at.z - 1.2f});
  run.Run(0.3);
  run.LookAt(at);
  const double on = run.now();
  run.Tap("target");
  // Either burner may catch first: both waits search from `on`, so if burner 1 was the earlier
  // one, the second wait returns at once.
  ASSERT_GE(run.RunUntil("fire: Bếp ga 2 burns", 3.0, on), 0) << run.Dump();
  ASSERT_GE(run.RunUntil("fire: Bếp ga 1 burns", 3.0, on), 0) << run.Dump();
  run.Tap("target");
  ASSERT_GE(run.RunUntil("quest: Prank:GasOven", 60.0, on), 0) << run.Dump();
  // The '*' lets the burners go out in either order; the line is listed twice, once for each
  // burner.
  run.Expect({"activity Mẹ: * -> BurnKitchen", "activity Bố: * -> BurnKitchen", "fire: Bếp ga * is out",
              "fire: Bếp ga * is out", "quest: Prank:GasOven"},
             on);
  int prankStarts = 0;
  for (const auto& l : run.lines)
    prankStarts += l.t >= on && test_support::MatchesStep(l.text, "activity Mẹ: * -> BurnKitchen");
  EXPECT_EQ(prankStarts, 1) << "one prank for the two burners";
}

TEST(FireRunTest, TheWaterGunPutsAFlameOut) {
  FireRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Run(1.0);
  auto* gun = run.Take<game::WaterGun>("Súng nước");
  ASSERT_TRUE(gun);
  auto* box = run.Named<game::TriggerFireObject>("Đồ cháy");
  ASSERT_TRUE(box);
  game::LightTouched(box->gameObject(), game::FireSource::Petrol);  // a fire already burning
  const glm::vec3 flame = box->flameOven->transform().position() + glm::vec3(0.f, 0.3f, 0.f);
  run.player->TeleportTo({flame.x + 2.f, 0.05f, flame.z});
  run.Run(0.3);
  run.LookAt(flame);
  const double on = run.now();
  run.Tap("target");
  ASSERT_GE(run.RunUntil("fire: Đồ cháy is out", 4.0, on), 0) << run.Dump();
  // The wait above allows 4 s, so a slow extinguishing between 2 and 4 s fails here with its
  // measured time. At 0.7 per second, 2 s amount to 1.4.
  EXPECT_LT(run.First("fire: Đồ cháy is out", on) - on, 2.0) << "watered at 0.7 per second";
  EXPECT_TRUE(gun->IsSpraying);
  run.Tap("target");
  EXPECT_FALSE(gun->IsSpraying);
}

TEST(FireRunTest, PeeOnAFlamePutsItOutAndPeeOnFatherMakesHimSick) {
  FireRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Run(1.0);
  auto* box = run.Named<game::TriggerFireObject>("Đồ cháy");
  ASSERT_TRUE(box);
  game::LightTouched(box->gameObject(), game::FireSource::Petrol);
  const glm::vec3 flame = box->flameOven->transform().position();
  const double on = run.now();
  // Up to three tries, each placed and aimed afresh, ending as soon as the flame is out.
  for (int i = 0; i < 3 && run.First("fire: Đồ cháy is out", on) < 0; ++i) {
    run.player->TeleportTo({flame.x + 1.3f, 0.05f, flame.z});  // the stream comes into the flame from outside
    run.Run(0.2);
    run.Face({-1.f, 0.f, 0.f});
    run.Tap("pee");
    run.Run(2.6);
  }
  ASSERT_GE(run.First("fire: Đồ cháy is out", on), 0) << "the pee drowns the flame\n" << run.Dump();

  auto* father = run.Named<game::Father>("Bố");
  ASSERT_TRUE(father);
  // After the fire he chases the monkey a while; he is peed on once he is back at his day.
  using A = game::NPCActivity;
  // Bounded by a count of frames, so a Father who never settles can't hang the test; it then goes
  // on with him as he is.
  for (int i = 0; i < 1500; ++i) {
    const A a = father->currentActivity;
    if (a != A::FireEx && a != A::BeHitted && a != A::ChasePlayer && a != A::Attack && !father->IsInvincible) break;
    run.Tick();
  }
  // Taken after the wait, so reactions from the fire and the chase don't count as this one.
  const double sick = run.now();
  for (int i = 0; i < 3 && run.First("quest: Đái:Bố", sick) < 0; ++i) {
    // His place and heading are read again on each try, since he may have walked on. With him at
    // (2, 0, 3) facing +z, the monkey lands at (2, 0, 3.55) and faces -z, towards him.
    const glm::vec3 at = father->transform().position();
    const glm::vec3 ahead = father->transform().forward();
    run.player->TeleportTo(at + ahead * 0.55f);
    run.Face(-ahead);
    run.Tap("pee");
    run.Run(2.6);
  }
  run.Expect({"reaction Bố: BeVomit", "quest: Đái:Bố"}, sick);
}

}  // namespace
