/*
 * Fills the pond from an item pool and replaces a fish once it is pulled out. SpawnFish seeds a
 * pooled fish, sends it swimming and hangs a callback on it; HookedUp fires that callback, which
 * strikes the fish from the list and spawns the next one. Pond and fish draw from generators of
 * their own, so the order of calls decides which number each draw gets.
 */
#include "game/minigames/fishing/fish_pool.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/pools/item_pool_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(Fish);
LW_REGISTER_COMPONENT(FishPool);

void Fish::RandomSpawn(engine::Transform& moveArea, uint64_t seed) {
  random_.Seed(seed);
  fishMoveArea = &moveArea;
  transform().SetPosition(GetRandomPoint());
  // A second spawn of the same fish would otherwise leave two swim loops steering it.
  StopRoutine(swim_);
  swim_ = StartRoutineIfActive(IERandomMove(random_.Range(3.f, 5.f), 1.f));
}

glm::vec3 Fish::GetRandomPoint() {
  engine::Transform* box = fishMoveArea.Get();
  if (!box) return transform().position();
  engine::Random& random = random_;
  // The scale is read as the box's size and its rotation is ignored: a scale x of 4 gives points
  // from -2 to +2 around the centre.
  const glm::vec3 s = box->localScale();
  return box->position() + glm::vec3(random.Range(-s.x / 2.f, s.x / 2.f), random.Range(-s.y / 2.f, s.y / 2.f),
                                     random.Range(-s.z / 2.f, s.z / 2.f));
}

engine::Routine Fish::IERandomMove(float timeWait, float speedUp) {
  while (isFreeMoving) {
    co_await engine::Seconds{timeWait};
    const glm::vec3 to = GetRandomPoint();
    glm::vec3 d = to - transform().position();
    d.y = 0.f;
    if (glm::length(d) > 1e-4f)
      engine::tween::Rotate(transform(), glm::vec3(0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f), kTurnSeconds);
    co_await engine::Seconds{kTurnSeconds};
    engine::tween::Move(transform(), to, kMoveSeconds / speedUp).SetEase(engine::tween::Ease::Linear);
    if (*OnRandomMoveAction) (*OnRandomMoveAction)();
  }
}

void Fish::BeHooked() {
  StopRoutine(swim_);
  swim_ = StartRoutineIfActive(IERandomMove(random_.Range(0.f, 1.f), 3.f));
}

void Fish::HookedUp() {
  StopAllRoutines();
  // Runs while the fish is still out of the pool, so the replacement spawned in the callback
  // cannot be this same object.
  if (*OnHookedUp) (*OnHookedUp)();
  ReturnToPool();
}

void FishPool::Describe(engine::Fields<FishPool>& f) {
  f.Required("fishPool", &FishPool::fishPool).Required("fishMoveArea", &FishPool::fishMoveArea);
  f("numberFish", &FishPool::numberFish);
}

void FishPool::Start() {
  for (int i = 0; i < numberFish; ++i) SpawnFish();
}

void FishPool::SpawnFish() {
  auto* fish = dynamic_cast<Fish*>(fishPool->GetInstance());
  if (!fish) {
    engine::Log().error("pond {}: its fish pool hands out no fish", gameObject().name());
    return;
  }
  fish->RandomSpawn(*fishMoveArea, random_.NextU64());
  engine::Ref<FishPool> self(this);
  engine::Ref<Fish> ref(fish);
  *fish->OnHookedUp = [self, ref] {
    FishPool* pond = self.Get();
    if (!pond) return;
    std::erase(pond->listFish, ref);
    pond->SpawnFish();
  };
  listFish.push_back(ref);
}

Fish* FishPool::GetRandomFish() {
  // Refs of destroyed fish are dropped first so that the draw covers living ones. With 3 left the
  // index is 0, 1 or 2.
  std::erase_if(listFish, [](const engine::Ref<Fish>& f) { return !f.Get(); });
  if (listFish.empty()) {
    engine::Log().error("pond {}: no fish to bite", gameObject().name());
    return nullptr;
  }
  return listFish[static_cast<size_t>(random_.Range(0, static_cast<int>(listFish.size())))].Get();
}

}  // namespace game
