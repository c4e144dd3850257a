/*
 * Carries the player from picking up the box to Granny's prank. Catch shows the launch spots, each
 * placed rocket reports back through its spot's OnPlaceAction, and OnPlaceFirework then either
 * moves the marker on or starts the prank. How far the player has got is kept in the spots'
 * IsPlaced flags, not in the box, so a drop halfway loses nothing. Awake must have hooked up the
 * spots before the first rocket is placed.
 */
#include "game/props/pranks/firework_box.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/granny.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/pranks/firework.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/markers/indicator.hpp"

namespace game {

LW_REGISTER_COMPONENT(FireworkBox);

void FireworkBox::Describe(engine::Fields<FireworkBox>& f) { f("fireworks", &FireworkBox::fireworks); }

void FireworkBox::Awake() {
  PrankObject::Awake();
  currentIndicatorTarget = fireworks.empty() ? engine::Ref<Firework>() : fireworks.front();
  engine::Ref<FireworkBox> self(this);
  // The callback keeps a Ref and looks the box up at each call, so it does nothing once the box is
  // gone.
  for (const auto& ref : fireworks)
    if (Firework* spot = ref.Get())
      spot->OnPlaceAction = [self] {
        if (FireworkBox* box = self.Get()) box->OnPlaceFirework();
      };
}

void FireworkBox::Start() {
  // The pose is read before the base Start runs, so nothing done there can shift what
  // ResetPrankObject returns to.
  defaultPos = transform().position();
  defaultWorldRotation = transform().rotation();
  PrankObject::Start();
}

void FireworkBox::Catch() {
  PrankObject::Catch();
  for (const auto& ref : fireworks)
    if (Firework* spot = ref.Get()) {
      spot->gameObject().SetActive(true);
      if (!spot->IsPlaced) spot->HighlightInside(true);
    }
  if (Indicator* marker = PrankMarker())
    marker->SetTarget(currentIndicatorTarget ? &currentIndicatorTarget.Get()->transform() : nullptr);
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_PRANK_PICK(PrankName()));
}

void FireworkBox::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  PrankObject::Drop(direction, forcePlace, shouldDropChecking);
  for (const auto& ref : fireworks)
    if (Firework* spot = ref.Get()) {
      // A filled spot stays visible so its rocket remains standing: with three spots and one
      // filled, a drop hides two.
      if (!spot->IsPlaced) spot->gameObject().SetActive(false);
      spot->HighlightInside(false);
    }
  if (Indicator* marker = PrankMarker()) marker->SetTarget(nullptr);
}

// The spot must have set IsPlaced before it calls this, or the search would find the same spot
// again. The search goes by list order, not by the order of placing: with the first and third of
// three filled, the marker goes to the second.
void FireworkBox::OnPlaceFirework() {
  Firework* next = nullptr;
  for (const auto& ref : fireworks)
    if (Firework* spot = ref.Get(); spot && !spot->IsPlaced) {
      next = spot;
      break;
    }
  if (next) {
    // Kept as well as shown, because Drop clears the marker and the next Catch points it here
    // again.
    currentIndicatorTarget = engine::Ref<Firework>(next);
    if (Indicator* marker = PrankMarker()) marker->SetTarget(&next->transform());
    return;
  }
  engine::Ref<FireworkBox> self(this);
  AskPresentation([self] {
    FireworkBox* box = self.Get();
    if (!box) return;
    box->StartPrankOn([](NPC& member) {
      auto* granny = dynamic_cast<Granny*>(&member);
      LW_ASSERT(granny, "the firework box's prank is Granny's (targetNPC)");
      granny->Firework();
    });
  });
  if (Indicator* marker = PrankMarker()) marker->SetTarget(nullptr);
  if (Player* p = ScenePlayer())
    if (PlayerInteraction* hands = p->playerInteraction()) hands->ReleaseAndDespawn();
  SendMissionMessage(QuestText::kFireworksLit);
  LogPrankInteract();
}

void FireworkBox::PlayFireworkEffect(bool play) {
  // Records the last request only; it does not tell whether an explosion is still visible.
  playing_ = play;
  for (const auto& ref : fireworks)
    if (Firework* spot = ref.Get()) spot->PlayFireworkEffect(play);
}

void FireworkBox::OnPrankDone() {
  SendPrankComplete("FireworkBox");
  PrankObject::OnPrankDone();
}

void FireworkBox::ResetPrankObject() {
  PrankObject::ResetPrankObject();
  for (const auto& ref : fireworks)
    if (Firework* spot = ref.Get()) spot->ResetPrankObject();
  if (engine::physics::Rigidbody* body = RigidBodyComponent()) {
    body->useGravity = defaultUseGravity;
    body->isKinematic = defaultIsKinematic;
  }
  transform().SetPosition(defaultPos);
  transform().SetRotation(defaultWorldRotation);
}

}  // namespace game
