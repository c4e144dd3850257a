// The physics world keeps the last step's islands while nothing they come from changed. Stepped
// beside Bullet's own world through the same scene, it must hold the same bodies, velocities,
// sleep states and island tags after every step, as pairs appear and go, bodies wake and fall
// asleep, a kinematic body pushes in and a joint is switched off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/dynamics_world.hpp"
#include "engine/physics/detail/mass_scale_solver.hpp"

namespace physics_test {
namespace {

using engine::physics::detail::MassScaleSolver;
using engine::physics::detail::PhysicsBroadphase;
using engine::physics::detail::PhysicsDynamicsWorld;

struct IslandSide {
  explicit IslandSide(bool ours) : dispatcher(&config) {
    if (ours) {
      broadphase = std::make_unique<PhysicsBroadphase>();
      auto* s = new MassScaleSolver;
      solver.reset(s);
      world = std::make_unique<PhysicsDynamicsWorld>(&dispatcher, broadphase.get(), s, &config);
    } else {
      broadphase = std::make_unique<btDbvtBroadphase>();
      solver = std::make_unique<btSequentialImpulseConstraintSolver>();
      world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), solver.get(), &config);
    }
    world->setForceUpdateAllAabbs(false);
    floorShape = std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30));
    floor.setCollisionShape(floorShape.get());
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world->addCollisionObject(&floor);
  }
  ~IslandSide() {
    for (int i = world->getNumConstraints() - 1; i >= 0; --i) world->removeConstraint(world->getConstraint(i));
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
      world->removeCollisionObject(world->getCollisionObjectArray()[i]);
  }
  btRigidBody* Add(btVector3 at, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) box.calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &box, inertia));
    btRigidBody* b = bodies.back().get();
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    if (mass == 0) {
      b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
    }
    world->addRigidBody(b);
    return b;
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btBoxShape> floorShape;
  btCollisionObject floor;
  btBoxShape box{btVector3(0.4f, 0.4f, 0.4f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btHingeConstraint> hinge;
};

std::vector<float> IslandStateOf(const IslandSide& s) {
  std::vector<float> out;
  const btCollisionObjectArray& objects = s.world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    const btTransform& t = o->getWorldTransform();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) out.push_back(t.getBasis()[r][c]);
    for (int c = 0; c < 3; ++c) out.push_back(t.getOrigin()[c]);
    if (const btRigidBody* b = btRigidBody::upcast(o))
      for (int c = 0; c < 3; ++c) out.insert(out.end(), {b->getLinearVelocity()[c], b->getAngularVelocity()[c]});
    out.insert(out.end(), {float(o->getActivationState()), o->getDeactivationTime(), float(o->getIslandTag()),
                           float(o->getCompanionId()), o->getHitFraction()});
  }
  return out;
}

TEST(KeptIslands, StepExactlyAsBulletsOwnAsPairsComeAndGoAndBodiesWakeAndSleep) {
  IslandSide ours(true), bullets(false);
  std::vector<IslandSide*> sides = {&ours, &bullets};
  // Three stacks, each an island of its own, the middle one hinged to the last one at the
  // middle level, which makes one island of the two.
  for (IslandSide* s : sides) {
    for (int stack = 0; stack < 3; ++stack)
      for (int level = 0; level < 3; ++level) s->Add(btVector3(stack * 3.f, 0.4f + level * 0.81f, 0), 1.f);
    s->hinge = std::make_unique<btHingeConstraint>(*s->bodies[4], *s->bodies[7], btVector3(1.5f, 0, 0),
                                                   btVector3(-1.5f, 0, 0), btVector3(1, 0, 0), btVector3(1, 0, 0));
    s->world->addConstraint(s->hinge.get(), true);
  }
  auto& kept = static_cast<PhysicsDynamicsWorld&>(*ours.world);
  unsigned long keptBefore = 0;
  for (int step = 0; step < 1100; ++step) {
    for (IslandSide* s : sides) {
      switch (step) {
        case 200:  // a box lands on the first stack, asleep by now: new pairs, the island wakes
          s->Add(btVector3(0, 4.f, 0), 1.f);
          break;
        case 320:  // the middle stack's top box goes: its pairs go
          s->world->removeRigidBody(s->bodies[5].get());
          break;
        case 420:  // a kinematic box slides into the last stack
          s->Add(btVector3(9.f, 0.4f, -3.f), 0.f);
          break;
        case 520:  // the hinge is switched off, the pairs as they were
          s->hinge->setEnabled(false);
          s->bodies[4]->activate(true);
          break;
        case 600:  // a sleeping box is struck
          s->bodies[1]->activate(true);
          s->bodies[1]->applyCentralImpulse(btVector3(0, 0, 2.f));
          break;
        case 800:  // the first stack's bottom box turns kinematic where it is: it no longer joins islands
          s->bodies[0]->setMassProps(0.f, btVector3(0, 0, 0));
          s->bodies[0]->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
          break;
        default: break;
      }
      if (step > 420 && step <= 500) {  // in and out again
        btRigidBody& pusher = *s->bodies.back();
        btTransform t = pusher.getWorldTransform();
        t.getOrigin() += btVector3(0, 0, step <= 460 ? 0.06f : -0.06f);
        pusher.setWorldTransform(t);
      }
      s->world->stepSimulation(1.f / 60.f, 0, 1.f / 60.f);
    }
    ASSERT_EQ(IslandStateOf(ours), IslandStateOf(bullets)) << "after step " << step;
    if (step == 199) keptBefore = kept.keptIslandSteps();
  }
  // Islands were kept while things rested, before and after the changes.
  EXPECT_GT(keptBefore, 50u);
  EXPECT_GT(kept.keptIslandSteps(), keptBefore + 200u);
  // Everything fell asleep in the end, woken more than once on the way.
  for (const auto& b : ours.bodies) {
    if (!b->isInWorld() || b->isKinematicObject()) continue;
    EXPECT_EQ(b->getActivationState(), ISLAND_SLEEPING);
  }
}

}  // namespace
}  // namespace physics_test
