#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/StringExtensions.h"

namespace carom {
namespace {

// Key classification during boot: many keys, most failing after a unit or two.
void BM_StartsWithFast(benchmark::State& state) {
  const std::string key = "rc_demo_levelset_rows_per_turn";
  for (auto _ : state) {
    benchmark::DoNotOptimize(StringExtensions::StartsWithFast(key, "rc_"));
    benchmark::DoNotOptimize(StringExtensions::StartsWithFast(key, "music_"));
  }
}
BENCHMARK(BM_StartsWithFast);

void BM_EndsWithFast(benchmark::State& state) {
  const std::string file = "core.dmp.2.1.corrupt";
  for (auto _ : state) benchmark::DoNotOptimize(StringExtensions::EndsWithFast(file, ".corrupt"));
}
BENCHMARK(BM_EndsWithFast);

}  // namespace
}  // namespace carom
