/*
 * Checks how a character's voice plays loops and one-shots through its AudioSource, follows the
 * effects mute and volume, scales its range and stops listening when destroyed. The fixture sets
 * up a fresh store, a reset SoundManager and a World whose loopback audio captures the mix, so
 * sound is judged by its energy as well as by the state of the source. Time moves in fixed frames,
 * and Listen() both advances the world and drains the capture.
 */
#include "game/player/player_audio.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/core/observer.hpp"
#include "game/core/sound_manager.hpp"

namespace {

using engine::World;
using engine::audio::AudioSource;
using game::PlayerAudio;
using game::SoundManager;

constexpr double kVoiceDt = 0.02;

// A character's voice: a positional source that carries 10 m, next to the listener.
class PlayerAudioTest : public ::testing::Test {
 protected:
  PlayerAudioTest() : previousStore(engine::store::SetCurrent(engine::store::KeyValueStore::OpenInMemory())) {
    SoundManager::ResetShared();
    World::SetCurrent(&world);
    world.CreateScene("Main");
    audio = &engine::audio::Install(world, engine::audio::Output::Loopback);
    audio->SetCapture(true);
    manager = SoundManager::Instance();
    engine::GameObject* go = world.CreateGameObject("Mẹ");
    // One metre from the origin, well inside the 10 m range, so distance does not silence the
    // voice.
    go->transform().SetPosition({0, 0, 1});
    source = go->AddComponent<AudioSource>();
    source->spatial = true;
    source->maxDistance = 10;
    voice = go->AddComponent<PlayerAudio>();
    // SetMaxDistanceMultiple scales the distance found in this frame, so it must run after
    // maxDistance is set to 10.
    world.Step(kVoiceDt);  // the voice's first frame
  }
  ~PlayerAudioTest() override {
    // The world goes down while it is still current and the in-memory store is still in place; the
    // previous store returns last.
    world.Shutdown();
    World::SetCurrent(nullptr);
    SoundManager::ResetShared();
    engine::store::SetCurrent(std::move(previousStore));
  }

  // Throws away what was mixed earlier, steps, then sums the squares of the new samples: 0 is
  // exact silence, and a sound gives more. 0.3 s at 0.02 s is 15 frames; rounding keeps a quotient
  // such as 14.999 from being cut to 14.
  double Listen(double seconds) {
    audio->TakeMixed();
    world.StepFrames(static_cast<int>(std::lround(seconds / kVoiceDt)), kVoiceDt);
    double e = 0;
    for (float s : audio->TakeMixed()) e += static_cast<double>(s) * s;
    return e;
  }

  // Declared before `world`, so the in-memory store is already current when the World is
  // constructed.
  std::unique_ptr<engine::store::KeyValueStore> previousStore;
  World world;
  engine::audio::AudioSystem* audio = nullptr;
  SoundManager* manager = nullptr;
  AudioSource* source = nullptr;
  PlayerAudio* voice = nullptr;
};

TEST_F(PlayerAudioTest, MutingEffectsSilencesALoopingVoiceAtOnceAndUnmutingGoesOnWithoutARestart) {
  voice->PlayAudio("machine_processing_loop", true);
  EXPECT_GT(Listen(0.3), 0.0);
  manager->SetSoundMute(true);
  EXPECT_TRUE(source->mute);
  world.Step(kVoiceDt);
  EXPECT_EQ(Listen(0.2), 0.0);
  manager->SetSoundMute(false);
  EXPECT_FALSE(source->mute);
  EXPECT_TRUE(source->isPlaying());
  // 0.3 s heard, one frame of 0.02 s and 0.2 s muted make 0.52 s: the position runs on while the
  // source is muted.
  EXPECT_NEAR(source->time(), 0.52, 0.03);  // where it had got to, not back at the start
  world.Step(kVoiceDt);
  EXPECT_GT(Listen(0.1), 0.0);
}

TEST_F(PlayerAudioTest, OneShotsLayerAtTheEffectsVolumeAndLeaveTheClipAlone) {
  voice->PlayAudio("machine_processing_loop", true);
  voice->PlayAudio("hit_1");
  voice->PlayAudio("hit_2");
  // One loop and two one-shots make three voices on a single source.
  EXPECT_EQ(source->voiceCount(), 3u);
  EXPECT_EQ(source->clip()->name, "machine_processing_loop");
}

TEST_F(PlayerAudioTest, AClipOfItsOwnReplacesTheLoopAndANameWithoutAClipLeavesItSilent) {
  voice->PlayAudio("vacum_loop", true);
  // Giving the loop argument, even as false, replaces the source's clip; leaving it out, as the
  // hits above do, layers a one-shot.
  voice->PlayAudio("pop", false);
  EXPECT_EQ(source->clip()->name, "pop");
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->voiceCount(), 1u);
  Listen(0.3);
  EXPECT_FALSE(source->isPlaying());  // played once and ended

  voice->PlayAudio("vacum_loop", true);
  voice->PlayAudio("không có", true);
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlayerAudioTest, DistanceMultipleAlwaysScalesTheFirstFramesDistance) {
  EXPECT_FLOAT_EQ(voice->defaultMaxDistance, 10.f);
  // Repeated to show that the factor does not compound: 10 m times 2 stays 20 m, where scaling the
  // current value would reach 80 m.
  for (int i = 0; i < 3; ++i) voice->SetMaxDistanceMultiple(2);
  EXPECT_FLOAT_EQ(source->maxDistance, 20.f);
  voice->SetMaxDistanceMultiple(1);
  EXPECT_FLOAT_EQ(source->maxDistance, 10.f);
}

TEST_F(PlayerAudioTest, VolumeIsTheEffectsVolumeTimesTheFactor) {
  SoundManager::soundFXVolume(0.5f);
  voice->SetPlayerAudioExp(0.8f);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
}

TEST_F(PlayerAudioTest, StopsListeningWhenDestroyed) {
  game::Observer* bus = game::Observer::Instance();
  // Compared as a difference, so other listeners on the shared bus do not matter.
  const size_t before = bus->ListenerCount(game::ObserverKey::SetSoundFXMute);
  world.Destroy(&voice->gameObject());
  world.Step(kVoiceDt);
  EXPECT_EQ(bus->ListenerCount(game::ObserverKey::SetSoundFXMute), before - 1);
  manager->SetSoundMute(true);  // nobody left to reach a freed voice
}

}  // namespace
