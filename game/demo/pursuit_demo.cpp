/*
 * Places and turns the player at the start, then two independent timers find Mother and Father,
 * set each down ahead of the view and take away their health. The places are worked out when each
 * timer fires, so they follow wherever the player has gone by then.
 */
#include "game/demo/pursuit_demo.hpp"

#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"
#include "game/family/father.hpp"
#include "game/family/mother.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"

namespace game {

LW_REGISTER_COMPONENT(PursuitDemo);

namespace {
template <class T>
T* FindCharacter(engine::World& world) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found) found = c;
  });
  return found;
}

// A point on the mesh `metres` ahead of the player's view and `aside` to its right.
glm::vec3 AheadOfPlayer(float metres, float aside) {
  Player* player = ScenePlayer();
  if (!player) return glm::vec3(0.f);
  glm::vec3 forward = player->transform().forward();
  if (PlayerMovement* movement = player->playerMovement.Get())
    if (engine::Transform* pivot = movement->rotateTransform.Get()) forward = pivot->forward();
  // Flattened so that looking up or down does not shorten the distance; a vertical view leaves
  // zero length, for which +Z stands in.
  forward.y = 0.f;
  forward = glm::length(forward) > 0.f ? glm::normalize(forward) : glm::vec3(0.f, 0.f, 1.f);
  // A forward of (0, 0, 1) gives a right of (1, 0, 0), so an `aside` of -1 is 1 m to the left.
  const glm::vec3 right(forward.z, 0.f, -forward.x);
  const glm::vec3 at = player->transform().position() + forward * metres + right * aside;
  if (auto hit = engine::nav::SamplePosition(at, 2.f)) return hit->position;
  return at;
}

// Routines are stopped first so that they do not walk the character away again. The agent is
// warped along with the transform to keep the two at the same place.
void PlaceFacingPlayer(NPC& npc, glm::vec3 at) {
  npc.StopAllRoutines();
  npc.SetActiveAgent(false);
  npc.isMoving = false;
  npc.transform().SetPosition(at);
  if (engine::nav::NavMeshAgent* a = npc.agent()) a->Warp(at);
  npc.RotateToPlayer();
}
}  // namespace

void PursuitDemo::Start() {
  Super::Start();
  if (Player* player = ScenePlayer()) {
    player->TeleportTo(playerAt);
    player->RotateTo(glm::normalize(playerLooks));
  }
  if (knockOutAt >= 0.f) StartRoutine(IEKnockOut());
  if (rageAt >= 0.f) StartRoutine(IERage());
}

engine::Routine PursuitDemo::IEKnockOut() {
  co_await engine::Seconds(knockOutAt);
  Mother* mother = FindCharacter<Mother>(gameObject().world());
  if (!mother) co_return;
  PlaceFacingPlayer(*mother, AheadOfPlayer(4.f, -1.f));
  // Knocked out rather than raging: she falls into her ragdoll.
  mother->canTransform = false;
  mother->AddHP(-mother->hpPercent());
}

engine::Routine PursuitDemo::IERage() {
  co_await engine::Seconds(rageAt);
  Father* father = FindCharacter<Father>(gameObject().world());
  if (!father) co_return;
  PlaceFacingPlayer(*father, AheadOfPlayer(12.f, 1.5f));
  father->AddHP(-father->hpPercent());
}

}  // namespace game
