/*
 * Runs a prank with two actors in relay: the request opens it on Brother, his arrival at the table
 * starts Father, and Father's two callbacks put the flame out and close the prank. Each stage is
 * started by a callback stored on the actor of the stage before. The callbacks look their target
 * up again when they run, since the table or Brother may be gone by then.
 */
#include "game/props/pranks/brother_table.hpp"

#include "engine/core/assert.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/family/father.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(BrotherTable);

namespace {
constexpr const char* kBrotherTablePrank = "BrotherTable";
}  // namespace

void BrotherTable::Describe(engine::Fields<BrotherTable>& f) { f("targetNPC2", &BrotherTable::targetNPC2); }

std::string BrotherTable::PrankName() const { return kBrotherTablePrank; }

void BrotherTable::TriggerPrank() {
  engine::Ref<BrotherTable> self(this);
  RequestPrank([self] {
    if (BrotherTable* t = self.Get()) t->OpenTablePrank();
  });
}

void BrotherTable::OpenTablePrank() {
  auto* brother = dynamic_cast<Brother*>(targetNPC2.Get());
  auto* father = dynamic_cast<Father*>(targetNPC.Get());
  // Both actors are needed from here on, so a table wired to the wrong family members stops here.
  LW_ASSERT(brother && father, "the study table names Brother (targetNPC2) and Father (targetNPC)");
  if (GameManager* gm = GameManager::Instance()) gm->SetActiveCameraFollow(camPrank.Get(), true);
  brother->BurnTable();
  engine::Ref<Brother> son(brother);
  // Brother's own ending: he goes back to a random action and drops his prank mark, apart from the
  // table's closing, which hangs on Father.
  brother->OnPrankDoneAction = Action([son] {
    if (Brother* b = son.Get()) {
      b->RandomAction();
      b->SetIsInPrankAction(false);
    }
  });
  engine::Ref<BrotherTable> self(this);
  brother->OnMoveToBurnTablePos = Action([self] {
    if (BrotherTable* t = self.Get()) t->HandOverToFather();
  });
  brother->SetIsInPrankAction(true);
  // Father is switched on before he is prepared, as he may be inactive when the fire starts.
  father->gameObject().SetActive(true);
  father->PrepareForFireExtPrank(NPCActivity::BurnTable);
  father->SetIsInPrankAction(true);
}

void BrotherTable::HandOverToFather() {
  auto* father = dynamic_cast<Father*>(targetNPC.Get());
  if (!father) return;
  engine::Ref<BrotherTable> self(this);
  // Both callbacks are in place before BurnTable() starts him, so neither can be missed however
  // soon he finishes.
  father->OnFireExComplete = Action([self] {
    if (BrotherTable* t = self.Get()) t->RemoveFlameOven();
  });
  father->OnPrankDoneAction = Action([self] {
    if (BrotherTable* t = self.Get()) t->OnPrankDone();
  });
  father->BurnTable();
}

void BrotherTable::RemoveFlameOven() {
  if (FlameOven* flame = flameOven.Get()) flame->AddWater(1.f);
  // Emptying the holder makes a second call do nothing.
  flameOven.Reset();
}

void BrotherTable::OnPrankDone() { ClosePrank(kBrotherTablePrank); }

}  // namespace game
