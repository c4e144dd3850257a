// The video player over the Theora decoder, on the placeholder clip encoded at build time: frames
// follow game time, the picture changes on the renderer's texture, the clip loops or ends, Stop
// rewinds and gives the renderer its own look back, and bad data is refused.
#include "engine/video/video_player.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/video/theora_clip.hpp"

namespace {

using namespace engine;
using video::TheoraClip;
using video::VideoPlayer;

constexpr double kVideoFrame = 0.02;
constexpr double kClipFps = 12;
constexpr long kClipFrames = 36;

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    go = world.CreateGameObject("Màn hình");
    go->AddComponent<render::MeshFilter>();
    renderer = go->AddComponent<render::MeshRenderer>();
    player = go->AddComponent<VideoPlayer>();
    player->clip = "console_game";
  }
  void Step(double seconds) { world.StepFrames(static_cast<int>(seconds / kVideoFrame + 0.5), kVideoFrame); }
  World world;
  GameObject* go = nullptr;
  render::MeshRenderer* renderer = nullptr;
  VideoPlayer* player = nullptr;
};

TEST(TheoraClipTest, TheBuiltClipDecodesEveryFrameAndRewinds) {
  auto clip = TheoraClip::Open(platform::AssetPath("videos/console_game.ogv"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->width(), 96);
  EXPECT_EQ(clip->height(), 64);
  EXPECT_DOUBLE_EQ(clip->fps(), kClipFps);
  std::vector<uint8_t> first, rgba;
  ASSERT_TRUE(clip->NextFrame(first));
  EXPECT_EQ(first.size(), 96u * 64 * 4);
  std::vector<std::vector<uint8_t>> pass{first};
  long frames = 1;
  bool changed = false;
  while (clip->NextFrame(rgba)) {
    ++frames;
    changed = changed || rgba != first;
    pass.push_back(rgba);
  }
  EXPECT_EQ(frames, kClipFrames);
  EXPECT_TRUE(changed) << "the picture moves";
  // The background is the game's dark blue (25, 35, 80), within the codec's loss.
  EXPECT_NEAR(first[0], 25, 12);
  EXPECT_NEAR(first[2], 80, 12);
  for (int round = 0; round < 2; ++round) {
    clip->Rewind();
    std::vector<std::vector<uint8_t>> again;
    while (clip->NextFrame(rgba)) again.push_back(rgba);
    EXPECT_EQ(again, pass) << "every frame again after rewind " << round;
  }
  clip->Rewind();
  ASSERT_TRUE(clip->NextFrame(rgba));
  EXPECT_EQ(rgba, first) << "a rewind in the middle";
  ASSERT_TRUE(clip->NextFrame(rgba));
  clip->Rewind();
  ASSERT_TRUE(clip->NextFrame(rgba));
  EXPECT_EQ(rgba, first);
}

// Frames stepped over without being read are decoded only when a later one is read: whatever
// frames are read, each shows the picture it shows when every frame is read, across rewinds too.
TEST(TheoraClipTest, AFrameReadAfterUnreadOnesShowsItsOwnPicture) {
  auto clip = TheoraClip::Open(platform::AssetPath("videos/console_game.ogv"));
  ASSERT_TRUE(clip);
  std::vector<std::vector<uint8_t>> pass;
  std::vector<uint8_t> rgba;
  while (clip->NextFrame(rgba)) pass.push_back(rgba);
  ASSERT_EQ(pass.size(), static_cast<size_t>(kClipFrames));
  const std::vector<std::vector<size_t>> reads = {
      {35}, {0, 35}, {1, 2, 17, 34}, {5, 10, 15, 20, 25, 30}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
  for (size_t round = 0; round < reads.size(); ++round) {
    clip->Rewind();
    size_t at = 0;
    for (size_t wanted : reads[round]) {
      for (; at <= wanted; ++at) ASSERT_TRUE(clip->Advance()) << "frame " << at;
      clip->CopyFrame(rgba);
      EXPECT_EQ(rgba, pass[wanted]) << "round " << round << ", frame " << wanted;
    }
    // Stepping on to the end unread leaves the next round's first read its own picture too.
    while (clip->Advance()) {
    }
  }
}

TEST(TheoraClipTest, DataThatIsNoTheoraStreamIsRefused) {
  const std::vector<std::vector<unsigned char>> cases = {
      {}, {'O', 'g', 'g', 'S'}, std::vector<unsigned char>(5000, 0x41)};
  for (const auto& bytes : cases) EXPECT_FALSE(TheoraClip::FromBytes(bytes)) << bytes.size() << " bytes";
  EXPECT_FALSE(TheoraClip::Open("/nonexistent/clip.ogv"));
}

TEST_F(VideoPlayerTest, PlayShowsFramesOnTheRendererByGameTimeAndStopRewindsAndRestoresIt) {
  ASSERT_TRUE(player->Prepare());
  EXPECT_EQ(player->frame(), 0) << "the first picture is ready";
  const auto first = player->texture()->rgba;
  EXPECT_FALSE(renderer->material()->GetTexture("_MainTex")) << "not shown before Play";
  player->Play();
  EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), player->texture());
  Step(1.0);
  EXPECT_EQ(player->frame(), 12);
  EXPECT_NE(player->texture()->rgba, first);
  const uint64_t version = player->texture()->version;
  Step(0.5);
  EXPECT_EQ(player->frame(), 18);
  EXPECT_GT(player->texture()->version, version) << "the renderer is told to copy the new picture";
  // Past the end of the 3 s clip it starts again.
  Step(2.0);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->frame(), 6);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->frame(), 0);
  EXPECT_EQ(player->texture()->rgba, first) << "back at the start";
  EXPECT_FALSE(renderer->material()->GetTexture("_MainTex")) << "the renderer's own look again";
  Step(1.0);
  EXPECT_EQ(player->frame(), 0) << "a stopped player stands still";
}

// The pixels are made only when read: whoever reads the renderer's texture sees the frame shown,
// after frames skipped in one step, after a loop and after the player is gone.
TEST_F(VideoPlayerTest, TheRenderersTextureHoldsTheFrameShownWhenRead) {
  auto clip = TheoraClip::Open(platform::AssetPath("videos/console_game.ogv"));
  ASSERT_TRUE(clip);
  std::vector<std::vector<uint8_t>> frames(1);
  while (clip->NextFrame(frames.back())) frames.emplace_back();
  frames.pop_back();
  ASSERT_EQ(static_cast<long>(frames.size()), kClipFrames);

  player->Play();
  const std::shared_ptr<render::Texture> shown = renderer->material()->GetTexture("_MainTex");
  ASSERT_TRUE(shown);
  const auto read = [&] {
    shown->Realize();
    return shown->rgba;
  };
  EXPECT_EQ(read(), frames[0]);
  world.StepFrames(1, 0.3);  // one step past several frames
  EXPECT_EQ(player->frame(), 3);
  EXPECT_EQ(read(), frames[3]);
  Step(3.0);  // past the end of the clip
  const long last = player->frame();
  ASSERT_LT(last, 12) << "the clip started again";
  EXPECT_EQ(read(), frames[static_cast<size_t>(last)]);
  world.Destroy(go);
  world.Step(0.0);
  EXPECT_EQ(read(), frames[static_cast<size_t>(last)]) << "the last frame stays on the texture";
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopEndsAndAHiddenScreenShowsOnlyWhilePlaying) {
  player->isLooping = false;
  player->hideWhenStopped = true;
  player->Awake();
  EXPECT_FALSE(renderer->enabled());
  player->Play();
  EXPECT_TRUE(renderer->enabled());
  Step(3.5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->frame(), kClipFrames - 1) << "the last picture stays";
  player->Stop();
  EXPECT_FALSE(renderer->enabled());
}

TEST_F(VideoPlayerTest, AMissingClipIsNotPreparedAndPlayDoesNothing) {
  player->clip = "no_such_clip";
  EXPECT_FALSE(player->Prepare());
  player->Play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->texture());
  Step(0.5);
  player->Stop();
}

}  // namespace
