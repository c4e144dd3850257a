#pragma once
// The game scene's manager: music and banner at the first frame, the player's per-frame step,
// and the presentation every prank goes through: a fixed lead-in, a screen transition that hides
// the cut, and the instant cut between the player's camera and a prank camera. It keeps the
// prank and knock-out counters behind the rating offer, and the flag props check to refuse use
// while a prank is being introduced.
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/camera_brain.hpp"
#include "engine/render/screen_transition.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_singleton.hpp"

namespace game {

class Indicator;

class GameManager final : public GameSingleton<GameManager> {
  LW_COMPONENT(GameManager, GameSingleton<GameManager>)

 public:
  using Action = std::function<void()>;

  engine::Ref<engine::GameObject> centerObject;                    // the crosshair at the screen's centre
  engine::Ref<EntityManager> entityManager;
  engine::Ref<engine::render::ScreenTransition> transitionAnimator;  // its object is inactive except while it plays
  engine::Ref<Indicator> PrankIndicator;                            // points a carried prank item at its spot

  // Counted since the scene started; never reset or saved.
  int countKnockOut = 0;
  int countPrank = 0;
  // True while a prank presentation is in its lead-in.
  bool IsInPrank = false;

  static constexpr double kLeadInSeconds = 3.6;     // s of game time before the transition
  static constexpr double kTransitionSeconds = 1.0; // s of game time the transition covers the screen
  static constexpr float kPrankCameraBlend = 1.f;   // s, the blend restored after a cut
  static constexpr int kRateEvery = 5;              // the rating is offered every this many pranks or knock-outs
  static constexpr int kPrankAnger = 5;             // anger a finished lead-in adds to the player's

  static void Describe(engine::Fields<GameManager>& f);

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Starts the presentation and returns at once. With `triggerAfter` it is a prank's opening:
  // it waits for any other lead-in to end, counts, holds the lead-in, transitions, calls back,
  // may offer the rating and angers the player. Without, only the transition and the callback.
  void FadeScreenPrank(Action callback, bool triggerAfter);
  // Cuts to (active) or back from a prank camera.
  void SetActiveCameraFollow(engine::GameObject* camera, bool active);
  // Restores the 1 s camera blend at the end of the current frame.
  void ResetCameraBlend();
  // The main camera's blend controller, looked up on first use.
  engine::render::CameraBrain* cameraBrain();

  // Whether the `count`-th prank or knock-out is one that offers the rating (when not yet rated).
  static bool IsRatingTurn(int count) { return count >= kRateEvery && count % kRateEvery == 0; }

 private:
  engine::Routine IEFadeScreenPrank(Action callback, bool triggerAfter);
  engine::Routine IEResetCameraBlend();
  void SetCenterObjectActive(bool active);

  engine::Ref<engine::render::CameraBrain> cameraBrain_;
  int fadesPlaying_ = 0;  // presentations whose transition is on screen now
};

}  // namespace game
