#include "game/demo/body_demo.hpp"

namespace game {

LW_REGISTER_COMPONENT(BodyDemo);

void BodyDemo::Start() {
  for (auto& walker : walkers)
    if (NPCAnimation* driver = walker.Get()) driver->Move(true);
}

}  // namespace game
