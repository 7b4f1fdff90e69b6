// Cost of one call of the play screen's short number format, which runs on every balance change.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/economy/currency_controller.h"

static void BM_NumberFormat(benchmark::State& state) {
  std::int64_t money = 2147483647;
  for (auto _ : state) {
    benchmark::DoNotOptimize(money);
    std::string text = CurrencyController::NumberFormat(money);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_NumberFormat);
