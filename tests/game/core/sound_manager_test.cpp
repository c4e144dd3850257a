/*
 * Runs the sound manager against a real audio system whose output is captured, so tests can
 * measure what would be heard as well as look at the sources. The fixture puts an in-memory store
 * and a fresh world in place first; the manager is created on first use and reads its saved
 * switches at that moment, so a test that wants other saved values writes them before calling
 * Manager(). Time passes only when a test steps the world. Covered are the saved switches, clip
 * lookup, looping sources, one-shots, positional voices, music and vibration.
 */
#include "game/core/sound_manager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/core/observer.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace {

using engine::World;
using engine::audio::AudioSource;
using game::SoundManager;
using game::StringConst;

constexpr double kSoundDt = 0.02;

// Counts "SetSoundFXMute".
class MuteProbe final : public engine::Component {
  LW_COMPONENT(MuteProbe, engine::Component)

 public:
  int heard = 0;
  void On() { ++heard; }
};

// Notes every pulse instead of shaking a pad.
class PulseLog final : public engine::haptics::Rumble {
 public:
  explicit PulseLog(int* count) : count_(count) {}
  // Reports a device whatever hardware the machine running the tests has.
  bool present() override { return true; }
  void Pulse(float, float, double) override { ++*count_; }

 private:
  int* count_;
};

// Sum of the squared samples. It is exactly 0 only if each sample is 0, which makes it a test for
// silence, and it grows with the square of the volume: twice as loud gives four times the energy.
double Energy(const std::vector<float>& mixed) {
  double e = 0;
  for (float s : mixed) e += static_cast<double>(s) * s;
  return e;
}

// A fresh world with the loopback output, an in-memory store and the generated clips.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The store is swapped in the initializer list, before anything can create a manager that reads
  // it. The volumes and switches are reached through static functions, so shared state from an
  // earlier test is reset as well.
  SoundManagerTest() : previousStore(engine::store::SetCurrent(engine::store::KeyValueStore::OpenInMemory())) {
    SoundManager::ResetShared();
    World::SetCurrent(&world);
    world.CreateScene("Main");
    audio = &engine::audio::Install(world, engine::audio::Output::Loopback);
    // Capturing has to be on for TakeMixed() to return what was played.
    audio->SetCapture(true);
  }
  ~SoundManagerTest() override {
    // Shuts the world down while it is still the current one and the test store is still in place.
    // The shared state is reset and the previous store returned after that.
    world.Shutdown();
    World::SetCurrent(nullptr);
    SoundManager::ResetShared();
    engine::store::SetCurrent(std::move(previousStore));
  }

  SoundManager& Manager() { return *SoundManager::Instance(); }
  // Rounds to whole frames, since a quotient such as 0.3 / 0.02 may fall just below 15.
  void Run(double seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kSoundDt)), kSoundDt); }
  double Listen(double seconds) {
    // Throws away what was captured so far, so the energy covers just the given time.
    audio->TakeMixed();
    Run(seconds);
    return Energy(audio->TakeMixed());
  }
  // What each looping source plays, in creation order ("" for an idle one).
  std::vector<std::string> Loops() {
    std::vector<std::string> out;
    for (auto& ref : Manager().listLoopAudioSource) {
      AudioSource* s = ref.Get();
      out.push_back(s && s->isPlaying() && s->clip() ? s->clip()->name : "");
    }
    return out;
  }
  engine::store::KeyValueStore& Store() { return engine::store::Current(); }

  std::unique_ptr<engine::store::KeyValueStore> previousStore;
  World world;
  engine::audio::AudioSystem* audio = nullptr;
};

TEST_F(SoundManagerTest, CreationReadsTheSavedSwitchesSavesThemBackAndFindsEveryClip) {
  Store().SetFloat("SFX.Volume", 0.5f);
  Store().SetInt("Mute.SFX", 1);
  Store().SetInt("Mute.Music", 2);  // only 1 counts as true
  Store().SetInt("Disable.Haptic", 1);
  auto* probe = world.CreateGameObject("Tai")->AddComponent<MuteProbe>();
  // Subscribed before the manager exists, because the notice expected below is sent while the
  // manager is being created.
  game::Observer::Instance()->AddObserver(game::ObserverKey::SetSoundFXMute, probe, &MuteProbe::On);

  SoundManager& m = Manager();
  EXPECT_FLOAT_EQ(SoundManager::soundFXVolume(), 0.5f);
  EXPECT_TRUE(SoundManager::IsFxMuted());
  EXPECT_FALSE(SoundManager::IsMusicMute());
  EXPECT_TRUE(SoundManager::IsHapticDisabled());
  // The 2 was read as false and then saved back as 0. The -1 and -1.f fallbacks show that the keys
  // were really written, also for the video volume, which had no saved value.
  EXPECT_EQ(Store().GetInt("Mute.Music", -1), 0);
  EXPECT_FLOAT_EQ(Store().GetFloat("Video.Volume", -1.f), 1.f);
  EXPECT_EQ(probe->heard, 1);
  EXPECT_TRUE(m.default_audio_source_fx->mute);
  EXPECT_FALSE(m.default_audio_source_music->mute);
  EXPECT_EQ(m.gameObject().scene(), world.dontDestroyScene());

  // Every name the game plays has a generated clip; the music is the Ogg one.
  EXPECT_EQ(m.dictAudios.size(), StringConst::AllSoundNames().size());
  for (std::string_view name : StringConst::AllSoundNames()) EXPECT_NE(m.GetAudio(name), nullptr) << name;
  ASSERT_NE(m.GetAudio(StringConst::SOUND_BGM), nullptr);
  EXPECT_GT(m.GetAudio(StringConst::SOUND_BGM)->length(), 5.0);
}

TEST_F(SoundManagerTest, ClipLookupStopsAtTheFirstEmptyEntry) {
  engine::GameObject* go = world.CreateGameObject("SoundManager");
  // The object is switched off before the component is added, so the clip list can be filled in
  // before activation reads it.
  go->SetActive(false);
  auto* m = go->AddComponent<SoundManager>();
  m->audioClips = {"pop", "hit_1", "", "hit_2", "không có"};
  go->SetActive(true);
  // "pop" and "hit_1" come before the empty entry. "hit_2" is a real clip but stands behind it, so
  // it is never reached.
  EXPECT_EQ(m->dictAudios.size(), 2u);
  struct Case {
    const char* name;
    bool found;
  };
  // The other misses are an empty name, a name that no clip has, and a difference in letter case.
  for (const Case& c : {Case{"pop", true}, Case{"hit_1", true}, Case{"hit_2", false}, Case{"", false},
                        Case{"không có", false}, Case{"Pop", false}}) {
    EXPECT_EQ(m->GetAudio(c.name) != nullptr, c.found) << c.name;
  }

  // A clip named later in the list is found by walking it, then kept.
  m->audioClips = {"pop", "hit_2"};
  EXPECT_NE(m->GetAudio("hit_2"), nullptr);
  EXPECT_EQ(m->dictAudios.count("hit_2"), 1u);
}

TEST_F(SoundManagerTest, LoopingSourcesAreChosenByTheRule) {
  // "+a" loops a, "-" stops every loop, "-a" stops the loops of a; then what each looping source
  // plays, in creation order.
  const std::map<char, std::string> clip = {
      {'a', "vacum_loop"}, {'b', "jetpack_loop"}, {'c', "shock_loop"}, {'d', "siren"}};
  struct Case {
    std::string name;
    std::vector<std::string> steps;
    std::string expected;  // one letter per source, '.' for idle
  };
  const Case cases[] = {
      {"one name never loops twice", {"+a", "+a"}, "a"},
      {"three names use three sources", {"+a", "+b", "+c"}, "abc"},
      {"stopping with no name stops every loop", {"+a", "+b", "+c", "-"}, "..."},
      {"after a full stop the last source is reused", {"+a", "+b", "+c", "-", "+d"}, "..d"},
      {"stopping by name leaves the others", {"+a", "+b", "-a"}, ".b"},
      {"an idle source is reused before a new one", {"+a", "+b", "-a", "+c"}, "cb"},
      {"of several candidates the last wins", {"+a", "+b", "+c", "-a", "-c", "+d"}, ".bd"},
      {"the same name again restarts on its own source", {"+a", "+b", "+a"}, "ab"},
  };
  for (const Case& c : cases) {
    // Each case gets its own world and its own manager, so it starts without looping sources.
    World fresh;
    World::SetCurrent(&fresh);
    fresh.CreateScene("Main");
    engine::audio::Install(fresh, engine::audio::Output::Null);
    SoundManager& m = *SoundManager::Instance();
    for (const std::string& step : c.steps) {
      // A lone "-" has to be tested first, because the next branch reads the letter that follows
      // the sign.
      if (step == "-") m.StopLoopSoundFx();
      else if (step[0] == '-') m.StopLoopSoundFx(clip.at(step[1]));
      else m.PlaySoundFx(clip.at(step[1]), true);
    }
    std::string got;
    // Walks the sources in creation order, so the position of a letter shows which source was
    // chosen. For "+a +b +c -a -c +d" the first and third are idle, the third is taken, and the
    // result is ".bd".
    for (auto& ref : m.listLoopAudioSource) {
      AudioSource* s = ref.Get();
      char letter = '.';
      if (s && s->isPlaying())
        for (auto& [key, name] : clip)
          if (s->clip()->name == name) letter = key;
      got += letter;
    }
    EXPECT_EQ(got, c.expected) << c.name;
    // Ends this world while it is still current. The fixture's world then becomes current again
    // before the local one goes out of scope, and the reset makes the next Instance() call build a
    // new manager.
    fresh.Shutdown();
    World::SetCurrent(&world);
    SoundManager::ResetShared();
  }
}

TEST_F(SoundManagerTest, OneShotsLayerOnTheSharedSourceAndStopAsAWhole) {
  SoundManager& m = Manager();
  m.PlaySoundFx("hit_1");
  m.PlaySoundFx("hit_2");
  AudioSource* fx = m.default_audio_source_fx.Get();
  // Both effects sound together on one source; the second does not cut off the first.
  EXPECT_EQ(fx->voiceCount(), 2u);
  EXPECT_GT(Listen(0.04), 0.0);
  EXPECT_TRUE(fx->isPlaying());
  // One call ends both layered effects, since they belong to the same source.
  m.StopSoundFxNotLoop();
  EXPECT_FALSE(fx->isPlaying());
  m.Click();
  EXPECT_EQ(fx->clip()->name, StringConst::SOUND_BUTTON_TAP);
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(SoundManagerTest, LoopedClipPlaysAtTheSourceVolumeNotTheEffectsVolume) {
  SoundManager& m = Manager();
  // Set before the loop starts, so a loop that took over the effects volume would be caught.
  SoundManager::soundFXVolume(0.25f);
  m.PlaySoundFx("vacum_loop", true);
  Run(kSoundDt);
  const double looped = Listen(0.4);
  m.StopLoopSoundFx();
  Run(kSoundDt);
  m.PlaySoundFx("vacum_loop", false);  // the same clip once, at the effects volume
  Run(kSoundDt);
  const double once = Listen(0.4);
  // The loop plays at volume 1 and the one-shot at 0.25. That is 4 times the amplitude and 4 * 4 =
  // 16 times the energy.
  EXPECT_NEAR(looped / once, 16.0, 1.0);
}

TEST_F(SoundManagerTest, MutingEffectsSilencesEverySourceAndVoiceAndIsSaved) {
  SoundManager& m = Manager();
  // One sound of each kind: a loop, a one-shot on the shared source and a positional voice. Muting
  // has to reach all three.
  m.PlaySoundFx("vacum_loop", true);
  m.PlaySoundFx("wife_scream_1");
  m.PlaySoundFXAt("son_scream", {1, 0, 0});
  Run(kSoundDt);  // the voice's first frame: it starts listening for the mute
  EXPECT_GT(Listen(0.1), 0.0);
  m.SetSoundMute(true);
  EXPECT_EQ(Store().GetInt("Mute.SFX", -1), 1);
  m.PlaySoundFx("hit_1");  // started while muted: muted too
  Run(kSoundDt);
  // Exactly zero, not merely quiet: a single source left unmuted would add to the sum.
  EXPECT_EQ(Listen(0.2), 0.0);
  // Muting silences a voice but does not stop it, so the sound can be heard again after unmuting.
  EXPECT_TRUE(m.listPlayerAudio[0]->source()->isPlaying());
  m.SetSoundMute(false);
  Run(kSoundDt);
  EXPECT_GT(Listen(0.1), 0.0);
}

TEST_F(SoundManagerTest, PositionalVoicesArePooledAndReusedOnceQuiet) {
  SoundManager& m = Manager();
  m.PlaySoundFXAt("pop", {1, 0, 0});  // about 0.15 s
  m.PlaySoundFXAt("wife_scream_1", {2, 0, 0});
  m.PlaySoundFXAt("son_scream", {3, 0, 0});
  ASSERT_EQ(m.listPlayerAudio.size(), 3u);
  EXPECT_EQ(m.listPlayerAudio[1]->transform().position(), glm::vec3(2, 0, 0));
  // Long enough for "pop" to end while the scream in the second voice is still running.
  Run(0.3);
  EXPECT_FALSE(m.listPlayerAudio[0]->source()->isPlaying());
  EXPECT_TRUE(m.listPlayerAudio[1]->source()->isPlaying());
  m.PlaySoundFXAt("hit_1", {9, 0, 0});
  // The fourth sound takes over the quiet first voice and moves it to the new place, so the list
  // does not grow.
  EXPECT_EQ(m.listPlayerAudio.size(), 3u);
  EXPECT_EQ(m.listPlayerAudio[0]->transform().position(), glm::vec3(9, 0, 0));
  EXPECT_TRUE(m.listPlayerAudio[0]->source()->isPlaying());
  EXPECT_TRUE(m.listPlayerAudio[0]->source()->spatial);
}

TEST_F(SoundManagerTest, ANameWithoutAClipPlaysNothing) {
  SoundManager& m = Manager();
  m.PlayMusic(StringConst::SOUND_BGM);
  m.PlaySoundFx("không có");
  m.PlaySoundFx("không có", true);
  m.PlaySoundFXAt("không có", {1, 0, 0});
  EXPECT_EQ(m.default_audio_source_fx->voiceCount(), 0u);
  // No looping source is made for a missing clip, whereas the positional call below does leave one
  // voice in the list, idle.
  EXPECT_TRUE(m.listLoopAudioSource.empty());
  ASSERT_EQ(m.listPlayerAudio.size(), 1u);
  EXPECT_FALSE(m.listPlayerAudio[0]->source()->isPlaying());
  m.PlayMusic("không có");  // the music source is left without a clip, silent
  EXPECT_EQ(m.default_audio_source_music->clip(), nullptr);
  EXPECT_FALSE(m.default_audio_source_music->isPlaying());
  Run(kSoundDt);
  EXPECT_EQ(Listen(0.1), 0.0);
}

TEST_F(SoundManagerTest, MusicLoopsAndFollowsItsMute) {
  SoundManager& m = Manager();
  m.PlayMusic(StringConst::SOUND_BGM);
  AudioSource* music = m.default_audio_source_music.Get();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  m.SetMusicMute(true);
  EXPECT_TRUE(music->mute);
  EXPECT_EQ(Store().GetInt("Mute.Music", -1), 1);
  m.SetMusicMute(false);
  // Stopping keeps the clip on the source, which is why PlayMusic() without a name can start it
  // again.
  m.StopMusic();
  EXPECT_FALSE(music->isPlaying());
  m.PlayMusic();  // again with the clip it has
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, VolumesAreSavedAndSetOnTheirSources) {
  SoundManager& m = Manager();
  // The loop is started first, so there is an existing looping source that the new volume has to
  // reach.
  m.PlaySoundFx("vacum_loop", true);
  m.SetSoundFxVolume(0.4f);
  m.SetMusicVolme(0.3f);
  EXPECT_FLOAT_EQ(Store().GetFloat("SFX.Volume", -1.f), 0.4f);
  EXPECT_FLOAT_EQ(Store().GetFloat("Music.Volume", -1.f), 0.3f);
  EXPECT_FLOAT_EQ(m.default_audio_source_fx->volume, 0.4f);
  EXPECT_FLOAT_EQ(m.listLoopAudioSource[0]->volume, 0.4f);
  EXPECT_FLOAT_EQ(m.default_audio_source_music->volume, 0.3f);
}

TEST_F(SoundManagerTest, DisabledVibrationPlaysNothingUntilEnabledAgain) {
  int pulses = 0;
  engine::haptics::Install(world, std::make_unique<PulseLog>(&pulses));
  SoundManager& m = Manager();
  m.PlayHaptic(engine::haptics::Preset::LightImpact);
  EXPECT_EQ(pulses, 1);
  SoundManager::IsHapticDisabled(true);
  EXPECT_EQ(Store().GetInt("Disable.Haptic", -1), 1);
  m.PlayHaptic(engine::haptics::Preset::LightImpact);
  m.PlayHaptic(engine::haptics::Preset::Failure);
  // Gives pulses that might have been queued while vibration was disabled the time to show up.
  Run(1.0);
  EXPECT_EQ(pulses, 1);
  SoundManager::IsHapticDisabled(false);
  m.PlayHaptic(engine::haptics::Preset::Failure);  // three pulses, one after another
  // The first pulse of the pattern comes at once and the other two follow as time passes, taking
  // the count from 1 to 2 and then to 4.
  EXPECT_EQ(pulses, 2);
  Run(1.0);
  EXPECT_EQ(pulses, 4);
}

}  // namespace
