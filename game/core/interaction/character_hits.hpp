#pragma once
// Finding the characters that a weapon, a gadget or a prop reaches: the character behind a
// collision shape, whether a character is free for a hit zone, and every character within a
// radius, each once.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collision.hpp"

namespace game {

class InteractableObject;
class NPC;

// The character component on `shape`'s object or on its nearest ancestor that has one (a shape
// of a prop a character holds leads to that character); null when there is none.
NPC* CharacterBehind(const engine::GameObject& shape);
// The same for a shape tagged "NPC", as the gadgets that start from a trigger volume or an
// overlap query require; null for an untagged shape.
NPC* TaggedCharacterBehind(const engine::GameObject& shape);
// Free for hit zones and particle hits: not in a hit reaction (BeHitted), not Dead and not in a
// prank.
bool IsFreeCharacter(const NPC& npc);
// The interactable on `shape`'s object or on its nearest ancestor that has one, when that is a
// character free for a hit zone; null otherwise (a prop a character holds leads to the prop).
NPC* FreeCharacterOn(const engine::GameObject& shape);
// A thrown dropping or rotten egg reaching `shape`: the character behind it is soiled with the
// thrown object's damage (one round) and the hit reported ("Ném " + thrown + " trúng:" +
// character); without a character nothing happens.
void SoilCharacterBehind(const InteractableObject& thrown, const engine::GameObject& shape);
// Every character with a shape tagged "NPC" within `radius` of `centre` (all layers), each once
// however many of its shapes lie in the sphere, in the order the query returns their first shape.
std::vector<NPC*> CharactersWithin(glm::vec3 centre, float radius,
                                   engine::physics::TriggerRule triggers = engine::physics::TriggerRule::UseGlobal);

}  // namespace game
