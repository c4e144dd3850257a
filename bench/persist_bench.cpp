// Saved values through Prefs on a real store file: every write is a committed write, as in play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder, installed as the current store, with a world so the
// setters' topics are raised to a listener as in the game.
class FileStoreScope {
 public:
  FileStoreScope() {
    std::string templ = (fs::temp_directory_path() / "larkwood-bench-XXXXXX").string();
    dir_ = mkdtemp(templ.data());
    previous_ = engine::store::SetCurrent(engine::store::KeyValueStore::Open(dir_ / "prefs.sqlite3"));
    game::GameGlobalSettings::SetInstance(std::make_unique<game::GameGlobalSettings>());
    engine::World::SetCurrent(&world_);
    world_.CreateScene("Bench");
    auto* listener = world_.CreateGameObject("HUD")->AddComponent<Counter>();
    game::Observer::Instance()->AddObserver(game::ObserverKey::MoneyChange, listener, &Counter::OnChange);
    game::Observer::Instance()->AddObserver(game::ObserverKey::XPChange, listener, &Counter::OnChange);
  }
  ~FileStoreScope() {
    engine::store::SetCurrent(std::move(previous_));
    engine::World::SetCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  class Counter final : public engine::Component {
    LW_COMPONENT(Counter, engine::Component)

   public:
    int heard = 0;
    void OnChange() { ++heard; }
  };

  fs::path dir_;
  std::unique_ptr<engine::store::KeyValueStore> previous_;
  engine::World world_;
};

void BM_PrefsMoneyWrite(benchmark::State& state) {
  FileStoreScope scope;
  int money = 0;
  for (auto _ : state) game::Prefs::SAVE_MONEY(++money);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsMoneyWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The experience setter reads the old value before it writes.
void BM_PrefsExperienceWrite(benchmark::State& state) {
  FileStoreScope scope;
  int xp = 0;
  for (auto _ : state) game::Prefs::SAVE_XP(++xp);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsExperienceWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Many distinct composed keys, so the store grows while it is written.
void BM_PrefsComposedKeyWrite(benchmark::State& state) {
  FileStoreScope scope;
  int n = 0;
  for (auto _ : state) {
    game::Prefs::SAVE_FISH_("Cá " + std::to_string(n % 5000), n);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsComposedKeyWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
  FileStoreScope scope;
  game::Prefs::SAVE_MONEY(10);
  for (auto _ : state) benchmark::DoNotOptimize(game::Prefs::SAVE_MONEY());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
