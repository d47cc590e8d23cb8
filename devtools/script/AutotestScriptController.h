#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/script/ScriptedTest.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/collections/ShuffleBag.h"

namespace carom {

class AutotestController;
struct PanelTestAction;

// The scripted test runner: a catalogue of named tests, drawn from a shuffle bag, each asked for one
// step at a time with a wait between steps; records passes and failures, returns to the map after
// each test and goes on until a limit or a hard failure. Main thread; waits in scaled game time.
class AutotestScriptController : public SingletonComponent<AutotestScriptController> {
 public:
  static constexpr const char* kLastTestPreference = "AutotestScriptController_last_test";
  static constexpr const char* kGetToMap = "get_to_map";
  static constexpr const char* kOnboarding = "play_onboarding";
  static constexpr int kPleaseWaitChecks = 10;
  static constexpr float kCompleteWait = 2.0f;
  static constexpr float kStatusSeconds = 4.5f;
  // A test still running after this much game time fails hard, so that no run hangs.
  static constexpr double kTestTimeLimit = 900.0;

  // Adds the tests of the shipped game; installed by the scene.
  using CatalogueBuilder = std::function<void(AutotestScriptController& runner)>;
  CatalogueBuilder catalogueBuilder;
  // Adds the tests that run only when option "test" names them; installed by the scene.
  CatalogueBuilder namedOnlyBuilder;
  // Hears of every test that ended (the returns to the map included).
  std::function<void(const ScriptedTest& test)> testDidEnd;

  std::vector<ScriptedTest> availableTests;
  ScriptedTest* runningTest = nullptr;
  bool needsOnboarding = false;
  bool needsToGetBackToMap = true;
  float waitTimeBetweenCommands = 1.2f;
  float countDown = 3.0f;
  float longWait = 20.0f;
  ShuffleBag<std::string> testBag;
  std::vector<std::string> statusList;
  std::function<void(const std::string&)> gifCaptureAction;
  bool scriptControllerActive = false;
  bool showGUI = true;
  bool hasBooted = false;
  std::int32_t startLevel = 2;
  std::int32_t endLevel = 200;
  std::int32_t repeatCount = 1;
  std::string singularTest;
  std::int32_t testCount = 0;
  std::int32_t maxTestCount = INT32_MAX;
  float startTime = 0.0f;
  std::int32_t tries = 10;
  std::int32_t actionTryCount = 0;
  std::string scriptButtonError;

  // Registration, for the catalogue builder.
  void addTest(std::string id, std::shared_ptr<IScriptableAutotest> test, ScriptedTestCategory category);

  void runNextTest();
  void runTest(std::string_view id, bool backToMapAfter);
  void onlyRunTest(std::string_view id);
  std::vector<std::string> availableTestIDs();
  std::string currentTestID() const { return runningTest ? runningTest->testID : std::string(); }
  void bootstrap();
  void testSuccess();
  void setTestError(std::string_view text);
  void testFail(std::string_view text);
  void overrideTestStatus(std::string_view text);
  void addStatus(std::string text);
  void gifCapture(const std::string& text);
  ScriptedTest* testWithID(std::string_view id);

  // Step primitives.
  static std::string currentPanelName();
  static bool isOnRightPanel(std::string_view panel);
  static bool isActionAvailable(std::string_view action);
  static bool tryActionOnPanel(std::string_view panel, std::string_view action, float seconds, bool optional = false);
  static bool tryButtonOnPanel(std::string_view panel, std::string_view buttonName, float seconds, bool optional = false);
  static bool attemptActionOnAnyPanel(std::string_view action);
  void tryAction(const PanelTestAction& step);
  void tryRawAction(const PanelTestAction& step);

  // State set-up.
  static void giveCoins(int amount);
  static void setTheStateToLevel(int level, int coins);
  // The highest unlocked level of the main map completed with the score of its first star, then the
  // map refreshed; repeated up to a level, stopping where the unlocked level stops rising; or
  // completed with the score of its third star, the map left as it is.
  static void oneStarNextLevel();
  static void oneStarToLevel(int level);
  static void threeStarNextLevel();

  // True while a test's step routine runs.
  bool isStepping() const { return routine_ != Routine::idle; }

 protected:
  void start() override;
  void update() override;

 private:
  enum class Routine { idle, waiting, finishing };

  void fillTestBag(ScriptedTestCategory defaultCategory);
  void startStepRoutine();
  void stepRoutine();
  void endRoutine();
  void tickStatus();
  void tryButtonStep(std::string_view panel, std::string_view action);
  static AutotestController* bot();

  Routine routine_ = Routine::idle;
  float routineWait_ = 0.0f;
  int pleaseWaitCount_ = 0;
  double testStartedAt_ = 0.0;
  bool bootError_ = false;
};

}  // namespace carom
