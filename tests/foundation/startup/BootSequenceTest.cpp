/*
 * Boots the game's start-up scenes through to the first screen and checks the order of events by
 * frame counts, log lines and notifications. StartupFixture supplies the game and two waits:
 * startLoader, which ends once the loader has started, and bootToTheEnd, which ends once the boot
 * is complete. The boot spreads over many frames and scene loads, so the tests step until a
 * condition holds and give up after a set number of steps.
 */
#include <vector>

#include "engine/boot/BootController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/BootLoadingPanel.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "tests/foundation/startup/StartupFixture.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The list of scenes still waiting follows this prefix, so the prefix alone counts the lines and
// prefix plus list picks out one of them.
constexpr const char* kWaitingLog = "[BootSceneLoader] sceneDidLoad: scenesWaitingToBeBooted: ";

class BootSequenceTest : public StartupFixture {};

TEST_F(BootSequenceTest, LoaderStartsOnTheSecondFrameAndHandsOverOneFrameAfterTheLastLoad) {
  // This test calls boot itself, because startLoader would step past the frame it wants to
  // measure.
  ASSERT_TRUE(game.boot());
  BootSceneLoader* loader = findObjectOfType<BootSceneLoader>();
  ASSERT_NE(loader, nullptr);
  long startFrame = -1;
  // The flag is looked at before each step, so startFrame is the first frame on which it is seen
  // set. It stays -1 if five looks do not find it.
  for (int i = 0; i < 5 && startFrame < 0; ++i) {
    if (loader->bootstrapped)
      startFrame = Time::frameCount();
    else
      game.step();
  }
  EXPECT_EQ(startFrame, 2);
  KDebug::SetLogLevel(KDebug::LogLevel::All);

  std::vector<long> loadFrames;
  const auto connection =
      SceneManager::sceneLoaded().connect([&](Scene, LoadSceneMode) { loadFrames.push_back(Time::frameCount()); });
  long handOverFrame = -1;
  ASSERT_TRUE(game.stepUntil(
      [&] {
        BootController* boot = findObjectOfType<BootController>();
        // The controller arrives with one of the loaded scenes, so it is looked for again after
        // each step. The listener count keeps the listener from being added twice.
        if (boot != nullptr && boot->preBootEvent.listenerCount() == 0) {
          boot->preBootEvent.addListener([&] { handOverFrame = Time::frameCount(); });
        }
        return handOverFrame >= 0;
      },
      20));
  // The handler writes to a local vector, so it must be gone before the test returns.
  SceneManager::sceneLoaded().disconnect(connection);

  ASSERT_EQ(loadFrames.size(), 2u);
  EXPECT_EQ(handOverFrame, loadFrames.back() + 1);
  EXPECT_EQ(logged(kWaitingLog), 2u);
  // The two loads may finish in either order, so the first line may name either scene as the one
  // left. The second line has an empty list.
  EXPECT_TRUE(game.log().contains(std::string(kWaitingLog) + "[\"Interface\"]") ||
              game.log().contains(std::string(kWaitingLog) + "[\"Game\"]"));
  EXPECT_EQ(logged(std::string(kWaitingLog) + "[]"), 1u);
  EXPECT_EQ(SceneManager::activeScene().name(), "Game");
  EXPECT_TRUE(game.log().contains("[BootSceneLoader] Load time for 'scene loading' was: "));
  game.step(2);
  EXPECT_EQ(findObjectOfType<BootSceneLoader>(), nullptr);
}

TEST_F(BootSequenceTest, BootEndsWithTheFirstScreenAndTheLoadingPanelFaded) {
  int didBoot = 0;
  GameObject* observer = GameObject::create("Observer");
  // The observer has to outlive the scene changes of the boot, or the notification would find
  // nobody listening.
  observer->dontDestroyOnLoad();
  NotificationServer::instance().addObserver(observer, GameFlowController::kDidBootNotification, [&] { ++didBoot; });
  startLoader();
  ASSERT_TRUE(bootToTheEnd());
  EXPECT_EQ(didBoot, 1);
  for (const char* step : {"[GameFlowController] Pre boot", "[BOOT] Starting the boot chain",
                           "[BOOT] Game Start Event Invoke", "[GameFlowController] gameStartAfterLoad",
                           "[GameFlowController] finalBootStep", "[GameFlowController] handleFirstPlaythrough"}) {
    EXPECT_EQ(logged(step), 1u) << step;
  }
  EXPECT_FALSE(game.log().contains("Command Failed"));
  EXPECT_FALSE(MenuController::panelIsShowing("UpdateNeededPanel"));

  // The panel fades, then stays in the scene, inactive.
  GameObject* loadingScreen = BootLoadingPanel::bootUI.get();
  ASSERT_NE(loadingScreen, nullptr);
  // The boot counts as complete while the panel is still visible; the fade runs in the steps that
  // follow.
  EXPECT_TRUE(loadingScreen->activeSelf());
  game.step(40);
  ASSERT_NE(BootLoadingPanel::bootUI.get(), nullptr);
  EXPECT_FALSE(loadingScreen->activeSelf());
  NotificationServer::instance().removeObserver(observer, GameFlowController::kDidBootNotification);
}

TEST_F(BootSequenceTest, AReloadedStartUpSceneBootsAgainWithoutCopyingTheFlags) {
  startLoader();
  ASSERT_TRUE(bootToTheEnd());
  const int bootCounter = Preferences::device().getInt(BuildTimeFlagLoader::kBootCounterKey, 0);
  EXPECT_EQ(logged("[BuildTimeFlagLoader] Already booted, bailing"), 0u);

  SceneManager::loadSceneAsync("Startup", LoadSceneMode::Single);
  // The flag is still true from the first boot, and bootToTheEnd would return at once if the test
  // did not first wait for it to drop.
  ASSERT_TRUE(game.stepUntil([] { return !GameFlowController::BootstrapHasCompleted; }, 10));
  ASSERT_TRUE(bootToTheEnd());
  EXPECT_EQ(logged("[BuildTimeFlagLoader] Already booted, bailing"), 1u);
  // The counter goes up only when the flags are copied, so an equal value shows that the second
  // boot skipped the copy.
  EXPECT_EQ(Preferences::device().getInt(BuildTimeFlagLoader::kBootCounterKey, 0), bootCounter);
  EXPECT_EQ(logged("[BOOT] Game Start Event Invoke"), 2u);
}

TEST_F(BootSequenceTest, AMinimumBuildAboveThisOneOpensTheUpdatePanel) {
  // Set where remote configuration would land it: after the bootstrap block, before the final step.
  GameObject* observer = GameObject::create("Observer");
  observer->dontDestroyOnLoad();
  NotificationServer::instance().addObserver(observer, "BootstrapDidCompleteNotification", [] {
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("999999"), "minimum build number");
  });
  startLoader();
  ASSERT_TRUE(bootToTheEnd());
  EXPECT_TRUE(MenuController::panelIsShowing("UpdateNeededPanel"));
  // The update panel takes the place of the first playthrough, so that step must not appear in the
  // log.
  EXPECT_EQ(logged("[GameFlowController] handleFirstPlaythrough"), 0u);
  NotificationServer::instance().removeObserver(observer, "BootstrapDidCompleteNotification");
  // The environment is shared by the whole process, and a minimum left behind would send later
  // boots to the update panel.
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "minimum build number");
}

}  // namespace
}  // namespace carom
