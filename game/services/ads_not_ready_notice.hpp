#pragma once
// The short on-screen notice that no ad is ready: the ad manager sets its trigger "ads" when a
// rewarded ad is asked for and none is loaded, and the notice fades in over the display, stays a
// moment and fades out.
#include <string>

#include "game/core/fading_notice.hpp"

namespace game {

class AdsNotReadyNotice final : public FadingNotice {
  LW_COMPONENT(AdsNotReadyNotice, FadingNotice)

 public:
  static void RegisterMethods(engine::MethodBuilder<AdsNotReadyNotice>& m) {
    m.Method("SetTrigger", &AdsNotReadyNotice::SetTrigger);
  }

  // "ads" plays the notice from its start; other triggers mean nothing here.
  void SetTrigger(std::string trigger);
};

}  // namespace game
