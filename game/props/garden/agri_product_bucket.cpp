/*
 * Takes produce in and pays for it. InteractWith accepts only an AgriProduct, detaches it and
 * flies it to placePos; when the tween completes, ClaimRewardAgriProduct sends off the money and
 * experience, reports the harvest and hides the produce.
 */
#include "game/props/garden/agri_product_bucket.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/observer.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/props/economy/reward_flight.hpp"
#include "game/props/garden/agri_product.hpp"

namespace game {

LW_REGISTER_COMPONENT(AgriProductBucket);

void AgriProductBucket::Describe(engine::Fields<AgriProductBucket>& f) {
  f.Required("placePos", &AgriProductBucket::placePos);
  f("despawnFX", &AgriProductBucket::despawnFX);
}

void AgriProductBucket::Start() {
  InteractableObject::Start();
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::GrabAgriProduct, this, &AgriProductBucket::OnGrabAgriProduct);
    // Remembers that the observer was really added, so OnDestroy removes only a registration that
    // exists.
    listening_ = true;
  }
}

void AgriProductBucket::OnDestroy() {
  if (listening_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::GrabAgriProduct, this, &AgriProductBucket::OnGrabAgriProduct);
  InteractableObject::OnDestroy();
}

void AgriProductBucket::OnGrabAgriProduct(bool) {}

void AgriProductBucket::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone,
                                     Action despawnAfter, Action releaseAndDespawn) {
  // The cast gives null for a null argument as well as for another kind of object, and both leave
  // without a sound or any callback.
  auto* produce = dynamic_cast<AgriProduct*>(interactableObject);
  if (!produce) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PLACE);
  InteractableObject::InteractWith(interactableObject, releaseAfterDone, despawnAfter, releaseAndDespawn);
  engine::Transform* place = placePos.Get();
  const glm::vec3 end = place ? place->position() : transform().position();
  const glm::vec3 p0 = produce->transform().position();
  // Rises over the midpoint and comes down from above: from (0, 1, 0) to (2, 0, 0) it passes (1,
  // 1.5, 0) and (2, 0.5, 0).
  const std::array<glm::vec3, 4> path{p0, (p0 + end) * 0.5f + glm::vec3(0.f, 1.f, 0.f), end + glm::vec3(0.f, 0.5f, 0.f),
                                      end};
  // Detached before the flight, so that a moving former parent cannot carry it off the path.
  produce->transform().SetParent(nullptr, true);
  // The flight outlasts this call, so the callback holds Refs: if the bucket or the produce is
  // gone by then, nothing is paid.
  engine::Ref<AgriProductBucket> self(this);
  engine::Ref<AgriProduct> flying(produce);
  engine::tween::Path(produce->transform(), path, kFlightSeconds)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([self, flying] {
        AgriProductBucket* bucket = self.Get();
        AgriProduct* p = flying.Get();
        if (bucket && p) bucket->ClaimRewardAgriProduct(*p);
      });
  // Runs as soon as the flight starts, not at its end, so the caller need not wait for the reward.
  if (releaseAfterDone) releaseAfterDone();
}

void AgriProductBucket::ClaimRewardAgriProduct(AgriProduct& produce) {
  // A BIG piece with a baseReward of 5 gives 15, used both as the number of icons and as the money
  // paid.
  const int reward = produce.Reward();
  engine::Log().info("produce bucket: {} taken in, {} money and {} experience on their way", produce.name(), reward,
                     kExperience);
  FlyMoneyReward(&transform(), true, reward, reward);
  FlyExpReward(&transform(), true, kExperience, kExperience);
  if (engine::render::ParticleSystem* fx = despawnFX.Get()) fx->Play();
  SendMissionMessage(QuestText::Harvest(produce.name()));
  // Comes last and only deactivates the object, whose name the mission message has just used.
  produce.gameObject().SetActive(false);
}

}  // namespace game
