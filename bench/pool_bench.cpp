// One ObjectPool lookup on a pool of 60 instances of three templates, most of them busy, so the
// scan walks nearly the whole list before it finds a free one.
#include <benchmark/benchmark.h>

#include "bench/bench_engine.h"
#include "game/util/object_pool.h"
#include "platform/core/core.h"

namespace {

void BM_PoolLookup(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine(BenchEngineConfig());
  engine::Prefab a("SparkEffect", [](engine::GameObject&) {});
  engine::Prefab b("PuffEffect", [](engine::GameObject&) {});
  engine::Prefab c("ConfettiEffect", [](engine::GameObject&) {});
  ObjectPool* pool = nullptr;
  {
    engine::DeferredWake wake;
    auto& go = engine::GameObject::Create("Pool");
    pool = &go.AddComponent<ObjectPool>();
    pool->prefabs = {&a, &b, &c};
  }
  // 60 instances; all but the last instance of the last template are busy.
  for (int i = 0; i < 59; ++i) pool->list[i]->SetActive(true);
  engine::GameObject* expected = pool->list[59].get();
  for (auto _ : state) {
    engine::GameObject* go = pool->Pool(c);
    benchmark::DoNotOptimize(go);
    if (go != expected) state.SkipWithError("the pool grew");
  }
  state.counters["instances"] = pool->count;
}
BENCHMARK(BM_PoolLookup);

}  // namespace
