#pragma once
// The pond's fish: each swims from one random point of the pond's swim box to the next (`Fish`);
// the pond keeps `numberFish` of them (`FishPool`). The swim box's world position is its centre
// and its local scale its size.
#include <functional>
#include <vector>

#include "engine/core/not_copied.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "game/core/pools/item_pool.hpp"

namespace game {

class ItemPoolManager;

class Fish final : public ItemPool {
  LW_COMPONENT(Fish, ItemPool)

 public:
  static constexpr float kTurnSeconds = 0.5f;  // s to face the next point
  static constexpr float kMoveSeconds = 3.f;   // s of a move at speed-up 1

  engine::Ref<engine::Transform> fishMoveArea;                  // the swim box, handed over by the pond
  bool isFreeMoving = true;                                     // keeps choosing new points
  engine::NotCopied<std::function<void()>> OnHookedUp;          // set by the pond
  engine::NotCopied<std::function<void()>> OnRandomMoveAction;  // run at every set-off; set by a rod

  static void Describe(engine::Fields<Fish>& f) {
    f("fishMoveArea", &Fish::fishMoveArea)("isFreeMoving", &Fish::isFreeMoving);
  }

  // Jumps to a random point of the box and starts swimming; `seed` starts the fish's own draws.
  void RandomSpawn(engine::Transform& moveArea, uint64_t seed);
  glm::vec3 GetRandomPoint();
  void BeHooked();
  void HookedUp();

 private:
  engine::Routine IERandomMove(float timeWait, float speedUp);
  engine::RoutineHandle swim_;
  // The fish's swim draws are their own: the pond's life does not shift the game's random draws.
  engine::Random random_;
};

class FishPool final : public engine::Component {
  LW_COMPONENT(FishPool, engine::Component)

 public:
  engine::Ref<ItemPoolManager> fishPool;        // scene: the pool of the fish template
  engine::Ref<engine::Transform> fishMoveArea;  // scene: the swim box
  int numberFish = 3;                           // fish kept in the pond

  std::vector<engine::Ref<Fish>> listFish;
  static constexpr uint64_t kSeed = 0x46495348;  // the pond's own draws: which fish bites, the fish's seeds

  static void Describe(engine::Fields<FishPool>& f);

  void Start() override;
  void SpawnFish();
  // A fish of the pond drawn with equal chance; null (with an error line) for an empty pond.
  Fish* GetRandomFish();

 private:
  engine::Random random_{kSeed};
};

}  // namespace game
