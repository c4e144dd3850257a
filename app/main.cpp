// larkwood: the game. Window mode opens an SDL2 window with an OpenGL 3.3 core context; headless
// mode runs the same frames with no window, a fixed time step and no sleeping, and the null
// renderer. A screenshot is drawn by the GL renderer in either mode (through EGL when there is
// no display).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <imgui.h>

#include "app/boot.hpp"
#include "app/frame_times.hpp"
#include "app/options.hpp"
#include "app/script_sight.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/event_journal.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/window/overlays.hpp"
#include "engine/window/window.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool ShouldStop(const app::Options& o, long frames, double elapsed) {
  if (o.frames && frames >= *o.frames) return true;
  if (o.seconds && elapsed >= *o.seconds - 1e-9) return true;
  return false;
}

bool EnvIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, value) == 0;
}

// The renderer sits at the world's render point, between LateUpdate and the end-of-frame
// routines, so a screenshot shows the frame those routines see. Of a frame whose overlay is drawn
// (`overlayFollows`), the 3D pass leaves out what the overlay paints fully opaque
// (LARKWOOD_OVERLAY_STAMP=0: nothing); LARKWOOD_CHECK_OVERLAY=1 counts any of those pixels the
// overlay then leaves unpainted, with an error line for each frame that has some.
struct RenderHook {
  engine::World& world;
  engine::render::Renderer* renderer = nullptr;
  engine::window::Window* window = nullptr;
  bool overlayFollows = false;
  double lastMs = 0;
  int id = 0;
  std::vector<engine::render::PixelBox> overlayOpaque;
  const bool stamp = !EnvIs("LARKWOOD_OVERLAY_STAMP", "0");
  const bool check = EnvIs("LARKWOOD_CHECK_OVERLAY", "1");
  long framesChecked = 0, framesUnpainted = 0;
  RenderHook(engine::World& w) : world(w) {
    id = world.AddPhaseHook(engine::FramePhase::Render, [this] {
      if (!renderer) return;
      const auto t = Clock::now();
      engine::render::FrameTarget target = window ? window->target() : engine::render::FrameTarget{};
      overlayOpaque.clear();
      if (window && overlayFollows && stamp) engine::window::PredictOverlayOpaque(world, target, overlayOpaque);
      target.overlayOpaque = &overlayOpaque;
      if (window && check) window->CountUnpaintedOverlay(&overlayOpaque);
      renderer->Render(world, target);
      lastMs = MsSince(t);
    });
  }
  // After the overlay is drawn.
  void CheckOverlay() {
    if (!window || !check) return;
    ++framesChecked;
    if (const long n = window->overlayUnpaintedPixels(); n > 0) {
      ++framesUnpainted;
      engine::Log().error("frame {}: the overlay left {} pixels the 3D pass left out unpainted",
                          world.time().frameCount, n);
    }
  }
  ~RenderHook() {
    world.RemovePhaseHook(id);
    if (check && window) {
      window->CountUnpaintedOverlay(nullptr);
      engine::Log().info("overlay check: {} frames, {} with pixels left unpainted", framesChecked, framesUnpainted);
    }
  }
};

// Everything drawn with ImGui over the 3D picture.
struct Overlays {
  engine::window::DebugOverlay debug;
  bool help = false;

  // Every frame, drawn or not, so a toggle pressed between pictures is not lost.
  void Poll(engine::input::InputSystem& input) {
    if (input.GetButtonDown("help")) help = !help;
    if (input.GetButtonDown("debug")) debug.Toggle();
  }

  void Draw(engine::World& world, engine::input::InputSystem& input, const engine::window::FrameTimings& t) {
    debug.Record(t);
    if (engine::ui::UISystem* ui = engine::ui::UISystem::Find(world)) {
      if (engine::render::Camera* cam = engine::render::Camera::main()) ui->SetWorldCamera(cam->viewProjectionMatrix());
      ui->Draw();
    }
    engine::platform::DrawServicesOverlay();
    engine::window::DrawFloatingNumbers(world);
    engine::window::DrawJoysticks(input);
    DrawKeysHint();
    if (help) engine::window::DrawHelpOverlay(input.bindings().HelpLines());
    DrawUnsavedNotice(world);
    DrawUnwrittenNotice(world);
    debug.Draw(world);
  }

  // The keys of the two overlays, in the bottom-left corner below the joystick, where no part of
  // the heads-up display sits; the frame times are in the debug overlay.
  static void DrawKeysHint() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(4.f, screen.y - 4.f), ImGuiCond_Always, ImVec2(0.f, 1.f));
    ImGui::SetNextWindowBgAlpha(0.3f);
    ImGui::Begin("keys", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::TextUnformatted("F1 controls, F3 debug");
    ImGui::End();
  }

  // Told once, for the first seconds of play: a store the game cannot write keeps this
  // session's values in memory only (the log says why).
  static void DrawUnsavedNotice(engine::World& world) {
    const std::string& why = engine::store::Current().notKeptReason();
    if (why.empty() || world.time().unscaledTime > kNoticeSeconds) return;
    DrawNotice("unsaved", "Progress will not be saved this session: the save file cannot be written (" + why + ")");
  }

  // Told once for each run of failed writes, from the first one: the values wait in memory and
  // go to the file as soon as it takes them.
  void DrawUnwrittenNotice(engine::World& world) {
    const std::string& why = engine::store::Current().unwrittenReason();
    const double now = world.time().unscaledTime;
    if (why.empty()) {
      unwrittenSince_.reset();
      return;
    }
    if (!unwrittenSince_) unwrittenSince_ = now;
    if (now - *unwrittenSince_ > kNoticeSeconds) return;
    DrawNotice("unwritten", "Progress is not being saved: the save file cannot be written (" + why +
                                "). Play goes on, and it is saved as soon as the file can be written.");
  }

  static void DrawNotice(const char* id, const std::string& text) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, 48.f), ImGuiCond_Always, ImVec2(0.5f, 0.f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::TextColored(ImVec4(1.f, 0.8f, 0.3f, 1.f), "%s", text.c_str());
    ImGui::End();
  }

  static constexpr double kNoticeSeconds = 10.0;  // s of unscaled time a notice stays
  std::optional<double> unwrittenSince_;          // when the current run of failed writes was first seen
};

// Values a failed write kept in memory are tried again now and then, so they reach the file
// once it has room even when the game writes nothing new.
class UnwrittenRetry {
 public:
  explicit UnwrittenRetry(engine::World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(engine::FramePhase::EndOfFrame, [this] { Poll(world_); });
  }
  ~UnwrittenRetry() { world_.RemovePhaseHook(hook_); }
  UnwrittenRetry(const UnwrittenRetry&) = delete;
  UnwrittenRetry& operator=(const UnwrittenRetry&) = delete;

 private:
  static constexpr double kEvery = 5.0;  // s of unscaled time
  engine::World& world_;
  int hook_ = 0;
  double lastTry_ = 0;

  void Poll(const engine::World& world) {
    engine::store::KeyValueStore& store = engine::store::Current();
    const double now = world.time().unscaledTime;
    if (store.unwrittenReason().empty()) {
      lastTry_ = now;
      return;
    }
    if (now - lastTry_ < kEvery) return;
    lastTry_ = now;
    store.WriteUnwritten();
  }
};

std::unique_ptr<engine::render::Renderer> MakeRenderer() {
  std::string error;
  auto r = engine::render::MakeGlRenderer(&error);
  if (!r) std::fprintf(stderr, "larkwood: %s\n", error.c_str());
  return r;
}

// --log-events: the log lines, scene changes, saved-value writes, clips started and service
// records of a run, one JSON line each, in one journal on the world's unscaled clock. Declared
// after the world and before the modules, so it goes after the services and before the world.
class EventLog {
 public:
  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Opens the journal and connects what exists before the modules are installed. False when the
  // file cannot be written (the journal has said why).
  bool Open(engine::World& world, const std::string& file) {
    if (!journal_.Open(file)) return false;
    world_ = &world;
    journal_.SetTime(world.time().unscaledTime);
    // Added before the services' pump, which writes at the start of a frame too.
    clockHook_ = world.AddPhaseHook(engine::FramePhase::Input,
                                    [this] { journal_.SetTime(world_->time().unscaledTime); });
    logSink_ = journal_.MakeLogSink();
    engine::Log().sinks().push_back(logSink_);
    using engine::store::WriteKind;
    storeListener_ = engine::store::Current().AddWriteListener([this](std::string_view key, WriteKind kind) {
      if (kind == WriteKind::Delete) {
        journal_.Write("store", "delete", {{"key", std::string(key)}});
      } else {
        journal_.Write("store", "write", {{"key", std::string(key)}, {"kind", engine::store::WriteKindName(kind)}});
      }
    });
    sceneListener_ = engine::data::AddSceneChangedListener([this](const std::string& previous, engine::Scene& current) {
      journal_.Write("scene", "change", {{"previous", previous}, {"scene", current.name()}});
    });
    return true;
  }

  // The modules' part: clips started and service records.
  void Connect(engine::platform::DesktopServices* services) {
    if (!world_) return;
    playListener_ = engine::audio::AudioSystem::Of(*world_).AddPlayListener([this](const engine::audio::PlayEvent& e) {
      journal_.Write("audio", "play",
                     {{"clip", std::string(e.clip)},
                      {"kind", e.music ? "music" : "effect"},
                      {"space", e.spatial ? "3d" : "2d"}});
    });
    if (services) services->WriteEventsTo(&journal_);
  }

  ~EventLog() {
    if (!world_) return;
    if (engine::audio::AudioSystem* audio = playListener_ ? engine::audio::AudioSystem::Find(*world_) : nullptr)
      audio->RemovePlayListener(playListener_);
    engine::data::RemoveSceneChangedListener(sceneListener_);
    engine::store::Current().RemoveWriteListener(storeListener_);
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), logSink_), sinks.end());
    world_->RemovePhaseHook(clockHook_);
  }

 private:
  engine::platform::EventJournal journal_;
  engine::World* world_ = nullptr;  // set once open
  std::shared_ptr<spdlog::sinks::sink> logSink_;
  int clockHook_ = 0, storeListener_ = 0, sceneListener_ = 0, playListener_ = 0;
};

// A screenshot that is not written says why; the run then ends with a failure.
bool SaveScreenshot(engine::window::Window& window, const std::string& file) {
  std::string error;
  if (window.SaveScreenshot(file, &error)) return true;
  std::fprintf(stderr, "larkwood: cannot write the screenshot %s: %s\n", file.c_str(), error.c_str());
  return false;
}

// The desktop services, for focus changes seen by the window loop.
engine::platform::DesktopServices* g_services = nullptr;

int RunHeadless(const app::Options& o, engine::World& world, engine::input::InputSystem& input,
                app::FrameTimesFile& frameTimes) {
  long frames = 0;
  double elapsed = 0;
  if (!o.frames && !o.seconds) engine::Log().info("headless run with no --seconds or --frames: running until killed");
  // A screenshot needs pictures: the frame that reaches --at is drawn offscreen by the GL
  // renderer; every other frame keeps the null renderer.
  std::unique_ptr<engine::window::Window> shotWindow;
  std::unique_ptr<engine::render::Renderer> glRenderer;
  auto nullRenderer = engine::render::MakeNullRenderer();
  RenderHook hook(world);
  Overlays overlays;
  bool shotTaken = o.screenshot.empty();
  bool shotFailed = false;
  if (!shotTaken) {
    std::string error;
    engine::window::WindowOptions wo;
    wo.offscreen = true;
    shotWindow = engine::window::Window::Open(wo, &error);
    if (!shotWindow) {
      std::fprintf(stderr, "larkwood: cannot draw a screenshot: %s\n", error.c_str());
      return 2;
    }
    engine::ui::LoadFonts();
    glRenderer = MakeRenderer();
    if (!glRenderer) return 2;
  }
  // The few frames before the shot are drawn too: ImGui sizes a new window on its first frame
  // and shows it from the second.
  constexpr int kWarmFrames = 3;
  while (!ShouldStop(o, frames, elapsed) && !world.quitRequested() && world.fatalError().empty()) {
    const bool shootNow = !shotTaken && elapsed + o.headlessDt >= o.screenshotAt - 1e-9;
    const bool draw = !shotTaken && elapsed + o.headlessDt * (kWarmFrames + 1) >= o.screenshotAt - 1e-9;
    hook.window = shotWindow.get();
    hook.renderer = draw ? glRenderer.get() : nullRenderer.get();
    hook.overlayFollows = draw;
    if (draw) shotWindow->BeginFrame();
    const auto t = Clock::now();
    hook.lastMs = 0;
    world.Step(o.headlessDt);
    const double stepMs = MsSince(t) - hook.lastMs;
    overlays.Poll(input);
    ++frames;
    elapsed += o.headlessDt;
    double swapMs = 0;
    if (draw) {
      engine::window::FrameTimings timings{MsSince(t), stepMs, world.fixedStepsMs(), hook.lastMs, 0,
                                           glRenderer->stats(), "gl"};
      overlays.Draw(world, input, timings);
      const auto swapBegin = Clock::now();
      shotWindow->DrawOverlay();
      hook.CheckOverlay();
      if (shootNow) {
        shotFailed = !SaveScreenshot(*shotWindow, o.screenshot);
        shotTaken = true;
      }
      shotWindow->Swap();
      swapMs = MsSince(swapBegin);
    }
    frameTimes.Write({frames, MsSince(t), stepMs - world.fixedStepsMs(), world.fixedStepsMs(), hook.lastMs, swapMs});
  }
  world.Quit();
  hook.renderer = nullptr;
  glRenderer.reset();
  std::printf("larkwood: ran %ld frames (%.2f s of frame time)\n", frames, elapsed);
  // Nobody is looking at a headless run's screen: a fault the game cannot go on from ends it.
  if (!world.fatalError().empty()) {
    std::fprintf(stderr, "larkwood: %s\n", world.fatalError().c_str());
    return 1;
  }
  if (!shotTaken) std::fprintf(stderr, "larkwood: the run ended before --at %.2f s: no screenshot\n", o.screenshotAt);
  return shotTaken && !shotFailed ? 0 : 1;
}

int RunWindow(const app::Options& o, engine::World& world, engine::input::InputSystem& input,
              app::FrameTimesFile& frameTimes) {
  std::string error;
  engine::window::WindowOptions wo;
  auto window = engine::window::Window::Open(wo, &error);
  if (!window && !o.screenshot.empty()) {
    // No display, but a picture is all that was asked for: draw it without one.
    wo.offscreen = true;
    std::string offscreenError;
    window = engine::window::Window::Open(wo, &offscreenError);
    if (window) engine::Log().info("{}: drawing offscreen for the screenshot", error);
    if (!window) error += "; " + offscreenError;
  }
  if (!window) {
    std::fprintf(stderr, "larkwood: %s\n", error.c_str());
    return 2;
  }
  engine::ui::LoadFonts();
  auto renderer = MakeRenderer();
  if (!renderer) return 2;
  engine::input::SdlInput sdl;
  RenderHook hook(world);
  hook.renderer = renderer.get();
  hook.window = window.get();
  hook.overlayFollows = true;
  Overlays overlays;

  auto last = Clock::now();
  const auto start = last;
  Clock::time_point beat = start;  // when the frame being drawn should end
  long frames = 0;
  bool shotTaken = o.screenshot.empty();
  bool shotFailed = false;
  double lastSwapMs = 0;
  while (!world.quitRequested()) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (ShouldStop(o, frames, elapsed)) break;
    auto events = window->PumpEvents([&](const void* e) { sdl.Feed(e); });
    if (events.quit) break;
    if (events.focusChanged) {
      world.SetFocus(events.focused);
      if (g_services) g_services->OnFocusChanged(events.focused);
    }
    sdl.SetMouseBlocked(window->overlayWantsMouse());
    sdl.SetKeyboardBlocked(window->overlayWantsKeyboard());
    const glm::vec2 screen(static_cast<float>(window->width()), static_cast<float>(window->height()));
    input.QueueFrame(sdl.TakeFrame(screen));
    engine::ui::SetScreenSize(screen);
    window->BeginFrame();
    const auto stepBegin = Clock::now();
    hook.lastMs = 0;
    world.Step(frames == 0 ? 1.0 / world.time().targetFrameRate : dt);
    const double stepMs = MsSince(stepBegin) - hook.lastMs;
    overlays.Poll(input);
    overlays.Draw(world, input,
                  {dt * 1000.0, stepMs, world.fixedStepsMs(), hook.lastMs, lastSwapMs, renderer->stats(),
                   renderer->name()});
    const auto swapBegin = Clock::now();
    if (!shotTaken && world.time().unscaledTime >= o.screenshotAt - 1e-9) {
      // Draw the overlay into the back buffer first so the shot shows what the player sees.
      window->DrawOverlay();
      shotFailed = !SaveScreenshot(*window, o.screenshot);
      window->Swap();
      shotTaken = true;
    } else {
      window->EndFrame();
    }
    hook.CheckOverlay();
    lastSwapMs = MsSince(swapBegin);
    ++frames;
    // Cap at the game's target frame rate. Frames start on a fixed beat, so an oversleep or a
    // frame a little late is made up by the next ones and the mean rate is the target; a frame
    // later than a whole beat starts the beat again from now.
    const auto budget = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, world.time().targetFrameRate)));
    beat += budget;
    const auto done = Clock::now();
    if (beat + budget < done) beat = done;
    if (beat > done && !window->offscreen()) std::this_thread::sleep_until(beat);
    // Written as the frame ends, wait included, so that however the loop ends (a quit asked by
    // the game, the window closed, the run's length reached) each frame drawn has its line.
    frameTimes.Write(
        {frames, MsSince(now), stepMs - world.fixedStepsMs(), world.fixedStepsMs(), hook.lastMs, lastSwapMs});
  }
  world.Quit();
  hook.renderer = nullptr;
  renderer.reset();
  std::printf("larkwood: ran %ld frames\n", frames);
  if (!shotTaken) std::fprintf(stderr, "larkwood: the run ended before --at %.2f s: no screenshot\n", o.screenshotAt);
  return shotTaken && !shotFailed ? 0 : 1;
}

// A broken bindings file leaves the controls unbound but the run goes on (headless runs and
// scripts drive the named controls without keys).
engine::input::InputBindings LoadBindings() {
  std::string error;
  auto b = engine::input::InputBindings::Load(engine::platform::AssetPath("settings/input.json"), &error);
  if (b) return *b;
  std::fprintf(stderr, "larkwood: %s; no key is bound\n", error.c_str());
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "larkwood: %s\n%s\n", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", app::Usage().c_str());
    return 0;
  }
  if (!options->dataDir.empty()) engine::platform::SetDataDir(options->dataDir);
  if (!options->assets.empty()) engine::platform::SetAssetOverlay(options->assets);
  // A broken project settings file is an error of its own, before anything is built on it:
  // defaults in its place would fail later, under the name of whatever needed the settings.
  if (const engine::data::LoadStatus settings = app::CheckProjectSettings(); !settings.ok) {
    std::fprintf(stderr, "larkwood: the project settings are broken: %s\n", settings.message.c_str());
    return 2;
  }
  engine::World world;
  engine::World::SetCurrent(&world);
  world.random().Seed(options->seed);
  world.CreateScene("Main");
  engine::input::InputSystem input(world, LoadBindings());
  if (!options->script.empty()) {
    auto script = engine::input::InputScript::Load(options->script, &error);
    if (!script) {
      std::fprintf(stderr, "larkwood: %s\n", error.c_str());
      return 2;
    }
    script->SetSight(std::make_shared<app::GameSight>(world));
    input.SetScript(std::move(*script));
  }
  EventLog events;
  if (!options->logEvents.empty() && !events.Open(world, options->logEvents)) return 2;
  const engine::window::WindowOptions windowSize;
  app::Modules modules = app::InstallModules(world, *options, options->headless ? 0 : windowSize.width,
                                             options->headless ? 0 : windowSize.height);
  g_services = modules.services.get();
  events.Connect(modules.services.get());
  const UnwrittenRetry unwrittenRetry(world);
  const std::string sceneName = app::StartSceneName(*options);
  const engine::data::LoadStatus status = engine::data::LoadScene(sceneName);
  if (!status.ok) {
    std::fprintf(stderr, "larkwood: cannot open scene \"%s\": %s\n", sceneName.c_str(), status.message.c_str());
    return 2;
  }
  app::FrameTimesFile frameTimes;
  if (!options->frameTimes.empty() && !frameTimes.Open(options->frameTimes, &error)) {
    std::fprintf(stderr, "larkwood: %s\n", error.c_str());
    return 2;
  }
  const int code = options->headless ? RunHeadless(*options, world, input, frameTimes)
                                     : RunWindow(*options, world, input, frameTimes);
  // The services answer into the world: the world goes first.
  world.Shutdown();
  g_services = nullptr;
  return code;
}
