#pragma once
// Small pieces the family's prank routines share: where a bone of a member's body is, and whether
// Father is still putting out the fire a victim waits on.
#include <string_view>

#include <glm/glm.hpp>

#include "game/characters/npc.hpp"

namespace game {

class Father;

namespace family {

// World position of the bone named `bone` ("RightUpperLeg", "Hips") in the member's body: its
// ragdoll's (hips and upper legs) when it has one, else its model's; half a metre above its feet
// when there is none.
glm::vec3 BonePosition(NPC& member, std::string_view bone);
// Father still fights the fire of the prank `state` (BurnTable, BurnKitchen): he is shown, his
// spray runs (IsFireExting) and nothing (a reaction, a fire elsewhere, his rage) has taken him out
// of that prank. A victim panics exactly as long as this holds.
bool StillExtinguishing(const Father* father, NPCActivity state);

}  // namespace family
}  // namespace game
