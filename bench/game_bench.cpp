// The whole game headless: a perfect autoplay of every level, and building the game scene with
// its level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "app/autopilot.h"
#include "app/session.h"
#include "game/flow/controller.h"
#include "game/flow/level_controller.h"
#include "platform/core/core.h"

namespace {

std::filesystem::path FreshFolder() {
  static std::mt19937_64 rng{std::random_device{}()};
  auto path =
      std::filesystem::temp_directory_path() / ("hangerline-bench-" + std::to_string(rng()));
  std::filesystem::create_directories(path);
  return path;
}

// A game as a fresh process would start it, saving into folder, with a fixed seed.
Session StartFresh(const std::filesystem::path& folder) {
  engine::ResetProcessStatics();
  SessionConfig config;
  config.dataFolder = folder;
  config.seed = 1;
  return Session(std::move(config));
}

void BM_AutoplayAllLevels(benchmark::State& state) {
  engine::LogCapture quiet;
  double gameSeconds = 0.0, wallSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto folder = FreshFolder();
    {
      Session session = StartFresh(folder);
      Autopilot pilot(AutopilotPolicy::Perfect);
      const std::size_t levels = session.content().levels.size();
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      std::uint64_t frames = 0;
      while (pilot.reports().size() < levels && frames < 60ull * 60 * 60) {
        pilot.Step();
        session.Tick(1.0 / 60);
        ++frames;
      }
      wallSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      gameSeconds += static_cast<double>(frames) / 60.0;
      state.PauseTiming();
      if (pilot.reports().size() < levels) state.SkipWithError("the autopilot did not finish");
    }
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["realtime_ratio"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
  state.counters["game_seconds"] =
      benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildGameSceneWithLevel(benchmark::State& state) {
  engine::LogCapture quiet;
  const auto folder = FreshFolder();
  {
    Session session = StartFresh(folder);
    session.Tick(1.0 / 60);
    session.Tick(1.0 / 60);
    for (auto _ : state) {
      engine::SceneManager::LoadScene(0);
      session.Tick(1.0 / 60);  // the game scene is built; its level controller asks for the level
      session.Tick(1.0 / 60);  // the level scene is built on top
      if (!Controller::self->get() || !Controller::self->get()->levelController->currentLevelView)
        state.SkipWithError("no level was built");
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildGameSceneWithLevel)->Unit(benchmark::kMillisecond);

}  // namespace
