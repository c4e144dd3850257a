#pragma once
// The gacha shelf: a draw runs lit outlines over the locked places, slowing down, then unlocks
// one place picked by weight with confetti and a pulsing outline. With one locked place left the
// draw unlocks the shelf's bazooka place directly.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/highlight_effect.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {
class Random;
}

namespace game {

class MonkeyHouseItem;
class PlayerAudio;

enum class MonkeyHouseItemType {
  Revolver = 0,
  Shotgun = 1,
  Bazooka = 2,
  Mace = 3,
  Karambit = 4,
  Grenade = 5,
  Bomb = 6,
  Glock = 7,
  Knife = 8,
  AlienPistol = 9
};

struct MonkeyHouseItemPickupData {
  engine::Ref<engine::render::HighlightEffect> shelfHighlight;  // the outline of the place on the shelf
  engine::Ref<MonkeyHouseItem> item;
  MonkeyHouseItemType itemType = MonkeyHouseItemType::Revolver;
  float weight = 1.f;  // share in the weighted pick

  static void Describe(engine::Fields<MonkeyHouseItemPickupData>& f);
};

class MonkeyHouseShelf : public engine::Component {
  LW_COMPONENT(MonkeyHouseShelf, engine::Component)

 public:
  engine::Ref<PlayerAudio> playerAudio;
  std::vector<MonkeyHouseItemPickupData> itemPickups;
  engine::Ref<engine::render::ParticleSystem> confettiEffect;  // moved to the won weapon and played

  static constexpr int kSteps = 30;            // running outlines of a draw
  static constexpr float kStepAdd = 0.1f;      // s added to the step wait every ten steps
  static constexpr float kPulseSeconds = 2.f;  // s of the won outline's glow pulse
  static constexpr float kPulseStep = 0.05f;   // inner glow change per frame

  static void Describe(engine::Fields<MonkeyHouseShelf>& f);

  // ---- State ----
  bool isGachaing = false;
  int changeTime = kSteps;
  engine::Ref<engine::render::HighlightEffect> currentHighlight;

  // The locked entries in list order, rebuilt by every count; their number.
  int NotUnlockItemCount();
  bool CanGacha();
  void Gacha();

  // The entry of `locked` picked by weight with `random`; null when none can be picked.
  static const MonkeyHouseItemPickupData* PickByWeight(const std::vector<const MonkeyHouseItemPickupData*>& locked,
                                                       engine::Random& random);

 private:
  const MonkeyHouseItemPickupData* Pick();
  void Light(engine::render::HighlightEffect* outline);
  void Win(const MonkeyHouseItemPickupData& entry);
  engine::Routine IEGacha();
  engine::Routine IEPulse();

  std::vector<const MonkeyHouseItemPickupData*> locked_;
};

}  // namespace game
