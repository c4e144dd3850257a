#pragma once
// Father's computer: its screen comes on while he works and types one of its notes.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class Computer : public InteractableObject {
  LW_COMPONENT(Computer, InteractableObject)

 public:
  engine::Ref<engine::GameObject> mouseObject;    // shown while nobody works
  engine::Ref<engine::GameObject> screenCanvas;   // shown while he works
  engine::Ref<engine::ui::Text> screenText;       // where the note is typed
  std::vector<std::string> notes;                 // typed one at a time, drawn at random

  static void Describe(engine::Fields<Computer>& f);
  void UseComputer(bool use);
  // Restarts the typing: one note drawn at random, typed over `time` seconds.
  void TypeText(float time);
  bool screenOn() const { return screenOn_; }

 private:
  engine::Routine IETypeText(float time);
  engine::RoutineHandle typing_;
  bool screenOn_ = false;
};

}  // namespace game
