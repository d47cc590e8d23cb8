/*
 * Runs scripted tests one after another. runNextTest chooses a test, runTest starts it, and
 * update, called over time, counts down the waits and asks the test for one step at a time until
 * it completes, fails or runs out of time; then the next one is chosen. Tests act through static
 * helpers that compare the panel on top with the expected one and perform actions the bot's
 * current task offers. The catalogue, options and test bag are set up once by bootstrap, which the
 * entry points call themselves. A hard failure switches the bot off and so ends the run, while a
 * soft one only marks the test.
 */
#include "devtools/script/AutotestScriptController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <stdexcept>

#include "devtools/bot/AutotestController.h"
#include "devtools/bot/AutotestTask.h"
#include "devtools/screentests/AutotestPlayHighestLevel.h"
#include "devtools/script/AutotestGetBackToMap.h"
#include "devtools/script/AutotestOnboarding.h"
#include "devtools/script/PanelTestAction.h"
#include "economy/achievements/AchievementController.h"
#include "economy/crafting/CraftingController.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/rewards/AwardPanelController.h"
#include "engine/collections/ListExtensions.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "meta/map/MapController.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/PowerupController.h"
#include "services/notifications/LocalNotificationController.h"
#include "services/segments/SegmentController.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kMainMap = "main";

int optionAsInt(std::string_view key, std::string_view fallback) {
  return MathExtensions::parseInt(std::string_view(AutotestController::findCommandArg(key, fallback)), 0);
}

// Panel names, actions and test ids are matched without regard to ASCII case, so [openButton]
// finds [OpenButton].
bool sameName(std::string_view a, std::string_view b) { return AsciiCase::equal(a, b); }

// The device's own digit grouping; the classic one where the environment names no usable locale.
std::locale deviceLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

// The first match wins. The pointer refers into the task's offered actions, so it should be used
// at once and not kept.
const AutotestAction* offeredAction(AutotestTask& task, std::string_view action) {
  for (const AutotestAction& offered : task.actionsAvailable()) {
    if (sameName(offered.key, action)) return &offered;
  }
  return nullptr;
}

}  // namespace

// Looked up afresh on each call and possibly null, so callers check it before use.
AutotestController* AutotestScriptController::bot() { return findObjectOfType<AutotestController>(); }

void AutotestScriptController::start() {
  AutotestController* controller = bot();
  if (controller == nullptr) return;
  // The callbacks are stored in the bot, so they hold a reference that can be tested instead of a
  // bare this.
  const Ref<AutotestScriptController> self(this);
  controller->startScriptedRun = [self] {
    if (self) self->runNextTest();
  };
  // This is how a press reports a missing button: tryButtonStep clears the text before the action
  // and reads it afterwards.
  controller->buttonNotFound = [self](const std::string& error) {
    if (self) self->scriptButtonError = error;
  };
}

// Ids are not checked for duplicates. With two equal ids, testWithID returns the one added first.
void AutotestScriptController::addTest(std::string id, std::shared_ptr<IScriptableAutotest> test,
                                       ScriptedTestCategory category) {
  availableTests.emplace_back(std::move(id), std::move(test), category);
}

ScriptedTest* AutotestScriptController::testWithID(std::string_view id) {
  for (ScriptedTest& test : availableTests) {
    if (sameName(test.testID, id)) return &test;
  }
  return nullptr;
}

void AutotestScriptController::bootstrap() {
  // Makes repeated calls harmless. The flag is set before the builders run, so a builder that asks
  // for the test ids does not start the setup again.
  if (hasBooted) return;
  if (AutotestController* controller = bot()) controller->handleAnyCommandLineArgs();
  hasBooted = true;
  scriptControllerActive = true;
  runningTest = nullptr;
  availableTests.clear();
  repeatCount = optionAsInt("repeatCount", "2");
  startLevel = optionAsInt("minLevel", "2");
  // The configured highest level serves as the default; a maxLevel argument overrides it.
  const std::string maxLevelDefault =
      EnvironmentController::instance().objectForKey("max level number for testbot").value_or("");
  endLevel = optionAsInt("maxLevel", maxLevelDefault);
  if (catalogueBuilder) catalogueBuilder(*this);
  // The onboarding test runs first on a device where no test ever started.
  if (Preferences::device().getString(kLastTestPreference).empty()) needsOnboarding = true;
  // The position matters: by category the bag takes only the tests registered so far, so those
  // added below get in only when named in the test argument.
  fillTestBag(ScriptedTestCategory::any);
  if (namedOnlyBuilder) namedOnlyBuilder(*this);
  // Never drawn from the bag: the runner starts them itself.
  addTest(kGetToMap, std::make_shared<AutotestGetBackToMap>(), ScriptedTestCategory::ui);
  addTest("play_highest_level", std::make_shared<AutotestPlayHighestLevel>(-1, -1), ScriptedTestCategory::levels);
  addTest(kOnboarding, std::make_shared<AutotestOnboarding>(), ScriptedTestCategory::levels);
  addTest("all_levels", std::make_shared<AutotestPlayHighestLevel>(2, endLevel), ScriptedTestCategory::levels);
}

// Named tests win over a category, and an explicit category wins over the default. Names are taken
// as given and not looked up, which lets a test registered later be named too.
void AutotestScriptController::fillTestBag(ScriptedTestCategory defaultCategory) {
  testBag.Clear();
  const std::string named = AutotestController::findCommandArg("test", "");
  if (!named.empty()) {
    std::size_t from = 0;
    // Splits at commas without trimming: "a,b" gives "a" and "b", while "a, b" gives "a" and " b".
    while (true) {
      const std::size_t comma = named.find(',', from);
      testBag.Add(named.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    return;
  }
  const std::string categoryName = AutotestController::findCommandArg("testCategory", "");
  const std::optional<ScriptedTestCategory> category =
      categoryName.empty() ? std::optional(defaultCategory) : parseScriptedTestCategory(categoryName);
  // An unknown category sets bootError_, and runNextTest then refuses to start anything.
  if (!category) {
    KDebug::LogError("[SCRIPTED TESTER] No test category is called " + categoryName);
    bootError_ = true;
    return;
  }
  for (const ScriptedTest& test : availableTests) {
    if (*category == ScriptedTestCategory::any || test.category == *category) testBag.Add(test.testID);
  }
  // Without a chosen category the limit on the number of tests stays as it was.
  if (*category == ScriptedTestCategory::any) return;
  // Twelve tests with a repeatCount of 2 give a limit of 24.
  maxTestCount = static_cast<std::int32_t>(testBag.Count()) * repeatCount;
  KDebug::LogGreen(fmt::format("MAX TEST COUNT: {} testBag.Count: {} repeatCount: {}", maxTestCount, testBag.Count(),
                               repeatCount));
  testBag.Remove("all_levels");
}

// Sets the catalogue up if needed, so it can be called before any test has run.
std::vector<std::string> AutotestScriptController::availableTestIDs() {
  bootstrap();
  std::vector<std::string> ids;
  ids.reserve(availableTests.size());
  for (const ScriptedTest& test : availableTests) ids.push_back(test.testID);
  return ids;
}

// Chooses in a fixed order: a pending onboarding, the return to the map, a single requested test,
// the bag, and last a random pick from the whole catalogue. The first two lower testCount to
// offset the increment in runTest, so they do not use up the limit.
void AutotestScriptController::runNextTest() {
  bootstrap();
  if (bootError_) return;
  if (needsOnboarding) {
    needsOnboarding = false;
    --testCount;
    runTest(kOnboarding, true);
  } else if (needsToGetBackToMap) {
    --testCount;
    // Passing false keeps one return to the map from asking for another.
    runTest(kGetToMap, false);
  } else if (!singularTest.empty()) {
    // A copy, because runTest works on a view and can lead back into this method, which clears
    // singularTest.
    const std::string id = singularTest;
    runTest(id, true);
    singularTest.clear();
    // Set after the start, so the running test is unaffected. The next runTest then finds the
    // limit exceeded and ends the run, provided maxTestCount is lower.
    testCount = INT32_MAX;
  } else if (testBag.Count() > 0) {
    runTest(testBag.Next(), true);
  } else if (!availableTests.empty()) {
    runTest(ListExtensions::PickRandom(availableTestIDs()), true);
  }
}

// The return to the map is requested first; the named test waits in singularTest and is picked up
// when that return has ended.
void AutotestScriptController::onlyRunTest(std::string_view id) {
  singularTest = std::string(id);
  needsOnboarding = false;
  needsToGetBackToMap = true;
  runNextTest();
}

// Sets up whether a return to the map follows, then checks the limit, the bot's mode and the
// test's earlier result before it starts anything.
void AutotestScriptController::runTest(std::string_view id, bool backToMapAfter) {
  needsToGetBackToMap = backToMapAfter;
  bootstrap();
  AutotestController* controller = bot();
  if (testCount > maxTestCount) {
    KDebug::LogGreen("ENDING SCRIPTED TESTING");
    KDebug::LogGreen(fmt::format("MAX TEST COUNT: {} testBag.Count: {} repeatCount: {}", maxTestCount,
                                 testBag.Count(), repeatCount));
    if (controller) controller->changeMode(AutotestMode::none);
  }
  // Covers both the limit reached just above and a mode switched off by testFail. In either case
  // no further test starts.
  if (controller == nullptr || controller->mode == AutotestMode::none) return;
  ScriptedTest* test = testWithID(id);
  if (test == nullptr) return;
  runningTest = test;
  if (test->failed()) {
    // A test that failed earlier is not run again but skipped. Starting from 10, ten skips are
    // allowed and the eleventh ends the run; without this bound a bag of failed tests would never
    // finish.
    if (--tries < 0) {
      KDebug::LogError("[SCRIPTED TESTER] Ran out of tests");
      controller->changeMode(AutotestMode::none);
    } else {
      runNextTest();
    }
    return;
  }
  addStatus("[SCRIPTED TESTER] START\n" + test->testID);
  controller->logAction("[SCRIPTED TESTER] START " + test->testID);
  // A stored name tells the next bootstrap on this device that the onboarding need not run first.
  Preferences::device().setString(kLastTestPreference, test->testID);
  test->start();
  // Only a test of the bag earns the skips back: the return to the map runs between every two draws,
  // so it would grant them again each time and a bag of failed tests would be drawn for ever.
  if (!sameName(test->testID, kGetToMap)) tries = 10;
  // Counts wrap as 32-bit integers do; the single-test limit sits at the largest one.
  testCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(testCount) + 1U);
  startStepRoutine();
}

void AutotestScriptController::startStepRoutine() {
  if (AutotestController* controller = bot()) {
    controller->changeMode(AutotestMode::scripted);
    controller->shouldProcessTestScripts = true;
  }
  pleaseWaitCount_ = 0;
  testStartedAt_ = Time::time();
  // Set before the first step, because stepRoutine may already move on to finishing within the
  // same call.
  routine_ = Routine::waiting;
  routineWait_ = 0.0f;
  // The first step is asked for at once.
  stepRoutine();
}

// One round of the running test: ask it for a step, record success or a timeout, and set the wait
// until the next round. A completed test goes to the finishing state instead.
void AutotestScriptController::stepRoutine() {
  ScriptedTest* test = runningTest;
  if (test == nullptr) {
    routine_ = Routine::idle;
    return;
  }
  if (!test->isComplete()) {
    // While the wait panel is up no step is asked for and the rounds are counted. The count
    // returns to 0 as soon as the panel is gone, so only an unbroken stay fails the test.
    if (MenuController::panelIsShowing(PleaseWaitPanel::kPanelName)) {
      if (pleaseWaitCount_ > kPleaseWaitChecks) {
        testFail("Please wait panel has been up for too long");
        ++pleaseWaitCount_;
      } else {
        ++pleaseWaitCount_;
      }
    } else {
      pleaseWaitCount_ = 0;
      AutotestController* controller = bot();
      // The test is asked whether it is complete before each step, so an exhausted one gets no
      // further request. Clearing shouldProcessTestScripts pauses the steps but not the time
      // limit.
      if (controller && controller->shouldProcessTestScripts && !test->theTest->testIsComplete()) {
        test->theTest->processNextStep();
      }
      // A test that gave up reports itself complete as well, so the failed status is checked first
      // to keep it from being recorded as a success.
      if (!test->failed() && test->theTest->testIsComplete()) testSuccess();
    }
    // A test's own limit replaces the common one. It is checked only once per round, so a long
    // wait between steps can delay the failure.
    const double limit = test->theTest->timeLimit().value_or(kTestTimeLimit);
    if (!test->isComplete() && Time::time() - testStartedAt_ > limit) {
      testFail(fmt::format("Test did not end within {:.0f} s", limit));
    }
  }
  if (test->isComplete()) {
    KDebug::LogYellow("TEST COMPLETE");
    routine_ = Routine::finishing;
    routineWait_ = kCompleteWait;
    return;
  }
  (void)AutotestController::checkForExceptions();
  // Read after the step, since tryAction and tryRawAction set the wait that belongs to the step
  // they have just run.
  routineWait_ = waitTimeBetweenCommands;
}

void AutotestScriptController::endRoutine() {
  // Must come before runNextTest, which may start a new test and set the routine to waiting; set
  // afterwards, it would stop that test.
  routine_ = Routine::idle;
  if (runningTest) {
    addStatus("[SCRIPTED TESTER] COMPLETE\n" + runningTest->testID);
    // Reported before the next test is chosen, while runningTest still points at the one that
    // ended.
    if (testDidEnd) testDidEnd(*runningTest);
  }
  runNextTest();
}

// Does at most one round per call. Status lines tick down even when no test is running, so old
// messages still disappear.
void AutotestScriptController::update() {
  tickStatus();
  if (routine_ == Routine::idle) return;
  routineWait_ -= Time::deltaTime();
  if (routineWait_ > 0.0f) return;
  if (routine_ == Routine::finishing) {
    endRoutine();
  } else {
    stepRoutine();
  }
}

// Drops the oldest line when the countdown falls below zero and restarts it for the next one, so
// lines leave one at a time.
void AutotestScriptController::tickStatus() {
  if (statusList.empty()) return;
  countDown -= Time::deltaTime();
  if (countDown >= 0.0f) return;
  statusList.erase(statusList.begin());
  countDown = kStatusSeconds;
}

void AutotestScriptController::addStatus(std::string text) {
  // The countdown starts only for an empty list. A line added later does not extend the time of
  // the one already showing.
  if (statusList.empty()) countDown = kStatusSeconds;
  statusList.push_back(std::move(text));
}

void AutotestScriptController::testSuccess() {
  if (runningTest) runningTest->end(true);
}

// The soft failure: it marks the test and keeps the text but leaves the bot's mode alone, so the
// run goes on. A second call replaces the first text.
void AutotestScriptController::setTestError(std::string_view text) {
  if (runningTest == nullptr) return;
  runningTest->error = std::string(text);
  runningTest->status = ScriptedTestStatus::failed;
}

// The hard failure: it ends the test, logs and captures the moment, then switches the bot to none,
// after which runTest starts nothing more.
void AutotestScriptController::testFail(std::string_view text) {
  if (runningTest == nullptr) return;
  runningTest->end(false);
  runningTest->error = std::string(text);
  // The L in the format applies the given locale to the seconds, so 1234.5 may appear as 1,234.5
  // or 1.234,5.
  const std::string failure = fmt::format(deviceLocale(), "TEST FAILED: {} error:{} {:.1Lf}", runningTest->testID,
                                          text, Time::timeSinceLevelLoad() - startTime);
  AutotestController* controller = bot();
  if (controller) controller->logActionError(failure);
  KDebug::LogRed(failure);
  gifCapture(failure);
  if (controller) controller->changeMode(AutotestMode::none);
  showGUI = true;
}

void AutotestScriptController::overrideTestStatus(std::string_view text) {
  if (runningTest) runningTest->statusOverride = std::string(text);
}

void AutotestScriptController::gifCapture(const std::string& text) {
  KDebug::LogGreen("TRY GIF CAPTURE: " + text);
  if (gifCaptureAction) gifCaptureAction(text);
}

std::string AutotestScriptController::currentPanelName() {
  AutotestController* controller = bot();
  // Without a bot the result is a placeholder that callers can compare and log like a real name.
  return controller ? controller->currentPanelName() : "NOT_FOUND";
}

bool AutotestScriptController::isOnRightPanel(std::string_view panel) { return sameName(currentPanelName(), panel); }

// Asks only the task with the highest priority; an action offered by a panel beneath it does not
// count.
bool AutotestScriptController::isActionAvailable(std::string_view action) {
  AutotestController* controller = bot();
  AutotestTask* task = controller ? controller->highestPriorityTask() : nullptr;
  return task != nullptr && offeredAction(*task, action) != nullptr;
}

// Checks the panel and the action first, so a miss is a plain false and not a failed test. This
// lets callers chain many tries with "or". True means that the action was tried, not that it
// worked.
bool AutotestScriptController::tryActionOnPanel(std::string_view panel, std::string_view action, float seconds,
                                                bool optional) {
  AutotestScriptController* runner = instance();
  if (runner == nullptr || !isOnRightPanel(panel) || !isActionAvailable(action)) return false;
  runner->tryAction(PanelTestAction::button(std::string(panel), std::string(action), seconds, optional));
  return true;
}

// Presses a button by name without going through the task's offered actions. True tells only that
// the panel was the right one.
bool AutotestScriptController::tryButtonOnPanel(std::string_view panel, std::string_view buttonName, float seconds,
                                                bool optional) {
  (void)seconds;
  (void)optional;
  AutotestController* controller = bot();
  if (controller == nullptr || !isOnRightPanel(panel)) return false;
  controller->resetActionInterval(AutotestController::kPressCountdown);
  controller->pressFingerDownOnButton(controller->getButton(buttonName, false));
  return true;
}

// Uses whatever panel is on top as the expected one. The wait between steps is not changed and
// stays as the last step set it.
bool AutotestScriptController::attemptActionOnAnyPanel(std::string_view action) {
  const bool available = isActionAvailable(action);
  KDebug::LogYellow("attemptActionOnAnyPanel " + std::string(action));
  KDebug::LogYellow(fmt::format("AutotestScriptController.actionIsAvailable(actionName) {}", available ? "True" : "False"));
  AutotestScriptController* runner = instance();
  if (!available || runner == nullptr) return false;
  runner->tryButtonStep(currentPanelName(), action);
  return true;
}

// Unlike tryActionOnPanel this demands success: a wrong panel or a missing action fails the test.
void AutotestScriptController::tryAction(const PanelTestAction& step) {
  actionTryCount = 0;
  waitTimeBetweenCommands = step.timeTillNext;
  tryButtonStep(step.panel, step.action);
}

// The step's panel is not compared with the one on top, so the operation runs wherever the game
// stands.
void AutotestScriptController::tryRawAction(const PanelTestAction& step) {
  actionTryCount = 0;
  waitTimeBetweenCommands = step.timeTillNext;
  if (step.rawAction) step.rawAction();
}

// Tries the action at most twice, the second time at once and with the task looked up again. With
// actionTryCount at 0, a first miss raises it to 1 and a second miss fails the test. A missing
// task or a wrong panel fails without a retry.
void AutotestScriptController::tryButtonStep(std::string_view panel, std::string_view action) {
  while (true) {
    AutotestController* controller = bot();
    AutotestTask* task = controller ? controller->highestPriorityTask() : nullptr;
    if (task == nullptr) {
      testFail("There is no autotest task controller here");
      return;
    }
    const std::string taskName = task->gameObject()->name();
    if (!sameName(taskName, panel)) {
      testFail("Expected to be on panel: " + std::string(panel) + " instead on panel: " + taskName);
      return;
    }
    const std::string tried = "TRYING ACTION:" + std::string(action) + " on " + std::string(panel) +
                              " actually on: " + currentPanelName();
    KDebug::LogGreen(tried);
    // Cleared first, so that text found after the action can only come from this press.
    scriptButtonError.clear();
    if (const AutotestAction* found = offeredAction(*task, action)) {
      found->performAction();
      if (scriptButtonError.empty()) return;
      if (actionTryCount >= 1) {
        testFail(tried + " " + scriptButtonError);
        return;
      }
    } else {
      std::string offered = "I FOUND THESE ACTIONS: ";
      for (const AutotestAction& each : task->actionsAvailable()) offered += ">" + each.key + "<\n";
      KDebug::Log(offered);
      if (actionTryCount >= 1) {
        testFail("Could not find action: >" + std::string(action) + "< on panel: " + taskName);
        return;
      }
    }
    ++actionTryCount;
  }
}

// Tops up to the amount instead of adding it: with 30 held, a request for 100 awards 70, and with
// 150 held nothing is taken away. Without a director the held amount counts as 0.
void AutotestScriptController::giveCoins(int amount) {
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  const int held = director ? director->coinCount() : 0;
  if (held < amount) AwardPanelController::awardItemNoFanfare("coins", amount - held, "testbot", 0);
}

// Rebuilds progress in a fixed order: clear the old state, unlock the tutorial flags, complete the
// lower levels, then top up the coins and refresh the map. Clearing must come first, or it would
// wipe what the later steps set up. A controller that is not found is passed over.
void AutotestScriptController::setTheStateToLevel(int level, int coins) {
  LevelController* levels = findObjectOfType<LevelController>();
  if (levels) levels->clearState();
  if (auto* achievements = findObjectOfType<AchievementController>()) achievements->clearState();
  if (auto* segments = findObjectOfType<SegmentController>()) segments->clearState();
  if (auto* narratives = findObjectOfType<NarrativeController>()) narratives->clearState();
  if (auto* director = findObjectOfType<PlaytimeOverseer>()) director->wallet().clearState();
  if (auto* crafting = findObjectOfType<CraftingController>()) crafting->clearState();
  PowerupController* powerups = findObjectOfType<PowerupController>();
  if (powerups) powerups->clearState();
  if (auto* offers = findObjectOfType<SpecialOfferController>()) offers->clearState();
  GameStateController::clearUnlockerState();
  if (auto* events = findObjectOfType<EventsController>()) {
    events->unloadActiveEvent();
    events->clearEventState();
    events->debugForceSpecialEventsCalloutSeen();
  }
  DragInput::setUseForwardControlStyle(false);
  for (GameStateLocks flag : {GameStateLocks::firstLevelTutorialComplete, GameStateLocks::fastForwardTutorial,
                              GameStateLocks::starChestTutorial, GameStateLocks::eventsModeUnlockSoon,
                              GameStateLocks::eventsModeNowActive}) {
    GameStateController::unlockItem(flag);
  }
  if (auto* notices = findObjectOfType<LocalNotificationController>()) notices->notificationPermissionWasGiven();
  SpecialOfferController::specialOfferWasViewed();
  if (levels) {
    // Level 4 completes levels 1, 2 and 3 with the score for one star and leaves 4 itself
    // unplayed. Numbers without a level are skipped, and so are completions for levels that
    // already have a star.
    for (int n = 1; n < level; ++n) {
      const LevelController::LevelRef meta = levels->levelWithNumber(n, std::nullopt, kMainMap);
      if (!meta) continue;
      if (levels->totalStarsEarnedOnLevel(n, kMainMap) == 0) levels->levelWasCompleted(meta, meta->scoreNeededForStar(1));
      if (powerups) powerups->unlockPowerupsIfRequired(n, kMainMap);
    }
  }
  // Comes after the wallet was cleared and the levels completed, so the top-up takes in any coins
  // held by then.
  giveCoins(coins);
  if (auto* map = findObjectOfType<MapController>()) {
    map->UpdateActiveLevelButtons();
    // Limited to the highest available level: asking for 500 when 300 is the highest scrolls to
    // 300.
    if (levels) map->scrollToLevelIndex(std::min(level, levels->highestAvailableLevel(kMainMap)), false, false);
  }
  // Posted last, so that listeners find the new state complete.
  NotificationServer::instance().postNotification("AchievementsNeedReboot");
}

namespace {

// The highest unlocked level of the main map completed with the score of that star; its number, or
// 0 where there is no such level.
int completeHighestUnlockedLevel(int star) {
  LevelController* levels = findObjectOfType<LevelController>();
  if (levels == nullptr) return 0;
  // Read before the completion, which may unlock the next level, so the number returned is that of
  // the level just completed.
  const int highest = levels->highestLevelUnlocked(kMainMap);
  const LevelController::LevelRef meta = levels->levelWithNumber(highest, std::nullopt, kMainMap);
  if (!meta) return 0;
  levels->levelWasCompleted(meta, meta->scoreNeededForStar(star));
  return highest;
}

}  // namespace

void AutotestScriptController::oneStarNextLevel() {
  const int level = completeHighestUnlockedLevel(1);
  // 0 means that nothing was completed, so the map is left alone.
  if (level == 0) return;
  if (auto* map = findObjectOfType<MapController>()) {
    map->UpdateActiveLevelButtons();
    map->scrollToLevelIndex(level, false, false);
  }
}

// Completes one level per round until the given one is unlocked but not played: with 3 unlocked
// and 5 asked for, it completes 3 and 4. A level already unlocked changes nothing.
void AutotestScriptController::oneStarToLevel(int level) {
  LevelController* levels = findObjectOfType<LevelController>();
  if (levels == nullptr) return;
  int unlocked = levels->highestLevelUnlocked(kMainMap);
  while (unlocked < level) {
    oneStarNextLevel();
    const int now = levels->highestLevelUnlocked(kMainMap);
    // The last level of the catalogue unlocks nothing further.
    if (now <= unlocked) break;
    unlocked = now;
  }
}

// Where a completion unlocks the next level, repeated calls climb through the map. Unlike
// oneStarNextLevel it neither updates the map's buttons nor scrolls.
void AutotestScriptController::threeStarNextLevel() { (void)completeHighestUnlockedLevel(3); }

}  // namespace carom
