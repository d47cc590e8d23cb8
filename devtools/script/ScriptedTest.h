#pragma once

#include <memory>
#include <optional>
#include <string>

#include "devtools/script/IScriptableAutotest.h"

namespace carom {

enum class ScriptedTestCategory { any = 0, levels = 1, events = 2, crafting = 3, ui = 4 };
enum class ScriptedTestStatus { idle = 0, testing = 1, passed = 2, failed = 3 };

// One entry of the runner's catalogue: a test object, reused for every run, and how its last run went.
// Times are game seconds, so descriptions repeat from run to run.
class ScriptedTest {
 public:
  ScriptedTest(std::string id, std::shared_ptr<IScriptableAutotest> test, ScriptedTestCategory category)
      : testID(std::move(id)), theTest(std::move(test)), category(category) {}

  std::string testID;
  std::shared_ptr<IScriptableAutotest> theTest;
  ScriptedTestCategory category;
  ScriptedTestStatus status = ScriptedTestStatus::idle;
  std::string error;
  double startTime = 0.0;
  double endTime = 0.0;
  std::optional<std::string> statusOverride;

  void start();
  void end(bool passed);
  bool isComplete() const { return passed() || failed(); }
  bool failed() const { return status == ScriptedTestStatus::failed; }
  bool passed() const { return status == ScriptedTestStatus::passed; }
  bool isRunning() const { return status == ScriptedTestStatus::testing; }
  std::string description() const;
};

// The category of that name, ignoring case; none for a name that is no category.
std::optional<ScriptedTestCategory> parseScriptedTestCategory(std::string_view name);

}  // namespace carom
