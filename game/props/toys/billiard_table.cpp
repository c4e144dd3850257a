/*
 * Records the starting layout in Start and restores it from there. The pockets call back into the
 * table: a numbered ball shortens listBilliardOnTable, and the empty list starts the delayed
 * reset, while the cue ball is put back directly and never counts. listStartPos_ and
 * listRigidBody_ share their indices with listBilliard, so that list must not be reordered after
 * Start.
 */
#include "game/props/toys/billiard_table.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/props/toys/billiard_hole.hpp"

namespace game {

LW_REGISTER_COMPONENT(BilliardTable);

namespace {
void StopBilliardBody(engine::physics::Rigidbody* body) {
  if (!body) return;
  body->SetVelocity(glm::vec3(0.f));
  body->SetAngularVelocity(glm::vec3(0.f));
}
}  // namespace

void BilliardTable::Describe(engine::Fields<BilliardTable>& f) {
  f.Required("BiCai", &BilliardTable::BiCai);
  f("listBilliard", &BilliardTable::listBilliard)("listHole", &BilliardTable::listHole);
}

void BilliardTable::RegisterMethods(engine::MethodBuilder<BilliardTable>& m) {
  m.Method("ResetBilliard", &BilliardTable::ResetBilliard);
}

void BilliardTable::Start() {
  if (engine::Transform* cue = BiCai.Get()) {
    cueStartPos_ = cue->position();
    cueBody_ = cue->gameObject().GetComponent<engine::physics::Rigidbody>();
  }
  listStartPos_.clear();
  listRigidBody_.clear();
  listBilliardOnTable.clear();
  // A missing ball still adds an entry to each list, because skipping it would shift the later
  // indices and give balls each other's spots.
  for (const auto& ref : listBilliard) {
    engine::Transform* ball = ref.Get();
    listStartPos_.push_back(ball ? ball->position() : glm::vec3(0.f));
    listBilliardOnTable.push_back(ref);
    listRigidBody_.emplace_back(ball ? ball->gameObject().GetComponent<engine::physics::Rigidbody>() : nullptr);
  }
  // The pockets keep these callbacks, so they hold a Ref and do nothing once the table is gone.
  engine::Ref<BilliardTable> self(this);
  for (const auto& ref : listHole) {
    BilliardHole* hole = ref.Get();
    if (!hole) continue;
    hole->OnBilliardTrigger = [self](engine::Transform& t) {
      if (BilliardTable* table = self.Get()) table->OnBilliardTrigger(t);
    };
    hole->OnBilliardMainTrigger = [self] {
      if (BilliardTable* table = self.Get()) table->PutBackCueBall();
    };
  }
}

void BilliardTable::PutBackCueBall() {
  // Moving the ball does not clear its velocity; without the stop it would roll on from its spot.
  StopBilliardBody(cueBody_.Get());
  if (engine::Transform* cue = BiCai.Get()) cue->SetPosition(cueStartPos_);
}

// With three balls, the first two calls leave entries in the list and return; the third empties it
// and starts the wait.
void BilliardTable::OnBilliardTrigger(engine::Transform& t) {
  std::erase_if(listBilliardOnTable, [&](const engine::Ref<engine::Transform>& r) { return r.Get() == &t; });
  if (!listBilliardOnTable.empty()) return;
  engine::Log().info("billiards: the table is cleared; the balls come back in {} s", kResetSeconds);
  StopRoutine(reset_);
  reset_ = StartRoutine(IEReset());
}

engine::Routine BilliardTable::IEReset() {
  co_await engine::Seconds{kResetSeconds};
  ResetBilliard();
}

// Also registered as a method callable by name, so it may run before Start; the size checks then
// leave the balls where they are instead of reading past the empty lists.
void BilliardTable::ResetBilliard() {
  listBilliardOnTable.clear();
  for (size_t i = 0; i < listBilliard.size(); ++i) {
    engine::Transform* ball = listBilliard[i].Get();
    if (!ball) continue;
    StopBilliardBody(i < listRigidBody_.size() ? listRigidBody_[i].Get() : nullptr);
    ball->gameObject().SetActive(true);
    if (i < listStartPos_.size()) ball->SetPosition(listStartPos_[i]);
    listBilliardOnTable.push_back(listBilliard[i]);
  }
  engine::Log().info("billiards: the balls are back on the table");
}

}  // namespace game
