/*
 * Turns the command line into game options, builds the game, loads the first scene and runs until
 * the game stops. Parse errors, help and version end the program before a game exists. The process
 * exit code comes from the run itself or, when that is zero, from the scripted or autoplay
 * session.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AutotestScene.h"
#include "app/GameSceneNames.h"
#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "app/LaunchTexts.h"
#include "platform/app/CommandLine.h"
#include "devtools/autoplay/AutoplaySession.h"
#include "devtools/script/ScriptedSession.h"
#include "platform/app/Display.h"
#include "platform/app/Game.h"
#include "platform/files/Files.h"
#include "platform/launch/LaunchLink.h"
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
    // The data folder is set before the help text is built, so that the folders it prints are
    // those this command line would use.
    if (line.dataDir) Files::setDataFolder(*line.dataDir);
    std::fputs((CommandLine::usage() + LaunchTexts::files(Files::dataFolder())).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(LaunchTexts::version().c_str(), stdout);
    return 0;
  }

  GameOptions options;
  // A tool writes a file and quits; it needs no window.
  options.headless = line.headless || line.tool.has_value();
  // A window that cannot open would leave a game running with nothing to see and no end.
  if (!options.headless && !Display::available()) {
    // Without a frame limit a headless fallback would have no end, so the launch is refused; with
    // one, the run is certain to finish.
    if (!line.frames) {
      std::fputs(LaunchTexts::kNoDisplay, stderr);
      return 1;
    }
    std::fputs("carom: no display found, running headless for the frames asked\n", stderr);
    options.headless = true;
  }
  options.maxFrames = line.frames;
  if (line.dataDir) options.dataFolder = *line.dataDir;
  if (line.fixedStep) options.frameStep = *line.fixedStep;
  options.seed = line.seed;
  options.flagWords = line.flagWords;
  if (line.autoplay) {
    // Soak play, aimed by the bot's sweep unless the line says otherwise.
    const auto given = [&line](const std::string& flag) {
      // Looks in the words as typed, so a flag given by the user is left alone. With "-soak NO" on
      // the line, only "-betterAim YES" is added.
      return std::find(line.flagWords.begin(), line.flagWords.end(), flag) != line.flagWords.end();
    };
    for (const char* flag : {"-soak", "-betterAim"}) {
      if (!given(flag)) options.flagWords.insert(options.flagWords.end(), {flag, "YES"});
    }
    AutotestScene::requestAutoplay(line.levels.value_or(100));
  }
  if (line.scripted) {
    if (line.test) options.flagWords.insert(options.flagWords.end(), {"-test", *line.test});
    AutotestScene::requestScriptedRun(true);
  }

  // The options must be complete by here, flag words included.
  Game game(options);
  if (line.link) LaunchLink::keep(*line.link);
  Presentation::install(game);
  installGameSystems(game);
  registerGameScenes();
  // A tool wins over the editor when both are asked for, and scene 0 is the ordinary start.
  if (line.tool) {
    SceneManager::loadScene(GameSceneNames::kDifficultyTool);
  } else if (line.editor) {
    SceneManager::loadScene(GameSceneNames::kEditor);
  } else {
    SceneManager::loadScene(0);
  }
  const int code = game.run();
  Log::info("[Game] stopped after " + std::to_string(game.framesRun()) + " frames");
  // A failed run outranks a session's verdict. With both modes on, the scripted session's code is
  // returned and the autoplay one is not asked.
  if (code != 0) return code;
  if (line.scripted) return ScriptedSession::exitCode();
  return line.autoplay ? AutoplaySession::exitCode() : code;
}
