// Evaluates arbitrary text as an integer expression, with and without variables: malformed text
// never crashes, and the same text evaluates to the same value twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/expressions/LogicEvaluator.h"
#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

std::int32_t variable(const std::string& token) { return static_cast<std::int32_t>(token.size()) - 3; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (carom::Log::setEchoToStderr(false), carom::KDebug::SetLogLevel(carom::KDebug::LogLevel::None), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  carom::LogicEvaluator plain;
  check(plain.evaluateString(text) == plain.evaluateString(text));
  carom::LogicEvaluator withVariables;
  check(withVariables.evaluateString(text, variable) == withVariables.evaluateString(text, variable));
  (void)carom::LogicEvaluator::addParenthesis(text);
  (void)carom::LogicEvaluator::addParenthesis(text, ",");
  return 0;
}
