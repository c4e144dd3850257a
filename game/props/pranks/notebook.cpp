#include "game/props/pranks/notebook.hpp"

#include "engine/core/log.hpp"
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

// The pen handed to the notebook: the interaction every interactable object gives. The doodle, its
// fade and Brother's reaction to it are the notebook's prank, which the game does not have yet.
void Notebook::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                            Action releaseAndDespawn) {
  engine::Log().warn("{}: the doodle prank is not part of the game yet", name());
  InteractableObject::InteractWith(interactableObject, std::move(releaseAfterDone), std::move(despawnAfter),
                                   std::move(releaseAndDespawn));
}

}  // namespace game
