/*
 * Shows one item of a character's equipment list at a time: equipping hides the item shown before
 * and remembers the new one with its index, and unequipping hides it and sets the index to -1.
 */
#include "game/characters/npc_equipment.hpp"

#include "engine/core/assert.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPCEquipment);

void NPCEquipment::Equip(int id) {
  LW_ASSERT(id >= 0 && static_cast<size_t>(id) < listEquipment.size(), "an equipment id lies within the list");
  if (engine::GameObject* shown = equipedObject.Get()) shown->SetActive(false);
  equippedID = id;
  equipedObject = listEquipment[static_cast<size_t>(id)];
  if (engine::GameObject* item = equipedObject.Get()) item->SetActive(true);
}

void NPCEquipment::Unequip() {
  if (engine::GameObject* shown = equipedObject.Get()) shown->SetActive(false);
  equipedObject = {};
  equippedID = -1;
}

}  // namespace game
