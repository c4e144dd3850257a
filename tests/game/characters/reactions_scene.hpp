#pragma once
// A character for the reaction tests on the physics defaults: a kinematic capsule body with one
// visible part whose material is its own and an overhead canvas, the chase that ends each
// reaction noted instead of played, and the player to chase.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player_audio.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace reactions_test {

// A character whose chase is noted: when it came and how often.
class Reactor : public game::NPC {
  LW_COMPONENT(Reactor, game::NPC)

 public:
  int chases = 0;
  double chasedAt = -1;  // s of game time of the last chase
  void ChasePlayer() override {
    ++chases;
    chasedAt = gameObject().world().time().time;
  }
  // As a family member runs them, with a voice of its own.
  void DoStartLaserHit() override { StartLaserHit(std::string("scream")); }
  engine::Routine IEBeFired() override { return NPC::IEBeFired(std::string("scream")); }
  engine::Routine IEBeeHitted() override { return NPC::IEBeeHitted(std::string("scream")); }
};

// The battery robot's block test: every blockable reaction is refused.
class BlockingRobot final : public Reactor {
  LW_COMPONENT(BlockingRobot, Reactor)

 public:
  bool IsBlockHit() override { return true; }
};

class ReactionWorld : public interact_test::InteractWorld {
 public:
  explicit ReactionWorld(test_support::TestWorldOptions options = interact_test::InteractOptions())
      : InteractWorld(std::move(options)) {
    MakePlayer();
  }

  // A character named `name` with its own body part "Thân" painted with `material`.
  template <class T = Reactor>
  T& MakeReactor(const std::string& name = "Bố", const char* material = "reaction_body") {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetTag("NPC");
    go->AddComponent<engine::physics::CapsuleCollider>();
    auto* body = go->AddComponent<engine::physics::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    engine::GameObject* part = world.CreateGameObject("Thân", &go->transform());
    part->AddComponent<engine::render::MeshFilter>()->mesh = "Capsule";
    part->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
        engine::render::MaterialLibrary::Colored(material, {0.8f, 0.6f, 0.4f, 1.f}));
    // Health is kept by the overhead canvas's owner only.
    engine::GameObject* canvas = world.CreateGameObject("Canvas", &go->transform());
    go->AddComponent<engine::audio::AudioSource>();
    auto* voice = go->AddComponent<game::PlayerAudio>();
    T* npc = go->AddComponent<T>();
    npc->playerAudio = voice;
    npc->emojiCanvas = canvas->AddComponent<game::EmojiCanvas>();
    npc->rendererObject.emplace_back(part);
    return *npc;
  }

  // The clip the character's voice loops now; empty when it loops nothing.
  static std::string Looping(game::NPC& npc) {
    engine::audio::AudioSource* source = npc.playerAudio.Get() ? npc.playerAudio->source() : nullptr;
    if (!source || !source->loop || !source->clip() || !source->isPlaying()) return {};
    return source->clip()->name;
  }

  static engine::render::MeshRenderer& Part(game::NPC& npc) {
    return *npc.rendererObject.front().Get()->GetComponent<engine::render::MeshRenderer>();
  }
};

}  // namespace reactions_test
