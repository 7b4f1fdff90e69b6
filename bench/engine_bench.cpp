// One Tick of a scene with 1,000 active objects, each with one updating behaviour, and 100
// running routines.
#include <benchmark/benchmark.h>

#include "platform/core/core.h"
#include "platform/core/routine_scheduler.h"

namespace {

class Spinner final : public engine::Behaviour {
public:
  void Update() override {
    angle += engine::Time::deltaTime() * 90.0f;
    transform().SetLocalRotation(engine::Euler(0.0f, angle, 0.0f));
  }
  float angle = 0.0f;
};

class Pulser final : public engine::Behaviour {
public:
  void Start() override { StartCoroutine(Pulse()); }
  engine::Routine Pulse() {
    for (;;) {
      co_await engine::WaitForSeconds{0.25f};
      ++pulses;
      co_await engine::NextFrame{};
    }
  }
  int pulses = 0;
};

void BM_EngineTick(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::EngineConfig config;
  config.persistentPrefs = false;
  config.seed = 1;
  engine::Engine engine(std::move(config));
  for (int i = 0; i < 1000; ++i) {
    auto& go = engine::GameObject::Create("Spinner " + std::to_string(i));
    go.AddComponent<Spinner>();
    if (i % 10 == 0) go.AddComponent<Pulser>();
  }
  engine.Tick(1.0 / 60.0);  // runs the Starts, which start the routines
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(engine.routines().runningCount());
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace
