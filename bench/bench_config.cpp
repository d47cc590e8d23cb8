/*
 * Measures the script command path: text is split into lines, each line is parsed into a command,
 * and the command goes to the handler registered under its name. Two benchmarks feed raw text
 * straight to a local dispatcher, and two go through a configuration container that holds the text
 * as named blocks. All of them share the same generated lines, built outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationContainer.h"

namespace carom {
namespace {

std::vector<std::string> sampleLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    lines.push_back("setValue\tKey " + std::to_string(i % 97) + "\t" + std::to_string(i) + "\t2.5\t// note");
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

// Lines parsed (lower-cased, as-written copy) and dispatched to a handler that reads one field.
void BM_ParseAndDispatchLines(benchmark::State& state) {
  CommandDispatch dispatch;
  int sum = 0;
  dispatch.registerFunction("setValue", [&sum](Command& line) { sum += line.intForArg(2); });
  const std::string text = joined(sampleLines(10000));
  for (auto _ : state) {
    dispatch.splitAndExecute(text);
    benchmark::DoNotOptimize(sum);
  }
  // The text ends in a newline, so splitting it gives the 10,000 commands plus one empty last
  // piece.
  state.SetItemsProcessed(state.iterations() * 10001);
}
BENCHMARK(BM_ParseAndDispatchLines);

void BM_ParseAndDispatchFast(benchmark::State& state) {
  CommandDispatch dispatch;
  int sum = 0;
  dispatch.registerFunction("setvalue", [&sum](Command& line) { sum += line.intForArg(2); });
  const std::string text = joined(sampleLines(10000));
  for (auto _ : state) {
    dispatch.splitAndExecuteFast(text);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10001);
}
BENCHMARK(BM_ParseAndDispatchFast);

// A 20,000-line "bootstrap" block run from the loaded script, as the configuration booter does.
void BM_RunBootstrapBlock(benchmark::State& state) {
  ConfigurationContainer config;
  // The heading names the block that runBlock asks for below, so the two spellings must agree.
  config.resetConfig("::bootstrap\n" + joined(sampleLines(20000)));
  CommandDispatch::setConfigurationLocator([&config] { return CommandDispatch::ConfigurationSource{true, &config}; });
  int sum = 0;
  // runBlock is static and takes no dispatcher, so the handler goes on the shared one.
  CommandDispatch::dispatcher().registerFunction("setValue", [&sum](Command& line) { sum += line.intForArg(2); });
  for (auto _ : state) {
    CommandDispatch::runBlock("bootstrap");
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_RunBootstrapBlock)->Unit(benchmark::kMillisecond);

// Loading the script text into blocks (done once when the configuration loads).
void BM_LoadBootstrapScript(benchmark::State& state) {
  const std::string script = "::bootstrap\n" + joined(sampleLines(20000));
  for (auto _ : state) {
    // A new container each time makes every load start from empty; its construction and
    // destruction are timed too.
    ConfigurationContainer config;
    config.resetConfig(script);
    benchmark::DoNotOptimize(config.commandBlocks.size());
  }
}
BENCHMARK(BM_LoadBootstrapScript)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
