// One Tick of a scene with 1,000 active objects, each with one updating behaviour, and 100
// running routines; and the cost per routine of frames with N routines waiting.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_engine.h"
#include "platform/core/core.h"
#include "platform/core/routine_scheduler.h"

namespace {

class Spinner final : public engine::Behaviour {
public:
  void Update() override {
    // Kept within a turn: sin and cos of an ever-growing angle get slower, which would time the
    // maths library rather than the frame.
    angle = std::fmod(angle + engine::Time::deltaTime() * 90.0f, 360.0f);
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
  engine::Engine engine(BenchEngineConfig());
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

// Starts its routines in Start: a third wait on game time, a third on the next frame, a third on
// an inner routine that waits a frame (its end wakes the outer one through the ready queue).
class Waiter final : public engine::Behaviour {
public:
  int routines = 0;
  void Start() override {
    for (int i = 0; i < routines; ++i)
      StartCoroutine(i % 3 == 0 ? Timed(i) : i % 3 == 1 ? Framed() : Nested());
  }
  engine::Routine Timed(int i) {
    // Spread over a second, so some end their wait in each frame.
    const float period = 0.25f + 0.75f * static_cast<float>(i % 97) / 97.0f;
    for (;;) {
      co_await engine::WaitForSeconds{period};
      ++wakes;
    }
  }
  engine::Routine Framed() {
    for (;;) {
      co_await engine::NextFrame{};
      ++wakes;
    }
  }
  engine::Routine Inner() { co_await engine::NextFrame{}; }
  engine::Routine Nested() {
    for (;;) {
      co_await Inner();
      ++wakes;
    }
  }
  long wakes = 0;
};

void BM_Routines(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine(BenchEngineConfig());
  const auto n = static_cast<int>(state.range(0));
  engine::GameObject::Create("Waiter").AddComponent<Waiter>().routines = n;
  engine.Tick(1.0 / 60.0);  // the Start starts them
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  state.counters["routines"] = static_cast<double>(engine.routines().runningCount());
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
