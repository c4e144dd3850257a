#pragma once
// A small scene that runs every ad format on a timer (app-open, banner, medium rectangle,
// interstitial with the native mix, rewarded, the not-ready notice), for looking at the ads in
// the window and at their records in the event log.
#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace game {

class AdsDemo : public engine::Component {
  LW_COMPONENT(AdsDemo, engine::Component)

 public:
  void Start() override;

  int rewardsEarned = 0;       // rewarded callbacks run with true
  int interstitialsEnded = 0;  // interstitial sequences that called back
  int appOpenDone = 0;         // app-open hand-overs that called back

 private:
  engine::Routine IEDemo();
};

// Builds the AdsDemo objects into the world's active scene (made when there is none): the ad
// manager with its medium rectangle, two native full-screen ads, the cover, the analytics door
// and the demo timer. Install the services first.
void BuildAdsDemo(engine::World& world);

}  // namespace game
