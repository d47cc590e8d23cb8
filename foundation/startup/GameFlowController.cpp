/*
 * Runs the last boot steps in a fixed order: services first, then the map, then the choice of the
 * first screen. The map may finish later, so the second half sits in
 * mapControllerBootedCallback(), reached through the map's completion or directly when there is no
 * map. One of three ways is then taken, update panel, onboarding or map panel, and completion is
 * marked after it.
 */
#include "foundation/startup/GameFlowController.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/loot/LootDropTableController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/startup/BootLoadingPanel.h"
#include "foundation/startup/IBootAnalytics.h"
#include "foundation/startup/IBootDirector.h"
#include "foundation/startup/IBootFrameRate.h"
#include "foundation/startup/IBootMap.h"
#include "foundation/startup/IBootOnboarding.h"
#include "foundation/startup/IBootSegments.h"
#include "foundation/startup/IBootTestBot.h"
#include "foundation/startup/UpdateNeededCheck.h"
#include "foundation/state/GameStateController.h"
#include "platform/app/Application.h"
#include "platform/core/Objects.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The scene's implementation of a boot service; a missing one is logged and its step skipped.
template <class Service>
Service* bootService(const char* what) {
  // The search is repeated at each call and nothing is cached, so the result is whatever the scene
  // holds at that moment.
  Service* service = findObjectOfType<Service>();
  if (service == nullptr)
    KDebug::LogWarning(std::string("[GameFlowController] No ") + what + " in the scene, skipping it");
  return service;
}

}  // namespace

void GameFlowController::preBoot() {
  KDebug::LogGreen("[GameFlowController] Pre boot");
  LootDropTableController::instance().registerConfigsMethods();
  if (MenuController* menu = bootService<MenuController>("panel stack")) menu->bootstrap();
}

void GameFlowController::gameStartAfterLoad() {
  KDebug::LogGreen("[GameFlowController] gameStartAfterLoad");
  AnimationHelper::playOnNextFrame(this, [this] { finalBootStep(); });
}

void GameFlowController::finalBootStep() {
  KDebug::LogGreen("[GameFlowController] finalBootStep");
  if (IBootFrameRate* frameRate = bootService<IBootFrameRate>("power-saving setting")) {
    frameRate->applyPowerSavingSetting();
  }
  if (ApplicationPauseController* pauses = bootService<ApplicationPauseController>("pause broadcaster")) {
    pauses->appDidCompleteBooting();
  }
  if (IBootSegments* segments = bootService<IBootSegments>("segment controller")) segments->appDidBoot();
  IBootMap* map = bootService<IBootMap>("map controller");
  if (map == nullptr) {
    // Without a map nothing would call back, so the second half is started here.
    mapControllerBootedCallback();
    return;
  }
  // The map's completion may come after this component is gone; the Ref is asked again then, and
  // an empty one ends the chain.
  const Ref<GameFlowController> self(this);
  map->bootstrap([self] {
    if (GameFlowController* flow = self.get()) flow->mapControllerBootedCallback();
  });
}

void GameFlowController::mapControllerBootedCallback() {
  // A director has loaded the wallet when this returns, so the screens opened below come after it.
  if (IBootDirector* director = bootService<IBootDirector>("in-level director")) director->bootstrap();
  // Looked up directly, so a scene without analytics is passed over without a warning.
  IBootAnalytics* analytics = findObjectOfType<IBootAnalytics>();
  if (analytics != nullptr) analytics->sendAppOpened();
  BootLoadingPanel::closeBootUI();
  // An outdated build gets only the update panel; test bot, onboarding and map panel are not
  // started.
  if (UpdateNeededCheck::needsToShowUpdatePanel()) {
    if (analytics != nullptr) analytics->sendAppNeedsUpdate();
    MenuController::showUI("UpdateNeededPanel");
  } else {
    if (IBootTestBot* testBot = bootService<IBootTestBot>("test bot")) testBot->tryStartTestbot();
    if (!handleFirstPlaythrough()) startGame();
  }
  markBootstrapComplete();
}

bool GameFlowController::handleFirstPlaythrough() {
  // itemIsUnlocked() also answers false while no unlocker exists, so this must run after the game
  // state has loaded.
  if (GameStateController::itemIsUnlocked(GameStateLocks::firstLevelTutorialComplete)) return false;
  KDebug::LogOrange("[GameFlowController] handleFirstPlaythrough");
  if (EnvironmentController::instance().boolForKey(kConvertToStarCountV2Key, false)) {
    GameStateController::unlockItem(GameStateLocks::starCountv2);
  }
  if (IBootOnboarding* onboarding = bootService<IBootOnboarding>("onboarding")) onboarding->startOnboarding();
  return true;
}

void GameFlowController::startGame() { MenuController::showUI("MapPanel"); }

void GameFlowController::markBootstrapComplete() {
  // Set before the notification is posted, so a listener that reads it sees true.
  BootstrapHasCompleted = true;
  if (Application::isPlaying()) NotificationServer::instance().postNotification(kDidBootNotification);
}

void GameFlowController::onDestroy() { BootstrapHasCompleted = false; }

}  // namespace carom
