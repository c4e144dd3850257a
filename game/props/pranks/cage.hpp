#pragma once
// The parrot's cage in the living room, a prank prop: the player's tap swings its door open, lets
// the parrot out and sends Mother to the cage; the reset swings the door shut again.
#include "engine/core/routine.hpp"
#include "game/core/interaction/prank_object.hpp"

namespace game {

class Parrot;

class Cage : public PrankAtPlaceObject {
  LW_COMPONENT(Cage, PrankAtPlaceObject)

 public:
  static constexpr double kDoorSeconds = 1.0;    // s of each swing of the door
  static constexpr double kResetDelay = 1.0;     // s from the reset to the door's closing swing
  static constexpr float kOpenWorldYaw = -90.f;  // degrees: the open door's world rotation about Y

  engine::Ref<engine::Transform> cageDoor;  // scene: the door that swings open
  engine::Ref<Parrot> parrot;               // scene: the bird let out

  static void Describe(engine::Fields<Cage>& f);

  void Use() override;
  void OnPrankDone() override;
  // After 1 s the door swings shut; the cage is free once it is closed. A reset that is already
  // waiting is not started again, and the next use cancels one still waiting.
  void ResetPrankObject() override;
  std::string PrankName() const override { return "Cage"; }

  bool doorOpen() const { return doorOpen_; }
  bool resetPending() const { return resetPending_; }

 private:
  engine::Routine IEOpenDoor();
  engine::Routine IECloseDoor();
  engine::Routine IESwing(glm::quat to, bool local);
  void Opening();

  engine::NotCopied<engine::RoutineHandle> door_;  // the running swing or the waiting reset
  bool resetPending_ = false;
  bool doorOpen_ = false;
  int prank_ = 0;  // counts the cage's pranks; a closing only resets the prank it belongs to
};

}  // namespace game
