/*
 * Takes a prank from its request to its reward, and keeps the items that start pranks in step with
 * the player's hands. A request asks the game manager for a fade; OpenPrank then switches the
 * camera, stores the done callback in the family member and calls its entry. That callback leads
 * to OnPrankDone, whose sequence undoes the setup behind a second fade, pays the reward and resets
 * the item. Items with a recorded pose take it in Start and return to it on reset if ResetAfter is
 * set. Their Catch and Drop switch the highlights and the shared marker of the places where they
 * can be used.
 */
#include "game/core/interaction/prank_object.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/markers/indicator.hpp"

namespace game {

LW_REGISTER_COMPONENT(PrankObject);
LW_REGISTER_COMPONENT(PrankAtPlaceObject);
LW_REGISTER_COMPONENT(SetPosPrankAtPlaceObject);
LW_REGISTER_COMPONENT(PrankInteractWithObject);
LW_REGISTER_COMPONENT(PrankPlaceableObject);
LW_REGISTER_COMPONENT(PenBook);

namespace {



}  // namespace

void PrankObject::Describe(engine::Fields<PrankObject>& f) {
  f("targetNPC", &PrankObject::targetNPC)("camPrank", &PrankObject::camPrank);
}

// ---- The prank protocol ----

void RunPrankDoneSequence(NPC* target, engine::GameObject* camPrank, InteractableObject::Action freeBusy,
                          InteractableObject::Action reset) {
  GameManager* gm = GameManager::Instance();
  LW_ASSERT(gm, "a prank ends through the game manager's presentation");
  // The work below runs in the fade's callback, so member and camera are held as Refs and looked
  // up again there.
  engine::Ref<NPC> member(target);
  engine::Ref<engine::GameObject> camera(camPrank);
  gm->FadeScreenPrank(
      [member, camera, freeBusy = std::move(freeBusy), reset = std::move(reset)] {
        NPC* npc = member.Get();
        // A missing member skips the chase, the flag and the AddHP call; the camera, the
        // experience and the reset still follow.
        if (npc) npc->ChasePlayer();
        if (npc) npc->SetIsInPrankAction(false);
        if (GameManager* manager = GameManager::Instance()) manager->SetActiveCameraFollow(camera.Get(), false);
        engine::Log().info("prank: camera back to the player");
        if (freeBusy) freeBusy();
        if (npc) npc->AddHP(PrankObject::kPrankDamage);
        // The total is read when pay runs, not when it is created. If experience rises from 100 to
        // 120 while the effect is flying, the reward is added to 120 and the 20 are kept.
        const auto pay = [] { Prefs::SAVE_XP(Prefs::SAVE_XP() + PrankObject::kPrankExperience); };
        // pay is handed to the flying effect; without one it runs right here.
        if (FlyExp* fly = FlyExp::Instance())
          fly->DoFlyMoney(npc ? &npc->transform() : nullptr, true, PrankObject::kPrankExperience, pay);
        else
          pay();
        if (reset) reset();
      },
      false);
}

// Logs at the request, before the prank has started, and does not touch the queue state.
// RequestOrQueuePrank writes no such log entry.
void PrankObject::RequestPrank(Action start) {
  AskPresentation(std::move(start));
  LogPrankInteract();
}

void PrankObject::AskPresentation(Action start) {
  GameManager* gm = GameManager::Instance();
  LW_ASSERT(gm, "a prank starts through the game manager's presentation");
  gm->FadeScreenPrank(std::move(start), true);
}

// While a prank is open, further requests are counted but share one stored action, the latest.
// After A opens, requests B and C leave queued_ at 2 and C stored, so C would run twice; callers
// should pass interchangeable actions.
void PrankObject::RequestOrQueuePrank(Action start) {
  if (prankOpen_) {
    queuedStart_ = std::move(start);
    ++queued_;
    return;
  }
  prankOpen_ = true;
  AskPresentation(std::move(start));
}

// Starts at most one waiting prank per call. With queued_ at 2, the first two calls each open one,
// and the third leaves prankOpen_ false so that the next request starts directly.
void PrankObject::PlayQueuedPrank() {
  prankOpen_ = false;
  if (queued_ == 0) return;
  --queued_;
  prankOpen_ = true;
  AskPresentation(queuedStart_.get());
}

// Null without a game manager or an indicator, so callers test the result.
Indicator* PrankObject::PrankMarker() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->PrankIndicator.Get() : nullptr;
}

void PrankObject::LogPrankInteract() const { FirebaseLog::TryLogEvent(StringConst::FB_PRANK_INTERACT(PrankName())); }

void PrankObject::ClosePrank(std::string_view questPrank) {
  // The qualified name bypasses virtual dispatch, so an OnPrankDone override can call ClosePrank
  // without calling itself again.
  PrankObject::OnPrankDone();
  SendPrankComplete(questPrank);
}

void PrankObject::SendPrankComplete(std::string_view questPrank) const {
  // An empty name sends no quest message, but the completion is still logged.
  if (!questPrank.empty()) SendMissionMessage(QuestText::Prank(questPrank));
  FirebaseLog::TryLogEvent(StringConst::FB_PRANK_COMPLETE(PrankName()));
}

void OpenPrank(std::string_view prank, NPC* member, engine::GameObject* camPrank, InteractableObject::Action onDone,
               const std::function<void(NPC&)>& entry) {
  LW_ASSERT(member, std::string("the prank ") + std::string(prank) + " names its family member (targetNPC)");
  if (GameManager* gm = GameManager::Instance()) gm->SetActiveCameraFollow(camPrank, true);
  engine::Log().info("prank {}: camera {} in, {} starts", prank, camPrank ? camPrank->name() : "none", member->name());
  // Callback and flag are set before the entry, so a member that finishes at once already finds
  // them in place.
  member->OnPrankDoneAction = std::move(onDone);
  member->SetIsInPrankAction(true);
  entry(*member);
}

// The stored callback calls the virtual OnPrankDone, so a derived item's own ending runs.
void PrankObject::StartPrankOn(const std::function<void(NPC&)>& entry) {
  engine::Ref<PrankObject> self(this);
  OpenPrank(
      PrankName(), targetNPC.Get(), camPrank.Get(),
      [self] {
        if (PrankObject* p = self.Get()) p->OnPrankDone();
      },
      entry);
}

// The analytics name comes from the scene object's name, so renaming the object can change what is
// logged.
std::string PrankObject::PrankName() const { return StringConst::MapObjectToPrank(name()); }

void PrankObject::Catch() { InteractableObject::Catch(); }

void PrankObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

void PrankObject::OnPrankDone() {
  engine::Ref<PrankObject> self(this);
  // Member and camera are read now, not remembered from the opening. Changing targetNPC or
  // camPrank during a prank would make the sequence close with a different pair.
  RunPrankDoneSequence(
      targetNPC.Get(), camPrank.Get(),
      [self] {
        if (PrankObject* p = self.Get()) p->InUse = false;
      },
      [self] {
        if (PrankObject* p = self.Get()) p->ResetPrankObject();
      });
}

void PrankObject::ResetPrankObject() {
  InUse = false;
  SetCanInteract(true);
  SetHighlight(false);
}

// ---- At a fixture ----

void PrankAtPlaceObject::HighlightInside(bool highlight) {
  if (engine::render::HighlightEffect* h = highlightInside.Get()) h->SetHighlighted(highlight);
}

void SetPosPrankAtPlaceObject::SetPlayerToPos(Action callback) {
  engine::Transform* spot = interactPos.Get();
  LW_ASSERT(spot, "moving the player into a prank pose needs interactPos");
  MovePlayerIntoPose(*spot, duration, lastPlayerPos, lastPlayerForward, std::move(callback));
}

void SetPosPrankAtPlaceObject::ResetPlayerPos() { MovePlayerBackFromPose(lastPlayerPos, lastPlayerForward, duration); }

// ---- Items that are reset after their prank ----

namespace {
// The release happens even when resetAfter is false. It comes before the pose is written, so it
// cannot disturb the restored position.
void ResetToRecordedPose(InteractableObject& item, bool resetAfter, glm::vec3 pos, glm::quat rotation) {
  item.Release(true);
  if (!resetAfter) return;
  item.transform().SetPosition(pos);
  item.transform().SetRotation(rotation);
  item.transform().SetParent(nullptr, true);
}
}  // namespace

void PrankInteractWithObject::Start() {
  // Recorded before the base Start, so nothing done there can alter the pose to return to.
  defaultPos = transform().position();
  defaultWorldRotation = transform().rotation();
  PrankObject::Start();
}

void PrankInteractWithObject::Catch() {
  // OnHand is tested before the base Catch, so catching an item that is already held does not log
  // a second pick.
  if (!OnHand) FirebaseLog::TryLogEvent(StringConst::FB_PRANK_PICK(PrankName()));
  PrankObject::Catch();
  if (PrankAtPlaceObject* at = place.Get()) {
    at->HighlightInside(true);
    if (Indicator* marker = PrankMarker()) marker->SetTarget(&at->transform());
  }
}

void PrankInteractWithObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  PrankObject::Drop(direction, forcePlace, shouldDropChecking);
  // An item without a place leaves the shared marker alone, since it did not set it either.
  if (PrankAtPlaceObject* at = place.Get()) {
    at->HighlightInside(false);
    if (Indicator* marker = PrankMarker()) marker->SetTarget(nullptr);
  }
}

void PrankInteractWithObject::ResetPrankObject() {
  PrankObject::ResetPrankObject();
  ResetToRecordedPose(*this, ResetAfter, defaultPos, defaultWorldRotation);
}

void PrankPlaceableObject::Describe(engine::Fields<PrankPlaceableObject>& f) {
  f("placePos", &PrankPlaceableObject::placePos)("ResetAfter", &PrankPlaceableObject::ResetAfter);
}

engine::physics::Rigidbody* PrankPlaceableObject::rigidBody() {
  // The lookup is repeated as long as the cached Ref is empty, so callers can still receive null.
  if (!_rigidbody.Get()) _rigidbody = engine::Ref<engine::physics::Rigidbody>(RigidBodyComponent());
  return _rigidbody.Get();
}

void PrankPlaceableObject::Start() {
  defaultPos = transform().position();
  defaultWorldRotation = transform().rotation();
  PrankObject::Start();
}

void PrankPlaceableObject::Catch() {
  if (!OnHand) FirebaseLog::TryLogEvent(StringConst::FB_PRANK_PICK(PrankName()));
  PrankObject::Catch();
  // Each spot in the list is shown and highlighted, but the marker has one target and each pass
  // replaces it. With spots A, B and C it ends on C.
  for (const engine::Ref<PrankNeighbourPos>& ref : placePos) {
    PrankNeighbourPos* spot = ref.Get();
    if (!spot) continue;
    spot->gameObject().SetActive(true);
    spot->HighlightInside(true);
    if (Indicator* marker = PrankMarker()) marker->SetTarget(&spot->transform());
  }
}

// With spots A, B and C and the item placed on B, the highlights go off, A and C are hidden, and B
// stays for its prank.
void PrankPlaceableObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  PrankObject::Drop(direction, forcePlace, shouldDropChecking);
  for (const engine::Ref<PrankNeighbourPos>& ref : placePos) {
    PrankNeighbourPos* spot = ref.Get();
    if (!spot) continue;
    spot->HighlightInside(false);
    // The spot this item is being placed on is in the middle of its work (the scale fix, the
    // prank it asked for): it stays and hides itself once its prank is done.
    if (!spot->IsHolding(*this)) spot->gameObject().SetActive(false);
    if (Indicator* marker = PrankMarker()) marker->SetTarget(nullptr);
  }
}

void PrankPlaceableObject::ResetPrankObject() {
  PrankObject::ResetPrankObject();
  ResetToRecordedPose(*this, ResetAfter, defaultPos, defaultWorldRotation);
}

// ---- The tutorial pen ----

void PenBook::Catch() {
  InteractableObject::Catch();
  if (Prefs::SAVE_LEVEL() == 1) FirebaseLog::TryLogEvent(StringConst::FB_TUT_INT_BOOK);
  InteractableObject* book = notebook.Get();
  LW_ASSERT(book, "the pen names its notebook");
  // Sent before the notebook receives the pen, so the interaction is reported before its effects.
  SendMissionMessage(QuestText::Interact(book->name(), name()));
  Player* p = ScenePlayer();
  PlayerInteraction* hands = p ? p->playerInteraction() : nullptr;
  LW_ASSERT(hands, "the pen is caught into the player's hands");
  engine::Ref<PlayerInteraction> h(hands);
  // Catching the pen uses it on the notebook at once, with no aiming in between. The callbacks
  // follow InteractWith's order: release, despawn, release and despawn. The notebook chooses which
  // to run, perhaps later, so they hold the hands as a Ref.
  book->InteractWith(
      this,
      [h] {
        if (PlayerInteraction* x = h.Get()) x->Release();
      },
      [h] {
        if (PlayerInteraction* x = h.Get()) x->Despawn();
      },
      [h] {
        if (PlayerInteraction* x = h.Get()) x->ReleaseAndDespawn();
      });
  StartRoutine(IEHideThrowDropButton());
}

engine::Routine PenBook::IEHideThrowDropButton() {
  // Waiting until the end of the frame lets the hiding win over anything that shows the button
  // earlier in the same frame. The player is looked up after the wait, as it may have gone.
  co_await engine::EndOfFrame{};
  if (Player* p = ScenePlayer())
    if (PlayerInteraction* hands = p->playerInteraction()) hands->SetActiveThrowDropButton(false);
}

}  // namespace game
