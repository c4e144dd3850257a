/*
 * Turns a reward into a timed sequence: both DoFlyMoney overloads settle the two end points,
 * MoneyFly plays the sound and starts IEFly, and IEFly moves the icons, plays the effect and runs
 * the action. Icons come from moneyList, where being inactive means being free. The waits add up
 * to 0.2 + 0.75 + 0.5 = 1.45 s of real time before the action.
 */
#include "game/ui/fly/fly_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/fly/fly_money.hpp"
#include "game/ui/ui_position.hpp"

namespace game {

// Integer division, so 5 to 9 still give one icon, 23 gives 4, and 50 or more give 10. Zero and
// negative counts also give 1.
template <class T>
int FlyEffect<T>::IconCount(int moneyCount) {
  if (moneyCount <= 4) return 1;
  return std::min(moneyCount / 5, kMaxIcons);
}

template <class T>
void FlyEffect<T>::DoFlyMoney(engine::Transform* start, bool isWorldTransform, int moneyCount, Action action) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayHaptic(engine::haptics::Preset::LightImpact);
  glm::vec3 from(0.f);
  if (start) {
    from = isWorldTransform ? start->position() : DisplayPosition(*start);
    if (isWorldTransform)
      if (engine::render::Camera* cam = engine::render::Camera::main()) from = cam->WorldToScreenPoint(from);
  }
  // Without a target the flight ends where it began, and the action still runs.
  const glm::vec3 to = target ? DisplayPosition(*target) : from;
  MoneyFly(from, to, moneyCount, std::move(action));
}

template <class T>
void FlyEffect<T>::DoFlyMoney(glm::vec3 start, int moneyCount, Action action) {
  const glm::vec3 to = target ? DisplayPosition(*target) : start;
  MoneyFly(start, to, moneyCount, std::move(action));
}

template <class T>
void FlyEffect<T>::MoneyFly(glm::vec3 start, glm::vec3 end, int moneyCount, Action action) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_REWARD_MONEY);
  this->StartRoutine(IEFly(start, end, moneyCount, std::move(action)));
}

template <class T>
engine::Routine FlyEffect<T>::IEFly(glm::vec3 start, glm::vec3 end, int moneyCount, Action action) {
  const int count = IconCount(moneyCount);
  // References rather than plain pointers, as an icon may be destroyed during the wait; the loop
  // below skips those.
  std::vector<engine::Ref<engine::Transform>> icons;
  for (int i = 0; i < count; ++i) {
    engine::Transform* icon = GetAvailableMoneyTf(start);
    if (!icon) break;
    // Activating at once marks the icon as taken; otherwise the next pass could be handed the same
    // one.
    icon->gameObject().SetActive(true);
    engine::tween::Move(*icon, start + glm::vec3(kSpreadOffsetX, 0.f, 0.f), kSpreadSeconds).SetUpdate(true);
    icons.emplace_back(icon);
  }
  co_await engine::RealSeconds{kSpreadSeconds};

  engine::Random& random = this->gameObject().world().random();
  for (size_t i = 0; i < icons.size(); ++i) {
    engine::Transform* icon = icons[i].Get();
    if (!icon) continue;
    // One wave gives three points: start, a bowed middle, end. Even and odd icons bow to opposite
    // sides by a random amount, which fans them out.
    const std::vector<glm::vec3> path =
        GetPathFrom2Vector(start, end, i % 2 == 0, 1, random.Range(kMinBow, kMaxBow));
    // The first icon takes 0.75 s and the tenth 0.30 s. Raising kMaxIcons to 16 would bring the
    // last flight down to zero. kLandingSeconds matches the longest flight, so change them
    // together.
    const float seconds = kFirstFlightSeconds - kFlightStepSeconds * static_cast<float>(i);
    engine::tween::Path(*icon, path, seconds, engine::tween::PathType::CatmullRom)
        .SetUpdate(true)
        .OnComplete([ref = icons[i]] {
          // Deactivating returns the icon to the free ones in moneyList.
          if (engine::Transform* landed = ref.Get()) landed->gameObject().SetActive(false);
          if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_POP_MONEY);
        });
  }
  co_await engine::RealSeconds{kLandingSeconds};

  if (engine::render::ParticleSystem* fx = effect.Get()) {
    SetDisplayPosition(fx->transform(), end);
    fx->Play();
  }
  co_await engine::RealSeconds{kEffectSeconds};
  // Runs even if no icon could be made, so the reward does not depend on the visuals.
  if (action) action();
}

// For (0,0) to (100,0) with `up`, one wave and height 50, the points are (0,0), (50,50) and
// (100,0).
template <class T>
std::vector<glm::vec3> FlyEffect<T>::GetPathFrom2Vector(glm::vec3 start, glm::vec3 end, bool up, int numberWave,
                                                         float height) {
  const int n = 2 * std::max(numberWave, 0);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<size_t>(n) + 1);
  if (n == 0) {
    points.push_back(start);
    return points;
  }
  // The perpendicular with the larger x (the slope form (1, m) normalised), or straight up when
  // the line is level and the slope form has no value.
  glm::vec2 normal(end.y - start.y, start.x - end.x);
  // Fixing the sign keeps `up` on the same side whichever way the line is travelled.
  if (normal.x < 0.f || (normal.x == 0.f && normal.y < 0.f)) normal = -normal;
  const float length = glm::length(normal);
  // Coinciding end points have zero length; the fallback avoids dividing by it.
  normal = length > 0.f ? normal / length : glm::vec2(0.f, 1.f);

  bool side = up;
  for (int k = 0; k <= n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    glm::vec3 p = start + (end - start) * t;
    if (k % 2 == 1) {
      const float s = side ? 1.f : -1.f;
      p = glm::vec3(p.x + s * height * normal.x, p.y + s * height * normal.y, 0.f);
      side = !side;
    }
    points.push_back(p);
  }
  return points;
}

// A reused icon is returned still inactive; the caller must activate it. Null means every icon is
// busy and there is no prefab.
template <class T>
engine::Transform* FlyEffect<T>::GetAvailableMoneyTf(glm::vec3 pos) {
  for (auto& ref : moneyList) {
    engine::Transform* icon = ref.Get();
    if (icon && !icon->gameObject().activeSelf()) {
      SetDisplayPosition(*icon, pos);
      return icon;
    }
  }
  engine::GameObject* prefab = moneyPrefab.Get();
  if (!prefab) return nullptr;
  engine::GameObject* made = this->gameObject().world().Instantiate(*prefab, pos, glm::quat(1.f, 0.f, 0.f, 0.f),
                                                                     &this->transform());
  SetDisplayPosition(made->transform(), pos);
  moneyList.emplace_back(&made->transform());
  return &made->transform();
}

// The template bodies live in this source file, so each new effect type needs its own line here or
// its calls will not link.
template class FlyEffect<FlyMoney>;
template class FlyEffect<FlyExp>;

}  // namespace game
