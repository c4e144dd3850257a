#pragma once
// The items a character can hold, shown one at a time by id.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace game {

class NPCEquipment : public engine::Component {
  LW_COMPONENT(NPCEquipment, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> listEquipment;  // scene: the items, by id
  engine::Ref<engine::GameObject> equipedObject;               // the item shown now
  int equippedID = -1;                                         // id of the item shown; -1 = none

  static void Describe(engine::Fields<NPCEquipment>& f) {
    f("listEquipment", &NPCEquipment::listEquipment)("equipedObject", &NPCEquipment::equipedObject)(
        "equippedID", &NPCEquipment::equippedID);
  }

  void OnDisable() override { Unequip(); }
  void Equip(int id);
  void Unequip();
};

}  // namespace game
