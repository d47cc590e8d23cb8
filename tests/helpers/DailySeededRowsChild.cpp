// daily_seeded_rows_child <data folder> <UTC time "yyyy-MM-dd HH:mm:ss">: one run of the whole game,
// booted headless over the data folder with trusted time at that moment, that opens the daily
// seeded level and prints its board: "blocks=" the number of blocks built, "board=" a digest of
// every block's kind, inner kind, treasure, hit points, row, column and angle, in build order, and
// "map=" the map of the level the director started.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/clock/CalendarDates.h"
#include "foundation/startup/GameFlowController.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/app/Application.h"
#include "platform/app/Game.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/foundation/clock/ClockFakes.h"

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

// FNV-1a over the text of each block.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  void add(const std::string& text) {
    for (const unsigned char c : text) value = (value ^ c) * 1099511628211ull;
  }
};

std::string describe(const PooledBlock& block) {
  return std::to_string(static_cast<int>(block.currentType())) + "/" +
         std::to_string(static_cast<int>(block.secondaryBlockType())) + "/" +
         std::to_string(static_cast<int>(block.treasure())) + "/" + std::to_string(block.currentHitPoints()) + "/" +
         std::to_string(block.rowIndex) + "/" + std::to_string(block.columnSpawnedIn) + "/" +
         std::to_string(std::lround(block.secondaryBlockAngle() * 100.0f)) + ";";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Log::setEchoToStderr(false);
  GameOptions options;
  options.headless = true;
  options.dataFolder = argv[1];
  Game game(options);
  game.addSystem<InputSystem>();
  game.addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 270, .height = 480});
  installGameSystems(game);
  // The backend is on (the seeded level needs it) but stays unreachable: no login is made.
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("local"), "GameSparksApiKey");

  registerGameScenes();
  const auto load = SceneManager::loadSceneAsync(SceneManager::sceneNameAt(0), LoadSceneMode::Single);
  if (!stepUntil(game, [&] { return load->isDone(); }) || load->failed()) return 3;
  if (!stepUntil(game, [] { return GameFlowController::BootstrapHasCompleted; })) return 3;

  FakeTrustedTime clock;
  clock.utc = CalendarDates::parseExact(argv[2], "yyyy-MM-dd HH:mm:ss").value_or(clock.utc);
  EventsController* events = EventsController::ifPresent();
  if (events == nullptr) return 4;
  events->dailies().showDailySeededEvent();
  MapPanel::forceStartLevel(1, "", EnvironmentController::instance().stringForKey("daily seeded map", ""));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ProceduralLevelFactory* factory = findObjectOfType<ProceduralLevelFactory>();
  if (director == nullptr || factory == nullptr || director->currentLevel() == nullptr) return 5;
  game.step(5);

  Digest digest;
  std::size_t count = 0;
  for (const auto* list : {&factory->allActiveBlocks(), &factory->allBlocksToCome()}) {
    for (const PooledBlock* block : *list) {
      digest.add(describe(*block));
      ++count;
    }
  }
  print("map", director->currentLevel()->mapId);
  print("blocks", std::to_string(count));
  print("board", std::to_string(digest.value));
  Application::quit();
  stepUntil(game, [&] { return game.finished(); });
  return 0;
}
