#include "game/weapons/guns/magazine_guns.hpp"

#include "game/weapons/guns/disco_ball.hpp"

namespace game {

LW_REGISTER_COMPONENT(BubbleGun);
LW_REGISTER_COMPONENT(BalloonGun);
LW_REGISTER_COMPONENT(Bazooka);
LW_REGISTER_COMPONENT(Glock);
LW_REGISTER_COMPONENT(Revolver);
LW_REGISTER_COMPONENT(ShortGun);
LW_REGISTER_COMPONENT(DiscoGun);

void BubbleGun::Describe(engine::Fields<BubbleGun>& f) { f("shootEffect", &BubbleGun::shootEffect); }
void DiscoGun::Describe(engine::Fields<DiscoGun>& f) { f("discoBall", &DiscoGun::discoBall); }

void BubbleGun::PlayShot(std::string_view) {}
void BubbleGun::Shoot() {}
void Bazooka::Shoot() {}
void Glock::Shoot() {}
void Revolver::Shoot() {}
void ShortGun::Shoot() {}
void DiscoGun::Shoot() {}

std::string_view BubbleGun::AnalyticsName() const { return "BubbleGun"; }
std::string_view BalloonGun::AnalyticsName() const { return "BalloonGun"; }
std::string_view Bazooka::AnalyticsName() const { return "Bazooka"; }
std::string_view Glock::AnalyticsName() const { return "Glock"; }
std::string_view Revolver::AnalyticsName() const { return "Revolver"; }
std::string_view ShortGun::AnalyticsName() const { return "Shortgun"; }
std::string_view DiscoGun::AnalyticsName() const { return "Disco Gun"; }

}  // namespace game
