#include "tests/support/TestGame.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/device/Preferences.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

std::filesystem::path makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "carom-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Every test starts from the process-wide settings a fresh process has, so a test binary run as a
// whole behaves as ctest's one process per test does: a booted configuration leaves no keys, log
// level or log format behind.
class ProcessWideStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    EnvironmentController::instance() = EnvironmentController();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    KDebug::SetLogFormat(KDebug::LogFormat::Standard);
  }
};

const bool processWideStateResetInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessWideStateReset);
  // The shipped configuration names real time servers: no test, and no game process a test
  // starts (they inherit the environment), may reach them or any other host off this machine.
  setenv(LoopbackOnly::kVariable, "1", 1);
  // The game starts in the machine's language; the tests read its English texts on any machine.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  return true;
}();

}  // namespace

TestGame::TestGame(double frameStep) : TestGame(frameStep, std::filesystem::path()) {}

TestGame::TestGame(double frameStep, std::filesystem::path dataFolder)
    : dataFolder_(dataFolder.empty() ? makeTemporaryFolder() : std::move(dataFolder)), capture_(std::make_unique<Log::Capture>()) {
  GameOptions options;
  options.headless = true;
  options.frameStep = frameStep;
  options.dataFolder = dataFolder_;
  game_ = std::make_unique<Game>(options);
}

TestGame::~TestGame() {
  game_.reset();
  Preferences::discardDevice();
  std::error_code ignored;
  if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ignored);
}

bool TestGame::boot(int maxFrames) {
  registerGameScenes();
  return loadScene(SceneManager::sceneNameAt(0), LoadSceneMode::Single, maxFrames);
}

void TestGame::step(int frames) {
  for (int i = 0; i < frames; ++i) game_->step();
}

bool TestGame::stepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    game_->step();
  }
  return condition();
}

bool TestGame::loadScene(std::string_view name, LoadSceneMode mode, int maxFrames) {
  const auto operation = SceneManager::loadSceneAsync(name, mode);
  if (operation->failed()) return false;
  return stepUntil([&] { return operation->isDone(); }, maxFrames) && !operation->failed();
}

}  // namespace carom
