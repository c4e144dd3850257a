#pragma once
// The seed stand of one plot and its seed pack. With no seeds owned the hand button buys a pack
// (`countBuy` seeds for `cost` coins); with seeds owned the pack is carried to the plot. A pack
// that comes back to the stand with no seeds left leaves the stand out of stock until Restock.
// The seeds owned and the out-of-stock flag are saved under the plot's name.
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Plant;

class PlantSeed : public InteractableObject {
  LW_COMPONENT(PlantSeed, InteractableObject)

 public:
  engine::Ref<Plant> linkedPlant;                 // the plot; its object name keys the saved values
  int cost = 0;                                   // coins per pack
  int countBuy = 3;                               // seeds in a pack
  engine::Ref<engine::GameObject> costObject;     // the price display
  engine::Ref<engine::GameObject> nostockObject;  // the out-of-stock display
  engine::Ref<engine::ui::Text> costText;         // optional
  engine::Ref<engine::ui::Text> totalText;        // the count label

  static void Describe(engine::Fields<PlantSeed>& f);
  static void RegisterMethods(engine::MethodBuilder<PlantSeed>& m);

  bool isNoStock = false;

  int total() const { return total_; }
  // Shows the number and saves it.
  void SetTotal(int value);

  void Start() override;
  void Use() override;
  void Respawn() override;
  void Restock();
  // One seed planted from the pack.
  void PlantOne();

 private:
  std::string PlotName() const;
  void ShowLabel(int value);
  int total_ = 0;
};

}  // namespace game
