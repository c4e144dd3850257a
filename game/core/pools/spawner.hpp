#pragma once
// The scene's registry of named pools the rest of the game takes spawned objects from.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/routine.hpp"
#include "game/core/game_singleton.hpp"
#include "game/core/pools/item_pool_manager.hpp"

namespace game {

class Spawner : public GameSingleton<Spawner> {
  LW_COMPONENT(Spawner, GameSingleton<Spawner>)

 public:
  // Each a child pool whose template has the component type its users cast to.
  engine::Ref<ItemPoolManager> arrowPool;             // arrows of the bow
  engine::Ref<ItemPoolManager> eggPool;               // fried eggs of the pan
  engine::Ref<ItemPoolManager> eggBreakPool;          // broken-egg splats
  engine::Ref<ItemPoolManager> breadPool;             // toast of the toaster
  engine::Ref<ItemPoolManager> shitPool;              // droppings
  engine::Ref<ItemPoolManager> shitEffectPool;        // dropping splats
  engine::Ref<ItemPoolManager> pissPool;              // puddles
  engine::Ref<ItemPoolManager> platePool;             // plates
  engine::Ref<ItemPoolManager> firePool;              // flames
  engine::Ref<ItemPoolManager> snowballPool;          // frost-gun shots
  engine::Ref<ItemPoolManager> starHitEffectPool;     // star hit effects
  engine::Ref<ItemPoolManager> punchHitEffectPool;    // punch hit effects
  engine::Ref<ItemPoolManager> bloodHitEffectPool;    // blade hit effects
  engine::Ref<ItemPoolManager> hitEffectPool;         // hit effects
  engine::Ref<ItemPoolManager> moneyPool;             // coins
  engine::Ref<ItemPoolManager> petrolPool;            // petrol splashes
  engine::Ref<ItemPoolManager> stonePool;             // thrown stones
  engine::Ref<ItemPoolManager> waterSplashSharpPool;  // water splashes
  engine::Ref<ItemPoolManager> bubbleBulletPool;      // bubble-gun shots
  engine::Ref<ItemPoolManager> nukeExplosionPool;     // explosions
  engine::Ref<ItemPoolManager> bazookaBulletPool;     // bazooka shells
  engine::Ref<ItemPoolManager> glockBulletPool;       // pistol bullets
  engine::Ref<ItemPoolManager> revolverBulletPool;    // revolver bullets
  engine::Ref<ItemPoolManager> shortGunBulletPool;    // shotgun pellets
  engine::Ref<ItemPoolManager> bulletDecalPool;       // bullet holes
  engine::Ref<ItemPoolManager> snowHitPool;           // snow puffs
  engine::Ref<ItemPoolManager> appearPool;            // appearance puffs
  engine::Ref<ItemPoolManager> bubbleExplosionPool;   // bubble pops
  engine::Ref<ItemPoolManager> balloonBulletPool;     // balloon-gun shots
  engine::Ref<ItemPoolManager> balloonObjectPool;     // balloons tied to things
  engine::Ref<ItemPoolManager> slamPool;              // gorilla slam effects
  engine::Ref<ItemPoolManager> discoBallBulletPool;   // disco-gun shots
  engine::Ref<ItemPoolManager> smokeEffectPool;       // smoke effects

  // Every pool is wired by the scene: a spawner without one does not load.
  static void Describe(engine::Fields<Spawner>& f) {
    f.Required("arrowPool", &Spawner::arrowPool)
        .Required("eggPool", &Spawner::eggPool)
        .Required("eggBreakPool", &Spawner::eggBreakPool)
        .Required("breadPool", &Spawner::breadPool)
        .Required("shitPool", &Spawner::shitPool)
        .Required("shitEffectPool", &Spawner::shitEffectPool)
        .Required("pissPool", &Spawner::pissPool)
        .Required("platePool", &Spawner::platePool)
        .Required("firePool", &Spawner::firePool)
        .Required("snowballPool", &Spawner::snowballPool)
        .Required("starHitEffectPool", &Spawner::starHitEffectPool)
        .Required("punchHitEffectPool", &Spawner::punchHitEffectPool)
        .Required("bloodHitEffectPool", &Spawner::bloodHitEffectPool)
        .Required("hitEffectPool", &Spawner::hitEffectPool)
        .Required("moneyPool", &Spawner::moneyPool)
        .Required("petrolPool", &Spawner::petrolPool)
        .Required("stonePool", &Spawner::stonePool)
        .Required("waterSplashSharpPool", &Spawner::waterSplashSharpPool)
        .Required("bubbleBulletPool", &Spawner::bubbleBulletPool)
        .Required("nukeExplosionPool", &Spawner::nukeExplosionPool)
        .Required("bazookaBulletPool", &Spawner::bazookaBulletPool)
        .Required("glockBulletPool", &Spawner::glockBulletPool)
        .Required("revolverBulletPool", &Spawner::revolverBulletPool)
        .Required("shortGunBulletPool", &Spawner::shortGunBulletPool)
        .Required("bulletDecalPool", &Spawner::bulletDecalPool)
        .Required("snowHitPool", &Spawner::snowHitPool)
        .Required("appearPool", &Spawner::appearPool)
        .Required("bubbleExplosionPool", &Spawner::bubbleExplosionPool)
        .Required("balloonBulletPool", &Spawner::balloonBulletPool)
        .Required("balloonObjectPool", &Spawner::balloonObjectPool)
        .Required("slamPool", &Spawner::slamPool)
        .Required("discoBallBulletPool", &Spawner::discoBallBulletPool)
        .Required("smokeEffectPool", &Spawner::smokeEffectPool);
  }

  // One of the pools above, named by its field (&Spawner::appearPool).
  using NamedPool = engine::Ref<ItemPoolManager> Spawner::*;
  // The scene spawner's pool `pool`. A spawner that leaves it unwired, or a pool without its
  // template, is a broken scene and asserts.
  static ItemPoolManager& PoolOf(NamedPool pool);
  // One object taken from that pool and placed at `position` (and turned to `rotation`).
  static ItemPool& Take(NamedPool pool, glm::vec3 position);
  static ItemPool& Take(NamedPool pool, glm::vec3 position, glm::quat rotation);

  // Scatters `count` coins from moneyPool in a ring around `point`, each hopping out on an arc.
  void SpawnCoinFrom(glm::vec3 point, int count);

 private:
  engine::Routine IEMoveCoin(engine::Ref<ItemPool> coin, glm::vec3 start, glm::vec3 middle, glm::vec3 end);

  float radius = 1.f;              // m from the start to where a coin lands
  float height = 1.5f;             // m the arc rises above the midpoint
  float moveTime = 0.5f;           // s of a coin's hop
  float coinGroundHeight = 0.22f;  // m above the given point where coins start
};

}  // namespace game
