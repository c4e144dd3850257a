#pragma once
// A door of the house. Use toggles it: characters open closed doors on their way. While open its
// navigation obstacle carves, so paths go round the leaf standing out of the wall; while the leaf
// sweeps across its doorway it is not cut (the obstacle keeps passages), so whoever opened it walks
// on. A gate that must hold animals in carves while closed too: shut, its leaf closes the passage.
#include <vector>

#include "engine/core/event_list.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace engine::render {
class OcclusionPortal;
}

namespace game {

class Door : public InteractableObject {
  LW_COMPONENT(Door, InteractableObject)

 public:
  bool canInteractByNPC = true;               // characters may open this door
  bool isOpening = false;                     // the door stands open
  float openAngle = 120.f;                    // degrees the leaf turns about its hinge: wide, so it stands clear of the doorway
  bool carveWhileClosed = false;              // the obstacle carves closed as well as open (the pen's gate)
  engine::Ref<engine::Transform> frame;       // the frame, a child kept still while the leaf turns
  engine::EventList onOpen;                   // raised after opening
  engine::EventList onClose;                  // raised after closing
  // The portals of its doorway.
  std::vector<engine::Ref<engine::render::OcclusionPortal>> portal;

  static void Describe(engine::Fields<Door>& f);
  static void RegisterMethods(engine::MethodBuilder<Door>& m);
  void Use() override;
  void ClosePortal();  // closes every portal of the doorway
};

}  // namespace game
