/*
 * Runs a stand that either sells a pack or lends it out, depending on total_, isNoStock and
 * isInteractObject. Start rebuilds that state from the saved values, Use buys, PlantOne spends a
 * seed, and Respawn closes an emptied stand until Restock. After loading, the count changes only
 * through SetTotal, which keeps label and saved value in step.
 */
#include "game/props/garden/plant_seed.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/props/garden/plant.hpp"

namespace game {

LW_REGISTER_COMPONENT(PlantSeed);

void PlantSeed::Describe(engine::Fields<PlantSeed>& f) {
  f.Required("linkedPlant", &PlantSeed::linkedPlant);
  f("cost", &PlantSeed::cost)("countBuy", &PlantSeed::countBuy)("costObject", &PlantSeed::costObject)(
      "nostockObject", &PlantSeed::nostockObject)("costText", &PlantSeed::costText)("totalText", &PlantSeed::totalText);
}

void PlantSeed::RegisterMethods(engine::MethodBuilder<PlantSeed>& m) {
  m.Method("Restock", &PlantSeed::Restock).Method("PlantOne", &PlantSeed::PlantOne);
}

std::string PlantSeed::PlotName() const {
  const Plant* plot = linkedPlant.Get();
  return plot ? plot->name() : std::string();
}

void PlantSeed::ShowLabel(int value) {
  if (engine::ui::Text* label = totalText.Get()) label->text = std::to_string(value);
}

void PlantSeed::SetTotal(int value) {
  total_ = value;
  ShowLabel(value);
  Prefs::SAVE_SEED_(PlotName(), value);
}

void PlantSeed::Start() {
  InteractableObject::Start();
  isNoStock = Prefs::SAVE_STOCK_(PlotName());
  total_ = Prefs::SAVE_SEED_(PlotName());
  if (total_ != 0) {
    isInteractObject = false;
    ShowLabel(total_);
  } else {
    isInteractObject = true;
    if (isNoStock) {
      if (engine::GameObject* price = costObject.Get()) price->SetActive(false);
      if (engine::GameObject* none = nostockObject.Get()) none->SetActive(true);
    } else {
      // An empty stand shows the size of the pack on sale, not the zero seeds owned.
      ShowLabel(countBuy);
    }
  }
  if (engine::ui::Text* label = costText.Get()) label->text = std::to_string(cost);
}

void PlantSeed::Use() {
  InteractableObject::Use();
  if (isNoStock) return;
  if (cost == 0)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_CASH_OUT);
  // Checked before anything changes, so a refused purchase costs nothing. Having exactly the price
  // is enough: 50 coins at a cost of 50 leave 0.
  if (Prefs::SAVE_MONEY() < cost) {
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
    return;
  }
  Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() - cost);
  SetTotal(countBuy);
  isInteractObject = false;
  engine::Log().info("seed stand of {}: {} seeds bought for {} money", PlotName(), countBuy, cost);
}

void PlantSeed::Respawn() {
  InteractableObject::Respawn();
  // A pack that still holds seeds just returns; only an emptied one closes the stand.
  if (total_ != 0) return;
  isNoStock = true;
  Prefs::SAVE_STOCK_(PlotName(), true);
  // Goes through ShowLabel and not SetTotal, so the saved count stays 0.
  ShowLabel(countBuy);
  if (engine::GameObject* price = costObject.Get()) price->SetActive(false);
  if (engine::GameObject* none = nostockObject.Get()) none->SetActive(true);
  isInteractObject = true;
}

void PlantSeed::Restock() {
  isNoStock = false;
  Prefs::SAVE_STOCK_(PlotName(), false);
  // The flag is cleared and saved even while seeds are owned, but the displays change only on an
  // empty stand.
  if (total_ != 0) return;
  ShowLabel(countBuy);
  if (engine::GameObject* price = costObject.Get()) price->SetActive(true);
  if (engine::GameObject* none = nostockObject.Get()) none->SetActive(false);
  isInteractObject = true;
}

void PlantSeed::PlantOne() {
  // The count must not go below zero, as the other methods take any non-zero total for seeds
  // owned.
  if (total_ <= 0) return;
  SetTotal(total_ - 1);
}

}  // namespace game
