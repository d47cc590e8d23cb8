/*
 * Reads a test request from the device preferences once the game has booted and starts the level
 * it asks for. A numbered request goes before a set request, and each is deleted before its level
 * is defined. The saved text is then run through the command dispatcher or the stores, and the
 * catalogue must know the level before the map panel starts it. A static flag on LevelController
 * marks the run as a test, and the level-end notification reads it to bring back the editor's
 * scene.
 */
#include "editor/play/LevelEditorTestPlay.h"

#include "editor/playfield/LevelSetFiles.h"
#include "editor/store/LevelStore.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/GameFlowController.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "platform/scene/SceneManager.h"

namespace carom {

void LevelEditorTestPlay::start() {
  NotificationServer& bus = NotificationServer::instance();
  observers_.push_back(bus.subscribe(gameObject(), GameFlowController::kDidBootNotification,
                                     NotificationServer::SimpleAction([this] { gameDidBoot(); })));
  observers_.push_back(
      bus.subscribe(gameObject(), kLevelDidEnd, NotificationServer::SimpleAction([this] { levelDidEnd(); })));
}

// Works in two dispatches: first the saved text of the set, then a copy of level 1 of the map
// "main", exported under the name "editortest_1" with the set as its only entry. The last lookup
// confirms that the catalogue now has the level.
bool LevelEditorTestPlay::defineTestLevel(std::string_view setID) {
  const std::optional<std::string> saved = LevelSetFiles::savedText(setID);
  LevelController* catalogue = LevelController::instance();
  const auto template1 = catalogue ? catalogue->levelWithNumber(1, "", "main") : nullptr;
  if (!saved || !template1) {
    KDebug::LogError("[LevelEditorTestPlay] No saved set '" + std::string(setID) + "' to test");
    return false;
  }
  if (auto* board = findObjectOfType<ProceduralLevelFactory>()) board->clearLevelSet(setID);
  CommandDispatch::dispatcher().splitAndExecute(*saved);
  const std::string name = std::string(kTestMap) + "_1";
  auto level = LevelMeta::makeCopy(*template1, name);
  level->levelSets = {std::string(setID)};
  level->boostRecommendations.clear();
  CommandDispatch::dispatcher().splitAndExecute(level->exportConfig(name));
  return catalogue->levelWithNumber(1, "", kTestMap) != nullptr;
}

void LevelEditorTestPlay::gameDidBoot() {
  Preferences& preferences = Preferences::device();
  // The key's presence is tested, not its value, because a requested number can be negative: the
  // baked test level is -17.
  if (preferences.hasKey(kNumberedTestKey)) {
    playNumberedTest();
    return;
  }
  const std::string setID = preferences.getString(kTestToLoadKey);
  if (setID.empty()) return;
  // One test per request: a later start of the game opens on the map again.
  preferences.deleteKey(kTestToLoadKey);
  // The request is already deleted here, so a set that cannot be defined is not tried again at the
  // next start.
  if (!defineTestLevel(setID)) return;
  LevelController::shouldReturnToLevelEditorOnLevelFinish = true;
  KDebug::LogGreen("[LevelEditorTestPlay] Testing set " + setID);
  MapPanel::forceStartLevel(1, "", kTestMap);
}

void LevelEditorTestPlay::playNumberedTest() {
  Preferences& preferences = Preferences::device();
  const int number = preferences.getInt(kNumberedTestKey);
  const std::string map = preferences.getString(kMapTestKey);
  const std::string revision = preferences.getString(kRevisionTestKey);
  // One test per request: a later start of the game opens on the map again.
  for (const char* key : {kNumberedTestKey, kMapTestKey, kRevisionTestKey}) preferences.deleteKey(key);
  // What the editor saved, as it saved it.
  auto* board = findObjectOfType<ProceduralLevelFactory>();
  LevelSetFiles::defineSavedSets([board](std::string_view setID) {
    if (board) board->clearLevelSet(setID);
  });
  LevelStore::defineSavedLevels();
  // Only level -17 has its bake run, and after the saved levels. When there is no bake text, the
  // catalogue lookup below still decides whether the test can start.
  if (number == kBakedTestLevel) {
    if (const auto bake = LevelStore::bakeText(std::to_string(kBakedTestLevel))) {
      CommandDispatch::dispatcher().splitAndExecute(*bake);
    }
  }
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr || !catalogue->levelWithNumber(number, revision, map)) {
    KDebug::LogError("[LevelEditorTestPlay] No level " + std::to_string(number) + revision + " on map '" + map +
                     "' to test");
    return;
  }
  LevelController::shouldReturnToLevelEditorOnLevelFinish = true;
  KDebug::LogGreen("[LevelEditorTestPlay] Testing level " + std::to_string(number) + revision);
  MapPanel::forceStartLevel(number, revision, map);
}

void LevelEditorTestPlay::levelDidEnd() {
  // A level that was not started as a test ends without any effect here. The flag is static and
  // would outlive the scene change, so it is cleared before the editor loads.
  if (!LevelController::shouldReturnToLevelEditorOnLevelFinish) return;
  LevelController::shouldReturnToLevelEditorOnLevelFinish = false;
  SceneManager::loadScene(kEditorScene);
}

}  // namespace carom
