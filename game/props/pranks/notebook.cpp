/*
 * Leads from the pen being handed over to Brother finding the doodle. InteractWith moves the
 * player to the book, IEDoodle plays the scribbling, swaps the books and asks for the prank, and
 * OnPrankDone closes it behind a screen fade. InUse is shared with Brother's reading, which sets
 * and clears the same flag.
 */
#include "game/props/pranks/notebook.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(Notebook);

void Notebook::Describe(engine::Fields<Notebook>& f) {
  f("normalBook", &Notebook::normalBook)("doodleBook", &Notebook::doodleBook)("playerAudio", &Notebook::playerAudio);
}

void Notebook::Start() {
  SetPosPrankAtPlaceObject::Start();
  // If targetNPC is no Brother, no callback is hooked up and reading does not lock the book.
  if (auto* boy = dynamic_cast<Brother*>(targetNPC.Get())) {
    engine::Ref<Notebook> self(this);
    boy->OnReadBookAction = [self](bool reading) {
      if (Notebook* book = self.Get()) book->InUse = reading;
    };
  }
}

bool Notebook::IsDoodled() const {
  const engine::GameObject* doodle = doodleBook.Get();
  return doodle && doodle->activeSelf();
}

void Notebook::InteractWith(InteractableObject*, Action, Action, Action releaseAndDespawn) {
  OnInteractAction.Invoke();
  InUse = true;
  engine::Ref<Notebook> self(this);
  // The release action moves into the callback because doodling starts only once the player is in
  // position, which can be after this call has returned.
  SetPlayerToPos([self, releaseAndDespawn = std::move(releaseAndDespawn)] {
    if (Notebook* book = self.Get()) book->StartRoutine(book->IEDoodle(releaseAndDespawn));
  });
  LogPrankInteract();
}

// The action is taken by value, so the routine owns its copy across the wait; a reference could
// outlive what it points to.
engine::Routine Notebook::IEDoodle(Action releaseAndDespawn) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_SCRIBBLE);
  if (Player* p = ScenePlayer())
    if (PlayerInteraction* hands = p->playerInteraction())
      if (PlayerAnimation* anim = hands->playerAnimation()) anim->animator()->SetTrigger("Action");
  co_await engine::Seconds{kDoodleSeconds};
  // The books swap after the 1.625 s wait, so the doodle appears when the scribbling is over. The
  // active doodle book is also what IsDoodled reads.
  if (engine::GameObject* clean = normalBook.Get()) clean->SetActive(false);
  if (engine::GameObject* doodle = doodleBook.Get()) doodle->SetActive(true);
  engine::Log().info("prank {}: the player doodled in it", name());
  ResetPlayerPos();
  engine::Ref<Notebook> self(this);
  AskPresentation([self] {
    Notebook* book = self.Get();
    if (!book) return;
    if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_TUT_INT_CUTSCENE);
    book->StartPrankOn([](NPC& member) {
      auto* brother = dynamic_cast<Brother*>(&member);
      LW_ASSERT(brother, "the notebook's prank is Brother's (targetNPC)");
      brother->DoodleReact();
    });
  });
  // The pen leaves the hands only here, after the doodling, so it is still held during the
  // animation.
  if (releaseAndDespawn) releaseAndDespawn();
}

// Replaces the base closing and does not call it, so every step needed to end the prank has to
// stand in this callback: Brother's chase, his prank flag, the camera, the lock and the completion
// event.
void Notebook::OnPrankDone() {
  GameManager* gm = GameManager::Instance();
  LW_ASSERT(gm, "a prank ends through the game manager's presentation");
  engine::Ref<Notebook> self(this);
  gm->FadeScreenPrank(
      [self] {
        Notebook* book = self.Get();
        if (!book) return;
        NPC* npc = book->targetNPC.Get();
        // The target may be gone by the time the fade calls back; the camera and the book are
        // still released then.
        if (npc) npc->ChasePlayer();
        if (npc) npc->SetIsInPrankAction(false);
        if (GameManager* manager = GameManager::Instance()) manager->SetActiveCameraFollow(book->camPrank.Get(), false);
        engine::Log().info("prank: camera back to the player");
        book->AfterCutScene();
        book->SendPrankComplete("");
      },
      false);
}

void Notebook::AfterCutScene() {
  // Clears the lock set in InteractWith; without this the book would stay in use after the prank.
  InUse = false;
  SendMissionMessage(QuestText::kNotebookScribbled);
}

}  // namespace game
