/*
 * Runs a training by looking up its mode in one table that supplies the name, the popup and the
 * saved experience. Seat() puts the player down and opens the popup once seated, while
 * AddToStandUp() wraps the hands' close action so that an extra step follows the seat's own
 * stand-up. A shared flag links that wrapper to the Training, which lets the step be cancelled
 * later.
 */
#include "game/core/training.hpp"

#include <utility>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/ui_type.hpp"

namespace game {

namespace {
struct ModeRow {
  TrainingMode mode;
  const char* name;
  UIType popup;
  // Plain function pointers suffice because the lambdas in the table capture nothing.
  int (*experience)();
  void (*setExperience)(int);
};

// One row per training; its saved experience is "<name>.XP".
const ModeRow kModes[] = {
    {TrainingMode::Fishing, "Fishing", UIType::Fishing, [] { return Prefs::SAVE_FISHING_XP(); },
     [](int v) { Prefs::SAVE_FISHING_XP(v); }},
    {TrainingMode::Boxing, "Boxing", UIType::Boxing, [] { return Prefs::SAVE_BOXING_XP(); },
     [](int v) { Prefs::SAVE_BOXING_XP(v); }},
    {TrainingMode::Piano, "Piano", UIType::Piano, [] { return Prefs::SAVE_PIANO_XP(); },
     [](int v) { Prefs::SAVE_PIANO_XP(v); }},
};

const ModeRow& RowOf(TrainingMode mode) {
  for (const ModeRow& row : kModes)
    if (row.mode == mode) return row;
  LW_ASSERT(false, "every training mode has its row");
}

void Toggle(UIType popup, bool active) {
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(popup, active);
}

PlayerInteraction* Hands() {
  Player* player = ScenePlayer();
  return player ? player->playerInteraction() : nullptr;
}
}  // namespace

Training::Training(TrainingMode mode) : mode_(mode) {
  const UITypeTraits& traits = TraitsOf(popup());
  LW_ASSERT(traits.opensAtOnce && !traits.pauses,
            "the " + std::string(name()) + " popup opens at once and leaves the game running");
}

std::string_view Training::name() const { return RowOf(mode_).name; }
UIType Training::popup() const { return RowOf(mode_).popup; }

void Training::Seat(engine::Transform& sitPos1, engine::Transform& sitPos2, std::function<void()> onSeated,
                    std::function<void()> onStandUp, bool dropCarryObject, bool forceStandUp) const {
  Player* player = ScenePlayer();
  if (!player) {
    engine::Log().error("{} training: no player in the scene to seat", name());
    return;
  }
  // Copied out so that the callback holds the popup's type instead of this Training, which may be
  // gone by the time the player is seated.
  const UIType type = popup();
  player->SitDown(
      &sitPos1, &sitPos2,
      [onSeated = std::move(onSeated), type] {
        // Runs before the popup opens, so whatever the caller prepares here is in place when it
        // appears.
        if (onSeated) onSeated();
        Toggle(type, true);
      },
      std::move(onStandUp), dropCarryObject, forceStandUp);
}

void Training::Open() const { Toggle(popup(), true); }
// Hides the popup only; the player stays seated until StandUp().
void Training::Close() const { Toggle(popup(), false); }

void Training::StandUp() const {
  if (PlayerInteraction* hands = Hands()) hands->OnCloseButton();
}

void Training::AddToStandUp(std::function<void()> step) {
  // Leaves one live step at most: adding B after A switches A off, so closing runs the seat's
  // stand-up and then B.
  RemoveFromStandUp();
  PlayerInteraction* hands = Hands();
  if (!hands) {
    engine::Log().error("{} training: no player hands to add a stand-up step to", name());
    return;
  }
  auto added = std::make_shared<bool>(true);
  *added_ = added;
  hands->OnHandManualAction = [before = *hands->OnHandManualAction, added, step = std::move(step)] {
    // The seat's stand-up clears the close action, and with it this very function: work on copies.
    const auto seatStandUp = before;
    const auto still = added;
    const auto then = step;
    if (seatStandUp) seatStandUp();
    // Tested after the seat's stand-up, so a removal made during it still cancels the step.
    // Clearing the flag next makes the step run once.
    if (!*still) return;
    *still = false;
    if (then) then();
  };
}

// Switches the step off without unwrapping the close action, which goes on running the seat's
// stand-up. Does nothing when no step was added.
void Training::RemoveFromStandUp() {
  if (*added_) **added_ = false;
  added_->reset();
}

// Adds to the saved total: with 40 stored, 15 points write 55.
void Training::AddExperience(int points) const { RowOf(mode_).setExperience(experience() + points); }
int Training::experience() const { return RowOf(mode_).experience(); }

void Training::Log(TrainingLog event) const {
  std::string eventName;
  switch (event) {
    case TrainingLog::Enter: eventName = StringConst::TRAINING_MODE_ENTER(name()); break;
    case TrainingLog::Success: eventName = StringConst::TRAINING_MODE_SUCCESS(name()); break;
    case TrainingLog::Fail: eventName = StringConst::TRAINING_MODE_FAIL(name()); break;
    case TrainingLog::Exit: eventName = StringConst::TRAINING_MODE_EXIT(name()); break;
  }
  // Without a log service the event is dropped and play goes on.
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(eventName);
}

void Training::SendPlayMessage() const { InteractableObject::SendMissionMessage(QuestText::Play(name())); }

}  // namespace game
