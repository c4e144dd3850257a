// larkwood_fuzz: feeds mutated data files to the real loaders, one forked process per input, and
// counts what each input did: accepted, refused (the loader said why), crashed (a signal or an
// exception out of the loader) or hung. Seeds are the shipped files themselves. Run by
// tools/fuzz.sh, not by the tests.
//
//   larkwood_fuzz TARGET|all [--seed N] [--inputs N] [--keep DIR]
//   larkwood_fuzz TARGET --replay FILE     (one input, in this process, with the log shown)
//
// Inputs that crash or hang are written to DIR (default: the working folder's fuzz-findings).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "engine/animation/controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/json_file.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/input/input_bindings.hpp"
#include "engine/input/input_script.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/navigation/settings.hpp"
#include "engine/physics/settings.hpp"
#include "engine/platform/paths.hpp"
#include "engine/platform/services/simulator_settings.hpp"
#include "engine/render/material.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/core/game_global_settings.hpp"
#include "tools/fuzz/mutate.hpp"

namespace {

namespace fs = std::filesystem;

// Counts the errors the loaders log: a loader that answers with a log line has refused.
class ErrorCount final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  // The count belongs to the process: what a forked child adds ends with that child, so one
  // input's errors do not reach the next.
  int errors = 0;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level >= spdlog::level::err) ++errors;
  }
  void flush_() override {}
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// One loader: where its input goes in the overlay folder, its seeds, and the call itself (true:
// accepted). The call runs in a child process with the world of the parent.
struct Target {
  const char* name;
  std::string file;                // asset-relative place of the input
  std::vector<std::string> seeds;  // asset-relative shipped files, or a folder of them ("scenes/")
  std::function<bool(const fs::path& input)> load;
};

// Set by main once its world exists. The loaders below read it only when called, so the usage text
// can walk Targets() while this is still null.
engine::World* g_world = nullptr;

std::vector<Target> Targets() {
  using engine::data::LoadStatus;
  // Reads the named scene and builds it in g_world. The scene target passes Fuzz, the input
  // itself. The template target passes FuzzHost, a fixed scene written by main whose one object
  // refers to templates/Fuzz.json, so the mutated template is reached through it.
  auto held = [](const std::string& name) {
    nlohmann::json doc;
    const std::string file = "scenes/" + name + ".json";
    if (!engine::data::ReadJsonAsset(file, doc).ok) return false;
    return engine::data::BuildHeldScene(*g_world, name, doc, file).status.ok;
  };
  auto withError = [](auto loader) {
    return [loader](const fs::path& input) {
      std::string error;
      return static_cast<bool>(loader(input, &error));
    };
  };
  return {
      {"scene", "scenes/Fuzz.json", {"scenes/"}, [held](const fs::path&) { return held("Fuzz"); }},
      {"template", "templates/Fuzz.json", {"templates/"}, [held](const fs::path&) { return held("FuzzHost"); }},
      {"resource", "resources/GameGlobalSettings.json", {"resources/"},
       [](const fs::path&) {
         game::GameGlobalSettings settings;
         return engine::data::LoadResourceInto(game::GameGlobalSettings::ResourcesName, settings).ok;
       }},
      {"material", "materials/Fuzz.json", {"materials/"},
       [](const fs::path&) { return engine::render::MaterialLibrary::Find("Fuzz") != nullptr; }},
      {"physics", "settings/physics.json", {"settings/physics.json"},
       withError([](const fs::path& f, std::string* e) { return engine::physics::LoadSettings(f, e); })},
      {"navigation", "settings/navigation.json", {"settings/navigation.json"},
       withError([](const fs::path& f, std::string* e) { return engine::nav::LoadSettings(f, e); })},
      {"bindings", "settings/input.json", {"settings/input.json"},
       withError([](const fs::path& f, std::string* e) { return engine::input::InputBindings::Load(f, e); })},
      {"script", "scripts/Fuzz.json", {"scripts/"},
       withError([](const fs::path& f, std::string* e) { return engine::input::InputScript::Load(f, e); })},
      {"strings", "strings/Fuzz.en.json", {"strings/"},
       [](const fs::path&) {
         auto& l10n = engine::l10n::Localization::For(*g_world);
         auto load = l10n.LoadTableAsync("Fuzz", "en");
         // The load is asynchronous, so the world is stepped two frames before the status is read;
         // a table that has not Succeeded by then counts as refused.
         g_world->StepFrames(2, 1.0 / 60.0);
         return load->status() == engine::l10n::TableLoad::Status::Succeeded;
       }},
      {"locales", "strings/locales.json", {"strings/locales.json"},
       [](const fs::path&) { return !engine::l10n::Localization::For(*g_world).availableLocales().empty(); }},
      {"services", "settings/services.json", {"settings/services.json"},
       [](const fs::path& f) {
         engine::platform::LoadSimulatorSettings(f);  // refuses with a log line, starting from the defaults
         // The return says nothing here: the verdict rests on the error count alone.
         return true;
       }},
      {"controller", "animators/Fuzz.json", {"animators/"},
       [](const fs::path&) {
         LoadStatus status;
         return engine::animation::LoadController("animators/Fuzz.json", status) != nullptr;
       }},
      {"globalSettings", "resources/Fuzz.json", {"resources/"},
       [](const fs::path& f) {
         std::string error;
         return game::GameGlobalSettings::Load(f, &error) != nullptr;
       }},
  };
}

// The shipped files a seed names; a script has none shipped, so it starts from one of its own.
std::vector<std::string> SeedTexts(const Target& t) {
  std::vector<std::string> out;
  const fs::path assets = engine::platform::GetPaths().assets;
  for (const std::string& seed : t.seeds) {
    const fs::path p = assets / seed;
    if (fs::is_directory(p)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(ReadText(e.path()));
    } else if (fs::is_regular_file(p)) {
      out.push_back(ReadText(p));
    }
  }
  if (out.empty() && std::string(t.name) == "script")
    out.push_back(R"([{"at": 0.5, "joystick": "movement", "value": [0, 1]}, {"at": 1, "tap": "jump"},
                     {"at": 1.5, "drag": "camera", "delta": [120, 0], "duration": 0.5},
                     {"at": 2, "joystick": "movement", "value": null}, {"at": 2.5, "press": "hand"},
                     {"at": 3, "release": "hand"}])");
  return out;
}

// Tallies for one target. Each input lands in exactly one of the last four, so together they add
// up to inputs.
struct Figures {
  long inputs = 0, accepted = 0, refused = 0, crashes = 0, hangs = 0;
};

// Exit code of a child whose input was refused. RunOne and the sorting in main share it; any other
// nonzero code is counted as a crash.
constexpr int kRefused = 3;
constexpr unsigned kHangSeconds = 20;

// Runs one input in a child that starts from a copy of the parent's world, so whatever the loader
// changes or corrupts in memory is gone before the next input. Returns the raw wait status for
// main to sort.
int RunOne(const Target& t, const fs::path& input, const std::shared_ptr<ErrorCount>& errors) {
  const pid_t child = fork();
  if (child == 0) {
    const int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    // Armed in the child because a fork does not inherit a pending alarm. SIGALRM's default action
    // kills a loader that loops or blocks, and main reads that signal as a hang.
    alarm(kHangSeconds);
    // An exception that leaves the loader is caught nowhere, so it ends in std::terminate and
    // reaches the parent as SIGABRT, a crash.
    const bool accepted = t.load(input);
    // Accepted takes both a true result and no logged error. _Exit skips destructors and atexit
    // handlers, so tearing down the copied state cannot add a crash that the loader did not cause.
    std::_Exit(accepted && errors->errors == 0 ? 0 : kRefused);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

// Gives 0 when no input crashed or hung, 1 when one did, and 2 when the arguments or the seeds are
// missing. The setup runs once, before the first fork, so every child inherits it.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: larkwood_fuzz TARGET|all [--seed N] [--inputs N] [--keep DIR]\ntargets:");
    for (const Target& t : Targets()) std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  unsigned long seed = 1;
  long inputs = 2000;
  fs::path keep = fs::current_path() / "fuzz-findings";
  fs::path replay;
  // Flags come in pairs after the target, so i steps by two: in "scene --seed 7", args[1] is the
  // flag and args[2] its value. A last flag without a value is passed over.
  for (size_t i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--seed") seed = std::stoul(args[i + 1]);
    if (args[i] == "--inputs") inputs = std::stol(args[i + 1]);
    if (args[i] == "--keep") keep = args[i + 1];
    if (args[i] == "--replay") replay = args[i + 1];
  }

  std::string templ = (fs::temp_directory_path() / "larkwood-fuzz-XXXXXX").string();
  const fs::path overlay = mkdtemp(templ.data());
  engine::platform::SetAssetOverlay(overlay);
  engine::platform::SetDataDir(overlay / "data");
  engine::store::SetCurrent(engine::store::KeyValueStore::OpenInMemory());
  auto errors = std::make_shared<ErrorCount>();
  // Fuzzing silences the log and a replay keeps it. The counter is added after the clear, which
  // would otherwise drop it too and let refusals that show only in the log pass as accepted.
  if (replay.empty()) engine::Log().sinks().clear();
  engine::Log().sinks().push_back(errors);
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Main");
  g_world = &world;
  // Written once: the loop clears only the target's own path, so this host scene stays in place
  // for every template input.
  WriteText(overlay / "scenes/FuzzHost.json", R"({"objects": [{"id": "host", "template": "templates/Fuzz.json"}]})");

  int failed = 0;
  for (const Target& t : Targets()) {
    if (args[0] != "all" && args[0] != t.name) continue;
    const std::vector<std::string> seeds = SeedTexts(t);
    if (seeds.empty()) {
      std::fprintf(stderr, "%s: no seed files\n", t.name);
      return 2;
    }
    // Seeded afresh for each target, so a target draws the same numbers whether it runs alone or
    // under "all", and a larger --inputs only extends the same run.
    std::mt19937_64 rng(seed);
    Figures f;
    const fs::path input = overlay / t.file;
    if (!replay.empty()) {
      WriteText(input, ReadText(replay));
      // No fork and no alarm here, so a crash or a hang happens in this very process, where a
      // debugger can see it.
      const bool accepted = t.load(input);
      std::printf("%s: %s\n", t.name, accepted && errors->errors == 0 ? "accepted" : "refused");
      return 0;
    }
    for (long n = 0; n < inputs; ++n) {
      const std::string text = fuzz::Mutate(rng, seeds[rng() % seeds.size()]);
      std::error_code ec;
      // The last round may have left a folder here, and a file cannot be written over a folder. On
      // the first round nothing exists yet, which is no error.
      fs::remove_all(input, ec);
      // Now and then a folder stands where the file should be.
      const bool folder = rng() % 50 == 0;
      if (folder) {
        fs::create_directories(input);
      } else {
        WriteText(input, text);
      }
      const int status = RunOne(t, input, errors);
      ++f.inputs;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        ++f.accepted;
      } else if (WIFEXITED(status) && WEXITSTATUS(status) == kRefused) {
        ++f.refused;
      } else {
        // Whatever is neither code 0 nor kRefused lands here. SIGALRM means the time ran out;
        // other endings, such as SIGSEGV, are crashes.
        const bool hang = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
        std::fprintf(stderr, "%s input %ld: %s %d\n", t.name, n, WIFSIGNALED(status) ? "signal" : "exit code",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        ++(hang ? f.hangs : f.crashes);
        fs::create_directories(keep);
        // Target, seed and index name the find: input 42 of scene under --seed 1 becomes
        // scene-1-42.json. A folder has no text to keep, so a note is written for it.
        WriteText(keep / (std::string(t.name) + "-" + std::to_string(seed) + "-" + std::to_string(n) + ".json"),
                  folder ? std::string("(a folder in place of the file)") : text);
      }
    }
    std::printf("%-15s inputs %6ld  accepted %6ld  refused %6ld  crashes %3ld  hangs %3ld\n", t.name, f.inputs,
                f.accepted, f.refused, f.crashes, f.hangs);
    std::fflush(stdout);
    if (f.crashes || f.hangs) failed = 1;
  }
  std::error_code ec;
  fs::remove_all(overlay, ec);
  return failed;
}
