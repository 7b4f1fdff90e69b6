// One frame of one animator playing a looping clip of N transform curves, each curve a few
// rotation and position keys on an object two levels below the animator (a figure's limbs and
// the pieces worn over them); the time reported is per frame, the counter per curve.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_engine.h"
#include "platform/core/core.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"

namespace {

constexpr int kSlots = 8;

std::shared_ptr<const engine::AnimatorController> Swing(int curves) {
  auto clip = std::make_shared<engine::AnimationClip>("Swing", 0.56f, engine::WrapMode::Loop);
  for (int i = 0; i < curves; ++i) {
    auto& curve = clip->CurveFor("Slot " + std::to_string(i % kSlots) + "/Piece " +
                                 std::to_string(i / kSlots));
    const float swing = 20.0f + static_cast<float>(i % 5) * 4.0f;
    curve.localRotation = {{0.0f, engine::Euler(-swing, 0, 0)},
                           {0.28f, engine::Euler(swing, 0, 0)},
                           {0.56f, engine::Euler(-swing, 0, 0)}};
    curve.localPosition = {{0.0f, {0, 0, 0}},
                           {0.14f, {0, 0.06f, 0}},
                           {0.28f, {0, 0, 0}},
                           {0.42f, {0, 0.06f, 0}},
                           {0.56f, {0, 0, 0}}};
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Swing", 0.56f, true).motion = clip;
  return controller;
}

void BM_AnimatorCurves(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine(BenchEngineConfig());
  const int curves = static_cast<int>(state.range(0));
  auto& figure = engine::GameObject::Create("Figure");
  for (int s = 0; s < kSlots; ++s) {
    auto& slot = engine::GameObject::Create("Slot " + std::to_string(s), &figure.transform());
    for (int p = 0; p * kSlots + s < curves; ++p)
      engine::GameObject::Create("Piece " + std::to_string(p), &slot.transform());
  }
  figure.AddComponent<engine::Animator>().SetController(Swing(curves));
  engine.Tick(1.0 / 60.0);
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  state.counters["per_curve"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * curves,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorCurves)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
