/*
 * Tests the audio system from clip files up to mixed sound by stepping a world frame by frame and
 * looking at what came out. The mixing tests use the loopback output with capture on: a source
 * starts, the world steps, and the captured stereo samples are reduced to energy per side, so that
 * loudness, panning and silence become numbers to compare. The clip tests mostly write small files
 * into a temporary folder and check that opening, loading and decoding agree. A test that needs a
 * world makes it current before adding objects and clears that pointer before the world is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"

namespace {

using engine::GameObject;
using engine::World;
using namespace engine::audio;

// Frame counts in the tests follow from this step: 0.1 s is 5 frames and 0.2 s is 10.
constexpr double kAudioDt = 0.02;  // s per frame

// Builds the clip in memory, so no file or decoder is involved. The sine starts at phase zero, so
// two copies started in the same frame add up in step. With the default amplitude the peak is
// about 8191 of 32767, which leaves headroom for two layered tones.
std::shared_ptr<AudioClip> Tone(std::string name, double seconds, float hz = 440.f, float amplitude = 0.25f) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 44100;
  const auto frames = static_cast<size_t>(seconds * clip->sampleRate);
  clip->samples.resize(frames);
  for (size_t i = 0; i < frames; ++i)
    clip->samples[i] = static_cast<int16_t>(
        amplitude * 32767.f * std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 44100.f));
  return clip;
}

// Sums of squared samples, not averages: two values compare fairly only when they cover the same
// number of frames. Energy grows with the square of the gain, so doubling the amplitude gives four
// times the energy.
struct Energy {
  double left = 0;
  double right = 0;
  double total() const { return left + right; }
};
Energy EnergyOf(const std::vector<float>& mixed) {
  Energy e;
  // Samples are interleaved left, right. The bound i + 1 drops an unpaired last value instead of
  // reading past the end, and an empty mix gives zero energy.
  for (size_t i = 0; i + 1 < mixed.size(); i += 2) {
    e.left += mixed[i] * mixed[i];
    e.right += mixed[i + 1] * mixed[i + 1];
  }
  return e;
}

// A world with the loopback output, a listener at the origin facing +Z, and a long tone.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    system = &Install(world, Output::Loopback);
    // Without capture there would be nothing for TakeMixed to hand to Listen.
    system->SetCapture(true);
    system->AddClip(Tone("tone", 2.0));
    system->AddClip(Tone("blip", 0.1));
    ears = world.CreateGameObject("Tai");
    ears->AddComponent<AudioListener>();
  }
  // The body runs before the members are destroyed, so the current pointer is cleared while the
  // world still exists.
  ~AudioTest() override { World::SetCurrent(nullptr); }

  // The world owns the object, so the returned pointer is borrowed. The source gets no clip here:
  // each test sets clipName or passes a clip itself.
  AudioSource* MakeSource(const std::string& name, glm::vec3 at, bool spatial) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    s->spatial = spatial;
    return s;
  }
  // The mixer eases every change of gain and position over one frame's mix; measurements start
  // after that frame.
  void Settle() { world.Step(kAudioDt); }
  // Mixes `seconds` and returns what came out.
  Energy Listen(double seconds) {
    // Throws away whatever was captured before this call, such as the frame Settle mixed, so the
    // result covers the requested span alone.
    system->TakeMixed();
    // Rounds instead of truncating, because a quotient such as 0.14 / 0.02 may land just below 7
    // in floating point and would then lose a frame.
    world.StepFrames(static_cast<int>(std::lround(seconds / kAudioDt)), kAudioDt);
    return EnergyOf(system->TakeMixed());
  }

  World world;
  AudioSystem* system = nullptr;
  GameObject* ears = nullptr;
};

TEST_F(AudioTest, LoopbackOutputIsInUse) { EXPECT_EQ(system->output(), Output::Loopback); }

TEST_F(AudioTest, SpatialSourcesArePannedToTheirSideAndFadeWithDistance) {
  struct Case {
    std::string name;
    float listenerYaw;  // degrees
    glm::vec3 source;
    bool louderRight;
  };
  // Facing +Z, the right-hand side is +X. A yaw of 180 degrees turns that to -X, so a source at +X
  // is heard on the left. A yaw of 90 faces +X with -Z on the right, which puts a source at +Z on
  // the left.
  const Case cases[] = {
      {"right of a listener facing +Z", 0.f, {3, 0, 0}, true},
      {"left of a listener facing +Z", 0.f, {-3, 0, 0}, false},
      {"+X for a listener turned round", 180.f, {3, 0, 0}, false},
      {"ahead of a listener facing +X, to the left", 90.f, {0, 0, 3}, false},
  };
  AudioSource* s = MakeSource("Loa", {}, true);
  s->clipName = "tone";
  s->loop = true;
  for (const Case& c : cases) {
    ears->transform().SetEulerAngles({0, c.listenerYaw, 0});
    s->transform().SetPosition(c.source);
    s->Play();
    // The same source and listener jump to new places for each case, so the easing frame must pass
    // before measuring; otherwise part of the previous case's panning would be in the sum.
    Settle();
    const Energy e = Listen(0.2);
    const double louder = c.louderRight ? e.right : e.left;
    const double quieter = c.louderRight ? e.left : e.right;
    EXPECT_GT(louder, 0.0) << c.name;
    // Four times the energy means at least twice the amplitude on the near side. The check above
    // is still useful, since it names silence as the cause when nothing is heard.
    EXPECT_GT(louder, 4.0 * quieter) << c.name;
  }
  // The listener faces the source for both distances, so panning is the same in each and the ratio
  // reflects distance alone.
  ears->transform().SetEulerAngles({0, 0, 0});
  s->transform().SetPosition({0, 0, 2});
  Settle();
  const double near = Listen(0.2).total();
  s->transform().SetPosition({0, 0, 8});  // min distance 1: gain 1/2 against 1/8
  Settle();
  const double far = Listen(0.2).total();
  // Gains of 1/2 and 1/8 differ by a factor of 4, and energy squares that to 16. The tolerance
  // accepts 13 to 19.
  EXPECT_NEAR(near / far, 16.0, 3.0);
}

TEST_F(AudioTest, TwoDimensionalSourcesIgnorePosition) {
  // At 50 units to the right, a spatial source would be both faint and heavily panned; equal sides
  // show that the position had no effect.
  AudioSource* s = MakeSource("Nhạc", {50, 0, 0}, false);
  s->clipName = "tone";
  s->Play();
  const Energy e = Listen(0.2);
  EXPECT_GT(e.total(), 0.0);
  EXPECT_NEAR(e.left / e.right, 1.0, 0.01);
}

TEST_F(AudioTest, MuteSilencesWhileTimeGoesOn) {
  AudioSource* s = MakeSource("Loa", {}, false);
  s->clipName = "tone";
  s->Play();
  const double loud = Listen(0.1).total();
  // Mute is set here through the field and later cleared through SetMute, so both ways of changing
  // it are covered.
  s->mute = true;
  // The exact comparison with zero below holds only once the gain has finished easing down.
  Settle();
  EXPECT_EQ(Listen(0.2).total(), 0.0);
  EXPECT_TRUE(s->isPlaying());
  // 0.1 s heard, 0.02 s settling and 0.2 s muted make 0.32 s: the position moves on while the
  // source is silent.
  EXPECT_NEAR(s->time(), 0.32, 0.01);
  s->SetMute(false);
  Settle();
  // Covers the same 5 frames as the first measurement, so the two sums can be compared directly,
  // within 5 percent.
  EXPECT_NEAR(Listen(0.1).total(), loud, loud * 0.05);
}

TEST_F(AudioTest, LoopsRepeatAndOneOffClipsEnd) {
  AudioSource* looped = MakeSource("Máy", {}, false);
  looped->clipName = "blip";  // 0.1 s
  looped->loop = true;
  looped->Play();
  AudioSource* once = MakeSource("Chuông", {}, false);
  once->clipName = "blip";
  once->Play();
  // 7 frames reach past the 0.1 s clip: the looped source has wrapped once by then and the other
  // has ended.
  Listen(0.14);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_FALSE(once->isPlaying());
  const Energy late = Listen(0.4);  // long after the clip's length
  EXPECT_GT(late.total(), 0.0);
  EXPECT_TRUE(looped->isPlaying());
  // After 0.54 s in all, the time is a position within the current pass, about 0.04 s, and not the
  // total time played.
  EXPECT_LT(looped->time(), 0.1);
}

TEST_F(AudioTest, OneShotsLayerAndStopSilencesThemAll) {
  AudioSource* s = MakeSource("Loa", {}, false);
  // Despite the variable's name this is the 2 s tone, long enough that no one-shot ends by itself
  // during the measurements.
  auto blip = system->Clip("tone");
  s->PlayOneShot(blip);
  const double one = Listen(0.1).total();
  s->Stop();
  Listen(0.02);
  s->PlayOneShot(blip);
  s->PlayOneShot(blip);  // in step with the first: twice the amplitude, four times the energy
  EXPECT_EQ(s->voiceCount(), 2u);
  const double two = Listen(0.1).total();
  EXPECT_NEAR(two / one, 4.0, 0.2);

  s->Play();  // the source's own clip does not cut the one-shots off
  EXPECT_EQ(s->voiceCount(), 2u);  // no clip set: Play plays nothing
  // The count of three that follows is the two one-shots still sounding plus one voice for the
  // source's own clip.
  s->SetClip(system->Clip("blip"));
  s->Play();
  EXPECT_EQ(s->voiceCount(), 3u);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // No Settle comes first: Stop must silence the source from the very next frame.
  EXPECT_EQ(Listen(0.06).total(), 0.0);
}

TEST_F(AudioTest, FinishedVoicesGoBackToThePoolAndAFullSourceReplacesItsOldest) {
  AudioSource* a = MakeSource("A", {}, false);
  AudioSource* b = MakeSource("B", {}, false);
  a->PlayOneShot(system->Clip("blip"));
  b->PlayOneShot(system->Clip("blip"));
  // Taken while both voices are in use, so it is the number the pool must be able to serve again
  // without growing.
  const size_t made = system->voicesMade();
  // Twice the blip's length, so both voices have ended and been returned before the counts are
  // read.
  Listen(0.2);
  EXPECT_EQ(system->voicesInUse(), 0u);
  EXPECT_FALSE(a->isPlaying());
  for (int i = 0; i < 2; ++i) a->PlayOneShot(system->Clip("blip"));
  EXPECT_EQ(system->voicesMade(), made);  // reused, none made

  // Two blips are still playing on this source, as no frame has passed since they started. The
  // requests therefore go over the limit by five, and the count must still stop at kMaxOneShots.
  for (size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) a->PlayOneShot(system->Clip("tone"));
  EXPECT_EQ(a->voiceCount(), AudioSource::kMaxOneShots);
}

TEST_F(AudioTest, ANameWithoutAClipPlaysNothing) {
  EXPECT_EQ(system->Clip("không có"), nullptr);
  EXPECT_EQ(system->Clip(""), nullptr);
  AudioSource* s = MakeSource("Loa", {}, false);
  s->clipName = "không có";
  s->Play();
  // The lookup gives null, so this also checks that PlayOneShot accepts a null clip and takes no
  // voice for it.
  s->PlayOneShot(system->Clip("không có"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system->voicesInUse(), 0u);
  EXPECT_EQ(Listen(0.1).total(), 0.0);
}

TEST_F(AudioTest, TheLastEnabledListenerHearsAndTheOneBeforeTakesOver) {
  AudioListener* first = ears->GetComponent<AudioListener>();
  GameObject* other = world.CreateGameObject("Camera");
  // The fixture's listener was added first, so this later one takes over. The checks run without a
  // step in between: the handover happens within the calls themselves.
  auto* second = other->AddComponent<AudioListener>();
  EXPECT_TRUE(second->isActive());
  EXPECT_FALSE(first->isActive());
  other->SetActive(false);
  EXPECT_TRUE(first->isActive());
}

TEST_F(AudioTest, DisablingTheObjectStopsItsSounds) {
  AudioSource* s = MakeSource("Loa", {}, false);
  s->clipName = "tone";
  s->loop = true;
  s->Play();
  // Gives the source two voices, its own looping clip and a one-shot, so the zero count at the end
  // shows that both were released.
  s->PlayOneShot(system->Clip("tone"));
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // an inactive source cannot start
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system->voicesInUse(), 0u);
}

// ---- Clip files ----

void Put16(std::string& s, uint16_t v) { s.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
// Low half first, which together with Put16 gives little-endian order: 100000 is 0x000186A0 and
// becomes A0 86 01 00.
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xffff));
  Put16(s, static_cast<uint16_t>(v >> 16));
}
// Builds a whole WAVE file in memory. Sizes are computed from the arguments, so pcm must already
// be in the layout that channels and bits describe. Without the extra chunk, the header before
// "data" takes 36 bytes: 12 for RIFF, its size and WAVE, then 24 for the format chunk.
std::string Wav(int channels, int bits, int rate, const std::string& pcm, bool withListChunk) {
  std::string body = "WAVE";
  if (withListChunk) {  // a chunk the reader must skip, odd-sized to test the pad byte
    body += "LIST";
    // The length counts the three letters but not the pad byte. A reader that skips just 3 bytes
    // lands on the zero and misreads the next chunk's name.
    Put32(body, 3);
    body += "abc";
    body += '\0';
  }
  body += "fmt ";
  Put32(body, 16);
  // Format tag 1 is uncompressed PCM.
  Put16(body, 1);
  Put16(body, static_cast<uint16_t>(channels));
  Put32(body, static_cast<uint32_t>(rate));
  // Bytes per second: 22050 Hz, one channel and 16 bits give 44100. The next field is the size of
  // one frame, here 2 bytes.
  Put32(body, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(body, static_cast<uint16_t>(channels * bits / 8));
  Put16(body, static_cast<uint16_t>(bits));
  body += "data";
  Put32(body, static_cast<uint32_t>(pcm.size()));
  body += pcm;
  std::string file = "RIFF";
  // The size counts what follows this field, including the WAVE tag, which is why the body starts
  // with that tag.
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

TEST(AudioClipTest, WaveFilesLoadByNameAndBrokenOnesPlayNothing) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() / ("lw_clips_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string pcm16;
  for (int16_t v : {0, 1000, -1000, 32767}) Put16(pcm16, static_cast<uint16_t>(v));
  std::ofstream(dir / "pickup 1.wav", std::ios::binary) << Wav(1, 16, 22050, pcm16, true);
  // The explicit length is needed because the data holds a zero byte, which would end a plain C
  // string after two samples.
  std::ofstream(dir / "stereo8.wav", std::ios::binary) << Wav(2, 8, 8000, std::string("\x80\xff\x00\x80", 4), false);
  std::ofstream(dir / "broken.wav", std::ios::binary) << "RIFF....WAVEjunk";

  World world;
  World::SetCurrent(&world);
  AudioSystem& system = Install(world, Output::Null);
  system.SetClipFolder(dir);
  auto mono = system.Clip("pickup 1");
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->sampleRate, 22050);
  EXPECT_EQ(mono->Samples(), (std::vector<int16_t>{0, 1000, -1000, 32767}));
  auto stereo = system.Clip("stereo8");
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->frames(), 2u);
  // 8-bit samples are unsigned around 128 and are widened by 8 bits: 0x80 becomes 0, 0xff becomes
  // 127 * 256 = 32512 and 0x00 becomes -32768.
  EXPECT_EQ(stereo->Samples(), (std::vector<int16_t>{0, 127 << 8, -128 << 8, 0}));
  EXPECT_EQ(system.Clip("broken"), nullptr);
  EXPECT_EQ(system.Clip("broken"), nullptr);  // remembered: warned once
  World::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}

// A tone of `seconds` as 16-bit mono WAVE at 44100 Hz.
std::string ToneWav(double seconds) {
  std::string pcm;
  const auto tone = Tone("", seconds);
  for (int16_t v : tone->samples) Put16(pcm, static_cast<uint16_t>(v));
  return Wav(1, 16, 44100, pcm, false);
}

// Clips are opened with their format and length; their samples are decoded only when asked for,
// and then are those of the file read whole.
TEST(AudioClipTest, EveryShippedSoundOpensWithTheFormatAndLengthOfItsDecodedSamples) {
  const std::filesystem::path folder = engine::platform::AssetPath("sounds");
  int wav = 0, ogg = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path& file = entry.path();
    SCOPED_TRACE(file.filename().string());
    std::string error;
    const auto whole = LoadClipFile(file, "x", &error);
    ASSERT_NE(whole, nullptr) << error;
    const auto opened = OpenClipFile(file, "x", &error);
    ASSERT_NE(opened, nullptr) << error;
    // The format and length are compared before Samples is called, because that call decodes the
    // clip. Up to there they must come from opening alone.
    EXPECT_FALSE(opened->decoded());
    EXPECT_EQ(opened->channels, whole->channels);
    EXPECT_EQ(opened->sampleRate, whole->sampleRate);
    EXPECT_EQ(opened->frames(), whole->frames());
    // Compares inside EXPECT_TRUE so that a mismatch prints the short message and not two whole
    // sample arrays.
    EXPECT_TRUE(opened->Samples() == whole->samples) << "the decoded samples differ";
    EXPECT_TRUE(opened->decoded());
    (file.extension() == ".ogg" ? ogg : wav)++;
  }
  // Keeps the test from passing on an empty or nearly empty folder, where the loop would check
  // little or nothing.
  EXPECT_GT(wav, 100);
  EXPECT_GT(ogg, 0);
}

// Opened side by side, clips are those Clip opens one by one, made in the order asked for; a
// file Clip refuses and a name with no file are left to Clip.
TEST(AudioClipTest, ClipsOpenedSideBySideAreThoseOpenedOneByOne) {
  const auto dir = std::filesystem::temp_directory_path() / ("lw_side_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(engine::platform::AssetPath("sounds"))) {
    const std::string stem = entry.path().stem().string();
    // Takes the first 12 files in directory order plus every Ogg file, which keeps the copy small
    // but covers both formats.
    if (names.size() < 12 || entry.path().extension() == ".ogg") {
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
      names.push_back(stem);
    }
  }
  std::ofstream(dir / "broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
  // The list copies names[1] before the insertion moves any elements. Afterwards index 3 is the
  // broken file, 4 the name without a file and 5 the repeat of names[1].
  names.insert(names.begin() + 3, {"broken", "none_such", names[1], ""});

  World world;
  World::SetCurrent(&world);
  AudioSystem& side = Install(world, Output::Null);
  side.SetClipFolder(dir);
  // A second world with its own system, so clips opened in the batch cannot answer the one-by-one
  // lookups.
  World other;
  AudioSystem& single = Install(other, Output::Null);
  single.SetClipFolder(dir);
  side.OpenClips(names);
  uint64_t lastSerial = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto a = side.Clip(name);
    const auto b = single.Clip(name);
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) continue;
    EXPECT_EQ(a->name, name);
    EXPECT_EQ(a->channels, b->channels);
    EXPECT_EQ(a->sampleRate, b->sampleRate);
    EXPECT_EQ(a->frames(), b->frames());
    EXPECT_TRUE(a->Samples() == b->Samples());
    // Compares addresses, not text, so just the repeat at index 5 is exempt and the first use of
    // that name is still checked.
    if (&name != &names[5]) {  // names[1] asked for again is the clip made the first time
      EXPECT_GT(a->serial, lastSerial) << "made in the order asked for";
    }
    // The repeat returns an older clip with a lower serial. Taking the maximum keeps the mark from
    // falling back, so the next new clip is still held to the highest serial so far.
    lastSerial = std::max(lastSerial, a->serial);
  }
  EXPECT_EQ(side.Clip("broken"), nullptr);
  World::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}

// Only the start of a WAVE file is read to open it; a header that reaches further is read whole.
TEST(AudioClipTest, WaveFilesOpenAsTheyLoadWhereverTheirHeaderEnds) {
  const auto dir = std::filesystem::temp_directory_path() / ("lw_head_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string pcm;
  const auto tone = Tone("", 0.01);
  for (int16_t v : tone->samples) Put16(pcm, static_cast<uint16_t>(v));
  const std::string small = Wav(1, 16, 44100, pcm, true);
  std::string bigList = "LIST";
  Put32(bigList, 100000);
  bigList += std::string(100000, 'x');
  // The long tone has a short header but 176400 bytes of samples. The last case puts a 100000-byte
  // chunk right after the 12-byte RIFF header, so the format chunk begins more than 100000 bytes
  // into the file.
  const std::pair<const char*, std::string> cases[] = {
      {"small.wav", small},
      {"long.wav", ToneWav(2.0)},
      {"list first.wav", small.substr(0, 12) + bigList + small.substr(12)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::ofstream(dir / name, std::ios::binary) << bytes;
    std::string error;
    const auto whole = LoadClipFile(dir / name, "x", &error);
    ASSERT_NE(whole, nullptr) << error;
    const auto opened = OpenClipFile(dir / name, "x", &error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(opened->frames(), whole->frames());
    EXPECT_TRUE(opened->Samples() == whole->samples);
  }
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, OpeningRefusesWhatLoadingRefuses) {
  const auto dir = std::filesystem::temp_directory_path() / ("lw_open_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Cutting at 36 bytes leaves a complete format chunk and nothing of the data chunk. An entry
  // with no bytes is not written to disk, so it stands for a missing file.
  const std::pair<const char*, std::string> cases[] = {
      {"junk.wav", "RIFF....WAVEjunk"},
      {"no data.wav", Wav(1, 16, 8000, "", false).substr(0, 36)},
      {"junk.ogg", std::string(64, 'O')},
      {"missing.wav", ""},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    if (!bytes.empty()) std::ofstream(dir / name, std::ios::binary) << bytes;
    std::string error;
    EXPECT_EQ(OpenClipFile(dir / name, name, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(LoadClipFile(dir / name, name, &error), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, NullOutputKeepsTheTimeOfAFileClipWithoutDecodingIt) {
  const auto dir = std::filesystem::temp_directory_path() / ("lw_null_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bell.wav", std::ios::binary) << ToneWav(0.3);
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  AudioSystem& system = Install(world, Output::Null);
  system.SetClipFolder(dir);
  auto* s = world.CreateGameObject("Loa")->AddComponent<AudioSource>();
  s->clipName = "bell";
  s->Play();
  // 14 frames are 0.28 s, just short of the 0.3 s clip, and two more make 0.32 s. Stopping at 15
  // would land exactly on the end, where rounding could decide the result.
  world.StepFrames(14, kAudioDt);
  EXPECT_TRUE(s->isPlaying());
  world.StepFrames(2, kAudioDt);
  EXPECT_FALSE(s->isPlaying()) << "over after its 0.3 s";
  EXPECT_FALSE(system.Clip("bell")->decoded());
  World::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}

// With an output that mixes, clips decode in the background; one played before its decode is
// done waits for it and is heard as a clip made in memory is.
TEST(AudioClipTest, AClipPlayedBeforeItsBackgroundDecodeIsHeardInFull) {
  const auto dir = std::filesystem::temp_directory_path() / ("lw_bg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "long.wav", std::ios::binary) << ToneWav(30.0);
  std::ofstream(dir / "short.wav", std::ios::binary) << ToneWav(0.5);
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  AudioSystem& system = Install(world, Output::Loopback);
  system.SetClipFolder(dir);
  system.SetCapture(true);
  world.CreateGameObject("Tai")->AddComponent<AudioListener>();
  system.AddClip(Tone("memory", 0.5));
  // Plays a clip on a new source for 20 frames, 0.4 s, which stays within the shortest clip. The
  // source is stopped before returning so that it does not sound in the next measurement.
  auto listen = [&](const char* clip) {
    auto* s = world.CreateGameObject(clip)->AddComponent<AudioSource>();
    s->clipName = clip;
    s->Play();
    system.TakeMixed();
    world.StepFrames(20, kAudioDt);
    s->Stop();
    return EnergyOf(system.TakeMixed()).total();
  };
  const double reference = listen("memory");
  ASSERT_GT(reference, 0.0);
  // Both files are handed to the decoder at once: "short" is played while "long" is ahead of it,
  // "long" while it is most likely still being decoded.
  system.Clip("long");
  system.Clip("short");
  for (const char* clip : {"short", "long"}) {
    SCOPED_TRACE(clip);
    // The samples heard are the same tone in all three clips. A start delayed by two of the 20
    // frames would lose about a tenth of the energy and fail the 5 percent limit.
    EXPECT_NEAR(listen(clip), reference, 0.05 * reference);
    EXPECT_TRUE(system.Clip(clip)->decoded());
    EXPECT_EQ(system.Clip(clip)->Samples().size(), system.Clip(clip)->frames());
  }
  World::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, OggDecoderRejectsWhatIsNotVorbis) {
  std::string error;
  const std::vector<uint8_t> junk(64, 0x4f);
  EXPECT_EQ(DecodeOgg("x", junk, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// ---- Outputs ----

TEST(AudioOutputTest, NullOutputKeepsTimeWithoutADevice) {
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  AudioSystem& system = Install(world, Output::Null);
  EXPECT_EQ(system.output(), Output::Null);
  system.AddClip(Tone("blip", 0.3));
  auto* s = world.CreateGameObject("Loa")->AddComponent<AudioSource>();
  s->clipName = "blip";
  s->pitch = 2;  // plays in half the time
  s->Play();
  // Time is measured in the clip, not on the clock: 5 frames of 0.02 s at pitch 2 reach 0.2 s.
  // Three more reach 0.32 s, past the end at 0.3 s.
  world.StepFrames(5, kAudioDt);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2, 1e-6);
  world.StepFrames(3, kAudioDt);
  EXPECT_FALSE(s->isPlaying());
  World::SetCurrent(nullptr);
}

// With no sound card the device output falls back to the loopback device and says so in one line;
// the sound libraries' own complaints do not reach the terminal.
TEST(AudioOutputTest, DeviceOutputFallsBackWithOneLineWhenThereIsNoSoundCard) {
  const auto capture = std::filesystem::temp_directory_path() / ("lw_stderr_" + std::to_string(::getpid()));
  // Flushed before descriptor 2 is switched, so text already buffered goes to the real stderr and
  // not into the capture.
  std::fflush(stderr);
  // Works on the descriptor and not the stream, so that output written straight to descriptor 2 by
  // a library is caught too. The duplicate is what restores it afterwards.
  const int saved = ::dup(2);
  FILE* sink = std::fopen(capture.c_str(), "w");
  ::dup2(::fileno(sink), 2);
  Output used;
  {
    // The inner scope destroys the world while stderr is still redirected, so messages from
    // shutting the audio down are counted as well.
    World world;
    World::SetCurrent(&world);
    used = Install(world, Output::Device).output();
    World::SetCurrent(nullptr);
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(sink);
  std::ifstream in(capture);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(capture);
  // The outcome depends on the machine: an opened device must print nothing, while the fallback
  // must print exactly one line.
  if (used == Output::Device) {
    EXPECT_TRUE(lines.empty());
  } else {
    EXPECT_EQ(used, Output::Loopback);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("loopback"), std::string::npos) << lines[0];
  }
}

}  // namespace
