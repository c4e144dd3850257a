/*
 * Runs the painting-board prank as a chain of callbacks: InteractWith brings the player to the
 * board, IEPaint fades the paint in, and the request made at its end hands the board to Granny.
 * Whether the board is painted is read from the painted object's active flag, so what IEPaint
 * switches on ResetPrankObject has to switch off. The callbacks hold a Ref and look the board up
 * again when they run, because they may run after it has gone.
 */
#include "game/props/pranks/archery_board_prank.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/string_const.hpp"
#include "game/family/granny.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(ArcheryBoardPrank);

void ArcheryBoardPrank::Describe(engine::Fields<ArcheryBoardPrank>& f) {
  f("normalObject", &ArcheryBoardPrank::normalObject)("beDrawnObject", &ArcheryBoardPrank::beDrawnObject)(
      "beDrawnMeshRenderer", &ArcheryBoardPrank::beDrawnMeshRenderer)("playerAudio", &ArcheryBoardPrank::playerAudio);
}

// True from the start of the fade, when the paint still has alpha 0, until the reset; a board with
// no painted object counts as not painted.
bool ArcheryBoardPrank::IsScribbled() const {
  const engine::GameObject* painted = beDrawnObject.Get();
  return painted && painted->activeSelf();
}

void ArcheryBoardPrank::InteractWith(InteractableObject* interactableObject, Action, Action, Action releaseAndDespawn) {
  engine::Ref<ArcheryBoardPrank> self(this);
  engine::Ref<InteractableObject> brush(interactableObject);
  // The painting starts only once the player stands in place. The brush is held as a Ref because
  // the routine goes on long after this call has returned.
  SetPlayerToPos([self, brush, releaseAndDespawn = std::move(releaseAndDespawn)] {
    if (ArcheryBoardPrank* board = self.Get()) board->StartRoutine(board->IEPaint(brush, releaseAndDespawn));
  });
  LogPrankInteract();
}

engine::Routine ArcheryBoardPrank::IEPaint(engine::Ref<InteractableObject> brush, Action releaseAndDespawn) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_SCRIBBLE);
  if (Player* p = ScenePlayer())
    if (PlayerInteraction* hands = p->playerInteraction())
      if (PlayerAnimation* anim = hands->playerAnimation()) anim->animator()->SetTrigger("Action");
  if (engine::GameObject* painted = beDrawnObject.Get()) painted->SetActive(true);
  engine::render::MeshRenderer* paint = beDrawnMeshRenderer.Get();
  // Alpha 0 is set before the first wait; otherwise the painted board could show at full strength
  // for a frame before fading in.
  if (paint) paint->material()->SetColor(glm::vec4(1.f, 1.f, 1.f, 0.f));
  // Alpha is t / 1.7, so 0.85 s gives 0.5. A last frame that reaches 1.75 s would give 1.03, which
  // the min caps at 1. The renderer is fetched anew after each wait, as it may have gone
  // meanwhile.
  for (double t = 0; t < kPaintSeconds;) {
    co_await engine::NextFrame{};
    t += gameObject().world().time().deltaTime;
    if (engine::render::MeshRenderer* r = beDrawnMeshRenderer.Get())
      r->material()->SetColor(glm::vec4(1.f, 1.f, 1.f, static_cast<float>(std::min(1.0, t / kPaintSeconds))));
  }
  InUse = true;
  ResetPlayerPos();
  if (releaseAndDespawn) releaseAndDespawn();
  // Switched on after the release callback, so the brush ends up active even if that callback
  // turned it off.
  if (InteractableObject* b = brush.Get()) b->gameObject().SetActive(true);
  // The clean board stays visible behind the fade and is hidden only once the paint covers it.
  if (engine::GameObject* clean = normalObject.Get()) clean->SetActive(false);
  engine::Log().info("prank {}: the player painted over it", name());
  engine::Ref<ArcheryBoardPrank> self(this);
  AskPresentation([self] {
    ArcheryBoardPrank* board = self.Get();
    if (!board) return;
    board->StartPrankOn([self](NPC& member) {
      auto* granny = dynamic_cast<Granny*>(&member);
      LW_ASSERT(granny, "the painting board's prank is Granny's (targetNPC)");
      // Set before Painting(), so Granny already knows which board she is sent to.
      granny->boardPrank = self;
      granny->Painting();
    });
  });
}

void ArcheryBoardPrank::OnPrankDone() { ClosePrank(""); }

void ArcheryBoardPrank::ResetPrankObject() {
  SetPosPrankAtPlaceObject::ResetPrankObject();
  if (engine::GameObject* clean = normalObject.Get()) clean->SetActive(true);
  if (engine::GameObject* painted = beDrawnObject.Get()) painted->SetActive(false);
}

}  // namespace game
