#include "game/characters/npc.hpp"

#include "engine/core/assert.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPC);

void NPC::Describe(engine::Fields<NPC>& f) { f("playerAudio", &NPC::playerAudio); }

void NPC::Hit(int, bool& receiveDame, bool) {
  receiveDame = false;
  LW_NOT_BUILT("a character's reaction to a blow: invincibility and block tests, health loss and the hit routine");
}

void NPC::PauseNPCIfChasing() {
  LW_NOT_BUILT("pausing a pursuer: the character's activity, its stone throw and its navigation agent");
}

void NPC::ResumeNPCIfLastChasing() {
  LW_NOT_BUILT("resuming a paused pursuer: the character's activity and its navigation agent");
}

void NPC::OnStopChase(bool) { LW_NOT_BUILT("ending a pursuit: the angry pose and the return to the routine"); }

void NPC::PlayAudio(const std::string& audio) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(audio);
}

void NPC::Catch() { LW_NOT_BUILT("catching a character: stopping its navigation agent and routines"); }

void NPC::InteractWith(InteractableObject*, Action, Action, Action) {
  LW_NOT_BUILT("handing equipment to a character: the character's equipment slots");
}

void NPC::AddBalloon() { LW_NOT_BUILT("a character lifted by a balloon: the character's float and fall"); }

}  // namespace game
