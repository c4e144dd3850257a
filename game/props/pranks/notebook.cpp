#include "game/props/pranks/notebook.hpp"

#include "engine/core/assert.hpp"
#include "game/family/brother.hpp"

namespace game {

LW_REGISTER_COMPONENT(Notebook);

void Notebook::Describe(engine::Fields<Notebook>& f) { f("brother", &Notebook::brother); }

void Notebook::Start() {
  InteractableObject::Start();
  if (Brother* boy = brother.Get()) {
    engine::Ref<Notebook> self(this);
    boy->OnReadBookAction = [self](bool reading) {
      if (Notebook* book = self.Get()) book->InUse = reading;
    };
  }
}

void Notebook::InteractWith(InteractableObject*, Action, Action, Action) {
  LW_NOT_BUILT("the notebook's doodle prank");
}

}  // namespace game
