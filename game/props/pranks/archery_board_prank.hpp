#pragma once
// Granny's painting board in the back garden, a prank prop: given the paintbrush it draws the
// player to the board, the paint fades in over the clean board and Granny comes to wipe it clean.
#include "engine/core/routine.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/interaction/prank_object.hpp"

namespace game {

class PlayerAudio;

class ArcheryBoardPrank : public SetPosPrankAtPlaceObject {
  LW_COMPONENT(ArcheryBoardPrank, SetPosPrankAtPlaceObject)

 public:
  static constexpr double kPaintSeconds = 1.7;  // s of the player's painting and the paint's fade

  engine::Ref<engine::GameObject> normalObject;                   // scene: the clean board
  engine::Ref<engine::GameObject> beDrawnObject;                  // scene: the painted-over board
  engine::Ref<engine::render::MeshRenderer> beDrawnMeshRenderer;  // scene: its renderer, faded in
  engine::Ref<PlayerAudio> playerAudio;                           // scene: the board's own voice

  static void Describe(engine::Fields<ArcheryBoardPrank>& f);

  // The brush given: the player paints, the brush goes home, then Granny's prank.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnPrankDone() override;
  // The paint is gone: the clean board shows again.
  void ResetPrankObject() override;
  std::string PrankName() const override { return "ArcheryBoard"; }
  bool IsScribbled() const;

 private:
  engine::Routine IEPaint(engine::Ref<InteractableObject> brush, Action releaseAndDespawn);
};

}  // namespace game
