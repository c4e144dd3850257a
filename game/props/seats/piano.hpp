#pragma once
// The son's piano, a seat: InUse while Brother plays it, so nobody else starts on it then. The
// player who sits at it plays for 15 s of game time with the piano popup open; the piano tells
// the popup how the play ended (completed after the 15 s, not completed when he stands up
// before) and sends "Rời khỏi:Bàn Piano" at every stand-up, then "Play:Piano" after a full play.
#include <functional>

#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/training.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

class PlayerAudio;

class Piano : public SitPos {
  LW_COMPONENT(Piano, SitPos)

 public:
  static constexpr double kPlaySeconds = 15;    // s of game time a play lasts
  static constexpr double kSwellSeconds = 1.5;  // s the music swells after a tapped note
  static constexpr float kPlayVolume = 0.8f;    // of the effects volume while playing
  static constexpr float kSwellVolume = 1.f;

  engine::Ref<engine::render::ParticleSystem> noteFx;          // scene: notes rising while played
  engine::Ref<PlayerAudio> playerAudio;                        // scene: the piano's voice
  engine::Ref<engine::GameObject> bubbleMindObject;            // scene: the thought bubble shown while free
  engine::NotCopied<std::function<void(bool)>> OnCloseAction;  // set by the piano popup

  static void Describe(engine::Fields<Piano>& f);

  void Use() override;
  // The music at full volume for a moment.
  void OnHitPianoNote();
  bool isPlaying() const { return IsRoutineRunning(corPlayPiano20s_); }

 private:
  void OnSit();
  void OnStandUp();
  engine::Routine IEPlayPiano();
  engine::Routine IEHitPianoNote();

  engine::RoutineHandle corHitPianoNote_;
  engine::RoutineHandle corPlayPiano20s_;
  Training training_{TrainingMode::Piano};
};

}  // namespace game
