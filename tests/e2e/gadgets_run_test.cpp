// The melee weapons and the gadgets in the monkey's hands in the real Game scene, from scripted
// input and read back from the journal: the relax gifts' katana (unlocked by its rewarded ad)
// cuts "Bố" and is thrown away; the shed's rope hand grabs "Anh trai" and lets him go; the shed's
// scale gun shrinks "Mẹ"; the shed's horn startles "Ông".
#include <gtest/gtest.h>

#include <string>

#include "game/characters/npc.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/services/manager_ads.hpp"
#include "game/weapons/guns/hand_gun.hpp"
#include "tests/e2e/input_run.hpp"
#include "tests/e2e/scale_gun_steps.hpp"

namespace {

template <class T = game::InteractableObject>
T* SceneNamed(const std::string& name) {
  for (auto* io : engine::World::Current()->FindObjectsOfType<T>())
    if (io->name() == name) return io;
  return nullptr;
}

class GadgetsRun : public e2e::InputRun {
 public:
  // Stands at `standAt`, aims at `item` and takes it with the hand button (an ad-locked item
  // through its rewarded ad).
  bool Take(game::InteractableObject& item, glm::vec3 standAt) {
    player->TeleportTo(standAt);
    Step(12);
    LookAt(item.transform().position());
    if (player->playerInteraction()->interactingObject.Get() != &item) return false;
    Tap("hand");
    for (int i = 0; i < 600 && player->playerInteraction()->held() != &item; ++i) Step();
    Wait(0.5);
    return player->playerInteraction()->held() == &item;
  }
  // When a line starting with `prefix` was first journaled at or after `after`, with its text.
  std::pair<double, std::string> FirstStarting(const std::string& prefix, double after) const {
    for (const e2e::Line& l : lines)
      if (l.t >= after && l.text.rfind(prefix, 0) == 0) return {l.t, l.text};
    return {-1, {}};
  }
  // StandInSight at the first of the distances that has a clear line, once the character stands
  // still out of the pond, waiting for that for up to `patience` seconds.
  bool Near(game::NPC& npc, std::initializer_list<float> distances, double patience = 60.0) {
    const double until = now() + patience;
    do {
      const glm::vec3 was = npc.transform().position();
      Wait(0.5);
      const bool still = glm::distance(was, npc.transform().position()) < 0.1f;
      if (still && !npc.IsSwimming())
        for (float d : distances)
          if (StandInSight(npc, d)) return true;
    } while (now() < until);
    return false;
  }
  // Throws the held item away and checks the hands are empty.
  void ThrowAway(const std::string& name) {
    const double at = now();
    Tap("throw");
    Wait(1.0);
    EXPECT_GT(First("quest: Vứt:" + name, at), 0) << name;
    EXPECT_EQ(player->playerInteraction()->held(), nullptr) << name;
  }
};

TEST(GadgetsRunTest, TheKatanaCutsFatherTheRopeHandGrabsAndFreesBrotherTheScaleGunShrinksMotherTheHornStartlesGrandpa) {
  GadgetsRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  // The ad manager the loading scene leaves behind for the game.
  run.w.world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>()->timeShowAds = 100000;
  run.Wait(1.0);

  // The katana among the relax gifts, behind its rewarded ad; a cut at Father.
  auto* katana = SceneNamed("Kiếm Katana");
  ASSERT_NE(katana, nullptr);
  ASSERT_TRUE(run.Take(*katana, katana->transform().position() + glm::vec3(0.f, 0.f, 1.2f)));
  EXPECT_GT(run.First("quest: Nhặt:Kiếm Katana"), 0);
  auto* father = SceneNamed<game::NPC>("Bố");
  ASSERT_NE(father, nullptr);
  double cut = -1;
  for (int swing = 0; swing < 5 && cut < 0; ++swing) {
    ASSERT_TRUE(run.Near(*father, {2.f, 2.6f}));
    run.Tap("attack");
    cut = run.StepUntilLine("quest: Chém:Bố", 1.0);
  }
  ASSERT_GT(cut, 0) << "the katana reached Father";
  EXPECT_GE(run.First("reaction Bố: Hit 4", cut - 0.1), 0) << "his reaction to the blade";
  const auto [hurt, health] = run.FirstStarting("health Bố: ", cut - 0.1);
  EXPECT_GE(hurt, 0) << "his health went down";
  EXPECT_EQ(health, "health Bố: 100 -> 96");
  // The swing's clip ends before the throw: a throw during it only brings the hands back to hold.
  run.Wait(1.5);
  run.ThrowAway("Kiếm Katana");

  // The rope hand from the shed's tool bench grabs Brother; the next press lets him go.
  auto* gun = SceneNamed<game::HandGun>("Gun Hand");
  ASSERT_NE(gun, nullptr);
  engine::GameObject* shed = nullptr;
  for (engine::Transform* t = &gun->transform(); t; t = t->parent())
    if (t->gameObject().name() == "Nhà kho") shed = &t->gameObject();
  ASSERT_NE(shed, nullptr) << "the rope hand lies in the shed";
  const glm::vec3 inShed = shed->transform().TransformPoint({0.f, 0.f, 0.2f});
  ASSERT_TRUE(run.Take(*gun, inShed));
  auto* brother = SceneNamed<game::NPC>("Anh trai");
  ASSERT_NE(brother, nullptr);
  double grabbed = -1;
  for (int shot = 0; shot < 5 && grabbed < 0; ++shot) {
    ASSERT_TRUE(run.Near(*brother, {2.5f, 2.f, 3.f}));
    run.Tap("target");
    grabbed = run.StepUntilLine("rope hand: grabs Anh trai", 0.6);
  }
  ASSERT_GT(grabbed, 0) << "the hand reached Brother";
  EXPECT_GE(run.First("reaction Anh trai: BeGrab", grabbed - 0.1), 0);
  run.Wait(1.0);
  EXPECT_TRUE(brother->isBeingGrabbed);
  EXPECT_TRUE(gun->IsHolding);
  const double letGo = run.now();
  run.Tap("target");
  EXPECT_GT(run.StepUntilLine("reaction Anh trai: released from the grab", 0.5), letGo);
  EXPECT_GT(run.First("rope hand: lets go of Anh trai", letGo), 0);
  EXPECT_FALSE(brother->isBeingGrabbed);
  EXPECT_FALSE(gun->IsHolding);
  run.ThrowAway("Gun Hand");

  // The shed's scale gun, switched to shrinking, shrinks Mother.
  auto* mother = SceneNamed<game::NPC>("Mẹ");
  ASSERT_NE(mother, nullptr);
  ASSERT_GT(e2e::ShrinkWithTheScaleGun(run, *mother, &error), 0) << error;
  run.ThrowAway("Scale Gun");

  // The horn from the same bench startles Grandpa.
  auto* horn = SceneNamed("Kèn");
  ASSERT_NE(horn, nullptr);
  ASSERT_TRUE(run.Take(*horn, inShed));
  auto* grandpa = SceneNamed<game::NPC>("Ông");
  ASSERT_NE(grandpa, nullptr);
  double startled = -1;
  for (int blow = 0; blow < 3 && startled < 0; ++blow) {
    ASSERT_TRUE(run.Near(*grandpa, {1.5f, 2.f}));
    const double blown = run.now();
    run.Tap("target");
    startled = run.StepUntilLine("reaction Ông: Startle", 0.5);
    if (startled < blown) startled = -1;
    if (startled < 0) run.Wait(2.0);  // the horn's wait between blows
  }
  EXPECT_GT(startled, 0) << "the horn startled Grandpa";
}

}  // namespace
