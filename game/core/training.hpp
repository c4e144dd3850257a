#pragma once
// The steps the fishing, boxing and piano trainings share, held by each training's popup: the
// seat seats the player and the training's popup opens once he sits; the popup opens at once and
// the game runs on while it is shown (a training plays on game time); the play ends by standing
// the player up through his close action; the experience goes into "<Mode>.XP"; the popup logs
// "TRAINING_<Mode>_ENTER" when it shows and "_SUCCESS", "_FAIL" or "_EXIT" when the play ends; a
// played training sends "Play:<Mode>".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/not_copied.hpp"

namespace engine {
class Transform;
}

namespace game {

enum class UIType;

enum class TrainingMode { Fishing, Boxing, Piano };
enum class TrainingLog { Enter, Success, Fail, Exit };

class Training {
 public:
  // Asserts that the mode's popup opens at once and does not pause the game.
  explicit Training(TrainingMode mode);

  TrainingMode mode() const { return mode_; }
  std::string_view name() const;  // "Fishing", "Boxing", "Piano"
  UIType popup() const;

  // Seats the scene's player between the seat's two anchors (Player.SitDown): once seated the
  // seat's `onSeated` runs and then the popup opens; standing up runs the seat's `onStandUp`.
  void Seat(engine::Transform& sitPos1, engine::Transform& sitPos2, std::function<void()> onSeated,
            std::function<void()> onStandUp, bool dropCarryObject, bool forceStandUp) const;
  void Open() const;
  void Close() const;
  // What the close button does: the seat's stand-up, then the step added to it, if any.
  void StandUp() const;
  // `step` runs after the seat's stand-up when the player's close action next runs, unless it is
  // taken back first. One step at a time: adding again replaces the earlier one.
  void AddToStandUp(std::function<void()> step);
  void RemoveFromStandUp();

  // "<Mode>.XP" grows by `points`; its change topic follows.
  void AddExperience(int points) const;
  int experience() const;
  void Log(TrainingLog event) const;
  // "Play:<Mode>" through the player's quest control.
  void SendPlayMessage() const;

 private:
  TrainingMode mode_;
  // Set while the added step still belongs to the close action; cleared to take it back.
  engine::NotCopied<std::shared_ptr<bool>> added_;
};

}  // namespace game
