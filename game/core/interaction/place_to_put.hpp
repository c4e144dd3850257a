#pragma once
// Spots that receive the item the player holds: a pose for the player at an object
// (`SetPosInteractableObject`), a place for an item (`PlaceToPut`, `PlaceObjectPosOnly`), a
// mission spot that swaps in a prepared object (`PlaceObjectPosSpawn`), and the named prank spots
// that start a family member's prank once their item lies on them (`PrankNeighbourPos`,
// `SetParentPrankNeighbourPos`).
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/highlight_effect.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class NPC;

// The player's move into a pose at an object and back, shared by the spots and the prank fixtures:
// input and character controller off, turned and moved onto `at` over `duration`, then `callback`;
// back to the remembered pose, then input and controller on again.
void MovePlayerIntoPose(engine::Transform& at, float duration, glm::vec3& lastPlayerPos, glm::vec3& lastPlayerForward,
                        std::function<void()> callback);
void MovePlayerBackFromPose(glm::vec3 lastPlayerPos, glm::vec3 lastPlayerForward, float duration);

class SetPosInteractableObject : public InteractableObject {
  LW_COMPONENT(SetPosInteractableObject, InteractableObject)

 public:
  engine::Ref<engine::Transform> interactPos;  // scene: where and facing which way the player is put
  glm::vec3 lastPlayerPos{0.f};                // the player's world position before the move
  glm::vec3 lastPlayerForward{0.f};            // the player's facing before the move
  float duration = 0.3f;                       // s of each move of the player

  static void Describe(engine::Fields<SetPosInteractableObject>& f) {
    f("interactPos", &SetPosInteractableObject::interactPos)("duration", &SetPosInteractableObject::duration);
  }

  // Turns and moves the player onto interactPos, input and character controller off, then runs
  // `callback`.
  void SetPlayerToPos(Action callback);
  // Back to the remembered pose, then input and character controller on.
  void ResetPlayerPos();
};

class PlaceToPut : public SetPosInteractableObject {
  LW_COMPONENT(PlaceToPut, SetPosInteractableObject)

 public:
  engine::Ref<NPC> targetNPC;                         // scene: the family member of a prank spot
  engine::Ref<engine::GameObject> camPrank;           // scene: prank camera
  engine::Ref<InteractableObject> interactingObject;  // the item last placed here
  engine::Ref<engine::Transform> placePos;            // scene: the pose given to a placed item
  bool DisableInteractAfterPlace = false;             // the spot leaves the player's aim once used

  static void Describe(engine::Fields<PlaceToPut>& f);

  // Receives the held item: places it, then lets the player's hands despawn it.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // Run once by the member when a prank started here ends: the prank-done sequence.
  virtual void OnPrankDone();
  // Puts the item on the spot.
  virtual void PlaceObject(InteractableObject* interactableObject);
  // Frees what the prank used.
  virtual void ResetPrankObject() {}

  // Whether `item` lies on this spot now.
  bool IsHolding(const InteractableObject& item) const { return InUse && interactingObject.Get() == &item; }

 protected:
  // Waits for the next fixed step, stops the item's routines and gives it local scale 1.
  engine::Routine IESetScaleAfterPlace(engine::Ref<InteractableObject> item);
};

class PlaceObjectPosOnly : public PlaceToPut {
  LW_COMPONENT(PlaceObjectPosOnly, PlaceToPut)

 public:
  engine::Ref<engine::render::HighlightEffect> highlightInside;  // scene: the spot's inside
  bool IsSetHalfScaleAfterPlace = false;                         // a placed item ends with local scale 1

  static void Describe(engine::Fields<PlaceObjectPosOnly>& f) {
    f.Required("highlightInside", &PlaceObjectPosOnly::highlightInside);
    f("IsSetHalfScaleAfterPlace", &PlaceObjectPosOnly::IsSetHalfScaleAfterPlace);
  }

  void Start() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void HighlightInside(bool highlight);
};

class PlaceObjectPosSpawn : public PlaceToPut {
  LW_COMPONENT(PlaceObjectPosSpawn, PlaceToPut)

 public:
  int questIDToChange = 0;                                       // scene: the mission during which the spot is offered
  engine::Ref<engine::GameObject> replaceObject;                 // scene: shown once the spot is used
  engine::Ref<engine::render::HighlightEffect> highlightInside;  // scene: the spot's inside

  static void Describe(engine::Fields<PlaceObjectPosSpawn>& f) {
    f("questIDToChange", &PlaceObjectPosSpawn::questIDToChange)("replaceObject", &PlaceObjectPosSpawn::replaceObject);
    f.Required("highlightInside", &PlaceObjectPosSpawn::highlightInside);
  }

  void Start() override;
  void OnDestroy() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnQuestChange(int mission);
  void HighlightInside(bool highlight);

 private:
  bool listening_ = false;
};

// One row of the named prank spots.
struct PrankSpotRow {
  const char* spot;        // the spot's scene-object name
  const char* prank;       // the prank's analytics name
  const char* questPrank;  // the spot named in "Prank:" when done; null: no message
};
inline constexpr PrankSpotRow kPrankSpots[] = {
    {"Vỏ chuối Pos", "BananaPeel", "BananaPeel"}, {"Cào Pos", "Rake", "Rake"},       {"Cục xương Pos", "Bone", "Bone"},
    {"RockPos", "Rockball", "Rockball"},          {"ToOng Pos", "BeeHive", nullptr},
};
// The row of a spot name (exact comparison); null when the name is not listed.
const PrankSpotRow* FindPrankSpot(std::string_view spotName);

class PrankNeighbourPos : public PlaceToPut {
  LW_COMPONENT(PrankNeighbourPos, PlaceToPut)

 public:
  engine::Ref<engine::render::HighlightEffect> highlightInside;  // scene: the spot's inside
  bool IsSetHalfScaleAfterPlace = false;                         // a placed item ends with local scale 1

  static void Describe(engine::Fields<PrankNeighbourPos>& f) {
    f.Required("highlightInside", &PrankNeighbourPos::highlightInside);
    f("IsSetHalfScaleAfterPlace", &PrankNeighbourPos::IsSetHalfScaleAfterPlace);
  }

  // Announces the spot to the quest manager each time it is shown.
  void OnEnable() override;
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnPrankDone() override;
  void ResetPrankObject() override;
  void HighlightInside(bool highlight);

 private:
  // After the presentation: the prank camera, the member's callback and flag, the member's entry.
  void StartPrank(const PrankSpotRow& row);
};

class SetParentPrankNeighbourPos : public PrankNeighbourPos {
  LW_COMPONENT(SetParentPrankNeighbourPos, PrankNeighbourPos)

 public:
  engine::Ref<engine::Transform> targetParent;  // scene: the placed item moves with this object

  static void Describe(engine::Fields<SetParentPrankNeighbourPos>& f) {
    f("targetParent", &SetParentPrankNeighbourPos::targetParent);
  }

  void PlaceObject(InteractableObject* interactableObject) override;
};

}  // namespace game
