/*
 * Places items on spots and carries a prank spot from the placing to the end of its prank. A spot
 * poses the item, remembers it in interactingObject and stays InUse until the item's OnCarryAction
 * runs. For a listed prank spot the path goes on through the game manager's fade to StartPrank and
 * the member's entry, and comes back through the member's stored callback to OnPrankDone and then
 * ResetPrankObject. Callbacks that run later hold a Ref and look the object up again, because it
 * may be gone by then. The pose helpers write the player's old pose into the caller's fields, so
 * the move in must come before the move back.
 */
#include "game/core/interaction/place_to_put.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/npc.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/object_names.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/brother.hpp"
#include "game/family/father.hpp"
#include "game/family/granny.hpp"
#include "game/family/mother.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(SetPosInteractableObject);
LW_REGISTER_COMPONENT(PlaceToPut);
LW_REGISTER_COMPONENT(PlaceObjectPosOnly);
LW_REGISTER_COMPONENT(PlaceObjectPosSpawn);
LW_REGISTER_COMPONENT(PrankNeighbourPos);
LW_REGISTER_COMPONENT(SetParentPrankNeighbourPos);

namespace {

void LogAnalytics(const std::string& name) {
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(name);
}

void PlayPlaced() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PLACE);
}

void SetHighlighted(const engine::Ref<engine::render::HighlightEffect>& h, bool on) {
  if (engine::render::HighlightEffect* effect = h.Get()) effect->SetHighlighted(on);
}

}  // namespace

// ---- The player's pose ----

void MovePlayerIntoPose(engine::Transform& at, float duration, glm::vec3& lastPlayerPos, glm::vec3& lastPlayerForward,
                        std::function<void()> callback) {
  Player* p = ScenePlayer();
  LW_ASSERT(p, "moving the player into a pose needs the player");
  if (PlayerInteraction* hands = p->playerInteraction()) hands->DisableInputFromAnim();
  // The old pose goes into the caller's fields at once, before the turn and the tween change it.
  lastPlayerPos = p->transform().position();
  // The facing is read from the movement's rotateTransform, not from the player's own transform.
  // Without a movement component or a pivot, lastPlayerForward keeps its earlier value.
  if (PlayerMovement* movement = p->playerMovement.Get())
    if (engine::Transform* pivot = movement->rotateTransform.Get()) lastPlayerForward = pivot->forward();
  p->DoRotateTo(at.forward(), duration);
  // Input and controller stay off after the arrival; MovePlayerBackFromPose turns them on again.
  p->ToggleCharacterController(false);
  engine::tween::Move(p->transform(), at.position(), duration).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void MovePlayerBackFromPose(glm::vec3 lastPlayerPos, glm::vec3 lastPlayerForward, float duration) {
  Player* p = ScenePlayer();
  LW_ASSERT(p, "moving the player back from a pose needs the player");
  p->DoRotateTo(lastPlayerForward, duration);
  engine::Ref<Player> ref(p);
  // Control returns when the tween completes, not when it starts, so the player cannot steer
  // during the way back. The pose was passed by value, so later changes to the caller's fields do
  // not affect this move.
  engine::tween::Move(p->transform(), lastPlayerPos, duration).OnComplete([ref] {
    Player* back = ref.Get();
    if (!back) return;
    if (PlayerInteraction* hands = back->playerInteraction()) hands->EnableInputFromAnim();
    back->ToggleCharacterController(true);
  });
}

void SetPosInteractableObject::SetPlayerToPos(Action callback) {
  engine::Transform* spot = interactPos.Get();
  LW_ASSERT(spot, "moving the player into a pose needs interactPos");
  MovePlayerIntoPose(*spot, duration, lastPlayerPos, lastPlayerForward, std::move(callback));
}

void SetPosInteractableObject::ResetPlayerPos() { MovePlayerBackFromPose(lastPlayerPos, lastPlayerForward, duration); }

// ---- Placing ----

void PlaceToPut::Describe(engine::Fields<PlaceToPut>& f) {
  f("targetNPC", &PlaceToPut::targetNPC)("camPrank", &PlaceToPut::camPrank)("placePos", &PlaceToPut::placePos)(
      "DisableInteractAfterPlace", &PlaceToPut::DisableInteractAfterPlace);
}

void PlaceToPut::PlaceObject(InteractableObject* interactableObject) {
  LW_ASSERT(interactableObject, "a spot places the item it is given");
  PlayPlaced();
  InUse = true;
  interactingObject = engine::Ref<InteractableObject>(interactableObject);
  engine::Transform& item = interactableObject->transform();
  // Without placePos the item keeps its current pose, but it is still detached and recorded as
  // lying here.
  if (engine::Transform* at = placePos.Get()) {
    item.SetPosition(at->position());
    item.SetRotation(at->rotation());
  }
  item.SetParent(nullptr, true);
  engine::Ref<PlaceToPut> self(this);
  // Assigning replaces the action an earlier spot left on this item. Running it clears InUse but
  // leaves interactingObject set, which is why IsHolding tests both.
  interactableObject->OnCarryAction = [self] {
    if (PlaceToPut* spot = self.Get()) spot->InUse = false;
  };
  if (DisableInteractAfterPlace) SetCanInteract(false);
}

// Of the three callbacks the last one is used, after the item has been posed and recorded.
void PlaceToPut::InteractWith(InteractableObject* interactableObject, Action, Action, Action releaseAndDespawn) {
  PlaceObject(interactableObject);
  if (releaseAndDespawn) releaseAndDespawn();
}

// The two callbacks run inside the fade requested by the sequence, first freeing the item, then
// resetting. ResetPrankObject is virtual, so a derived spot's own reset is reached from here.
void PlaceToPut::OnPrankDone() {
  engine::Ref<PlaceToPut> self(this);
  RunPrankDoneSequence(
      targetNPC.Get(), camPrank.Get(),
      [self] {
        if (PlaceToPut* spot = self.Get())
          if (InteractableObject* item = spot->interactingObject.Get()) item->InUse = false;
      },
      [self] {
        if (PlaceToPut* spot = self.Get()) spot->ResetPrankObject();
      });
}

// The item is passed as a Ref because it can be destroyed during the wait; the routine then ends
// without effect. It is started on the spot, so stopping the item's routines does not stop this
// one. They are stopped before the scale is written so that none of them can overwrite the 1
// afterwards.
engine::Routine PlaceToPut::IESetScaleAfterPlace(engine::Ref<InteractableObject> item) {
  co_await engine::NextFixedStep{};
  InteractableObject* placed = item.Get();
  if (!placed) co_return;
  placed->StopAllRoutines();
  placed->transform().SetLocalScale(glm::vec3(1.f));
}

// ---- A place only ----

void PlaceObjectPosOnly::Start() { InteractableObject::Start(); }

void PlaceObjectPosOnly::HighlightInside(bool highlight) { SetHighlighted(highlightInside, highlight); }

// Repeats the placing steps without calling PlaceObject, then runs the first callback where the
// base version runs the third.
void PlaceObjectPosOnly::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  LW_ASSERT(interactableObject, "a spot places the item it is given");
  PlayPlaced();
  InUse = true;
  interactingObject = engine::Ref<InteractableObject>(interactableObject);
  // interactingObject must already be set, since it is the argument. The routine waits for a fixed
  // step first, so the scale changes after the placing below is finished.
  if (IsSetHalfScaleAfterPlace) StartRoutine(IESetScaleAfterPlace(interactingObject));
  engine::Transform& item = interactableObject->transform();
  if (engine::Transform* at = placePos.Get()) {
    item.SetPosition(at->position());
    item.SetRotation(at->rotation());
  }
  item.SetParent(nullptr, true);
  engine::Ref<PlaceToPut> self(this);
  interactableObject->OnCarryAction = [self] {
    if (PlaceToPut* spot = self.Get()) spot->InUse = false;
  };
  if (DisableInteractAfterPlace) SetCanInteract(false);
  HighlightInside(false);
  if (releaseAfterDone) releaseAfterDone();
}

// ---- A mission spot ----

void PlaceObjectPosSpawn::Start() {
  InteractableObject::Start();
  // The current mission is applied by hand, because the subscription below reports later changes
  // only.
  OnQuestChange(Prefs::SAVE_MAIN_QUEST_ID());
  if (Observer* bus = Observer::Instance()) {
    // The subscription lasts until OnDestroy and does not end when the spot is hidden, since
    // OnQuestChange is what shows a hidden spot again.
    bus->AddObserver(ObserverKey::QuestChange, this, &PlaceObjectPosSpawn::OnQuestChange);
    listening_ = true;
  }
}

void PlaceObjectPosSpawn::OnDestroy() {
  if (listening_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::QuestChange, this, &PlaceObjectPosSpawn::OnQuestChange);
  listening_ = false;
  PlaceToPut::OnDestroy();
}

void PlaceObjectPosSpawn::HighlightInside(bool highlight) { SetHighlighted(highlightInside, highlight); }

// The comparison is exact. With questIDToChange 5, mission 4 hides the spot, 5 shows it and hides
// replaceObject, and 6 hides the spot again but leaves replaceObject as it is.
void PlaceObjectPosSpawn::OnQuestChange(int mission) {
  if (mission == questIDToChange) {
    gameObject().SetActive(true);
    HighlightInside(true);
    if (engine::GameObject* replace = replaceObject.Get()) replace->SetActive(false);
    return;
  }
  HighlightInside(false);
  gameObject().SetActive(false);
}

// Neither the item nor the callbacks are used: the prepared replaceObject appears and the spot
// disappears.
void PlaceObjectPosSpawn::InteractWith(InteractableObject*, Action, Action, Action) {
  PlayPlaced();
  if (engine::GameObject* replace = replaceObject.Get()) replace->SetActive(true);
  HighlightInside(false);
  gameObject().SetActive(false);
  // Sent last, so whatever reacts to the message finds the swap complete.
  SendMissionMessage(QuestText::kPlacedOnMissionSpot);
}

// ---- The named prank spots ----

const PrankSpotRow* FindPrankSpot(std::string_view spotName) {
  // Compares the text itself, including case and accents: "RockPos" finds the Rockball row,
  // "rockpos" finds nothing. The returned pointer refers to a constant table that lives as long as
  // the program, so deferred callbacks may keep it.
  for (const PrankSpotRow& row : kPrankSpots)
    if (spotName == row.spot) return &row;
  return nullptr;
}

void PrankNeighbourPos::OnEnable() {
  PlaceToPut::OnEnable();
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::SpawnInteractItem, this);
}

void PrankNeighbourPos::HighlightInside(bool highlight) { SetHighlighted(highlightInside, highlight); }

// PlaceObject has to come before releaseAfterDone: a PrankPlaceableObject that is dropped hides
// its spots unless IsHolding says the item lies there, and PlaceObject sets what IsHolding reads.
void PrankNeighbourPos::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  LW_ASSERT(interactableObject, "a prank spot places the item it is given");
  // The Ref is built from the argument because interactingObject is not set until PlaceObject
  // runs.
  if (IsSetHalfScaleAfterPlace) StartRoutine(IESetScaleAfterPlace(engine::Ref<InteractableObject>(interactableObject)));
  PlaceObject(interactableObject);
  HighlightInside(false);
  // A spot whose name is not in the table just receives the item; no prank is requested or logged.
  if (const PrankSpotRow* row = FindPrankSpot(name())) {
    engine::Ref<PrankNeighbourPos> self(this);
    GameManager* gm = GameManager::Instance();
    LW_ASSERT(gm, "a prank starts through the game manager's presentation");
    gm->FadeScreenPrank(
        [self, row] {
          if (PrankNeighbourPos* spot = self.Get()) spot->StartPrank(*row);
        },
        true);
    LogAnalytics(StringConst::FB_PRANK_INTERACT(row->prank));
  }
  if (releaseAfterDone) releaseAfterDone();
  // Marked busy after the release callback, so a release that changes InUse cannot undo it. The
  // first callback in PlaceToPut::OnPrankDone frees the item.
  interactableObject->InUse = true;
}

static void RunSpotEntry(const PrankSpotRow& row, NPC* member);

// The done callback is stored in the member and runs much later, so it holds a Ref. The entry runs
// before OpenPrank returns, so it may capture the row by reference.
void PrankNeighbourPos::StartPrank(const PrankSpotRow& row) {
  engine::Ref<PrankNeighbourPos> self(this);
  OpenPrank(
      row.prank, targetNPC.Get(), camPrank.Get(),
      [self] {
        if (PrankNeighbourPos* spot = self.Get()) spot->OnPrankDone();
      },
      [&row](NPC& member) { RunSpotEntry(row, &member); });
}

// The row decides which class targetNPC must have, and the cast checks that the scene assigned a
// matching member.
static void RunSpotEntry(const PrankSpotRow& row, NPC* member) {
  const std::string_view prank = row.prank;
  if (prank == PrankName::BananaPeel || prank == PrankName::Bone) {
    auto* father = dynamic_cast<Father*>(member);
    LW_ASSERT(father, std::string("the spot \"") + row.spot + "\" is for Father (targetNPC)");
    if (prank == PrankName::BananaPeel)
      father->SlipBananaPeel();
    else
      father->RunBone();
  } else if (prank == PrankName::Rake) {
    auto* mother = dynamic_cast<Mother*>(member);
    LW_ASSERT(mother, std::string("the spot \"") + row.spot + "\" is for Mother (targetNPC)");
    mother->StepOnRake();
  } else if (prank == PrankName::Rockball) {
    auto* brother = dynamic_cast<Brother*>(member);
    LW_ASSERT(brother, std::string("the spot \"") + row.spot + "\" is for Brother (targetNPC)");
    brother->KickRockBall();
  } else {
    // The last branch takes every prank not named above, at present BeeHive. A new row in
    // kPrankSpots needs its own branch or it ends up here with Granny.
    auto* granny = dynamic_cast<Granny*>(member);
    LW_ASSERT(granny, std::string("the spot \"") + row.spot + "\" is for Granny (targetNPC)");
    granny->RunBeeHive();
  }
}

// The base call requests the closing fade; the message and the log entry do not wait for its
// callback.
void PrankNeighbourPos::OnPrankDone() {
  PlaceToPut::OnPrankDone();
  const PrankSpotRow* row = FindPrankSpot(name());
  if (!row) return;
  // "ToOng Pos" has a null questPrank, so its completion is logged without a quest message.
  if (row->questPrank) SendMissionMessage(QuestText::Prank(row->questPrank));
  LogAnalytics(StringConst::FB_PRANK_COMPLETE(row->prank));
  engine::Log().info("prank {}: done", row->prank);
}

// If the player has already taken the item again, its Catch has shown this spot as a target, so it
// must not be hidden here.
void PrankNeighbourPos::ResetPrankObject() {
  // An empty spot or an item of another kind has nothing of a prank item to reset.
  if (auto* item = dynamic_cast<PrankObject*>(interactingObject.Get())) {
    item->ResetPrankObject();
  } else if (InteractableObject* other = interactingObject.Get()) {
    engine::Log().warn("prank spot {}: {} is no prank item, nothing to reset", name(), other->name());
  }
  // The spot stayed shown for its prank; it is shown again when its item is next taken.
  InteractableObject* item = interactingObject.Get();
  if (!item || !item->OnHand) gameObject().SetActive(false);
}

// The base version detaches the item from its parent, so the new parent has to be set after it.
// Without targetParent the item stays detached.
void SetParentPrankNeighbourPos::PlaceObject(InteractableObject* interactableObject) {
  PlaceToPut::PlaceObject(interactableObject);
  if (engine::Transform* parent = targetParent.Get()) interactableObject->transform().SetParent(parent, true);
}

}  // namespace game
