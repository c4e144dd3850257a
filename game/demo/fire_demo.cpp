/*
 * Plays three fire scenes in a row from one routine: flame thrower at the table, water gun at the
 * burning box, alien pistol at a character. Each looks its prop up by name and component type,
 * lets Hold place the player and fill his hands, then works the item through held_. A missing prop
 * or item skips that scene's actions and inner waits, so later scenes come sooner.
 */
#include "game/demo/fire_demo.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/fire/flame_oven.hpp"
#include "game/weapons/energy/beam_guns.hpp"
#include "game/weapons/energy/fire_gun.hpp"
#include "game/weapons/fire/fire_sources.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(FireDemo);

namespace {
template <class T>
T* FireDemoFind(engine::World& world, const char* name) {
  // The first object with both a T and exactly this name wins; a namesake without a T is passed
  // over, and no match gives null.
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}
}  // namespace

void FireDemo::Start() { StartRoutine(IEShow()); }

bool FireDemo::Hold(const char* item, glm::vec3 from, glm::vec3 at) {
  engine::World& world = gameObject().world();
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  auto* object = FireDemoFind<InteractableObject>(world, item);
  if (!hands || !object) {
    engine::Log().warn("fire demo: no player or no \"{}\" in the game scene", item);
    return false;
  }
  if (hands->IsCarrying) hands->DropItem(false);
  player->TeleportTo(from);
  // Measured from the eye, taken as 0.8 m above the feet, to the point looked at.
  const glm::vec3 d = at - (from + glm::vec3(0.f, 0.8f, 0.f));
  const float rootYaw = player->transform().eulerAngles().y;
  // The view's yaw is relative to the player's root, so the root's own yaw comes off: d = (1, 0,
  // 1) points to 45 degrees, and a root already at 30 leaves 15.
  player->cameraPitch->SetYaw(glm::degrees(std::atan2(d.x, d.z)) - rootYaw);
  // A target below the eye gives a positive pitch: 1 m down and 1 m away is -45 degrees, negated
  // to 45.
  player->cameraPitch->SetPitch(glm::degrees(-std::atan2(d.y, glm::length(glm::vec2(d.x, d.z)))));
  hands->PlayCarryAnim(object);
  held_ = object;
  return true;
}

engine::Routine FireDemo::IEShow() {
  engine::World& world = gameObject().world();
  co_await engine::Seconds(1.0);
  if (auto* table = FireDemoFind<InteractableObject>(world, "Bàn học")) {
    const glm::vec3 top = table->transform().position() + glm::vec3(0.f, 0.75f, 0.f);
    // The -0.75 cancels the height added to top, so the player stands level with the table's
    // origin while looking at its surface.
    if (Hold("Súng phun lửa", top + glm::vec3(1.1f, -0.75f, 0.9f), top)) {
      co_await engine::Seconds(1.5);
      if (auto* gun = dynamic_cast<FireGun*>(held_)) {
        gun->SetActiveEffect(true, false);
        co_await engine::Seconds(1.0);
        gun->SetActiveEffect(false, false);
      }
    }
  }
  // With the first scene played in full, this wait ends at 1 + 1.5 + 1 + 17 = 20.5 s.
  co_await engine::Seconds(17.0);  // the table's prank has played out
  if (auto* box = FireDemoFind<TriggerFireObject>(world, "Đồ cháy")) {
    // Runs before Hold, so it happens even when the water gun is not found.
    LightTouched(box->gameObject(), FireSource::Petrol);
    const glm::vec3 at = box->transform().position() + glm::vec3(0.f, 0.3f, 0.f);
    if (Hold("Súng nước", at + glm::vec3(2.2f, -0.3f, 0.4f), at)) {
      co_await engine::Seconds(1.5);
      if (auto* gun = dynamic_cast<WaterGun*>(held_)) gun->Spray(false);
      co_await engine::Seconds(4.0);
      if (auto* gun = dynamic_cast<WaterGun*>(held_)) gun->StopSpray();
    }
  }
  co_await engine::Seconds(2.0);
  if (auto* mother = FireDemoFind<NPC>(world, "Mẹ")) {
    const glm::vec3 at = mother->transform().position() + glm::vec3(0.f, 0.9f, 0.f);
    const glm::vec3 ahead = mother->transform().forward();
    if (Hold("Alien Pistol", at - glm::vec3(0.f, 0.9f, 0.f) + ahead * 2.2f, at)) {
      co_await engine::Seconds(1.5);
      if (auto* gun = dynamic_cast<AlienPistol*>(held_)) gun->SetActiveEffect(true, false);
    }
  }
}

}  // namespace game
