#include <benchmark/benchmark.h>

#include "engine/emoji/Emoji.h"
#include "engine/expressions/LogicEvaluator.h"
#include "engine/math/SinCosLUT.h"

namespace carom {
namespace {

// Every floating decoration reads the shared table each frame.
void BM_SineFromTable(benchmark::State& state) {
  float theta = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SinCosLUT::Sine(theta));
    theta += 0.013f;
    if (theta > 100.0f) theta = -100.0f;
  }
}
BENCHMARK(BM_SineFromTable);

// One probe per token of a notification text, found or not.
void BM_EmojiLookup(benchmark::State& state) {
  const std::string_view tokens[] = {":Smile:", ":HEART_EYES:", ":Us:", ":NotAnEmoji:"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Emoji::Get(tokens[i++ & 3]));
}
BENCHMARK(BM_EmojiLookup);

void BM_EvaluateExpression(benchmark::State& state) {
  LogicEvaluator evaluator;
  const auto variables = [](const std::string&) { return 5; };
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.evaluateString("level >= 10 & stars * 2 < 30", variables));
}
BENCHMARK(BM_EvaluateExpression);

}  // namespace
}  // namespace carom
