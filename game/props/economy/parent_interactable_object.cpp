/*
 * Hands out the items of a pack one by one. listChildren, filled in Start, remembers the direct
 * children, while the transform's own children are those still inside. Use looks at both, and
 * ResetChildren walks the remembered list so that items already taken out can come back too.
 */
#include "game/props/economy/parent_interactable_object.hpp"

#include <algorithm>

#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(ParentInteractableObject);

void ParentInteractableObject::Start() {
  InteractableObject::Start();
  listChildren.clear();
  // A child without an interactable still gets an entry, one that reads as null, hence the Get()
  // tests in the other methods.
  for (engine::Transform* child : transform().children())
    listChildren.emplace_back(child->gameObject().GetComponent<InteractableObject>());
}

void ParentInteractableObject::Use() {
  const bool anyActive = std::any_of(listChildren.begin(), listChildren.end(),
                                     [](const auto& c) { return c.Get() && c->gameObject().activeSelf(); });
  if (!anyActive) return;
  // Children the player took are no longer under the pack: the first one here is the next left.
  if (transform().childCount() == 0) return;
  auto* child = transform().GetChild(0)->gameObject().GetComponent<InteractableObject>();
  if (!child) return;
  Player* player = ScenePlayer();
  if (PlayerInteraction* hands = player ? player->playerInteraction() : nullptr) {
    hands->DropItem(false);
    hands->PlayCarryAnim(child);
  }
  InteractableObject::Use();
}

void ParentInteractableObject::ResetChildren() {
  for (const auto& ref : listChildren)
    if (InteractableObject* child = ref.Get(); child && !child->InUse) child->Respawn();
}

}  // namespace game
