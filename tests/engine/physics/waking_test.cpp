// What wakes a sleeping body, and what a body that stays put leaves unchanged.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// Three crates asleep on the floor at x = -5, 0 and 5, and two kinematic blocks parked high up.
struct SleepingRow : PhysicsFixture {
  GameObject* crates[3] = {};
  GameObject* blocks[2] = {};
  SleepingRow() {
    Floor();
    const float xs[3] = {-5.f, 0.f, 5.f};
    for (int i = 0; i < 3; ++i) {
      crates[i] = Box("Crate" + std::to_string(i), {xs[i], 0.5f, 0}, {1, 1, 1});
      Body(crates[i]);
    }
    for (int i = 0; i < 2; ++i) {
      blocks[i] = Box("Block" + std::to_string(i), {xs[2 * i], 20.f, 0}, {1, 1, 1});
      Body(blocks[i])->isKinematic = true;
    }
    Seconds(4);
  }
  bool Sleeping(int crate) { return crates[crate]->GetComponent<ph::Rigidbody>()->IsSleeping(); }
};

TEST_F(SleepingRow, KinematicBodiesMovedInOneStepWakeOnlyTheBodiesBesideThem) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Sleeping(i)) << i;
  // Both blocks land on the outer crates in the same step; the middle crate lies within the
  // bounds of the two together but beside neither.
  blocks[0]->transform().SetPosition({-5, 1.5f, 0});
  blocks[1]->transform().SetPosition({5, 1.5f, 0});
  Steps(1);
  EXPECT_FALSE(Sleeping(0));
  EXPECT_TRUE(Sleeping(1));
  EXPECT_FALSE(Sleeping(2));
}

TEST_F(SleepingRow, ACrateWokenOnTheFloorItSleptOnSlidesOffItsEdgeAndFalls) {
  // Something far away comes while the crates sleep; then nothing comes or goes and no pair
  // changes: only the outer crate wakes and slides, so its touch with the floor must be worked
  // out again each step, up to the floor's edge 15 m on, where it falls.
  ASSERT_TRUE(Sleeping(2));
  Box("Far away", {0, 10, 15}, {1, 1, 1});
  Steps(2);
  ASSERT_TRUE(Sleeping(2));
  crates[2]->GetComponent<ph::Rigidbody>()->SetVelocity({40, 0, 0});
  Seconds(0.2);
  EXPECT_NEAR(crates[2]->transform().position().y, 0.5f, 0.05f);
  Seconds(2.8);
  EXPECT_GT(crates[2]->transform().position().x, 20.f);
  EXPECT_LT(crates[2]->transform().position().y, -1.f);
}

TEST_F(SleepingRow, ACrateOnAKinematicBodyAtRestFallsWhenTheBodyMovesAway) {
  // A block comes to rest under the middle crate, which is lifted onto it and sleeps there;
  // the block stays put for a while and then moves away.
  GameObject* block = blocks[0];
  block->transform().SetPosition({0, 0.5f, 3});
  crates[1]->transform().SetPosition({0, 1.5f, 3});
  Seconds(4);
  const float resting = crates[1]->transform().position().y;
  EXPECT_NEAR(resting, 1.5f, 0.05f);
  Seconds(1);
  EXPECT_FLOAT_EQ(crates[1]->transform().position().y, resting);
  block->transform().SetPosition({0, 0.5f, 10});
  Seconds(1);
  EXPECT_NEAR(crates[1]->transform().position().y, 0.5f, 0.05f);
}

TEST_F(SleepingRow, AKinematicMoveAfterRestPushesAgain) {
  // The block sits still beside a crate long enough for the crate to sleep, then pushes it.
  GameObject* block = blocks[0];
  block->transform().SetPosition({-1.1f, 0.5f, 0});
  Seconds(4);
  ASSERT_TRUE(Sleeping(1));
  auto* rb = block->GetComponent<ph::Rigidbody>();
  for (int i = 0; i < 25; ++i) {
    rb->MovePosition(block->transform().position() + glm::vec3(0.04f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(crates[1]->transform().position().x, 0.5f);
}

TEST_F(SleepingRow, AKinematicBodyAtRestThenMovedIsWhereQueriesAndContactsFindIt) {
  // The block has stood still high up for seconds; moved once under the air above the middle
  // crate, rays meet it there, not where it was, and a crate dropped onto it lands on it.
  GameObject* block = blocks[0];
  block->transform().SetPosition({0, 3, 0});
  Steps(1);
  EXPECT_FALSE(physics->Raycast({-5, 20, 3}, {0, 0, -1}, 5.f).has_value());
  const auto hit = physics->Raycast({0, 3, 3}, {0, 0, -1}, 5.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Block0");
  EventLog* log = Log(crates[2]);
  crates[2]->transform().SetPosition({0, 5, 0});
  Seconds(1.5);
  EXPECT_EQ(Joined(log->events), "enter Block0");
  EXPECT_NEAR(crates[2]->transform().position().y, 4.f, 0.05f);
}

TEST_F(PhysicsFixture, StaticGeometryMovedByItsTransformIsWhereQueriesAndContactsFindIt) {
  Floor();
  GameObject* shelf = Box("Shelf", {0, 20, 0}, {2, 0.2f, 2});
  GameObject* crate = Box("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  EventLog* log = Log(crate);
  Body(crate);
  Steps(2);
  // Moved under the falling crate: rays meet it there and the crate lands on it.
  shelf->transform().SetPosition({0, 1, 0});
  Steps(1);
  auto hit = physics->Raycast({0, 1.5f, 2}, {0, 0, -1}, 5.f);
  EXPECT_FALSE(hit.has_value());
  hit = physics->Raycast({0, 1.f, 2}, {0, 0, -1}, 5.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), "Shelf");
  Seconds(1);
  EXPECT_EQ(Joined(log->events), "enter Shelf");
  EXPECT_NEAR(crate->transform().position().y, 1.35f, 0.05f);
  // Moved away, it leaves the crate to fall to the floor, and nothing finds it where it was.
  shelf->transform().SetPosition({10, 1, 0});
  Seconds(1);
  EXPECT_FALSE(physics->Raycast({0, 1.f, 2}, {0, 0, -1}, 5.f).has_value());
  EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.05f);
  EXPECT_EQ(Joined(log->events), "enter Shelf, enter Floor");
}

}  // namespace
}  // namespace physics_test
