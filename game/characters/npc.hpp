#pragma once
// The base of every character that is not the player. A character is also an interactable
// object. Built so far: the data the interaction framework reads and writes (the swimming flag,
// the character's voice). The character's own behaviour (activities, navigation, reactions,
// health, skins) comes with the characters' issues; the operations declared here that belong to
// it assert until then.
#include <string>

#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class NPC : public InteractableObject {
  LW_COMPONENT(NPC, InteractableObject)

 public:
  engine::Ref<PlayerAudio> playerAudio;  // the character's own positional voice

  static void Describe(engine::Fields<NPC>& f);

  // Set by water volumes. The swim skin and the animator's "Swim" flag that follow it come with
  // the character's skins and animation drivers; so far only the flag is kept.
  bool IsSwimming() const { return isSwimming_; }
  void SetIsSwimming(bool value) { isSwimming_ = value; }

  // In pursuit of the player; set by the pursuit itself.
  bool IsChasing() const { return _IsChasing; }
  // The pause of pursuers while another character's prank plays: a pursuer hides until resumed.
  void PauseNPCIfChasing();
  void ResumeNPCIfLastChasing();
  // Ends a pursuit, with the angry pose (`withAnim`) or straight back to the routine.
  void OnStopChase(bool withAnim);

  // A blow by a projectile, a thrown object or a punch; `receiveDame` tells whether it was taken.
  virtual void Hit(int dame, bool& receiveDame, bool bySnowball);

  // Plays a clip once on the character's own voice.
  void PlayAudio(const std::string& audio);

  void Catch() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void AddBalloon() override;

 private:
  bool isSwimming_ = false;
  bool _IsChasing = false;
};

}  // namespace game
