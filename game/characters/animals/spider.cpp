/*
 * Keeps a loop of crawl and pause going: MoveTo starts a tween, its completion calls
 * OnReachTarget, that starts the routine IEWaitForMove, and the routine ends by calling MoveTo
 * again. Between crawls the routine is what is pending, during one the tween, so StopMove has to
 * end both to break the loop. Points are drawn around defaultPosition, not around the last point,
 * so the crawl cannot drift away.
 */
#include "game/characters/animals/spider.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.hpp"

namespace game {

LW_REGISTER_COMPONENT(Spider);

namespace {
glm::quat ZRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)); }
}  // namespace

void Spider::Describe(engine::Fields<Spider>& f) {
  f("animator", &Spider::animator)("speed", &Spider::speed)("model", &Spider::model)("cockRoach", &Spider::cockRoach);
}

void Spider::RegisterMethods(engine::MethodBuilder<Spider>& m) {
  m.Method("StopMove", &Spider::StopMove)
      .Method("OnReachTarget", &Spider::OnReachTarget)
      .Routine("IEWaitForMove", &Spider::IEWaitForMove);
}

void Spider::Start() {
  CooldownObject::Start();
  MoveTo(GetRandomPos(kFirstWalkRadius));
}

glm::vec3 Spider::GetRandomPos(float walkRadius) {
  const glm::vec2 u = gameObject().world().random().InsideUnitCircle();
  return {defaultPosition.x + walkRadius * u.x, defaultPosition.y + walkRadius * u.y, kWallZ};
}

void Spider::MoveTo(glm::vec3 position) {
  target_ = position;
  if (animator.Get()) animator.Get()->SetBool("IsMoving", true);
  isMoving = true;
  const glm::vec3 from = transform().localPosition();
  // Only x decides the facing: going from x 2 to x 1.5 gives 90 degrees, a larger or equal x gives
  // -90.
  if (engine::Transform* m = model.Get()) m->SetLocalRotation(ZRotation(position.x < from.x ? 90.f : -90.f));
  tweener1.get().Kill();
  engine::Ref<Spider> self(this);
  // The duration follows from the distance: 0.5 at a speed of 0.25 takes 2 s.
  tweener1 = engine::tween::LocalMove(transform(), position, glm::distance(from, position) / speed).OnComplete([self] {
    if (Spider* s = self.Get()) s->OnReachTarget();
  });
  if (engine::Transform* roach = cockRoach.Get()) {
    // The point is local to the parent, so the parent's transform converts it; without a parent,
    // local is already world.
    const engine::Transform* parent = transform().parent();
    roach->LookAt(parent ? parent->TransformPoint(position) : position);
  }
}

void Spider::OnReachTarget() {
  isMoving = false;
  if (animator.Get()) animator.Get()->SetBool("IsMoving", false);
  StartRoutine(IEWaitForMove());
}

engine::Routine Spider::IEWaitForMove() {
  co_await engine::Seconds{gameObject().world().random().Range(0.f, kLongestPause)};
  MoveTo(GetRandomPos(kWalkRadius));
}

void Spider::Use() {
  if (isCountdowning) return;
  StopMove();
  CooldownObject::Use();
}

void Spider::StopMove() {
  // Ends a pause still being waited out, which would otherwise start a new crawl.
  StopAllRoutines();
  tweener1.get().Kill();
  isMoving = false;
  if (engine::Transform* m = model.Get()) m->SetLocalRotation(ZRotation(90.f));
  if (animator.Get()) animator.Get()->SetBool("IsMoving", false);
}

}  // namespace game
