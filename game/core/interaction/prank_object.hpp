#pragma once
// Prank objects: interactables that lead one family member into a scripted prank. The base holds
// the protocol every prank shares (the start asked of the game manager's presentation, and the
// prank-done sequence: the fade back, the chase, the camera back, 20 health off the member, two
// experience flown in and the object reset). On it stand an item used at a fixture
// (`PrankInteractWithObject` with its `PrankAtPlaceObject`), a fixture that moves the player into
// a pose (`SetPosPrankAtPlaceObject`), an item placed on prank spots (`PrankPlaceableObject`) and
// the tutorial pen (`PenBook`).
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/highlight_effect.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Indicator;
class NPC;
class PrankNeighbourPos;

class PrankObject : public InteractableObject {
  LW_COMPONENT(PrankObject, InteractableObject)

 public:
  engine::Ref<NPC> targetNPC;                // scene: the family member this prank is for
  engine::Ref<engine::GameObject> camPrank;  // scene: the prank camera

  static constexpr float kPrankDamage = -20.f;  // health the member loses at the end of any prank
  static constexpr int kPrankExperience = 2;    // experience flown to the display, added on arrival

  static void Describe(engine::Fields<PrankObject>& f);

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // Run once by the member when its prank routine ends: the prank-done sequence.
  virtual void OnPrankDone();
  // Back to the free state after a prank.
  virtual void ResetPrankObject();

  // The analytics name of this object's prank ("Vỏ chuối" gives "BananaPeel"); a prop whose
  // object name has no entry gives its own.
  virtual std::string PrankName() const;
  // The start of the protocol: the prank camera cuts in, the member gets this object's prank-done
  // step and its in-prank flag; `entry` then runs the member's prank entry.
  void StartPrankOn(const std::function<void(NPC&)>& entry);
  // Asks the presentation for a prank start (`start` after its lead-in and fade) and logs
  // "PRANK_INTERACT_" with the prank name.
  void RequestPrank(Action start);
  // Asks the presentation for a prank start without the analytics event (a prop that logs it at
  // another moment of its lead-in).
  static void AskPresentation(Action start);
  void LogPrankInteract() const;
  // The prank's end as most props close it: the prank-done sequence, then the quest message
  // "Prank:" + `questPrank` (none when empty) and "PRANK_COMPLETE_" with the prank name.
  void ClosePrank(std::string_view questPrank);
  // The messages of a prank's end: "Prank:" + `questPrank` (none when empty), then
  // "PRANK_COMPLETE_" with the prank name.
  void SendPrankComplete(std::string_view questPrank) const;
  // For a prop that keeps no in-use mark: the presentation is asked for `start` at once when none
  // of this prop's pranks is asked for or running; otherwise the trigger is kept and its prank asked
  // for when the running one has closed (PlayQueuedPrank, from the reset).
  void RequestOrQueuePrank(Action start);
  void PlayQueuedPrank();
  int queuedPranks() const { return queued_; }

 protected:
  // The game manager's prank marker; none without a manager.
  static Indicator* PrankMarker();

 private:
  engine::NotCopied<Action> queuedStart_;
  int queued_ = 0;
  bool prankOpen_ = false;  // a prank asked for by RequestOrQueuePrank has not closed yet
};

// The opening step shared by the objects and the spots: the prank camera cuts in, the member gets
// `onDone` as its prank-done step and its in-prank flag, then `entry` runs its prank entry.
void OpenPrank(std::string_view prank, NPC* member, engine::GameObject* camPrank, InteractableObject::Action onDone,
               const std::function<void(NPC&)>& entry);

// The prank shared by the objects and the spots: the 1 s fade, then the chase, the flag off, the
// camera back, `freeBusy` (the object or the item it placed), 20 health off, two experience flown
// in and `reset`.
void RunPrankDoneSequence(NPC* target, engine::GameObject* camPrank, InteractableObject::Action freeBusy,
                          InteractableObject::Action reset);

class PrankAtPlaceObject : public PrankObject {
  LW_COMPONENT(PrankAtPlaceObject, PrankObject)

 public:
  engine::Ref<engine::render::HighlightEffect> highlightInside;  // the spot where the prank happens; optional

  static void Describe(engine::Fields<PrankAtPlaceObject>& f) {
    f("highlightInside", &PrankAtPlaceObject::highlightInside);
  }

  void HighlightInside(bool highlight);
};

class SetPosPrankAtPlaceObject : public PrankAtPlaceObject {
  LW_COMPONENT(SetPosPrankAtPlaceObject, PrankAtPlaceObject)

 public:
  engine::Ref<engine::Transform> interactPos;  // scene: where and facing which way the player is put
  glm::vec3 lastPlayerPos{0.f};                // the player's world position before the move
  glm::vec3 lastPlayerForward{0.f};            // the player's facing before the move
  float duration = 0.3f;                       // s of each move of the player

  static void Describe(engine::Fields<SetPosPrankAtPlaceObject>& f) {
    f("interactPos", &SetPosPrankAtPlaceObject::interactPos)("duration", &SetPosPrankAtPlaceObject::duration);
  }

  // Turns and moves the player onto interactPos, input and character controller off, then runs
  // `callback`.
  void SetPlayerToPos(Action callback);
  // Back to the remembered pose, then input and character controller on.
  void ResetPlayerPos();
};

class PrankInteractWithObject : public PrankObject {
  LW_COMPONENT(PrankInteractWithObject, PrankObject)

 public:
  engine::Ref<PrankAtPlaceObject> place;  // scene: where this item is used; optional
  glm::vec3 defaultPos{0.f};              // world position at the first frame
  glm::quat defaultWorldRotation{1.f, 0.f, 0.f, 0.f};
  bool ResetAfter = true;  // back to the recorded pose after a prank

  static void Describe(engine::Fields<PrankInteractWithObject>& f) {
    f("place", &PrankInteractWithObject::place)("ResetAfter", &PrankInteractWithObject::ResetAfter);
  }

  void Start() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void ResetPrankObject() override;
};

class PrankPlaceableObject : public PrankObject {
  LW_COMPONENT(PrankPlaceableObject, PrankObject)

 public:
  engine::Ref<engine::physics::Rigidbody> _rigidbody;    // cache behind rigidBody()
  std::vector<engine::Ref<PrankNeighbourPos>> placePos;  // scene: the spots this item can be placed on
  glm::vec3 defaultPos{0.f};                             // world position at the first frame
  glm::quat defaultWorldRotation{1.f, 0.f, 0.f, 0.f};
  bool ResetAfter = true;  // back to the recorded pose after a prank

  static void Describe(engine::Fields<PrankPlaceableObject>& f);

  engine::physics::Rigidbody* rigidBody();

  void Start() override;
  // Shows every spot, highlights it and points the prank marker at it (the last one keeps it).
  void Catch() override;
  // Hides the spots again and clears the marker; a spot this item is being placed on stays.
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void ResetPrankObject() override;
};

// The pen of the first mission: taking it starts the notebook's doodle prank at once.
class PenBook : public PrankObject {
  LW_COMPONENT(PenBook, PrankObject)

 public:
  engine::Ref<InteractableObject> notebook;  // scene: the notebook prop

  static void Describe(engine::Fields<PenBook>& f) { f("notebook", &PenBook::notebook); }

  void Catch() override;

 private:
  engine::Routine IEHideThrowDropButton();
};

}  // namespace game
