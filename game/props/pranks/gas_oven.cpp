/*
 * Starts the kitchen fire once both burners of a pair are lit, then passes control along a chain
 * of callbacks. Mother's arrival brings Father in, his finished extinguishing clears both flames,
 * and his end of the prank closes it for the stove.
 */
#include "game/props/pranks/gas_oven.hpp"

#include "engine/core/assert.hpp"
#include "game/core/game_manager.hpp"
#include "game/family/father.hpp"
#include "game/family/mother.hpp"

namespace game {

LW_REGISTER_COMPONENT(GasOven);

namespace {
constexpr const char* kGasOvenPrank = "GasOven";
}  // namespace

void GasOven::Describe(engine::Fields<GasOven>& f) {
  f.Required("pair", &GasOven::pair)("targetNPC2", &GasOven::targetNPC2);
}

std::string GasOven::PrankName() const { return kGasOvenPrank; }

void GasOven::TriggerPrank() {
  // Lighting A while B can still catch fire returns here; lighting B afterwards finds A burning
  // and goes on. The prank therefore runs on the burner lit second, with that one's camera and
  // targets.
  GasOven* other = pair.Get();
  // The first burner lit only burns.
  if (!other || other->CanBeFire) return;
  engine::Ref<GasOven> self(this);
  AskPresentation([self] {
    if (GasOven* g = self.Get()) g->OpenKitchenPrank();
  });
}

void GasOven::OpenKitchenPrank() {
  auto* mother = dynamic_cast<Mother*>(targetNPC2.Get());
  auto* father = dynamic_cast<Father*>(targetNPC.Get());
  LW_ASSERT(mother && father, "the gas stove names Mother (targetNPC2) and Father (targetNPC)");
  if (GameManager* gm = GameManager::Instance()) gm->SetActiveCameraFollow(camPrank.Get(), true);
  mother->BurnKitchen();
  engine::Ref<Mother> wife(mother);
  // Mother's ending only sets her free again. Closing the prank hangs on Father, so it does not
  // happen twice.
  mother->OnPrankDoneAction = Action([wife] {
    if (Mother* m = wife.Get()) {
      m->RandomAction();
      m->SetIsInPrankAction(false);
    }
  });
  engine::Ref<GasOven> self(this);
  mother->OnMoveToBurnKitchenPos = Action([self] {
    if (GasOven* g = self.Get()) g->HandOverToFather();
  });
  mother->SetIsInPrankAction(true);
  father->gameObject().SetActive(true);
  father->PrepareForFireExtPrank(NPCActivity::BurnKitchen);
  father->SetIsInPrankAction(true);
}

void GasOven::HandOverToFather() {
  auto* father = dynamic_cast<Father*>(targetNPC.Get());
  if (!father) return;
  engine::Ref<GasOven> self(this);
  father->OnFireExComplete = Action([self] {
    if (GasOven* g = self.Get()) g->RemoveFlameOven();
  });
  father->OnPrankDoneAction = Action([self] {
    if (GasOven* g = self.Get()) g->OnPrankDone();
  });
  father->BurnKitchen();
}

void GasOven::PutOwnFlameOut() {
  if (FlameOven* flame = flameOven.Get()) flame->AddWater(1.f);
  // With the reference dropped, a repeated call finds no flame and does nothing.
  flameOven.Reset();
}

void GasOven::RemoveFlameOven() {
  PutOwnFlameOut();
  // Calls the pair's PutOwnFlameOut, not its RemoveFlameOven: two burners naming each other would
  // otherwise call back and forth without end.
  if (GasOven* other = pair.Get()) other->PutOwnFlameOut();
}

void GasOven::OnPrankDone() {
  SendMissionMessage(QuestText::Prank(kGasOvenPrank));
  PrankObject::OnPrankDone();
}

}  // namespace game
