#pragma once
// The boxing popup at the sand bag: a marker sweeps along a bar and each of three punches stops
// it; where it stops decides the punch's push and points. After the third punch the player
// stands up and the series pays "Boxing.XP": 2 for exactly 3 points, 1 for more than 0; a series
// of 0 points pays nothing and logs the failure. A higher strength rank sweeps faster.
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/training.hpp"
#include "game/ui/popups/base_panel.hpp"

namespace game {

class PopupBoxing final : public BasePanel {
  LW_COMPONENT(PopupBoxing, BasePanel)

 public:
  struct Band {
    float force;   // impulse along the camera's forward
    float points;  // added to the series
  };
  static constexpr int kPunches = 3;            // punches per series
  static constexpr double kHitDelay = 0.16;     // s from the punch to its ray
  static constexpr double kNextPunchDelay = 2;  // s from a punch to the next sweep or the end
  static constexpr float kReach = 3.f;          // m of the punch's ray

  engine::Ref<engine::ui::Button> shootButton;       // scene: the punch button
  engine::Ref<engine::ui::RectTransform> runObject;  // scene: the marker, moved by its anchored x
  engine::Ref<engine::ui::Text> dashCountText;       // scene: "{0}/3"
  int runMinX = 0;                                   // UI units: the sweep's start
  int runMaxX = 745;                                 // UI units: the sweep's end
  float runTime = 1.5f;                              // s of one leg at strength rank 0

  // ---- State ----
  float point = 0.f;                                           // points of the series
  int currentBoxingCount = 0;                                  // punches thrown in the series
  bool inTurn = false;                                         // a punch is taken
  float force = 0.f;                                           // push of the punch under way
  engine::NotCopied<engine::tween::Tween> tweener1, tweener2;  // the outward and the return leg

  static void Describe(engine::Fields<PopupBoxing>& f);

  // The first row that holds the marker's x, bounds included: 358-414 → (5, 1.0), 287-485 →
  // (3, 0.6), 166-605 → (1, 0.3); anywhere else (0, 0).
  static Band BandOf(float markerX);
  // "Boxing.XP" a series of `points` earns.
  static int PayOf(float points);
  // s of one leg of the sweep at strength rank `rank`.
  float LegSeconds(int rank) const;

  void Start() override;
  void OnEnable() override;
  void MoveRunObject();
  void OnShootButtonClick();
  void SetDartCountText();
  // Ends the sweep; unless the player asked for it, his input is given back.
  void StopGame(bool fromPlayer);
  Training& training() { return training_; }

 private:
  bool Wired() const;
  engine::Routine IERaycast();
  engine::Routine IEBoxing();
  void Leg(float toX, bool outward);

  Training training_{TrainingMode::Boxing};
};

}  // namespace game
