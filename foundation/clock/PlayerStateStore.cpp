/*
 * Passes typed player values through to GameStateController, trimming dates to whole seconds on
 * the way. Callers reach it through the PlayerStateStore interface, with fallback supplying the
 * single shared instance. The adapter holds no data, so what is read or written lives in the
 * controller.
 */
#include "foundation/clock/PlayerStateStore.h"

#include <chrono>

#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"

namespace carom {
namespace {

using std::chrono::floor;
using std::chrono::seconds;

// The game's state store; its readers give defaults and its writers wait until it has loaded.
class GameStateControllerStore final : public PlayerStateStore {
 public:
  DateTime playerDateTimeForKey(std::string_view key, DateTime defaultValue) override {
    // Floor rounds toward the past even before 1970, where a plain cast would round forward.
    // kMinDateTime is already a whole second, so callers can still compare a returned default with
    // it.
    return GameStateController::playerDateTimeForKey(key, floor<seconds>(defaultValue));
  }
  void setPlayerDateTimeForKey(std::string_view key, DateTime date) override {
    GameStateController::setPlayerDateTimeForKey(key, floor<seconds>(date));
  }
  std::string playerStringForKey(std::string_view key, std::string_view defaultValue) override {
    return GameStateController::playerStringForKey(key, defaultValue);
  }
  void setPlayerStringForKey(std::string_view key, std::string_view value) override {
    GameStateController::setPlayerStringForKey(key, value);
  }
  int playerIntForKey(std::string_view key, int defaultValue) override {
    return GameStateController::playerIntForKey(key, defaultValue);
  }
  void setPlayerIntForKey(std::string_view key, int value) override {
    GameStateController::setPlayerIntForKey(key, value);
  }
  float playerFloatForKey(std::string_view key, float defaultValue) override {
    return GameStateController::playerFloatForKey(key, defaultValue);
  }
  void setPlayerFloatForKey(std::string_view key, float value) override {
    GameStateController::setPlayerFloatForKey(key, value);
  }
  void setPlayerBoolForKey(std::string_view key, bool value) override {
    GameStateController::setPlayerBoolForKey(key, value);
  }
  void saveState(bool saveCloud) override {
    // With no controller the save is skipped silently; the caller gets no sign of it.
    if (GameStateController* store = GameStateController::instance()) store->saveState(saveCloud);
  }
};

}  // namespace

PlayerStateStore& PlayerStateStore::fallback() {
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // the program shuts down.
  static GameStateControllerStore gameStore;
  return gameStore;
}

}  // namespace carom
