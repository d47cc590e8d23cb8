#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchGame.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "tests/support/ShippedTexts.h"

namespace carom {
namespace {

// A screen's worded text: the lookup with its standard replacements, then its placeholder filled.
void BM_LookupWithReplacements(benchmark::State& state) {
  BenchGame game;
  KDebug::SetLogLevel(KDebug::LogLevel::None);
  useShippedTexts(state.range(0) == 0 ? Language::English : Language::Japanese);
  for (auto _ : state) {
    std::string text = *LocalizationController::stringForKey("cloud_save_highest_level");
    StringExtensions::ReplaceAll(text, "<1>", "42");
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(state.range(0) == 0 ? "English" : "Japanese");
}
BENCHMARK(BM_LookupWithReplacements)->Arg(0)->Arg(1);

// The player picks another language: the whole file parsed into the table, Arabic turned into
// display order, the preferences written and every label told.
void BM_SwitchLanguage(benchmark::State& state) {
  BenchGame game;
  KDebug::SetLogLevel(KDebug::LogLevel::None);
  LocalizationController* controller = useShippedTexts();
  bool arabic = false;
  for (auto _ : state) {
    controller->setLanguage(arabic ? Language::Arabic : Language::Japanese, true);
    arabic = !arabic;
  }
  state.counters["keys"] = static_cast<double>(controller->currentLanguageDictionary.size());
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMillisecond);

// The same switch once the game has grown: every shipped language padded to 4000 keys of
// sentence-length text.
void BM_SwitchLanguageGrownLibrary(benchmark::State& state) {
  BenchGame game;
  KDebug::SetLogLevel(KDebug::LogLevel::None);
  LocalizationController* controller = useShippedTexts();
  auto* grown = GameObject::create("GrownLibrary")->addComponent<LocalizationLibrary>();
  const LocalizationLibrary& shipped = *controller->localizationLibrary();
  grown->jsonFiles = shipped.jsonFiles;
  grown->fontsForLanguages = shipped.fontsForLanguages;
  grown->fallbackFont = shipped.fallbackFont;
  for (JSONForLanguage& file : grown->jsonFiles) {
    std::string padded = file.jsonFile.substr(0, file.jsonFile.rfind('}'));
    for (int i = 0; i < 4000; ++i)
      padded += ",\"extra_key_" + std::to_string(i) + "\": \"A friendly line of about forty-five characters <1>\"";
    file.jsonFile = padded + "}";
  }
  controller->useLibrary(grown);
  bool arabic = false;
  for (auto _ : state) {
    controller->setLanguage(arabic ? Language::Arabic : Language::Japanese, true);
    arabic = !arabic;
  }
  state.counters["keys"] = static_cast<double>(controller->currentLanguageDictionary.size());
}
BENCHMARK(BM_SwitchLanguageGrownLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
