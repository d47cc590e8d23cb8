/*
 * Times reading the UTC time and repeating a synchronous asset load from a small bundle, which the
 * benchmark writes into a scratch folder and makes the content folder for its run.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/AssetProxy.h"
#include "engine/assets/TextAsset.h"
#include "engine/time/CloudTime.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

// Goal: under 50 ns; read many times per frame.
void BM_CloudTimeUtcTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CloudTime::UtcTime());
}
BENCHMARK(BM_CloudTimeUtcTime);

// Goal: loading a kept bundle's asset synchronously under 0.1 ms.
void BM_LoadCachedBundleSync(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("carom-bench-" + Files::scratchName());
  const std::filesystem::path bundle = folder / "AssetBundles" / "asset-proxy-bench";
  std::filesystem::create_directories(bundle);
  Files::writeText(bundle / "bundle.json", R"({"assets": [{"name": "Bench", "type": "json", "file": "data.json"}]})");
  // Leading spaces are legal JSON, so this 16,386-byte file still parses as an empty object.
  Files::writeText(bundle / "data.json", std::string(16 * 1024, ' ') + "{}");
  Files::setContentFolder(folder);
  AssetProxy::clearCaches();
  const AssetProxy proxy("bench", "Bench");
  // This untimed load follows the cache clearing, so the loop times repeat loads only; if it
  // fails, the loop runs no iterations and the cleanup still happens.
  if (!proxy.LoadAsset<TextAsset>(false)) state.SkipWithError("the bundle did not load");
  for (auto _ : state) benchmark::DoNotOptimize(proxy.LoadAsset<TextAsset>(false));
  AssetProxy::clearCaches();
  Files::setContentFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadCachedBundleSync);

}  // namespace
}  // namespace carom
