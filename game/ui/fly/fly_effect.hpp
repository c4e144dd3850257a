#pragma once
// Reward flights: a handful of icons fly from where a reward was earned to its counter on the
// heads-up display, and only then does the caller's action add the reward. Everything runs on
// real time, so a flight also plays out while a popup has paused the game. FlyMoney (coins to
// the money counter) and FlyExp (stars to the experience display) share this code and differ
// only in what the scene gives them.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/game_singleton.hpp"

namespace game {

template <class T>
class FlyEffect : public GameSingleton<T> {
  LW_ABSTRACT_COMPONENT(FlyEffect, GameSingleton<T>)

 public:
  using Action = std::function<void()>;

  engine::Ref<engine::GameObject> moneyPrefab;          // the icon template, a screen-space picture
  engine::Ref<engine::render::ParticleSystem> effect;   // played at the target once the icons have landed
  engine::Ref<engine::Transform> target;                // the counter the icons fly to
  // Every icon made so far, reused while inactive; it only grows.
  std::vector<engine::Ref<engine::Transform>> moneyList;

  static constexpr int kMaxIcons = 10;
  static constexpr float kSpreadSeconds = 0.2f;       // s the icons take to gather beside the start
  static constexpr float kSpreadOffsetX = -100.f;     // screen units
  static constexpr float kFirstFlightSeconds = 0.75f; // s, the first icon's flight
  static constexpr float kFlightStepSeconds = 0.05f;  // s, each later icon flies this much faster
  static constexpr float kLandingSeconds = 0.75f;     // s from the start of the flights to the arrival effect
  static constexpr float kEffectSeconds = 0.5f;       // s from the arrival effect to the action
  static constexpr float kMinBow = 50.f;              // screen units
  static constexpr float kMaxBow = 200.f;             // screen units

  static void Describe(engine::Fields<FlyEffect>& f) {
    f("moneyPrefab", &FlyEffect::moneyPrefab)("effect", &FlyEffect::effect)("target", &FlyEffect::target);
  }

  // 1 icon up to a count of 4, else a fifth of the count, at most 10.
  static int IconCount(int moneyCount);

  // From a scene object: a world object is seen through the main camera, an interface element
  // is used where it is. A light vibration first.
  void DoFlyMoney(engine::Transform* start, bool isWorldTransform, int moneyCount, Action action);
  // From a screen point, without the vibration.
  void DoFlyMoney(glm::vec3 start, int moneyCount, Action action);
  void MoneyFly(glm::vec3 start, glm::vec3 end, int moneyCount, Action action);
  engine::Routine IEFly(glm::vec3 start, glm::vec3 end, int moneyCount, Action action);

  // 2 * numberWave + 1 waypoints from `start` to `end`: the even ones on the straight line, the
  // odd ones moved `height` off it within the screen plane, alternating sides.
  static std::vector<glm::vec3> GetPathFrom2Vector(glm::vec3 start, glm::vec3 end, bool up, int numberWave,
                                                   float height);
  // A free icon moved to `pos`; a new one when every icon is busy.
  engine::Transform* GetAvailableMoneyTf(glm::vec3 pos);
};

}  // namespace game
