// Stores arbitrary text under a key and reads it through every typed getter of the key store: no
// getter fails on any text, and a number it reads reads the same again from its plain form.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace {

using carom::MathExtensions;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (carom::Log::setEchoToStderr(false), carom::KDebug::SetLogLevel(carom::KDebug::LogLevel::None), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  carom::EnvironmentController& store = carom::EnvironmentController::instance();
  store.addEnvironmentValueForKey(text, "fuzzed key");

  const int integer = store.intForKey("fuzzed key", 0);
  const std::string integerText = std::to_string(integer);
  check(MathExtensions::parseInt(std::string_view(integerText), 1) == integer);
  const float real = store.floatForKey("fuzzed key", 0.0f);
  const std::string realText = fmt::format("{}", real);
  if (std::isfinite(real)) check(MathExtensions::parseFloat(std::string_view(realText), 1.0f) == real);
  const double precise = store.doubleForKey("fuzzed key", 0.0);
  const std::string preciseText = fmt::format("{}", precise);
  if (std::isfinite(precise)) check(MathExtensions::parseDouble(std::string_view(preciseText), 1.0) == precise);
  (void)store.boolForKey("fuzzed key", false);
  (void)store.stringForKey("fuzzed key");
  (void)store.colorForKey("fuzzed key");
  (void)store.stringListForKey("fuzzed key");
  (void)store.intListForKey("fuzzed key");
  (void)store.floatListForKey("fuzzed key");
  (void)store.doubleListForKey("fuzzed key");
  return 0;
}
