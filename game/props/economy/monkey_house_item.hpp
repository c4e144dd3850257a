#pragma once
// One weapon place of the gacha shelf. Locked, a cover hides it and it cannot be aimed at; once
// the shelf's draw unlocks it (saved for good) it hands its weapon to the player, a copy of the
// displayed one or the displayed one itself, with a 20 s cooldown between takes.
#include "engine/core/not_copied.hpp"
#include "engine/render/highlight_effect.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class MonkeyHouseItem : public InteractableObject {
  LW_COMPONENT(MonkeyHouseItem, InteractableObject)

 public:
  engine::Ref<InteractableObject> objectToCooldown;           // the weapon displayed in the place
  engine::Ref<engine::render::HighlightEffect> insideObject;  // the cover of a locked place, outlined
  bool HaveOnlyOneInstance = false;                           // hand out the displayed weapon itself

  static constexpr float kCooldownSeconds = 20.f;  // s of game time between takes

  static void Describe(engine::Fields<MonkeyHouseItem>& f);
  static void RegisterMethods(engine::MethodBuilder<MonkeyHouseItem>& m);

  bool isUnlocked = false;
  engine::Ref<InteractableObject> newObject;  // the copy handed out, made on the first take

  void Start() override;
  void Use() override;
  void Unlock();
  // The 20 s cooldown; Use starts it.
  void Cooldown();
  void RespawnObjectCooldown();

 private:
  engine::Routine IECooldown();
  engine::NotCopied<engine::RoutineHandle> cooldown_;
};

}  // namespace game
