// The physics world on a level-sized scene: 500 colliders along a 500-unit track, 100 of them
// triggers (rows of gates and halt volumes), 50 moving. BM_PhysicsStep times one fixed step,
// BM_Raycast one ray cast from a camera behind the runner towards the level ahead, and
// BM_RaycastDownTheTrack the worst case: a ray along the whole track that meets every box's
// slab on the sweep axis and hits nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_engine.h"
#include "platform/core/core.h"
#include "platform/scene/collider.h"
#include "platform/scene/physics.h"

namespace {

using engine::Vector3;

class Counter final : public engine::Behaviour {
public:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
  long enters = 0;
  long exits = 0;
};

struct Level {
  explicit Level() : engine(BenchEngineConfig()) {
    std::mt19937 rng(11);
    auto uniform = [&rng](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    int count = 0;
    // 20 rows of four gates, each row with a halt volume in front: 100 triggers, two levels
    // deep under their row.
    for (int r = 0; r < 20; ++r) {
      auto& row = engine::GameObject::Create("Row " + std::to_string(r));
      row.transform().SetPosition({0, 0, 20.0f + 24.0f * r});
      for (int g = 0; g < 4; ++g) {
        auto& gate = engine::GameObject::Create("Gate", &row.transform());
        gate.layer = 6;
        gate.transform().SetLocalPosition({-3.0f + 2.0f * g, 1.5f, 0});
        gate.AddComponent<Counter>();
        auto& box = gate.AddComponent<engine::BoxCollider>();
        box.size = {1.6f, 3, 0.5f};
        box.isTrigger = true;
        ++count;
      }
      auto& halt = engine::GameObject::Create("Halt", &row.transform());
      halt.layer = 7;
      halt.transform().SetLocalPosition({0, 1, -3});
      auto& box = halt.AddComponent<engine::BoxCollider>();
      box.size = {8, 2, 0.5f};
      box.isTrigger = true;
      ++count;
    }
    // Scenery and props: solid boxes and spheres, some turned, beside and above the track.
    while (count < 450) {
      auto& prop = engine::GameObject::Create("Prop");
      prop.transform().SetPosition({uniform(-9, 9), uniform(0, 4), uniform(0, 500)});
      prop.transform().SetRotation(engine::Euler(0, uniform(0, 360), 0));
      if (count % 3 == 0)
        prop.AddComponent<engine::SphereCollider>().radius = uniform(0.3f, 1.2f);
      else
        prop.AddComponent<engine::BoxCollider>().size = {uniform(0.5f, 3), uniform(0.5f, 3),
                                                         uniform(0.5f, 3)};
      ++count;
    }
    // Fifty movers sliding across the track; the first is the runner riding down it.
    while (count < 500) {
      auto& mover = engine::GameObject::Create("Mover");
      mover.AddComponent<Counter>();
      mover.AddComponent<engine::SphereCollider>().radius = 0.5f;
      movers.push_back(&mover.transform());
      homes.push_back({uniform(-6, 6), 1, uniform(0, 500)});
      ++count;
    }
    world = &engine.Get<engine::PhysicsWorld>();
  }

  void Move() {
    ++tick;
    const float t = tick * 0.02f;
    movers[0]->SetPosition({0, 1, std::fmod(t * 8.0f, 500.0f)});
    for (std::size_t i = 1; i < movers.size(); ++i) {
      const Vector3& h = homes[i];
      movers[i]->SetPosition({h.x + 4.0f * std::sin(t + float(i)), h.y, h.z});
    }
  }

  engine::LogCapture quiet;
  engine::Engine engine;
  engine::PhysicsWorld* world = nullptr;
  std::vector<engine::Transform*> movers;
  std::vector<Vector3> homes;
  int tick = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  level.world->FixedStep(0.02f);
  long events = 0;
  for (auto _ : state) {
    level.Move();  // what the game does between steps; a few hundred nanoseconds of the figure
    level.world->FixedStep(0.02f);
    events += static_cast<long>(level.world->overlapCount());
  }
  state.counters["colliders"] = static_cast<double>(level.world->colliderCount());
  state.counters["overlaps/step"] =
      static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Raycast(benchmark::State& state) {
  Level level;
  level.world->FixedStep(0.02f);
  // A camera 8 behind and 6 above the runner halfway down the track, looking at points of the
  // level ahead, near and far.
  std::mt19937 rng(5);
  auto uniform = [&rng](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  std::vector<engine::Ray> rays;
  const Vector3 eye{0, 6, 242};
  for (int i = 0; i < 256; ++i) {
    const Vector3 target{uniform(-5, 5), uniform(0, 3), 250.0f + uniform(0, 60)};
    rays.push_back({eye, engine::Normalized(target - eye)});
  }
  const float maxDistance = state.range(0) > 0 ? float(state.range(0)) : engine::Physics::Infinity;
  std::size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    hits += engine::Physics::Raycast(rays[i++ & 255], hit, maxDistance);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// 0: unlimited length; 10: the hover ray's length in the game.
BENCHMARK(BM_Raycast)
    ->Arg(0)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RaycastDownTheTrack(benchmark::State& state) {
  Level level;
  level.world->FixedStep(0.02f);
  const engine::Ray ray{{0, 30, -1}, {0, 0, 1}};  // above everything
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast(ray));
}
BENCHMARK(BM_RaycastDownTheTrack)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
