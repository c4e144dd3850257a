/*
 * Finds the billiard table and its cue ball, puts a camera over the cloth and then strikes the cue
 * ball in an endless routine launched by Start. The table and cue ball are looked up once and held
 * as plain pointers, so both must outlive the routine. Ball positions are read afresh for each
 * strike, since the last one has moved them.
 */
#include "game/demo/billiards_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera_brain.hpp"
#include "game/props/toys/billiard_ball.hpp"
#include "game/props/toys/billiard_table.hpp"

namespace game {

LW_REGISTER_COMPONENT(BilliardsDemo);

void BilliardsDemo::Start() {
  Super::Start();
  StartRoutine(IEStrike());
}

engine::Routine BilliardsDemo::IEStrike() {
  engine::World& world = gameObject().world();
  BilliardTable* table = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* t = go.GetComponent<BilliardTable>(); t && !table) table = t;
  });
  BilliardBall* cueBall = nullptr;
  if (table && table->BiCai.Get()) cueBall = table->BiCai.Get()->gameObject().GetComponent<BilliardBall>();
  if (!cueBall) {
    engine::Log().error("billiards demo: the scene has no billiard table with a cue ball");
    co_return;
  }
  // Over the near long side, looking down at the cloth.
  const engine::Transform& at = table->transform();
  engine::GameObject* view = world.CreateGameObject("Billiards demo view", &gameObject().transform());
  view->transform().SetPosition(at.position() + at.rotation() * glm::vec3(0.f, 2.6f, 1.3f));
  view->transform().LookAt(at.position() + glm::vec3(0.f, 0.8f, 0.f));
  view->AddComponent<engine::render::VirtualCamera>()->priority = 1000;
  co_await engine::Seconds(2.f);  // the view has blended in
  // Where each strike comes from: behind the cue ball, on its line to the nearest ball.
  engine::GameObject* striker = world.CreateGameObject("Billiards demo striker", &gameObject().transform());
  for (int strike = 1;; ++strike) {
    const glm::vec3 cue = cueBall->transform().position();
    engine::Transform* nearest = nullptr;
    for (const auto& ref : table->listBilliardOnTable)
      if (engine::Transform* ball = ref.Get();
          ball && ball->gameObject().activeInHierarchy() &&
          (!nearest || glm::distance(ball->position(), cue) < glm::distance(nearest->position(), cue)))
        nearest = ball;
    // With no active ball listed, the strike runs along the table's own x axis, turned into world
    // space.
    glm::vec3 line = nearest ? nearest->position() - cue : at.rotation() * glm::vec3(1.f, 0.f, 0.f);
    // Flattened so the strike stays level. A line of almost no length has no direction to
    // normalize, so that turn passes without a strike.
    line.y = 0.f;
    if (glm::length(line) > 1e-4f) {
      // One metre behind the cue ball: with the cue at x = 2 and the nearest ball at x = 5, the
      // striker stands at x = 1.
      striker->transform().SetPosition(cue - glm::normalize(line));
      cueBall->AddForce(striker->transform());
      engine::Log().info("billiards demo: strike {}", strike);
    }
    // Waits after a skipped strike too, so the endless loop yields on each turn.
    co_await engine::Seconds(strikeSeconds);
  }
}

}  // namespace game
