/*
 * Keeps a list of the indoor colliders now overlapped and derives one flag on the player animation
 * from it: set on each tagged entry, cleared when an exit leaves the list empty.
 */
#include "game/core/interaction/indoor_trigger.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/tags_and_layers.hpp"

namespace game {

void IndoorTrigger::Describe(engine::Fields<IndoorTrigger>& f) {
  f("playerAnimation", &IndoorTrigger::playerAnimation);
}

LW_REGISTER_COMPONENT(IndoorTrigger);

void IndoorTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(Tag::Indoor)) return;
  listCollider.emplace_back(&other);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->indoor = true;
}

void IndoorTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(Tag::Indoor)) return;
  auto it = std::find_if(listCollider.begin(), listCollider.end(),
                         [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
  if (it == listCollider.end()) return;
  // One exit removes one entry. With overlapping volumes A and B, leaving A keeps B in the list,
  // so the flag stays true until B is left too.
  listCollider.erase(it);
  // A volume destroyed while the player stood in it can no longer be left: it does not count.
  std::erase_if(listCollider, [](const engine::Ref<engine::Collider>& c) { return !c.Get(); });
  if (listCollider.empty())
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->indoor = false;
}

}  // namespace game
