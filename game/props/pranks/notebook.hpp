#pragma once
// The son's notebook on his desk, a prank prop: the pen handed to it draws the player to the book,
// he doodles in it and Brother comes to find the doodle. It is locked (InUse) while Brother reads or
// writes in it, through the callback it hands him at its first frame. Its closing takes no health
// and gives no experience, and the doodle stays.
#include "engine/core/routine.hpp"
#include "game/core/interaction/prank_object.hpp"

namespace game {

class PlayerAudio;

class Notebook : public SetPosPrankAtPlaceObject {
  LW_COMPONENT(Notebook, SetPosPrankAtPlaceObject)

 public:
  static constexpr double kDoodleSeconds = 1.625;  // s of the player's doodling

  engine::Ref<engine::GameObject> normalBook;  // scene: the clean book
  engine::Ref<engine::GameObject> doodleBook;  // scene: the doodled book
  engine::Ref<PlayerAudio> playerAudio;        // scene: the book's own voice

  static void Describe(engine::Fields<Notebook>& f);

  void Start() override;
  // The pen handed to it: the player doodles, then Brother's prank.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnPrankDone() override;
  std::string PrankName() const override { return "BrotherBook"; }
  // The book free again and the quest message of the doodle.
  void AfterCutScene();

  bool IsDoodled() const;

 private:
  engine::Routine IEDoodle(Action releaseAndDespawn);
};

}  // namespace game
