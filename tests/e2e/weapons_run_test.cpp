// The weapons in the monkey's hands in the real Game scene, from scripted input and read back from
// the journal: the ice gun from the shed's tool bench freezes "Mẹ" and is emptied, the
// out-of-energy popup opens and its rewarded ad refills the gun; the shed's bow puts an arrow into
// "Bố" that stays in him; the attack button pulls a grenade's pin and throws it at his feet, and its
// blast knocks him out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/scene_builder.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/popups/popup_out_of_energy.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/weapons/guns/bow.hpp"
#include "game/weapons/guns/frost_gun.hpp"
#include "game/weapons/projectiles/bullet.hpp"
#include "game/weapons/projectiles/grenade.hpp"
#include "tests/e2e/input_run.hpp"

namespace {

template <class T = game::InteractableObject>
T* Named(const std::string& name) {
  for (auto* io : engine::World::Current()->FindObjectsOfType<T>())
    if (io->name() == name) return io;
  return nullptr;
}

class WeaponsRun : public e2e::InputRun {
 public:
  // Aims at `item` and takes it with the hand button.
  bool Take(game::InteractableObject& item, float aimAbove = 0.f) {
    LookAt(item.transform().position() + glm::vec3(0.f, aimAbove, 0.f));
    if (player->playerInteraction()->interactingObject.Get() != &item) return false;
    Tap("hand");
    Wait(1.0);
    return player->playerInteraction()->held() == &item;
  }
};

TEST(WeaponsRunTest, TheIceGunFreezesMotherAndIsRefilledByAnAdTheBowSticksAnArrowInFatherAGrenadeKnocksHimOut) {
  WeaponsRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  // The ad manager the loading scene leaves behind for the game.
  run.w.world.CreateGameObject("ManagerAds")->AddComponent<game::ManagerAds>()->timeShowAds = 100000;
  run.Wait(1.0);

  // Into the shed, to the tool bench: the ice gun.
  auto* gun = Named<game::FrostGun>("Súng băng");
  ASSERT_NE(gun, nullptr);
  engine::GameObject* shed = nullptr;
  for (engine::Transform* t = &gun->transform(); t; t = t->parent())
    if (t->gameObject().name() == "Nhà kho") shed = &t->gameObject();
  ASSERT_NE(shed, nullptr) << "the ice gun lies in the shed";
  run.player->TeleportTo(shed->transform().TransformPoint({0.f, 0.f, 0.2f}));
  run.Step(3);
  ASSERT_TRUE(run.Take(*gun));
  ASSERT_GT(run.First("quest: Nhặt:Súng băng"), 0);
  const float full = gun->numberOfBullet();

  // To Mother: snowballs until she freezes.
  auto* mother = Named<game::NPC>("Mẹ");
  ASSERT_NE(mother, nullptr);
  double frozen = -1;
  for (int shot = 0; shot < 6 && frozen < 0; ++shot) {
    ASSERT_TRUE(run.StandInSight(*mother, 3.5f));
    run.Tap("target");
    frozen = run.StepUntilLine("reaction Mẹ: HitBySnowball 10", 1.0);
    if (frozen < 0) frozen = run.First("reaction Mẹ: HitBySnowball", 0);
  }
  ASSERT_GT(frozen, 0) << "a snowball reached Mother";
  EXPECT_TRUE(mother->isFreezing);

  // The rest of the magazine, until the empty gun opens the out-of-energy popup.
  game::PopupOutOfEnergy* popup = game::UIManager::Instance()->popupOutOfEnergy.Get();
  ASSERT_NE(popup, nullptr);
  // The popup pauses the game: the waits between presses count frames.
  for (int press = 0; press < 40 && !popup->gameObject().activeInHierarchy(); ++press) {
    run.Tap("target");
    for (int f = 0; f < 24 && !popup->gameObject().activeInHierarchy(); ++f) run.Step();
  }
  ASSERT_TRUE(popup->gameObject().activeInHierarchy());
  EXPECT_EQ(gun->numberOfBullet(), 0.f);
  EXPECT_GT(run.First("game paused by PopupOutOfEnergy", frozen), 0);

  // The rewarded ad fills the magazine and closes the popup.
  const size_t rewards = run.w.AnalyticsCount("REWARD_ENERGY");
  popup->rechargeNowButton->Press();
  for (int i = 0; i < 900 && popup->gameObject().activeInHierarchy(); ++i) run.Step();
  EXPECT_FALSE(popup->gameObject().activeInHierarchy());
  EXPECT_EQ(gun->numberOfBullet(), full);
  EXPECT_EQ(run.w.AnalyticsCount("REWARD_ENERGY"), rewards + 1);

  // Back to the shed for the bow; an arrow into Father stays in him.
  run.Tap("throw");
  run.Wait(1.0);
  auto* bow = Named<game::Bow>("Cung");
  ASSERT_NE(bow, nullptr);
  run.player->TeleportTo(shed->transform().TransformPoint({0.f, 0.f, 0.2f}));
  run.Step(3);
  ASSERT_TRUE(run.Take(*bow));
  auto* father = Named<game::NPC>("Bố");
  ASSERT_NE(father, nullptr);
  const double bowAt = run.now();
  double struck = -1;
  for (int shot = 0; shot < 5 && struck < 0; ++shot) {
    ASSERT_TRUE(run.StandInSight(*father, 4.f));
    run.Tap("target");
    struck = run.StepUntilLine("quest: Arrow:Hit Bố", 1.5);
  }
  ASSERT_GT(struck, bowAt) << "an arrow reached Father";
  run.Wait(1.0);
  bool stuck = false;
  for (game::Bullet* arrow : engine::World::Current()->FindObjectsOfType<game::Bullet>())
    if (arrow->name() == "Arrow" && arrow->gameObject().activeInHierarchy())
      for (engine::Transform* t = arrow->transform().parent(); t; t = t->parent())
        stuck = stuck || &t->gameObject() == &father->gameObject();
  EXPECT_TRUE(stuck) << "the arrow hangs from Father";

  // A grenade before the player: the attack button pulls its pin and throws it at Father's feet.
  run.Tap("throw");
  run.Wait(1.0);
  const auto made = engine::data::InstantiateTemplate("templates/props/weapons/Grenade.json");
  ASSERT_TRUE(made.status.ok) << made.status.message;
  auto* grenade = made.root->GetComponent<game::Grenade>();
  ASSERT_NE(grenade, nullptr);
  // Held up from the start, as on a shelf: it does not fall about while the player walks over.
  if (auto* body = made.root->GetComponent<engine::physics::Rigidbody>()) body->isKinematic = true;
  ASSERT_TRUE(run.StandInSight(*father, 2.5f));
  // Before the view at eye height.
  glm::vec3 ahead = run.player->currentCamera()->transform().forward();
  ahead.y = 0.f;
  grenade->transform().SetPosition(run.player->currentCamera()->transform().position() + glm::normalize(ahead) * 1.2f);
  run.Step(2);
  ASSERT_TRUE(run.Take(*grenade, 0.07f));  // the middle of its shape
  // Thrown down at his feet, so that it lies near him when it goes off. A swimming Father moves on
  // while the spots around him are tried: the search starts again from where he got to.
  bool inSight = false;
  for (int tries = 0; tries < 3 && !inSight; ++tries) inSight = run.StandInSight(*father, 3.f);
  ASSERT_TRUE(inSight);
  run.LookAt(father->transform().position());
  const double thrown = run.now();
  run.Tap("attack");
  run.Wait(0.5);
  EXPECT_GT(run.First("player: pulls the pin of Lựu đạn and throws it", thrown), 0);
  EXPECT_GT(run.First("quest: Vứt:Lựu đạn", thrown), 0);
  EXPECT_EQ(run.player->playerInteraction()->held(), nullptr);
  // It goes off by him: the blast reaches Father and knocks him out.
  const double blast = run.StepUntilLine("reaction Bố: HitByExplosion 30", 1.5);
  ASSERT_GT(blast, thrown) << "the blast reached Father";
  run.Wait(0.2);
  EXPECT_GE(run.First("ragdoll Bố: limp", blast), blast);
}

}  // namespace

// Every weapon with a count display shows it, held in the monkey's hands, whole inside the picture
// and small beside the weapon: a board no taller than a quarter of the view, clear of the crosshair.
TEST(WeaponsRunTest, AHeldWeaponsCountDisplayLiesInsideTheViewBesideIt) {
  e2e::InputRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Wait(0.5);
  game::PlayerInteraction* hands = run.player->playerInteraction();
  for (const char* weapon : {"Glock", "Revolver", "ShortGun", "FrostGun", "BubbleGun", "BalloonGun", "DiscoGun",
                             "Bazooka", "Horn", "ElectricPlier", "ScaleGun", "GunHand"}) {
    SCOPED_TRACE(weapon);
    const auto made = engine::data::InstantiateTemplate(std::string("templates/props/weapons/") + weapon + ".json");
    ASSERT_TRUE(made.status.ok) << made.status.message;
    auto* item = made.root->GetComponent<game::InteractableObject>();
    ASSERT_NE(item, nullptr);
    hands->DropItem(false);
    hands->PlayCarryAnim(item);
    run.Wait(0.6);
    ASSERT_EQ(hands->held(), item);
    engine::ui::RectTransform* board = nullptr;
    for (auto* r : made.root->GetComponentsInChildren<engine::ui::RectTransform>(true))
      if (!board && r->GetComponent<engine::ui::Canvas>()) board = r;
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->gameObject().activeInHierarchy()) << "shown while held";
    engine::render::Camera* lens = engine::render::Camera::main();
    ASSERT_NE(lens, nullptr);
    glm::vec2 low(1.f), high(0.f);
    for (const glm::vec3& corner : board->GetWorldCorners()) {
      const glm::vec3 v = lens->WorldToViewportPoint(corner);
      EXPECT_GT(v.z, 0.f) << "before the camera";
      low = glm::min(low, glm::vec2(v));
      high = glm::max(high, glm::vec2(v));
    }
    EXPECT_GE(low.x, 0.f);
    EXPECT_GE(low.y, 0.f);
    EXPECT_LE(high.x, 1.f);
    EXPECT_LE(high.y, 1.f);
    EXPECT_LE(high.y - low.y, 0.25f) << "from " << low.y << " to " << high.y;
    EXPECT_TRUE(low.x > 0.5f || high.x < 0.5f) << "clear of the crosshair";
  }
  hands->DropItem(false);
}
