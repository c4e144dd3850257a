/*
 * Runs a piano session as two callbacks around a timed routine. Use hands OnSit and OnStandUp to
 * training_, OnSit starts the music and the timer, and OnStandUp undoes what OnSit set up. Whether
 * corPlayPiano20s_ is still running tells an early exit from a finished play, so its handle must
 * be cleared before the timer stands the player up.
 */
#include "game/props/seats/piano.hpp"

#include "engine/core/log.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(Piano);

namespace {
PlayerAnimation* PianoPlayerAnimation() {
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  return hands ? hands->playerAnimation() : nullptr;
}
}  // namespace

void Piano::Describe(engine::Fields<Piano>& f) {
  f("noteFx", &Piano::noteFx)
      .Required("playerAudio", &Piano::playerAudio)("bubbleMindObject", &Piano::bubbleMindObject);
}

void Piano::Use() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return;
  Player* player = ScenePlayer();
  if (!player || player->isGorilla() || player->IsSitting) return;
  InUse = true;
  // The callbacks hold a Ref instead of this, so they do nothing if the piano is gone when they
  // run.
  engine::Ref<Piano> self(this);
  training_.Seat(
      *sitPos1, *sitPos2,
      [self] {
        if (Piano* p = self.Get()) p->OnSit();
      },
      [self] {
        if (Piano* p = self.Get()) p->OnStandUp();
      },
      true, false);
  engine::Log().info("seat {}: taken by the player", name());
}

void Piano::OnSit() {
  if (engine::GameObject* bubble = bubbleMindObject.Get()) bubble->SetActive(false);
  if (engine::render::ParticleSystem* fx = noteFx.Get()) fx->Play();
  playerAudio->PlayAudio(StringConst::SOUND_PIANO, true);
  playerAudio->SetPlayerAudioExp(kPlayVolume);
  if (PlayerAnimation* anim = PianoPlayerAnimation()) anim->PlayPiano();
  StopRoutine(corPlayPiano20s_);
  corPlayPiano20s_ = StartRoutine(IEPlayPiano());
}

// Clearing the handle before StandUp makes OnStandUp skip its own report; otherwise a full play
// would also be reported as not completed.
engine::Routine Piano::IEPlayPiano() {
  co_await engine::Seconds{kPlaySeconds};
  corPlayPiano20s_ = {};
  training_.StandUp();
  if (*OnCloseAction) (*OnCloseAction)(true);
  InUse = false;
  InteractableObject::SendMissionMessage(QuestText::Play("Piano"));
}

void Piano::OnStandUp() {
  InUse = false;
  if (engine::GameObject* bubble = bubbleMindObject.Get()) bubble->SetActive(true);
  if (engine::render::ParticleSystem* fx = noteFx.Get()) fx->Stop();
  playerAudio->StopAudio();
  StopRoutine(corHitPianoNote_);
  if (PlayerAnimation* anim = PianoPlayerAnimation()) anim->Release();
  // Still running means he left early, for example after 6 of the 15 s: the timer is stopped and
  // false is reported.
  if (IsRoutineRunning(corPlayPiano20s_)) {
    StopRoutine(corPlayPiano20s_);
    corPlayPiano20s_ = {};
    if (*OnCloseAction) (*OnCloseAction)(false);
  }
  InteractableObject::SendMissionMessage(QuestText::kLeftPiano);
}

// Restarting lets taps prolong the swell: taps at 0 s and 1 s bring the volume down at 2.5 s, not
// at 1.5 s.
void Piano::OnHitPianoNote() {
  StopRoutine(corHitPianoNote_);
  corHitPianoNote_ = StartRoutine(IEHitPianoNote());
}

engine::Routine Piano::IEHitPianoNote() {
  playerAudio->SetPlayerAudioExp(kSwellVolume);
  co_await engine::Seconds{kSwellSeconds};
  playerAudio->SetPlayerAudioExp(kPlayVolume);
}

}  // namespace game
