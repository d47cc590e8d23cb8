/*
 * Keeps the state and timing of one catalogue entry from its start to its end and turns them into
 * a status text, and maps category names to their enum values. Elapsed time runs to the present
 * while a test is running and to its recorded end afterwards.
 */
#include "devtools/script/ScriptedTest.h"

#include <fmt/format.h>

#include <array>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Time.h"

namespace carom {
namespace {

constexpr std::array<const char*, 4> kStatusNames{"idle", "testing", "passed", "failed"};
// The order must match ScriptedTestCategory, because the index found is cast to the enum:
// "Crafting" matches index 3 and gives crafting.
constexpr std::array<const char*, 5> kCategoryNames{"any", "levels", "events", "crafting", "ui"};

std::string clockText(double seconds) {
  // Fractions are cut and the hours wrap after a day: 90061 seconds shows as 01:01:01.
  const long whole = seconds < 0.0 ? 0 : static_cast<long>(seconds);
  return fmt::format("{:02}:{:02}:{:02}", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
}

}  // namespace

void ScriptedTest::start() {
  theTest->resetTest();
  startTime = endTime = Time::time();
  status = ScriptedTestStatus::testing;
}

void ScriptedTest::end(bool passedTest) {
  endTime = Time::time();
  status = passedTest ? ScriptedTestStatus::passed : ScriptedTestStatus::failed;
}

std::string ScriptedTest::description() const {
  // An override replaces the whole text, error included, and skips the log line below.
  if (statusOverride) return *statusOverride;
  if (status == ScriptedTestStatus::idle) return testID + " [" + kStatusNames[0] + "]";
  const char* letter = isRunning() ? "R" : passed() ? "P" : "F";
  std::string text = testID + " [" + letter + "] " + clockText((isRunning() ? Time::time() : endTime) - startTime);
  if (failed()) {
    text += "\n" + error;
    KDebug::Log("Test Failed: " + error);
  }
  return text;
}

std::optional<ScriptedTestCategory> parseScriptedTestCategory(std::string_view name) {
  for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
    if (AsciiCase::equal(name, kCategoryNames[i])) return static_cast<ScriptedTestCategory>(i);
  }
  return std::nullopt;
}

}  // namespace carom
