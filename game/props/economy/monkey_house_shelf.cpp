/*
 * Draws one locked place and unlocks it. Gacha first counts the locked entries into locked_, the
 * list Pick reads. With two or more left, IEGacha moves the outline, calls Win and awaits the
 * pulse; with one left, Gacha does the win itself and starts IEPulse. IEGacha sets isGachaing and
 * the end of the pulse clears it; CanGacha tests that flag but Gacha does not, so the caller has
 * to ask first.
 */
#include "game/props/economy/monkey_house_shelf.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/economy/monkey_house_item.hpp"

namespace game {

LW_REGISTER_COMPONENT(MonkeyHouseShelf);

void MonkeyHouseItemPickupData::Describe(engine::Fields<MonkeyHouseItemPickupData>& f) {
  f("shelfHighlight", &MonkeyHouseItemPickupData::shelfHighlight)("item", &MonkeyHouseItemPickupData::item)(
      "itemType", &MonkeyHouseItemPickupData::itemType)("weight", &MonkeyHouseItemPickupData::weight);
}

void MonkeyHouseShelf::Describe(engine::Fields<MonkeyHouseShelf>& f) {
  f("playerAudio", &MonkeyHouseShelf::playerAudio)("itemPickups", &MonkeyHouseShelf::itemPickups)(
      "confettiEffect", &MonkeyHouseShelf::confettiEffect);
}

int MonkeyHouseShelf::NotUnlockItemCount() {
  // locked_ points into itemPickups, so adding or removing entries there leaves it dangling until
  // the next count. Entries without an item are left out.
  locked_.clear();
  for (const MonkeyHouseItemPickupData& entry : itemPickups)
    if (MonkeyHouseItem* place = entry.item.Get(); place && !Prefs::SAVE_UNLOCK_REWARD_ITEM_(place->name()))
      locked_.push_back(&entry);
  return static_cast<int>(locked_.size());
}

// The flag is tested first, so asking during a draw does not rebuild the list that the routine is
// picking from.
bool MonkeyHouseShelf::CanGacha() { return !isGachaing && NotUnlockItemCount() > 0; }

const MonkeyHouseItemPickupData* MonkeyHouseShelf::PickByWeight(
    const std::vector<const MonkeyHouseItemPickupData*>& locked, engine::Random& random) {
  std::vector<float> weights;
  weights.reserve(locked.size());
  float sum = 0.f;
  for (const MonkeyHouseItemPickupData* entry : locked) {
    // A negative weight counts as 0 but keeps its slot, so an index into weights is also an index
    // into locked. Weights 1, 3 and -2 become 1, 3 and 0 with a sum of 4: the second entry has
    // three chances in four and the third none.
    weights.push_back(std::max(entry->weight, 0.f));
    sum += weights.back();
  }
  if (locked.empty() || sum <= 0.f) return nullptr;
  const int i = random.WeightedPick(weights);
  return i >= 0 && i < static_cast<int>(locked.size()) ? locked[static_cast<size_t>(i)] : nullptr;
}

const MonkeyHouseItemPickupData* MonkeyHouseShelf::Pick() {
  return PickByWeight(locked_, gameObject().world().random());
}

void MonkeyHouseShelf::Light(engine::render::HighlightEffect* outline) {
  if (engine::render::HighlightEffect* lit = currentHighlight.Get()) lit->SetHighlighted(false);
  currentHighlight = engine::Ref<engine::render::HighlightEffect>(outline);
  if (outline) outline->SetHighlighted(true);
}

void MonkeyHouseShelf::Gacha() {
  const int n = NotUnlockItemCount();
  if (n >= 2) {
    // With two places left the draw has a single running outline, after 0.1 s, before the winning
    // pick.
    if (n == 2) changeTime = 1;
    StartRoutine(IEGacha());
    return;
  }
  if (n != 1) return;
  // The direct unlock: the shelf's bazooka place, the one the weights never pick.
  for (const MonkeyHouseItemPickupData& entry : itemPickups)
    if (entry.itemType == MonkeyHouseItemType::Bazooka) {
      // Takes for granted that the bazooka place is the one still locked, which holds while its
      // weight is 0 or less and the others can be picked.
      Light(entry.shelfHighlight.Get());
      Win(entry);
      StartRoutine(IEPulse());
      return;
    }
  engine::Log().error("gacha shelf: one place left and no bazooka place to unlock");
}

void MonkeyHouseShelf::Win(const MonkeyHouseItemPickupData& entry) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_SLOT_REWARD);
  MonkeyHouseItem* place = entry.item.Get();
  if (engine::render::ParticleSystem* confetti = confettiEffect.Get()) {
    // Places the confetti at the displayed weapon. An entry without a place still gets the sound
    // and the confetti, but nothing is unlocked.
    if (place && place->objectToCooldown.Get())
      confetti->transform().SetPosition(place->objectToCooldown->transform().position());
    confetti->Play();
  }
  if (place) place->Unlock();
}

engine::Routine MonkeyHouseShelf::IEGacha() {
  isGachaing = true;
  engine::Log().info("gacha shelf: draw over {} locked places", locked_.size());
  float wait = 0.f;
  for (int step = 0; step < changeTime; ++step) {
    // The wait grows at steps 0, 10 and 20, so 30 steps take ten waits each of 0.1, 0.2 and 0.3 s,
    // about 6 s in all.
    if (step % 10 == 0) wait += kStepAdd;
    co_await engine::Seconds{wait};
    const MonkeyHouseItemPickupData* lit = Pick();
    Light(lit ? lit->shelfHighlight.Get() : nullptr);
    if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_SLOT_RUNNING);
  }
  if (engine::render::HighlightEffect* lit = currentHighlight.Get()) lit->SetHighlighted(false);
  // The winner is a fresh pick: the outline lit last in the run has no bearing on it.
  const MonkeyHouseItemPickupData* won = Pick();
  if (!won) {
    engine::Log().error("gacha shelf: the locked places' weights pick none");
    // IEPulse, which otherwise clears the flag, is not reached on this path; left set, it would
    // keep CanGacha false.
    isGachaing = false;
    co_return;
  }
  Light(won->shelfHighlight.Get());
  Win(*won);
  co_await IEPulse();
}

engine::Routine MonkeyHouseShelf::IEPulse() {
  float value = 2.f;
  float direction = -1.f;
  double elapsed = 0;
  while (elapsed < kPulseSeconds) {
    // The glow swings between 2 and 1, about 20 frames each way at 0.05 a frame. Its pace
    // therefore follows the frame rate, while the total length is measured in seconds.
    value += direction * kPulseStep;
    if (value >= 2.f) {
      value = 2.f;
      direction = -1.f;
    } else if (value <= 1.f) {
      value = 1.f;
      direction = 1.f;
    }
    if (engine::render::HighlightEffect* lit = currentHighlight.Get()) lit->innerGlow = value;
    co_await engine::NextFrame{};
    elapsed += gameObject().world().time().deltaTime;
  }
  if (engine::render::HighlightEffect* lit = currentHighlight.Get()) {
    lit->innerGlow = 2.f;
    lit->SetHighlighted(false);
  }
  isGachaing = false;
}

}  // namespace game
