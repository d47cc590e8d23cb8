/*
 * Times single random draws: values and integer ranges first, then loot tables and a shuffle bag.
 * The seeded benchmarks call Init with a fixed number before they build or draw, so runs can be
 * compared, and Clear once the loop is done, so that the seed does not carry over into the
 * benchmark that runs next.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/collections/ShuffleBag.h"
#include "engine/loot/LootDropTable.h"
#include "engine/random/KuldraRandom.h"

namespace carom {
namespace {

void SeededValue(benchmark::State& state) {
  KuldraRandom::Init(20261226);
  for (auto _ : state) benchmark::DoNotOptimize(KuldraRandom::value());
  KuldraRandom::Clear();
}
BENCHMARK(SeededValue);

void SeededIntegerRange(benchmark::State& state) {
  KuldraRandom::Init(20261226);
  for (auto _ : state) benchmark::DoNotOptimize(KuldraRandom::Range(0, 7));
  KuldraRandom::Clear();
}
BENCHMARK(SeededIntegerRange);

void UnseededIntegerRange(benchmark::State& state) {
  // Sets no seed, so it depends on the seeded benchmarks before it having called Clear.
  for (auto _ : state) benchmark::DoNotOptimize(KuldraRandom::Range(0, 7));
}
BENCHMARK(UnseededIntegerRange);

LootDropTable tableOf(int entries) {
  LootDropTable table;
  // The second argument cycles through 1 to 7: entry0 gets 1, entry6 gets 7, entry7 gets 1 again.
  // Ten entries add up to 34, a hundred to 395.
  for (int i = 0; i < entries; ++i) table.addEntry("entry" + std::to_string(i), 1 + i % 7);
  return table;
}

void LootPlainDraw(benchmark::State& state) {
  KuldraRandom::Init(7);
  auto table = tableOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(table.dropLoot(true));
  KuldraRandom::Clear();
}
BENCHMARK(LootPlainDraw)->Arg(10)->Arg(100);

// Another table rewriting shared chances between draws forces the running sums to be rebuilt.
void LootPlainDrawAlternatingTables(benchmark::State& state) {
  KuldraRandom::Init(7);
  auto first = tableOf(100);
  auto second = tableOf(100);
  for (auto _ : state) {
    benchmark::DoNotOptimize(first.dropLoot(true));
    // Timed along with the plain draw, so the figure covers both.
    second.dropLootFromBag();
  }
  KuldraRandom::Clear();
}
BENCHMARK(LootPlainDrawAlternatingTables);

void LootBagDraw(benchmark::State& state) {
  KuldraRandom::Init(7);
  auto table = tableOf(100);
  for (auto _ : state) benchmark::DoNotOptimize(table.dropLootFromBag());
  KuldraRandom::Clear();
}
BENCHMARK(LootBagDraw);

void ShuffleBagNext(benchmark::State& state) {
  KuldraRandom::Init(7);
  ShuffleBag<int> bag;
  for (int i = 0; i < 100; ++i) bag.Add(i);
  for (auto _ : state) benchmark::DoNotOptimize(bag.Next());
  KuldraRandom::Clear();
}
BENCHMARK(ShuffleBagNext);

}  // namespace
}  // namespace carom
