#include <cstdio>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Presentation.h"
#include "platform/scene/SceneManager.h"

using namespace carom;

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::parse(argc, argv);
  if (!line.ok()) {
    std::fprintf(stderr, "carom: %s\n%s", line.error.c_str(), CommandLine::usage().c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(CommandLine::usage().c_str(), stdout);
    return 0;
  }

  GameOptions options;
  options.headless = line.headless;
  options.maxFrames = line.frames;
  if (line.dataDir) options.dataFolder = *line.dataDir;
  if (line.fixedStep) options.frameStep = *line.fixedStep;
  options.seed = line.seed;
  options.buildFlags = line.buildFlags;

  Game game(options);
  Presentation::install(game);
  installGameSystems(game);
  registerGameScenes();
  SceneManager::loadScene(0);
  const int code = game.run();
  Log::info("[Game] stopped after " + std::to_string(game.framesRun()) + " frames");
  return code;
}
