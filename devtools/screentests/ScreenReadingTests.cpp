/*
 * Fills the runner with the screen-reading tests. The runner's start and end levels are cut into
 * ranges of random length, each becoming a test of its own, followed by one test for each suitable
 * map event and the two fixed event tests. Because the cuts are random, range names can differ
 * from one run to the next.
 */
#include "devtools/screentests/ScreenReadingTests.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "devtools/screentests/AutotestPlayDailyChallenge.h"
#include "devtools/screentests/AutotestPlayHighestLevel.h"
#include "devtools/screentests/AutotestPlayHighestMapEventLevel.h"
#include "devtools/screentests/AutotestPlayThreeStage.h"
#include "devtools/screentests/ScreenTestSteps.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "meta/events/EventTypes.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

// Distances between a range's two ends, which are both played: 5 to 14 apart means 6 to 15 levels,
// unless the end level cuts the range short.
constexpr int kShortestRange = 5;
constexpr int kLongestRange = 14;

void addLevelRange(AutotestScriptController& runner, int first, int last) {
  KDebug::Log(fmt::format("[AUTOTESTCONTROLLER] add level range test: {} {}", first, last));
  runner.addTest(fmt::format("levels_{}_{}", first, last), std::make_shared<AutotestPlayHighestLevel>(first, last),
                 ScriptedTestCategory::levels);
}

// The map events whose chest gives a sticker.
void addMapEvents(AutotestScriptController& runner) {
  const EventsController* events = findObjectOfType<EventsController>();
  if (events == nullptr) return;
  for (const std::string& id : events->allTimedEventIds()) {
    const std::shared_ptr<TimedEventMeta> event = events->timedEventMetaWithId(id);
    if (!event || event->eventType != TimedEventType::map) continue;
    // Lowering the case first lets "Sticker" and "sticker" both match.
    if (AsciiCase::toLower(event->otherRewards).find("sticker") == std::string::npos) continue;
    runner.addTest("map_event_" + id, std::make_shared<AutotestPlayHighestMapEventLevel>(id),
                   ScriptedTestCategory::events);
  }
}

}  // namespace

void addScreenReadingTests(AutotestScriptController& runner) {
  const int first = runner.startLevel;
  const int last = runner.endLevel;
  // Equal ends need their own branch, since the loop below would add nothing for them.
  if (first == last) {
    addLevelRange(runner, first, last);
  } else {
    for (int from = first; from < last;) {
      const int span = ScreenTestSteps::wholeNumberFrom(kShortestRange, kLongestRange);
      addLevelRange(runner, from, std::min(from + span, last));
      // From 1 to 20, a span of 7 gives levels_1_8 and the next range starts at 9; a span of 14
      // there would reach 23 and is cut to 20.
      from += span + 1;
    }
  }
  addMapEvents(runner);
  runner.addTest("daily_challenge", std::make_shared<AutotestPlayDailyChallenge>(), ScriptedTestCategory::events);
  runner.addTest("three_stage", std::make_shared<AutotestPlayThreeStage>(), ScriptedTestCategory::events);
}

}  // namespace carom
