/*
 * Sorts what enters the pocket by object name and reports it through two callbacks that
 * BilliardTable installs in its Start. The cue ball stays active; a numbered ball is deactivated
 * here and reactivated by the table's reset.
 */
#include "game/props/toys/billiard_hole.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/object_names.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(BilliardHole);

void BilliardHole::Describe(engine::Fields<BilliardHole>& f) {
  f("confetti", &BilliardHole::confetti)("playerAudio", &BilliardHole::playerAudio);
}

void BilliardHole::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& ball = other.gameObject();
  // The cue ball's name has to contain this text too, or it would never reach the exact comparison
  // below.
  if (ball.name().find(ObjectName::BilliardBall) == std::string::npos) return;
  if (ball.name() == ObjectName::CueBall) {
    engine::Log().info("billiards: the cue ball is pocketed and put back");
    if (*OnBilliardMainTrigger) (*OnBilliardMainTrigger)();
    return;
  }
  engine::Log().info("billiards: {} is pocketed", ball.name());
  if (engine::render::ParticleSystem* fx = confetti.Get()) fx->Play();
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_CONFETTI);
  // An empty std::function throws when called, hence the test for a pocket that no table has
  // connected.
  if (*OnBilliardTrigger) (*OnBilliardTrigger)(ball.transform());
  ball.SetActive(false);
}

}  // namespace game
