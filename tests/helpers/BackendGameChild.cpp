// backend_game_child <data folder> <backend address> first|again <probe>: one run of the whole game,
// booted headless over the data folder, against the backend at the address.
// "first" logs in by device, stores the probe text in the game state and uploads the state to the
// cloud. "again" lets the boot reconnect with the stored login kind and reports what the cloud
// copy holds. Both print "key=value" lines: user, kind, and uploaded (first) or cloud_has_probe
// and same_game (again).

#include <cstdio>
#include <functional>
#include <string>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "platform/app/Application.h"
#include "platform/app/Game.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "services/backend/GameSparksController.h"

using namespace carom;

namespace {

constexpr int kFrameLimit = 3000;

bool stepUntil(Game& game, const std::function<bool()>& condition) {
  for (int i = 0; i < kFrameLimit && !condition(); ++i) game.step();
  return condition();
}

void print(const std::string& key, const std::string& value) {
  std::printf("%s=%s\n", key.c_str(), value.c_str());
  std::fflush(stdout);
}

int firstRun(Game& game, const std::string& probe) {
  int answer = -1;
  GameSparksController::ConnectToGameSparksWithDevice(false, [&answer](bool ok) { answer = ok ? 1 : 0; });
  if (!stepUntil(game, [&] { return answer >= 0; })) return 4;
  print("user", GameSparksController::MyUserId);
  print("kind", std::to_string(GameSparksController::LastLoginAuthenticationType()));
  GameStateController::setPlayerStringForKey("bkprobe", probe);
  GameSparksController* backend = GameSparksController::instance();
  GameStateController::instance()->saveStateToCloud();
  stepUntil(game, [&] { return !backend->isUploadingCloudSave; });
  // The store's upload reports to nobody: send the same copy once more and hear how it went.
  int uploaded = -1;
  backend->UploadCloudSave([&uploaded](bool ok) { uploaded = ok ? 1 : 0; });
  stepUntil(game, [&] { return uploaded >= 0; });
  print("uploaded", uploaded == 1 ? "ok" : "failed");
  GameStateController::save();
  return 0;
}

int againRun(Game& game, const std::string& probe) {
  if (!stepUntil(game, [] { return !GameSparksController::MyUserId.empty(); })) return 4;
  print("user", GameSparksController::MyUserId);
  print("kind", std::to_string(GameSparksController::LastLoginAuthenticationType()));
  GameSparksController* backend = GameSparksController::instance();
  const std::string copy = backend->GetCloudSaveStringForKey("gamestate").value_or("");
  print("cloud_has_probe", copy.find(probe) != std::string::npos ? "yes" : "no");
  const std::string cloudId = backend->GetCloudSaveStringForKey("gameid").value_or("");
  print("same_game", cloudId == GameStateController::playerStringForKey("cgid", "?") ? "yes" : "no");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string mode = argv[3];
  Log::setEchoToStderr(false);
  GameOptions options;
  options.headless = true;
  options.dataFolder = argv[1];
  Game game(options);
  game.addSystem<InputSystem>();
  game.addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 270, .height = 480});
  installGameSystems(game);
  EnvironmentController& configuration = EnvironmentController::instance();
  configuration.addEnvironmentValueForKey(std::string(argv[2]), "GameSparksUrl");
  configuration.addEnvironmentValueForKey(std::string("local"), "GameSparksApiKey");

  registerGameScenes();
  const auto load = SceneManager::loadSceneAsync(SceneManager::sceneNameAt(0), LoadSceneMode::Single);
  if (!stepUntil(game, [&] { return load->isDone(); }) || load->failed()) return 3;
  if (!stepUntil(game, [] { return GameFlowController::BootstrapHasCompleted; })) return 3;

  const int result = mode == "first" ? firstRun(game, argv[4]) : againRun(game, argv[4]);
  Application::quit();
  stepUntil(game, [&] { return game.finished(); });
  return result;
}
