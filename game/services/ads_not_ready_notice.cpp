/*
 * Plays the inherited fading notice when the trigger is "ads".
 */
#include "game/services/ads_not_ready_notice.hpp"

namespace game {

LW_REGISTER_COMPONENT(AdsNotReadyNotice);

void AdsNotReadyNotice::SetTrigger(std::string trigger) {
  if (trigger == "ads") Show();
}

}  // namespace game
