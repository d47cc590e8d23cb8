/*
 * Checks what the player sees first once the boot chain is done: the onboarding, the map or the
 * update panel. BootServices takes the place of the subsystems called by the last boot step and
 * counts those calls. bootToTheMap carries the boot up to the point where the map has been asked
 * for its section, and the test then calls sectionReady itself to let the boot finish. Conditions
 * that must change in mid-boot are passed to whenTheChainIsDone beforehand.
 */
#include <functional>

#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/BootLoadingPanel.h"
#include "foundation/startup/IBootAnalytics.h"
#include "foundation/startup/IBootMap.h"
#include "foundation/startup/IBootOnboarding.h"
#include "foundation/startup/IBootTestBot.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "tests/foundation/startup/StartupFixture.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

// Stand-ins for the subsystems the final boot step calls; the map reports its section on demand.
class BootServices : public Component,
                     public IBootMap,
                     public IBootOnboarding,
                     public IBootTestBot,
                     public IBootAnalytics {
 public:
  // The callback is kept and not run, which leaves the boot waiting until a test calls it.
  void bootstrap(std::function<void()> complete) override { sectionReady = std::move(complete); }
  void startOnboarding() override {
    ++onboardings;
    // Read at the moment of the call, so the test can tell that the star count flag was unlocked
    // before the onboarding began and not after it.
    starCountV2AtOnboarding = GameStateController::itemIsUnlocked(GameStateLocks::starCountv2);
  }
  void tryStartTestbot() override { ++testBotArms; }
  void sendAppOpened() override { ++appOpened; }
  void sendAppNeedsUpdate() override { ++appNeedsUpdate; }

  std::function<void()> sectionReady;
  int onboardings = 0, testBotArms = 0, appOpened = 0, appNeedsUpdate = 0;
  bool starCountV2AtOnboarding = false;
};

class FirstScreenTest : public StartupFixture {
 protected:
  // Boots until the map has been asked for its first section; a "MapPanel" stands in the interface.
  void bootToTheMap() {
    startLoader();
    services = GameObject::create("Services")->addComponent<BootServices>();
    // An empty function means the test has no action to run, and no observer is added.
    if (chainDone) {
      NotificationServer::instance().addObserver(services->gameObject(), "BootstrapDidCompleteNotification", chainDone);
    }
    // The panel needs the menu controller as its parent, and that object turns up only after some
    // steps.
    ASSERT_TRUE(game.stepUntil([] { return findObjectOfType<MenuController>() != nullptr; }, 10));
    RectTransform* map = RectTransform::create("MapPanel", findObjectOfType<MenuController>()->transform());
    map->gameObject()->addComponent<PanelMover>();
    // A std::function converts to true once it holds a target, so this waits until the map's
    // bootstrap has been called.
    ASSERT_TRUE(game.stepUntil([&] { return static_cast<bool>(services->sectionReady); }, 100));
  }
  // Must be called before bootToTheMap, which registers the action while the boot is under way.
  void whenTheChainIsDone(std::function<void()> action) { chainDone = std::move(action); }

  BootServices* services = nullptr;
  std::function<void()> chainDone;
};

TEST_F(FirstScreenTest, AFirstPlaythroughWaitsForTheMapThenStartsTheOnboarding) {
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("yes"),
                                                              GameFlowController::kConvertToStarCountV2Key);
  bootToTheMap();
  // Ten more steps change nothing, which shows that the boot waits for the map and is not merely
  // slow.
  game.step(10);
  EXPECT_FALSE(GameFlowController::BootstrapHasCompleted);
  EXPECT_TRUE(BootLoadingPanel::bootUI->activeSelf());
  EXPECT_EQ(services->onboardings, 0);

  services->sectionReady();
  // No step lies between the callback and these checks, so the rest of the boot runs inside the
  // call.
  EXPECT_TRUE(GameFlowController::BootstrapHasCompleted);
  EXPECT_EQ(services->appOpened, 1);
  EXPECT_EQ(services->testBotArms, 1);
  EXPECT_EQ(services->onboardings, 1);
  EXPECT_TRUE(services->starCountV2AtOnboarding);
  EXPECT_FALSE(MenuController::panelIsShowing("MapPanel"));
  // The shared environment outlives the test, so the key is removed again.
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt,
                                                              GameFlowController::kConvertToStarCountV2Key);
}

TEST_F(FirstScreenTest, AReturningPlayerSeesTheMap) {
  // The unlock waits for the end of the chain because GameStateController ignores writes made
  // before its save is loaded.
  whenTheChainIsDone([] { GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete); });
  bootToTheMap();
  services->sectionReady();
  game.step();
  EXPECT_TRUE(MenuController::panelIsShowing("MapPanel"));
  EXPECT_EQ(services->onboardings, 0);
  EXPECT_EQ(services->testBotArms, 1);
  // Without the conversion key in the environment the flag stays locked.
  EXPECT_FALSE(GameStateController::itemIsUnlocked(GameStateLocks::starCountv2));
}

TEST_F(FirstScreenTest, AnOutdatedBuildShowsOnlyTheUpdatePanel) {
  // With its build number removed, the build is treated as too old.
  whenTheChainIsDone([] { EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "buildNumber"); });
  bootToTheMap();
  services->sectionReady();
  game.step();
  EXPECT_TRUE(MenuController::panelIsShowing("UpdateNeededPanel"));
  EXPECT_EQ(services->appNeedsUpdate, 1);
  EXPECT_EQ(services->testBotArms, 0);
  EXPECT_EQ(services->onboardings, 0);
  EXPECT_FALSE(MenuController::panelIsShowing("MapPanel"));
  // The boot still counts as complete, although the test bot, the onboarding and the map are all
  // skipped.
  EXPECT_TRUE(GameFlowController::BootstrapHasCompleted);
}

}  // namespace
}  // namespace carom
