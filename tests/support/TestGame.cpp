#include "tests/support/TestGame.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "app/GameScenes.h"
#include "platform/device/Preferences.h"

namespace carom {
namespace {

std::filesystem::path makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "carom-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

TestGame::TestGame(double frameStep) : dataFolder_(makeTemporaryFolder()), capture_(std::make_unique<Log::Capture>()) {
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
