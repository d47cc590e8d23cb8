#include "devtools/screentests/ScreenReadingTests.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "devtools/screentests/AutotestPlayDailyChallenge.h"
#include "devtools/screentests/AutotestPlayHighestLevel.h"
#include "devtools/screentests/ScreenTestSteps.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/logging/KDebug.h"

namespace carom {
namespace {

constexpr int kShortestRange = 5;
constexpr int kLongestRange = 14;

void addLevelRange(AutotestScriptController& runner, int first, int last) {
  KDebug::Log(fmt::format("[AUTOTESTCONTROLLER] add level range test: {} {}", first, last));
  runner.addTest(fmt::format("levels_{}_{}", first, last), std::make_shared<AutotestPlayHighestLevel>(first, last),
                 ScriptedTestCategory::levels);
}

}  // namespace

void addScreenReadingTests(AutotestScriptController& runner) {
  const int first = runner.startLevel;
  const int last = runner.endLevel;
  if (first == last) {
    addLevelRange(runner, first, last);
  } else {
    for (int from = first; from < last;) {
      const int span = ScreenTestSteps::wholeNumberFrom(kShortestRange, kLongestRange);
      addLevelRange(runner, from, std::min(from + span, last));
      from += span + 1;
    }
  }
  runner.addTest("daily_challenge", std::make_shared<AutotestPlayDailyChallenge>(), ScriptedTestCategory::events);
}

}  // namespace carom
