// The game's default walk (game/settings/default_touches.txt) played headless at 60 frames a second,
// as the game runs it: intro, map, both scenes, the dress-up scene's rewarded unlock and back, until
// Back quits. The counter
// game_seconds_per_wall_second says how much faster than real time it runs (at least 2 is the aim).
// Run from the repository's root (or set GAME_SOURCE_DIR to it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/touch_script.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace {

std::filesystem::path Root() {
  const char* root = std::getenv("GAME_SOURCE_DIR");
  return root && *root ? std::filesystem::path(root) : std::filesystem::current_path();
}

void BM_DefaultWalk(benchmark::State& state) {
  const std::filesystem::path game = Root() / "game";
  const std::filesystem::path app = std::filesystem::temp_directory_path() / "game_walk_bench";
  double gameSeconds = 0, wallSeconds = 0;
  long frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(app);
    const auto start = std::chrono::steady_clock::now();
    {
      engine::EngineOptions options;
      options.gameFolder = game;
      options.appFolder = app;
      engine::Engine engine(options);
      Kestrova::LoadTimeRegistration::Run();
      TouchScript script;
      std::string error;
      if (!engine.scenes().LoadBuildList() || !engine.scenes().LoadScene(0) ||
          !script.Load((game / "settings" / "default_touches.txt").string(), error)) {
        state.SkipWithError(("the game does not start: " + error).c_str());
        return;
      }
      const float dt = 1.0f / 60.0f;
      // Back quits at the walk's end; a few seconds more are its limit should it not.
      while (!engine.quitRequested() && engine.time().unscaledTimeExact < script.lastTime() + 5.0) {
        script.Feed(engine.time().unscaledTimeExact, engine);
        engine.Step(dt);
        ++frames;
      }
      gameSeconds += engine.time().unscaledTimeExact;
      if (!engine.quitRequested()) engine.Quit();
      Kestrova::AppConfig::WaitForPendingWrites();
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::filesystem::remove_all(app);
  state.counters["game_seconds_per_wall_second"] = gameSeconds / wallSeconds;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DefaultWalk)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
