/*
 * Starts every listed walker moving once, at Start, passing over references that name no driver.
 */
#include "game/demo/body_demo.hpp"

#include "game/characters/animation/npc_animation.hpp"

namespace game {

void BodyDemo::Describe(engine::Fields<BodyDemo>& f) { f("walkers", &BodyDemo::walkers); }

LW_REGISTER_COMPONENT(BodyDemo);

void BodyDemo::Start() {
  for (auto& walker : walkers)
    if (NPCAnimation* driver = walker.Get()) driver->Move(true);
}

}  // namespace game
