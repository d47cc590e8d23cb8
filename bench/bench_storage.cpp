#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/storage/PersistentStorage.h"
#include "engine/storage/SaveLocationNull.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// A state of `keys` entries of about `bytes` in all, with some Hangul and emoji among the values.
void fill(PersistentStorage& storage, int keys, std::size_t bytes) {
  const std::size_t valueSize = bytes / static_cast<std::size_t>(keys);
  for (int i = 0; i < keys; ++i) {
    std::string value = "\xED\x95\x9C\xF0\x9F\x8E\xB1" + std::to_string(i);
    value.resize(valueSize - 16, static_cast<char>('a' + i % 26));
    storage.setString("level_" + std::to_string(i) + "_progress", value);
  }
}

class SaveFolder {
 public:
  SaveFolder() : path_(fs::temp_directory_path() / ("carom-bench-" + Files::scratchName())) {
    Log::setEchoToStderr(false);
    fs::create_directories(path_);
    Files::setDataFolder(path_);
  }
  ~SaveFolder() {
    Files::setDataFolder({});
    fs::remove_all(path_);
  }

 private:
  fs::path path_;
};

// Building the save text, its checksum, the scramble and the file encoding; nothing is written.
void BM_EncodeChecksumScramble(benchmark::State& state) {
  PersistentStorage storage;
  storage.saveLocationInitialise(std::make_unique<SaveLocationNull>());
  fill(storage, 2000, 200 * 1024);
  for (auto _ : state) {
    storage.saveToDisk(false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EncodeChecksumScramble)->Unit(benchmark::kMillisecond);

// Picking the newest file, reading, unscrambling, verifying and filling a fresh store.
void BM_LoadAndValidate(benchmark::State& state) {
  SaveFolder folder;
  {
    auto storage = PersistentStorage::storageFromSaveFile();
    fill(*storage, 2000, 200 * 1024);
    storage->saveToDisk(false);
  }
  for (auto _ : state) {
    auto storage = PersistentStorage::storageFromSaveFile();
    bool loaded = false;
    storage->loadFromDisk([&](bool ok) { loaded = ok; });
    if (!loaded) state.SkipWithError("the save did not load");
    benchmark::DoNotOptimize(storage);
  }
}
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);

// A whole periodic save: encode, scratch write, syncs, rename, record, then the validation read.
void BM_SaveAndValidate(benchmark::State& state) {
  SaveFolder folder;
  auto storage = PersistentStorage::storageFromSaveFile();
  fill(*storage, 2000, static_cast<std::size_t>(state.range(0)) * 1024);
  for (auto _ : state) storage->save();
}
BENCHMARK(BM_SaveAndValidate)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
