/*
 * Finds a named pool on the scene's spawner, checks it, and places a copy taken from it. Coins go
 * through the same path, after which one routine per coin moves it frame by frame until it lands.
 */
#include "game/core/pools/spawner.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/assert.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/world.hpp"

namespace game {

LW_REGISTER_COMPONENT(Spawner);

namespace {
// The editor name of the pool field at `field`, for the message of a broken scene.
struct FieldNamer : engine::RefVisitor {
  const engine::RefBase* field = nullptr;
  std::string name = "a pool";
  void Visit(std::string_view n, engine::RefBase& ref, const engine::RefType&) override {
    // Compared by address, since the visit passes the spawner's own fields; with no match the name
    // stays "a pool".
    if (&ref == field) name = std::string(n);
  }
};

std::string PoolName(Spawner& spawner, Spawner::NamedPool pool) {
  FieldNamer namer;
  namer.field = &(spawner.*pool);
  spawner.VisitFields(namer);
  return namer.name;
}
}  // namespace

ItemPoolManager& Spawner::PoolOf(NamedPool pool) {
  Spawner* spawner = Instance();
  LW_ASSERT(spawner, "the scene has a spawner");
  ItemPoolManager* manager = (spawner->*pool).Get();
  LW_ASSERT(manager && manager->prefabTemplate(),
            "the spawner's " + PoolName(*spawner, pool) + " is wired to a pool with its template");
  return *manager;
}

ItemPool& Spawner::Take(NamedPool pool, glm::vec3 position) {
  ItemPool* item = PoolOf(pool).GetInstance();
  LW_ASSERT(item, "a pool with its template hands out a copy");
  item->transform().SetPosition(position);
  return *item;
}

ItemPool& Spawner::Take(NamedPool pool, glm::vec3 position, glm::quat rotation) {
  ItemPool& item = Take(pool, position);
  item.transform().SetRotation(rotation);
  return item;
}

void Spawner::SpawnCoinFrom(glm::vec3 point, int count) {
  // Drawn before the count check, so even a call for no coins advances the world's random
  // sequence.
  const float startAngle = gameObject().world().random().Range(0.f, 360.f);
  if (count < 1) return;
  const glm::vec3 start = point + glm::vec3(0.f, coinGroundHeight, 0.f);
  // Integer division: 7 coins stand 51 degrees apart, and the 54 degrees left over separate the
  // last from the first.
  const int step = 360 / count;  // whole degrees between coins
  for (int i = 0; i < count; ++i) {
    ItemPool* coin = &Take(&Spawner::moneyPool, start);
    const float angle = glm::radians(startAngle + static_cast<float>(i * step));
    const glm::vec3 end = start + radius * glm::vec3(std::sin(angle), 0.f, std::cos(angle));
    const glm::vec3 middle = (start + end) * 0.5f + glm::vec3(0.f, height, 0.f);
    StartRoutine(IEMoveCoin(coin, start, middle, end));
  }
}

// A straight path through three points at constant speed, eased out (the tween default). Both
// legs are the same length, so half the eased progress is the middle point.
engine::Routine Spawner::IEMoveCoin(engine::Ref<ItemPool> coin, glm::vec3 start, glm::vec3 middle, glm::vec3 end) {
  double elapsed = 0;
  while (true) {
    co_await engine::NextFrame{};
    // Looked up again after each wait, because the coin may have been destroyed in the meantime.
    ItemPool* item = coin.Get();
    if (!item) co_return;
    elapsed += gameObject().world().time().deltaTime;
    const float t = std::min(1.f, static_cast<float>(elapsed / moveTime));
    // At half the time t is 0.5 and eased is 0.75, so the coin is already halfway down the second
    // leg.
    const float eased = 1.f - (1.f - t) * (1.f - t);
    const glm::vec3 at = eased < 0.5f ? glm::mix(start, middle, eased * 2.f) : glm::mix(middle, end, eased * 2.f - 1.f);
    item->transform().SetPosition(at);
    // Tested after the move, so the last step puts the coin exactly on the end point.
    if (t >= 1.f) co_return;
  }
}

}  // namespace game
