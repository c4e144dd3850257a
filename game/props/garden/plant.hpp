#pragma once
// A garden plot and its crop. Given its seed pack it is planted: a countdown of `totalTime`
// seconds shown above it, through the seedling, growing and nearly ripe models, then the ripe
// model with its produce, each of a size drawn as it ripens. Each produce taken counts down; when
// the last is taken the plot is gone until the next game.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class AgriProduct;
class PlayerAudio;

class Plant : public InteractableObject {
  LW_COMPONENT(Plant, InteractableObject)

 public:
  std::vector<engine::Ref<engine::GameObject>>
      listProcessPlant;                        // 0 bare, 1 seedling, 2 growing, 3 nearly ripe, 4 ripe
  engine::Ref<engine::GameObject> timeCanvas;  // the timer above the plot
  engine::Ref<engine::ui::Image> timeFill;
  engine::Ref<engine::ui::Text> timeText;
  std::vector<engine::Ref<AgriProduct>> listAgriProduct;  // the produce on the ripe model
  engine::Ref<PlayerAudio> playerAudio;
  int totalTime = 600;  // s of game time from planting to ripe

  static constexpr int kStageCount = 5;
  static constexpr float kStageTweenSeconds = 1.f;  // s the outgoing model stretches before it gives way
  static constexpr float kStageStretch = 1.5f;      // Y scale the outgoing model stretches to
  static constexpr float kWitherSeconds = 2.f;      // s the emptied ripe model shrinks before the plot goes

  static void Describe(engine::Fields<Plant>& f);
  static void RegisterMethods(engine::MethodBuilder<Plant>& m);

  // ---- State ----
  bool IsPlanting = false;
  int currentPlantModel = 0;
  int numberProduct = 0;  // produce still on the plant

  // The stage wanted with `remaining` of `total` seconds left: 3 under a third, 2 under two
  // thirds, else 0 (no change).
  static int WantedStage(int remaining, int total);

  void Start() override;
  // Plants with totalTime and reports it.
  void StartPlanting();
  void StartPlanting(int time);
  void Ripe();
  // The seed pack given to a bare plot plants it (through the scene's wiring of the plot's
  // interaction action) and goes back to its stand.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;

 private:
  engine::Routine IEPlant(int time);
  void ShowTime(int remaining);
  void ChangeStage(int from, int to);
  void Collect();
  void RemovePlot();
  void PlayPop();
};

}  // namespace game
