/*
 * Runs the scripted tests unattended, from the end of the boot to the exit code. The component
 * settles the failure capture as it awakes, waits for the boot, then readies the runner and sets
 * the bot going. From then on the runner reports each ended test for the tally, while the frame
 * update watches for a stopped bot or a stall and closes the run with a line of totals. The
 * tallies are static, so the exit code can be read without the component.
 */
#include "devtools/script/ScriptedSession.h"

#include <fmt/format.h>

#include <cstdio>
#include <utility>

#include "devtools/bot/AutotestController.h"
#include "devtools/capture/AutotestGifCapture.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/app/Application.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"

namespace carom {

int ScriptedSession::passed_ = 0;
int ScriptedSession::failed_ = 0;
bool ScriptedSession::finished_ = false;

// A finished run needs at least one pass: 5 passed and 0 failed gives 0, but 0 passed and 0 failed
// gives 1.
int ScriptedSession::exitCode() { return finished_ && failed_ == 0 && passed_ > 0 ? 0 : 1; }

void ScriptedSession::awake() {
  // Before the boot sets the capture up. A run started here is local, so it asks for the capture
  // itself, in any build; only a configured "no" keeps it off.
  EnvironmentController& config = EnvironmentController::instance();
  if (config.objectForKey(AutotestGifCapture::kEnabledKey) &&
      !config.boolForKey(AutotestGifCapture::kEnabledKey, false))
    return;
  AutotestGifCapture* gif = findObjectOfType<AutotestGifCapture>(true);
  if (gif == nullptr) return;
  gif->captureRequested = true;
  const std::pair<const char*, const char*> capture[] = {
      {"autoTestingGifFps", "5"}, {"autoTestingGifSeconds", "3"}, {"autoTestingGifResPercent", "0.5"}};
  // These are defaults only: a key the configuration already holds keeps its value.
  for (const auto& [key, value] : capture) {
    if (!config.objectForKey(key)) config.addEnvironmentValueForKey(value, key);
  }
}

void ScriptedSession::start() {
  passed_ = failed_ = 0;
  finished_ = false;
  // The flag check below covers a boot that ended before this subscription; started_ keeps a
  // second call from starting the runner again.
  bootObserver_ = NotificationServer::instance().subscribe(gameObject(), GameFlowController::kDidBootNotification,
                                                           NotificationServer::SimpleAction([this] { startRunner(); }));
  if (GameFlowController::BootstrapHasCompleted) startRunner();
}

void ScriptedSession::startRunner() {
  if (started_) return;
  AutotestController* bot = findObjectOfType<AutotestController>();
  AutotestScriptController* runner = findObjectOfType<AutotestScriptController>();
  if (bot == nullptr || runner == nullptr) {
    finish("the game has no scripted runner");
    return;
  }
  started_ = true;
  idleSince_ = Time::time();
  runner->bootstrap();
  // One pass of the bag: the runner starts one test more than its limit before it stops.
  runner->maxTestCount = static_cast<std::int32_t>(runner->testBag.Count()) - 1;
  // Set before the bot starts, so that the first result is counted too.
  runner->testDidEnd = [this](const ScriptedTest& test) { testDidEnd(test); };
  bot->tryStart();
}

void ScriptedSession::testDidEnd(const ScriptedTest& test) {
  test.passed() ? ++passed_ : ++failed_;
  std::string line = fmt::format("scripted: {} {} in {:.0f} s", test.testID, test.passed() ? "passed" : "FAILED",
                                 test.endTime - test.startTime);
  if (test.failed()) line += ": " + test.error;
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void ScriptedSession::update() {
  if (!started_ || finished_) return;
  const AutotestController* bot = findObjectOfType<AutotestController>();
  const AutotestScriptController* runner = findObjectOfType<AutotestScriptController>();
  // A running step routine restarts the idle clock, so kIdleLimit measures only the time without
  // one; it also puts off the end of the run until the routine is over.
  if (runner != nullptr && runner->isStepping()) {
    idleSince_ = Time::time();
    return;
  }
  if (bot == nullptr || bot->mode == AutotestMode::none) {
    finish("");
  } else if (Time::time() - idleSince_ > kIdleLimit) {
    finish("no test started; is the test name in the catalogue?");
  }
}

void ScriptedSession::finish(const std::string& why) {
  if (finished_) return;
  // A stated reason counts as a failure, so the exit code is 1 even if the tests passed: 4 passes
  // and then a stall print "4 passed, 1 failed".
  if (!why.empty()) ++failed_;
  finished_ = true;
  std::string line = fmt::format("scripted: {} passed, {} failed", passed_, failed_);
  if (!why.empty()) line += "; " + why;
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
  if (AutotestController* bot = findObjectOfType<AutotestController>()) bot->changeMode(AutotestMode::none);
  Application::quit();
}

}  // namespace carom
