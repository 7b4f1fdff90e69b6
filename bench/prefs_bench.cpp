// Cost of committed preference writes: each SetInt is on disk (in the WAL) before it returns, the
// way the game writes coins and progress. One iteration is 10,000 writes; the target is 1 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/prefs_store.h"

namespace {

void BM_PrefsCommittedWrites(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() /
      ("hl_prefs_bench_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device{}()));
  constexpr int kWrites = 10000;
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back("LevelStar" + std::to_string(i));
  {
    const auto store = engine::PrefsStore::Open(folder);
    int value = 0;
    for (auto _ : state) {
      for (int i = 0; i < kWrites; ++i) store->SetInt(keys[i % keys.size()], ++value);
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

BENCHMARK(BM_PrefsCommittedWrites)->Unit(benchmark::kMillisecond);

}  // namespace
