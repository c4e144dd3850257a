#include "game/weapons/guns/disco_ball.hpp"

namespace game {

LW_REGISTER_COMPONENT(DiscoBall);

void DiscoBall::Describe(engine::Fields<DiscoBall>& f) {
  f("meshRenderer", &DiscoBall::meshRenderer)("rollSpeed", &DiscoBall::rollSpeed)("changeColorSpeed",
                                                                                  &DiscoBall::changeColorSpeed);
}

void DiscoBall::RegisterMethods(engine::MethodBuilder<DiscoBall>& m) { m.Method("SetSpeedUp", &DiscoBall::SetSpeedUp); }

void DiscoBall::AddSpeed(float, std::function<void()>) {}
engine::Routine DiscoBall::IEAddSpeed(float, std::function<void()>) { co_return; }
void DiscoBall::Update() {}

}  // namespace game
