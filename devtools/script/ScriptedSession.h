#pragma once

#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

class ScriptedTest;

// A headless run of the scripted tests: starts the bot in scripted mode once the boot has ended,
// runs every test of the bag once (or the one named by option "test"), writes one line per test
// and quits. Unless the configuration says otherwise, the run keeps the failure capture on (five
// frames a second of the last three seconds at half size). Main thread.
class ScriptedSession : public Component {
 public:
  // Game seconds without a test running before the run counts as stuck (a test name that is in no
  // catalogue starts nothing).
  static constexpr double kIdleLimit = 30.0;

  // 0 when every test started passed; 1 otherwise (or when the run was cut short).
  static int exitCode();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void startRunner();
  void testDidEnd(const ScriptedTest& test);
  void finish(const std::string& why);

  bool started_ = false;
  double idleSince_ = 0.0;
  NotificationSubscription bootObserver_;
  static int passed_;
  static int failed_;
  static bool finished_;
};

}  // namespace carom
