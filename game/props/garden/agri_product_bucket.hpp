#pragma once
// The produce bucket: produce given to it flies in along a short arc and pays its coins (size
// times its base reward) and 2 experience when their fly effects land.
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class AgriProduct;

class AgriProductBucket : public InteractableObject {
  LW_COMPONENT(AgriProductBucket, InteractableObject)

 public:
  engine::Ref<engine::Transform> placePos;                // the anchor inside the bucket
  engine::Ref<engine::render::ParticleSystem> despawnFX;  // played when produce is taken in

  static constexpr float kFlightSeconds = 0.6f;  // s of the produce's flight into the bucket
  static constexpr int kExperience = 2;          // experience per produce

  static void Describe(engine::Fields<AgriProductBucket>& f);

  void Start() override;
  void OnDestroy() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;

 private:
  void OnGrabAgriProduct(bool grabbed);
  void ClaimRewardAgriProduct(AgriProduct& produce);
  bool listening_ = false;
};

}  // namespace game
