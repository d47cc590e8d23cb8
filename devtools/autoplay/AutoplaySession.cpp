/*
 * Takes the test bot through a set number of levels and turns what happens into report lines and
 * an exit code. Two notifications drive it: the end of the boot starts the bot, and the end of a
 * level is counted, checked against the save on disk and reported. The per-frame update only
 * watches for a level that runs too long. The ways out meet in finish(), and the tally is static
 * so that it can be read once the component is gone.
 */
#include "devtools/autoplay/AutoplaySession.h"

#include <fmt/format.h>

#include <cstdio>

#include "devtools/autoplay/SavedStateCheck.h"
#include "devtools/bot/AutotestController.h"
#include "devtools/bot/AutotestTask.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/app/Application.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

AutoplayResult AutoplaySession::result_;

int AutoplaySession::exitCode() {
  const Result& run = result_;
  // Lost levels do not matter here; an unfinished run, a bad save or a hang does.
  return run.finished && run.badSaves == 0 && run.hangs == 0 ? 0 : 1;
}

void AutoplaySession::say(const std::string& line) {
  if (report) {
    report(line);
  } else {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
}

void AutoplaySession::start() {
  // The tally is shared by all sessions, so a new one has to clear what the last one left.
  result_ = Result{};
  NotificationServer& notifications = NotificationServer::instance();
  observers_.push_back(notifications.subscribe(gameObject(), GameFlowController::kDidBootNotification,
                                               NotificationServer::SimpleAction([this] { startBot(); })));
  observers_.push_back(
      notifications.subscribe(gameObject(), "LevelDidEnd", NotificationServer::SimpleAction([this] { levelDidEnd(); })));
  // The boot may already be over when this component starts; botStarted_ keeps the notification
  // from starting the bot a second time.
  if (GameFlowController::BootstrapHasCompleted) startBot();
}

void AutoplaySession::startBot() {
  if (botStarted_) return;
  AutotestController* bot = findObjectOfType<AutotestController>();
  if (bot == nullptr) {
    say("autoplay: the game has no test bot");
    finish();
    return;
  }
  botStarted_ = true;
  // The level clock starts with the bot, so time spent booting does not count towards the hang
  // limit.
  levelStartedAt_ = Time::time();
  bot->tryStart();
}

void AutoplaySession::levelDidEnd() {
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  const int level = director ? director->levelNumber() : 0;
  const bool won = director && director->endings().lastLevelWon();
  ++result_.levelsPlayed;
  if (won) ++result_.levelsWon;
  const std::string saveProblem = SavedStateCheck::problem();
  if (!saveProblem.empty()) ++result_.badSaves;
  say(fmt::format("autoplay {}: level {} {}, score {}, {} blocks broken, {:.0f} s; save {}", result_.levelsPlayed, level,
                  won ? "won" : "lost", director ? director->scoreThisLevel() : 0,
                  director ? director->blocksDestroyedThisLevel() : 0, Time::time() - levelStartedAt_,
                  saveProblem.empty() ? "ok" : saveProblem));
  // Restarted after the report, which still needs the old start to print the level's length.
  levelStartedAt_ = Time::time();
  if (result_.levelsPlayed >= levelsToPlay) finish();
}

void AutoplaySession::update() {
  if (!botStarted_ || result_.finished) return;
  if (Time::time() - levelStartedAt_ <= kLevelTimeLimit) return;
  ++result_.hangs;
  AutotestController* bot = findObjectOfType<AutotestController>();
  std::string buttons;
  // The report names the buttons the bot could see, with those that do not respond marked "(off)",
  // to show where it got stuck.
  if (AutotestTask* task = bot ? bot->highestPriorityTask() : nullptr) {
    for (const Button* button : bot->currentlyAvailableButtons(task->gameObject())) {
      buttons += (buttons.empty() ? "" : ", ") + button->gameObject()->name() + (button->interactable ? "" : " (off)");
    }
  }
  say(fmt::format("autoplay: no level ended for {:.0f} s of play; the bot is on {} with the buttons [{}]",
                  kLevelTimeLimit, bot ? bot->currentPanelName() : "nothing", buttons));
  finish();
}

void AutoplaySession::finish() {
  if (result_.finished) return;
  result_.finished = true;
  say(fmt::format("autoplay: {} levels played, {} won, {} bad saves, {} hangs", result_.levelsPlayed,
                  result_.levelsWon, result_.badSaves, result_.hangs));
  // The bot is stopped before the run is handed back, so it presses nothing more while the game
  // winds down.
  if (AutotestController* bot = findObjectOfType<AutotestController>()) bot->changeMode(AutotestMode::none);
  if (whenDone) {
    whenDone();
  } else {
    Application::quit();
  }
}

}  // namespace carom
