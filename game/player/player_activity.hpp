#pragma once
// The monkey's pee and poop buttons. Each press spends one saved charge ("Piss", "Shit", three at
// first); with none left the button offers a rewarded ad that refills its charges to three. Peeing
// shows the stream for 2 s with its sound looping, then leaves a puddle on the ground; pooping
// drops a dropping with a light push along the view. Both are announced to the mission markers
// and the battery robot and reported to the quest engine.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace game {

class PlayerActivity : public engine::Component {
  LW_COMPONENT(PlayerActivity, engine::Component)

 public:
  static constexpr int kFullCharges = 3;         // charges after a refill
  static constexpr float kPeeSeconds = 2.f;      // s of game time the stream shows
  static constexpr float kPuddleHeight = 0.02f;  // m, where the puddle lies
  static constexpr const char* kDroppingName = "Cục cít";

  // ---- Editor values ----
  engine::Ref<engine::ui::Button> peeButton;
  engine::Ref<engine::ui::Button> shitButton;
  engine::Ref<engine::GameObject> peeCountObject;      // the pee button's charge badge
  engine::Ref<engine::ui::Text> peeCountText;          // its number
  engine::Ref<engine::GameObject> shitCountObject;     // the poop button's charge badge
  engine::Ref<engine::ui::Text> shitCountText;         // its number
  engine::Ref<engine::GameObject> peeCountAdsObject;   // the pee button's ad badge, shown with no charge
  engine::Ref<engine::GameObject> shitCountAdsObject;  // the poop button's ad badge, shown with no charge
  engine::Ref<engine::GameObject> peeFlow;             // the stream, shown while peeing
  engine::Ref<engine::Transform> pissSpawnPos;         // where the puddle appears (its height is ignored)
  engine::Ref<engine::Transform> shitSpawnPos;         // where the dropping appears

  static void Describe(engine::Fields<PlayerActivity>& f);

  // ---- State ----
  bool isPeeing = false;  // from an accepted pee press until its puddle is placed

  void Start() override;
  void OnDestroy() override;

  void OnPeeButton();
  void OnShitButton();
  void SetPeeButtonState();
  void SetShitButtonState();

 private:
  engine::Routine IEPee();
  void Report(const char* message);

  engine::NotCopied<engine::ui::ListenerId> peeListener_, shitListener_;
};

}  // namespace game
