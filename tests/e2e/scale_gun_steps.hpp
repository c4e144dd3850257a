#pragma once
// The scale gun's steps of a scripted run in the real Game scene, for any run that wants a
// character shrunk: the gun taken from the shed's tool bench, switched to shrinking with the HUD's
// switch button, and fired at the character until the journal shows it shrinking.
#include <string>

#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player_interaction.hpp"
#include "game/weapons/guns/scale_gun.hpp"
#include "tests/e2e/input_run.hpp"

namespace e2e {

// Aims at `item` (`aimAbove` m over its origin) and takes it with the hand button.
inline bool TakeInHands(InputRun& run, game::InteractableObject& item, float aimAbove = 0.f) {
  run.LookAt(item.transform().position() + glm::vec3(0.f, aimAbove, 0.f));
  if (run.player->playerInteraction()->interactingObject.Get() != &item) return false;
  run.Tap("hand");
  run.Wait(1.0);
  return run.player->playerInteraction()->held() == &item;
}

// The scale gun of the shed's tool bench.
inline game::ScaleGun* ShedScaleGun() {
  for (auto* gun : engine::World::Current()->FindObjectsOfType<game::ScaleGun>())
    if (gun->name() == "Scale Gun") return gun;
  return nullptr;
}

// Takes the scale gun from the shed's bench, switches it to shrinking and shoots at `target` from
// 3 m until it shrinks. Returns when its "BeScale down" was journaled, or -1 with `error` set.
inline double ShrinkWithTheScaleGun(InputRun& run, game::NPC& target, std::string* error) {
  auto fail = [error](const char* why) {
    *error = why;
    return -1.0;
  };
  game::ScaleGun* gun = ShedScaleGun();
  if (!gun) return fail("no scale gun in the scene");
  engine::Transform* shed = &gun->transform();
  while (shed && shed->gameObject().name() != "Nhà kho") shed = shed->parent();
  if (!shed) return fail("the scale gun does not lie in the shed");
  run.player->TeleportTo(shed->TransformPoint({0.f, 0.f, 0.2f}));
  run.Step(3);
  if (!TakeInHands(run, *gun, 0.05f)) return fail("the hand button did not take the scale gun");
  engine::GameObject* button = gun->switchButton ? &gun->switchButton->gameObject() : nullptr;
  if (!button || !button->activeInHierarchy()) return fail("the switch button does not show while the gun is held");
  const double switched = run.now();
  run.Tap("scale");
  if (run.First("scale gun: shrink", switched) < 0) return fail("the switch button did not turn the gun to shrinking");
  const std::string shrunk = "reaction " + target.name() + ": BeScale down";
  for (int shot = 0; shot < 4; ++shot) {
    if (!run.StandInSight(target, 3.f)) return fail("no clear line to the character");
    const double at = run.now();
    run.Tap("target");
    run.Wait(0.7);
    if (const double t = run.First(shrunk, at); t >= 0) return t;
  }
  return fail("no shot shrank the character");
}

}  // namespace e2e
