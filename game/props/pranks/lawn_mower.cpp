/*
 * Drives the mower along its waypoints while the prank runs. Use asks for the prank, its opening
 * step calls MoveToPrankGarden, and Update then watches the agent and moves on leg by leg through
 * OnArrived. Arrival at the end, a time-out and a missing waypoint all leave through EndRoute. The
 * flag prankOpen_ ties the drive to the closing, which may come from here or from Granny.
 */
#include "game/props/pranks/lawn_mower.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/granny.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(LawnMower);

void LawnMower::Describe(engine::Fields<LawnMower>& f) {
  f("listMovePos", &LawnMower::listMovePos)("listFlower", &LawnMower::listFlower)(
      "cloudEffect", &LawnMower::cloudEffect)("playerAudio", &LawnMower::playerAudio)("routeTimeout",
                                                                                      &LawnMower::routeTimeout);
}

engine::nav::NavMeshAgent* LawnMower::agent() {
  return _agent.Get([this] { return gameObject().GetComponent<engine::nav::NavMeshAgent>(); });
}

void LawnMower::Start() {
  PrankAtPlaceObject::Start();
  // Keeps the agent from moving the mower before a drive has begun.
  SetActiveAgent(false);
}

void LawnMower::Use() {
  // InUse covers the wait between the tap and the opening step, when isMoving is still false.
  if (isMoving || InUse) return;
  InUse = true;
  OnInteractAction.Invoke();
  if (engine::GameObject* cloud = cloudEffect.Get()) cloud->SetActive(true);
  if (engine::GameObject* glow = glowEffectForAdsObject.Get()) glow->SetActive(false);
  engine::Ref<LawnMower> self(this);
  RequestPrank([self] {
    LawnMower* mower = self.Get();
    if (!mower) return;
    // Must be set before MoveToPrankGarden: with no route that call reaches EndRoute at once,
    // which closes the prank only if it is marked open.
    mower->prankOpen_ = true;
    mower->StartPrankOn([](NPC& member) {
      auto* granny = dynamic_cast<Granny*>(&member);
      LW_ASSERT(granny, "the lawn mower's prank is Granny's (targetNPC)");
      granny->GoToGarden();
    });
    mower->MoveToPrankGarden();
    if (engine::GameObject* cloud = mower->cloudEffect.Get()) cloud->SetActive(false);
  });
}

void LawnMower::MoveToPrankGarden() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_CAR, true);
  movePosID = 0;
  // The clock starts once for the whole route, not for each leg. With the default 25 s, a drive
  // begun at 100 s is cut off on the first frame past 125 s.
  driveStart_ = gameObject().world().time().time;
  if (listMovePos.empty() || !listMovePos.front().Get()) {
    engine::Log().error("{}: no route to drive", name());
    EndRoute();
    return;
  }
  MoveTo(listMovePos.front().Get()->position());
}

void LawnMower::MoveTo(glm::vec3 position) {
  SetActiveAgent(true);
  if (engine::nav::NavMeshAgent* a = agent()) a->SetDestination(position);
  isMoving = true;
}

void LawnMower::SetActiveAgent(bool enable) {
  engine::nav::NavMeshAgent* a = agent();
  if (!a) return;
  a->isStopped = !enable;
  a->updatePosition = enable;
  a->updateRotation = enable;
}

void LawnMower::Update() {
  if (!isMoving) return;
  if (gameObject().world().time().time - driveStart_ > routeTimeout) {
    engine::Log().warn("{}: the drive ran past {} s; it stops where it is", name(), routeTimeout);
    EndRoute();
    return;
  }
  engine::nav::NavMeshAgent* a = agent();
  // While a path is pending, the distance need not belong to the new waypoint yet, and the leg
  // could count as finished too early.
  if (!a || a->pathPending() || a->isStopped || !a->updatePosition) return;
  // Arrival takes two things: being near enough and standing nearly still. With a stopping
  // distance of 0.5 m the mower must be within 0.55 m, and while it has a path it must also have
  // slowed to 0.05 m/s.
  if (a->remainingDistance() > a->stoppingDistance + kArriveSlack) return;
  if (a->hasPath() && glm::length(a->velocity()) > kStandingSpeed) return;
  isMoving = false;
  OnArrived();
}

void LawnMower::OnArrived() {
  // The size is cast to int before the subtraction, so an empty list gives -1 and does not wrap
  // around. With three waypoints, indices 0 and 1 lead on and 2 ends the route. An empty reference
  // in the list also ends it; it is not skipped.
  if (movePosID < static_cast<int>(listMovePos.size()) - 1) {
    ++movePosID;
    if (engine::Transform* next = listMovePos[static_cast<size_t>(movePosID)].Get()) {
      MoveTo(next->position());
      return;
    }
  }
  EndRoute();
}

void LawnMower::EndRoute() {
  isMoving = false;
  SetActiveAgent(false);
  if (engine::nav::NavMeshAgent* a = agent()) a->ResetPath();
  InUse = false;
  if (PlayerAudio* voice = playerAudio.Get()) voice->StopAudio();
  engine::Log().info("prank {}: the mower ends its route", PrankName());
  SendMissionMessage(QuestText::kGardenWrecked);
  // A route that missed Granny ends her prank here; one that hit her leaves the end to her.
  auto* granny = dynamic_cast<Granny*>(targetNPC.Get());
  if (prankOpen_ && !(granny && granny->IsRoutineRunning(granny->corHitByLawnMower))) OnPrankDone();
}

void LawnMower::OnPrankDone() {
  // Both EndRoute and Granny's side may get here; the first call clears the flag, and a later one
  // returns without a second closing or completion event.
  if (!prankOpen_) return;
  prankOpen_ = false;
  engine::Ref<LawnMower> self(this);
  RunPrankDoneSequence(
      targetNPC.Get(), camPrank.Get(),
      [self] {
        if (LawnMower* m = self.Get()) m->InUse = false;
      },
      [self] {
        if (LawnMower* m = self.Get()) m->ResetPrankObject();
      });
  SendPrankComplete("");
}

void LawnMower::ResetPrankObject() {
  PrankAtPlaceObject::ResetPrankObject();
  for (const auto& flower : listFlower)
    if (engine::GameObject* f = flower.Get()) f->SetActive(true);
  // Brings back the glow that Use switched off at the tap.
  if (engine::GameObject* glow = glowEffectForAdsObject.Get()) glow->SetActive(true);
}

}  // namespace game
