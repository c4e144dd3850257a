#pragma once
// A run of the real Game scene driven through the input system (joystick, view, buttons), reading
// back every journaled line with the game time it came at; shared by the scripted end-to-end runs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/scene_loader.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "tests/support/test_world.hpp"
#include "tests/support/timed_log.hpp"

namespace e2e {

using Line = test_support::TimedLine;

// The real Game scene under the input system, with every journaled line kept with its time.
class InputRun {
 public:
  InputRun() : w(test_support::NoSceneOptions()) {}
  explicit InputRun(test_support::TestWorldOptions options) : w(std::move(options)) {}

  bool Start(std::string* error) {
    auto bindings = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), error);
    if (!bindings) return false;
    input = std::make_unique<engine::input::InputSystem>(w.world, *bindings);
    if (!engine::data::LoadScene("Game").ok) return false;
    log = std::make_unique<test_support::TimedLog>();
    player = game::ScenePlayer();
    start = w.world.time().time;
    return player != nullptr;
  }

  double now() const { return w.world.time().time - start; }
  glm::vec3 pos() const { return player->transform().position(); }

  void Step(int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      w.StepFrames(1);
      log->Take(now(), lines);
    }
  }
  void Wait(double seconds) {
    const double until = now() + seconds;
    while (now() < until) Step();
  }
  void Face(glm::vec3 d) {
    const float rootYaw = player->transform().eulerAngles().y;
    player->cameraPitch->SetYaw(glm::degrees(std::atan2(d.x, d.z)) - rootYaw);
  }
  bool Go(glm::vec3 target, double timeout = 12.0, float within = 0.25f) {
    const double until = now() + timeout;
    auto& stick = input->Joystick("movement");
    while (now() < until) {
      glm::vec3 d = target - pos();
      d.y = 0.f;
      if (glm::length(d) < within) {
        stick.SetOverride(std::nullopt);
        Step(3);
        return true;
      }
      Face(d);
      stick.SetOverride(glm::vec2(0.f, glm::length(d) < 0.8f ? 0.5f : 1.f));
      Step();
    }
    stick.SetOverride(std::nullopt);
    return false;
  }
  void LookAt(glm::vec3 point) {
    engine::render::PitchYawController* view = player->cameraPitch.Get();
    for (int i = 0; i < 10; ++i) {
      engine::render::Camera* cam = engine::render::Camera::main();
      const glm::vec3 from = cam ? cam->transform().position() : player->currentCamera()->transform().position();
      const glm::vec3 d = point - from;
      Face(d);
      view->SetPitch(glm::degrees(-std::atan2(d.y, glm::length(glm::vec2(d.x, d.z)))));
      Step(8);
    }
  }
  // The player put `distance` m from `npc` at a spot with a clear line to its chest, facing it.
  bool StandInSight(game::NPC& npc, float distance) {
    const glm::vec3 chest = Chest(npc);
    for (int i = 0; i < 16; ++i) {
      const float a = glm::radians(22.5f * static_cast<float>(i));
      const glm::vec3 spot = npc.transform().position() + glm::vec3(std::sin(a), 0.f, std::cos(a)) * distance;
      const glm::vec3 eye = spot + glm::vec3(0.f, 0.9f, 0.f);
      if (!engine::physics::OverlapSphere(eye, 0.35f, engine::physics::kAllLayers, engine::physics::TriggerRule::Ignore)
               .empty())
        continue;
      const auto hit = engine::physics::Raycast(eye, glm::normalize(chest - eye), distance + 1.f,
                                                engine::physics::kAllLayers, engine::physics::TriggerRule::Ignore);
      if (!hit || !hit->collider || game::CharacterBehind(hit->collider->gameObject()) != &npc) continue;
      player->TeleportTo(spot);
      Step(12);
      // Not in the pond: a swimming monkey turns with the water, not the view.
      if (player->playerMovement->isSwimming) continue;
      LookAt(Chest(npc));
      return true;
    }
    return false;
  }
  glm::vec3 Chest(game::NPC& npc) const { return npc.transform().position() + glm::vec3(0.f, 1.1f, 0.f); }
  void Tap(const char* button) {
    input->PressButton(button);
    Step();
    input->ReleaseButton(button);
    Step();
  }
  // When `text` was first journaled (at or after `after`), or -1.
  double First(const std::string& text, double after = 0) const {
    for (const Line& l : lines)
      if (l.t >= after && l.text == text) return l.t;
    return -1;
  }
  // Steps until `text` is journaled, at most `limit` seconds; when it was, or -1.
  double StepUntilLine(const std::string& text, double limit) {
    const double until = now() + limit;
    while (now() < until) {
      if (const double t = First(text); t >= 0) return t;
      Step();
    }
    return First(text);
  }

  test_support::TestWorld w;
  std::unique_ptr<engine::input::InputSystem> input;
  std::unique_ptr<test_support::TimedLog> log;  // from the scene's load on
  std::vector<Line> lines;
  game::Player* player = nullptr;
  double start = 0;
};

}  // namespace e2e
