/*
 * Times two halves of the row tables: drawing the rows of two row sets, and parsing the row text
 * into a new registry. The drawing benchmark parses once before its loop and reuses that registry,
 * while the parsing one keeps the text and builds a registry per iteration, so neither loop
 * includes the file read.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/random/KuldraRandom.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

// The shipped rows, read once per benchmark.
ProceduralBlockRowMeta shippedRows() {
  ProceduralBlockRowMeta registry;
  if (const auto text = Files::readText(Files::contentFolder() / "config" / "rows.txt")) registry.bootstrap(*text);
  return registry;
}

// All rows of a long world-3 level, drawn as a seeded build would draw them.
void SeededLevelRows(benchmark::State& state) {
  ProceduralBlockRowMeta registry = shippedRows();
  for (auto _ : state) {
    // Seeding inside the loop starts the iterations from the same random state, so their timings
    // stay comparable.
    KuldraRandom::Init(20261226);
    std::size_t blocks = 0;
    for (const char* set : {"w3_basic", "w3_peak"}) {
      const std::int32_t rows = registry.totalRowsForLevel(set);
      for (std::int32_t i = 0; i < rows; ++i)
        blocks += registry.blocksWithRow(*registry.levelRowFor(set, i), true, false).size();
    }
    benchmark::DoNotOptimize(blocks);
    KuldraRandom::Clear();
  }
}
BENCHMARK(SeededLevelRows);

void ReadShippedRows(benchmark::State& state) {
  const auto text = Files::readText(Files::contentFolder() / "config" / "rows.txt");
  for (auto _ : state) {
    ProceduralBlockRowMeta registry;
    registry.bootstrap(text.value_or(""));
    benchmark::DoNotOptimize(registry.levels.Count());
  }
}
BENCHMARK(ReadShippedRows);

}  // namespace
}  // namespace carom
