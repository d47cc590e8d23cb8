// game_state_run_child <data folder> write|read: one real run of the game over the data folder.
// "write" boots the state store through the boot chain, stores one value of every kind, waits for
// the change check to save and quits. "read" boots again and prints what it finds, one
// "key=value" line each. Both print the game id as "cgid=...".

#include <cstdio>
#include <string>
#include <vector>

#include "engine/boot/BootController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateHash.h"
#include "foundation/state/GameStateList.h"
#include "platform/app/Application.h"
#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

using namespace carom;

namespace {

constexpr int kFrameLimit = 600;

// The condition is tested before each step, so one that already holds costs no frame. The last
// check also counts a condition met by the final permitted step.
bool stepUntil(Game& game, const std::function<bool()>& condition) {
  for (int i = 0; i < kFrameLimit && !condition(); ++i) game.step();
  return condition();
}

void print(const std::string& key, const std::string& value) { std::printf("%s=%s\n", key.c_str(), value.c_str()); }

// These values are repeated as literals in GameStateRestartTest, so change both together. Nothing
// here waits for the disk; main does that by stepping until the store announces a save.
void writeState() {
  GameStateController::setPlayerStringForKey("name", "Ada Lovelace");
  GameStateController::setPlayerIntForKey("lvlctr", 42);
  GameStateController::setPlayerFloatForKey("vol", 0.75f);
  GameStateController::setPlayerDoubleForKey("coins", 12345678901.5);
  GameStateController::setPlayerBoolForKey("sound", false);
  GameStateController::setPlayerDateTimeForKey("tclkg", StateDateText::make(2024, 1, 5, 13, 4, 5));
  GameStateList list("lvlscr");
  list.pushState(3);
  // The empty item must survive as an empty field, giving "3,,True," before the date.
  list.pushState("");
  list.pushState(true);
  list.pushDateTimeState(StateDateText::make(2024, 1, 5, 13, 4, 5));
  list.save(false);
  GameStateHash hash("hsh");
  hash.setValueForKey("b", 2);
  hash.setValueForKey("a", "one");
  hash.save();
  GameStateFlags flags(std::string("flg"));
  flags.setFlag(31, true);
  GameStateController::unlockItem(GameStateLocks::freeGifts);
}

// The defaults differ from what writeState stored, for example true for "sound", which was written
// as false, so a lost key shows up as a mismatch. Several values are read as strings to expose the
// stored text itself rather than a parsed copy.
void readState() {
  print("name", GameStateController::playerStringForKey("name", "?"));
  print("lvlctr", std::to_string(GameStateController::playerIntForKey("lvlctr", -1)));
  print("vol", GameStateController::playerStringForKey("vol", "?"));
  print("coins", GameStateController::playerStringForKey("coins", "?"));
  print("sound", GameStateController::playerBoolForKey("sound", true) ? "true" : "false");
  print("tclkg", *StateDateText::formatValue(GameStateController::playerDateTimeForKey("tclkg", {})));
  print("lvlscr", GameStateController::playerStringForKey("lvlscr", "?"));
  print("hsh", GameStateController::playerStringForKey("hsh", "?"));
  print("flg", std::to_string(GameStateFlags(std::string("flg")).intValue()));
  print("freeGifts", GameStateController::itemIsUnlocked(GameStateLocks::freeGifts) ? "unlocked" : "locked");
}

}  // namespace

// The exit code tells the parent which stage failed: 2 for wrong arguments, 3 for a boot that did
// not finish, 4 for a save that never came, 5 for a quit that did not complete.
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[2];
  Log::setEchoToStderr(false);
  GameOptions options;
  options.dataFolder = argv[1];
  Game game(options);

  GameObject::create("GameStateController")->addComponent<GameStateController>();
  GameObject* bootObject = GameObject::create("Boot");
  auto* boot = bootObject->addComponent<BootController>();
  boot->bootChain.emplace_back(GameObject::create("StateBooter")->addComponent<GameStateControllerBooter>());
  bool started = false;
  // The listener is added before the boot is set going, so the start event cannot be missed.
  boot->gameStartEvent.addListener([&] { started = true; });
  boot->bootLoadDidComplete();
  if (!stepUntil(game, [&] { return started; })) return 3;

  bool saved = false;
  // Observing begins after the boot and before the writes, so a save made while booting is not
  // mistaken for the one that follows writeState.
  NotificationServer::instance().addObserver(bootObject, "GameStateDidSave", [&] { saved = true; });
  if (mode == "write") {
    writeState();
    if (!stepUntil(game, [&] { return saved; })) return 4;
  } else {
    readState();
  }
  print("cgid", GameStateController::playerStringForKey("cgid", "?"));
  Application::quit();
  // Quitting takes effect through further frames, so the loop runs on until the game reports that
  // it has finished.
  if (!stepUntil(game, [&] { return game.finished(); })) return 5;
  return 0;
}
