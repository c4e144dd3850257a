/*
 * Checks which sounds a play listener is told about, and with what details. The fixture registers
 * a listener that copies each event into a list; the tests start sources in various ways and
 * compare that list with what they expect. No frame is stepped, so the events must arrive during
 * the Play or PlayOneShot call itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::World;
using namespace engine::audio;

std::shared_ptr<AudioClip> Silence(std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.assign(4410, 0);  // 0.1 s
  return clip;
}

// Keeps its own copy of the clip's name, so an entry stays valid after the callback returns.
struct Heard {
  std::string clip;
  bool music = false;
  bool spatial = false;
  bool oneShot = false;
  bool operator==(const Heard&) const = default;
};

// Lets a failed comparison print readable entries, such as "bgm_new music 2d one-shot".
std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << h.clip << (h.music ? " music" : " effect") << (h.spatial ? " 3d" : " 2d")
            << (h.oneShot ? " one-shot" : "");
}

// A headless world (the null output, as in a headless run) with two clips and one listener.
class PlayListenerTest : public ::testing::Test {
 protected:
  PlayListenerTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    system = &Install(world, Output::Null);
    system->AddClip(Silence("bgm_new"));
    system->AddClip(Silence("pop"));
    listener = system->AddPlayListener([this](const PlayEvent& e) {
      heard.push_back({std::string(e.clip), e.music, e.spatial, e.oneShot});
    });
  }
  ~PlayListenerTest() override { World::SetCurrent(nullptr); }

  AudioSource* Source(bool music, bool spatial) {
    auto* s = world.CreateGameObject("Loa")->AddComponent<AudioSource>();
    s->music = music;
    s->spatial = spatial;
    return s;
  }

  World world;
  AudioSystem* system = nullptr;
  // The id from AddPlayListener, needed to remove the callback again.
  int listener = 0;
  std::vector<Heard> heard;
};

TEST_F(PlayListenerTest, EveryStartedClipIsToldWithItsNameKindAndSpace) {
  const Heard cases[] = {
      {"bgm_new", true, false, false},
      {"pop", false, false, false},
      {"pop", false, true, false},
      {"pop", false, true, true},
      {"bgm_new", true, false, true},
  };
  for (const Heard& c : cases) {
    AudioSource* s = Source(c.music, c.spatial);
    if (c.oneShot) {
      s->PlayOneShot(system->Clip(c.clip));
    } else {
      s->clipName = c.clip;
      s->Play();
    }
  }
  // Comparing whole lists checks the order and the count too: a start that was told twice or not
  // at all fails as well.
  EXPECT_EQ(heard, std::vector<Heard>(std::begin(cases), std::end(cases)));
}

TEST_F(PlayListenerTest, NothingIsToldWhenNoClipStartsOrAfterTheListenerIsRemoved) {
  Source(false, false)->Play();  // no clip
  AudioSource* missing = Source(false, false);
  missing->clipName = "no_such_sound";
  missing->Play();
  Source(false, false)->PlayOneShot(nullptr);
  AudioSource* off = Source(true, false);
  off->clipName = "bgm_new";
  off->SetEnabled(false);
  off->Play();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(heard.empty()) << heard.front();

  system->RemovePlayListener(listener);
  // A new, enabled source with a known clip would be told if the listener were still registered,
  // so the empty list shows the removal worked.
  AudioSource* on = Source(true, false);
  on->clipName = "bgm_new";
  on->Play();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
