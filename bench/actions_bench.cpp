// Cost of the timed actions: one frame with 1,000 fades running on UI images (each step is one
// read and one write of a colour), and one call of the shake's noise.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_engine.h"
#include "game/util/actions.h"
#include "game/util/noise.h"
#include "platform/core/core.h"
#include "platform/core/routine_scheduler.h"
#include "platform/ui/image.h"

namespace {

class Host final : public engine::Behaviour {};

void BM_ActionsFrameWith1000Fades(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine(BenchEngineConfig());
  auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
  engine.Tick(1.0 / 60.0);
  for (int i = 0; i < 1000; ++i) {
    auto& image =
        engine::GameObject::Create("Dim " + std::to_string(i)).AddComponent<engine::Image>();
    host.StartCoroutine(Actions::FadeTo(image, 0.0f, 1.0e6f));  // never finishes here
  }
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(engine.routines().runningCount());
}
BENCHMARK(BM_ActionsFrameWith1000Fades)->Unit(benchmark::kMicrosecond);

void BM_NoiseGetNoise(benchmark::State& state) {
  float a = -1000.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Noise::GetNoise(a, 0.0f, 0.0f));
    a += 0.013f;
  }
}
BENCHMARK(BM_NoiseGetNoise);

}  // namespace
