#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

// What a soak run found.
struct AutoplayResult {
  int levelsPlayed = 0;
  int levelsWon = 0;
  int badSaves = 0;
  int hangs = 0;
  bool finished = false;
};

// A headless soak run of the test bot: starts the bot in soak play once the boot has ended, writes
// one line per level it finishes (with a check of the save after each), and quits after the
// levels asked for, or when a level never ends. Main thread.
class AutoplaySession : public Component {
 public:
  // A level still running after this much game time counts as a hang.
  static constexpr double kLevelTimeLimit = 2400.0;

  int levelsToPlay = 100;
  // Where the lines go; standard output unless set.
  std::function<void(const std::string&)> report;
  // What ends the run; quitting the game unless set.
  std::function<void()> whenDone;

  using Result = AutoplayResult;
  // What the last session found; kept after the game has stopped.
  static const Result& result() { return result_; }
  // 0 when every level ended with a sound save; 1 otherwise (or when the run was cut short).
  static int exitCode();

 protected:
  void start() override;
  void update() override;

 private:
  void startBot();
  void levelDidEnd();
  void finish();
  void say(const std::string& line);

  double levelStartedAt_ = 0.0;
  bool botStarted_ = false;
  std::vector<NotificationSubscription> observers_;
  static Result result_;
};

}  // namespace carom
