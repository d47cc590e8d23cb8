/*
 * Plays the map screen as a player would, by click, key and drag, and checks which panel opens and
 * whether a level starts. The tests boot the game first and alter the player's state or the
 * configuration around that boot. They then wait, with a time limit, for a panel to show or for
 * the aim input, which is the sign that a level is ready to play. Where a test skips the detail
 * screen, it starts the level directly through MapPanel.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <any>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "economy/hearts/LifeController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The game's own map screen, detail screen and heart panels.
class MapScreenPlayTest : public PlayableGame {
 protected:
  // A returning player: the final boot step opens the map screen.
  bool bootToTheMapScreen() {
    if (!test.boot()) return false;
    // The observer has to be in place before frames are stepped, because the notification comes
    // during the wait below. The tutorial is then unlocked in time for the final boot step.
    NotificationServer::instance().addObserver(GameObject::create("returning player"),
                                               "BootstrapDidCompleteNotification",
                                               NotificationServer::SimpleAction([] {
                                                 GameStateController::unlockItem(
                                                     GameStateLocks::firstLevelTutorialComplete);
                                               }));
    // The second wait starts only if the first succeeds, so a boot that never ends costs 30
    // seconds and not 32.
    return stepSeconds([] { return GameFlowController::BootstrapHasCompleted; }, 30) &&
           stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 2);
  }

  // A key as the keyboard's own events bring it: the controller actions read it.
  void pressKey(SDL_Scancode key) {
    ControllerSystem::current()->input().injectKey(key, true);
    // The key is held for two frames and then released for two, so a press is seen as such and the
    // next one, even of the same key, counts as new.
    test.step(2);
    ControllerSystem::current()->input().injectKey(key, false);
    test.step(2);
  }

  static bool click(const RectTransform& element) { return InputSystem::current()->injectClickOn(element); }
  static bool pressPlay() { return ScreenTaps::tap(LevelDetailPanel::kPanelName, "Play"); }

  void saveScreenshot(const char* name) {
    RenderSystem* render = RenderSystem::current();
    ASSERT_NE(render, nullptr);
    // Panels still moving come to rest first. The frame is requested only then, and stepped,
    // before the picture is saved.
    test.step(40);
    render->requestFrame();
    test.step(2);
    EXPECT_TRUE(render->saveCapture(test.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
  }
};

TEST_F(MapScreenPlayTest, PressingLevelOneOnTheMapAndPlayOnItsDetailScreenLandsInLevelOne) {
  ASSERT_TRUE(bootToTheMapScreen());
  MapController* map = MapController::instance();
  ASSERT_NE(map, nullptr);
  // The map is on here and off at the end of the test, so this first check gives the last one its
  // meaning.
  EXPECT_TRUE(map->isEnabled());
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kPanelName);
  const LevelButton* button = map->buttonForLevel(1);
  ASSERT_NE(button, nullptr);
  saveScreenshot("map_screen.png");

  ASSERT_TRUE(click(*button->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  ASSERT_TRUE(pressPlay());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director->currentLevel(), nullptr);
  EXPECT_EQ(director->currentLevel()->levelNumber, 1);
  // Starting from the detail screen takes a heart, which leaves four.
  EXPECT_EQ(LifeController::instance()->livesLeft(), 4);
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kGameViewGroup);
  EXPECT_FALSE(MenuController::panelIsShowing(MapPanel::kPanelName));
  EXPECT_FALSE(MenuController::panelIsShowing("LevelDetailPanel"));
  EXPECT_FALSE(map->isEnabled());
}

TEST_F(MapScreenPlayTest, WithNoHeartsPlayOpensTheRefillPanelOverTheDetailScreenAndStartsNothing) {
  ASSERT_TRUE(bootToTheMapScreen());
  while (LifeController::hasLivesLeft()) LifeController::removeLife();
  // The hearts are gone before the detail screen opens, so Play meets an empty count.
  ASSERT_TRUE(click(*MapController::instance()->buttonForLevel(1)->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  ASSERT_TRUE(pressPlay());
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("RefillPanel"); }, 2));
  // The refill panel is already up. These frames give a level that started by mistake the time to
  // show in the checks below.
  test.step(20);
  EXPECT_TRUE(MenuController::panelIsShowing("LevelDetailPanel"));
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kPanelName);
  // The boot to the map starts no level, so a null level here means that Play started none either.
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel(), nullptr);
}

// The keyboard alone: the arrow keys walk the buttons to level 1, Return opens its detail screen and
// Return again, on the detail screen's first button, starts it.
TEST_F(MapScreenPlayTest, TheArrowKeysAndReturnOpenLevelOneAndStartIt) {
  ASSERT_TRUE(bootToTheMapScreen());
  const GameObject* levelOne = MapController::instance()->buttonForLevel(1)->theButton->gameObject();
  const auto selected = [] { return InputSystem::current()->currentSelectedGameObject(); };
  // Down and right take turns, down on the even presses, until level 1's button is selected. After
  // eight presses the walk gives up and the assertion below fails.
  for (int presses = 0; presses < 8 && selected() != levelOne; ++presses) {
    pressKey(presses % 2 == 0 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_RIGHT);
  }
  ASSERT_EQ(selected(), levelOne);
  pressKey(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  test.step(kFramesPerSecond);
  // Nothing may be selected while the detail screen opens, so the selection is tested before its
  // name is read. No key is pressed if Play is selected already.
  for (int presses = 0; presses < 4 && !(selected() && selected()->name() == "Play"); ++presses) {
    pressKey(SDL_SCANCODE_DOWN);
  }
  ASSERT_NE(selected(), nullptr);
  ASSERT_EQ(selected()->name(), "Play");
  pressKey(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  EXPECT_EQ(PlaytimeOverseer::instance()->levelNumber(), 1);
}

// The configuration may ask for a newer build than this one; the boot then ends on the update panel.
TEST_F(MapScreenPlayTest, ABuildOlderThanTheConfigurationAsksForShowsTheUpdatePanelInsteadOfTheMap) {
  ASSERT_TRUE(test.boot());
  NotificationServer::instance().addObserver(GameObject::create("newer build wanted"), "BootstrapDidCompleteNotification",
                                             NotificationServer::SimpleAction([] {
                                               // The wanted build number is set at the
                                               // notification, before the last boot step chooses
                                               // between the update panel and the map.
                                               EnvironmentController::instance().addEnvironmentValueForKey(
                                                   std::string("2"), "minimum build number");
                                             }));
  ASSERT_TRUE(stepSeconds([] { return GameFlowController::BootstrapHasCompleted; }, 30));
  // A plain second is stepped because the test also checks that the map does not appear, and an
  // absence cannot be waited for.
  test.step(kFramesPerSecond);
  EXPECT_TRUE(MenuController::panelIsShowing("UpdateNeededPanel"));
  EXPECT_FALSE(MenuController::panelIsShowing(MapPanel::kPanelName));
}

// Records the last-life advert offer the map screen opens.
class AdvertOffer : public MapScreenServices {
 public:
  // Nothing is shown or started here. The offer is only kept, so the test decides when the advert
  // counts as watched.
  void showLastLifeAdPanel(int levelNumber, const std::string& revision, const std::string& map) override {
    offered = levelNumber;
    offeredRevision = revision;
    offeredMap = map;
  }
  // An offer for level 1 overwrites these start values, so finding them unchanged would mean that
  // no offer came.
  int offered = 0;
  std::string offeredRevision = "-", offeredMap = "-";
};

TEST_F(MapScreenPlayTest, WhenTheLastHeartNeedsAnAdvertPlayClosesTheDetailScreenAndTheAdvertStartsTheLevel) {
  AdvertOffer advert;
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("true"), "last life requires ad");
  ASSERT_TRUE(bootToTheMapScreen());
  // The recorder is declared before the handle and so outlives it: locals are destroyed in reverse
  // order.
  const SlotHandle advertSlot = MapScreenServices::install(advert);
  while (LifeController::instance()->livesLeft() > 1) LifeController::removeLife();
  // Exactly one heart is left at this point. With none, Play would lead to the refill panel
  // instead.
  ASSERT_TRUE(click(*MapController::instance()->buttonForLevel(1)->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  ASSERT_TRUE(pressPlay());
  ASSERT_TRUE(stepSeconds([] { return !MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  EXPECT_EQ(advert.offered, 1);
  EXPECT_EQ(advert.offeredMap, "");
  // The offer alone must not start the level, although the detail screen has closed.
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel(), nullptr);

  // The watched advert starts the level past the hearts check.
  MapPanel::forceStartLevel(advert.offered, advert.offeredRevision, advert.offeredMap);
  EXPECT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel()->levelNumber, 1);
}

// The bomb comes in at level 8 of the main map: starting that level queues its introduction, which
// opens the free claim before the first throw, and the claim hands out its bombs and lets play
// begin; event maps introduce nothing.
TEST_F(MapScreenPlayTest, StartingTheLevelThatIntroducesAPowerupOpensItsFreeClaim) {
  ASSERT_TRUE(bootToTheMapScreen());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // The event map comes first, while no callout is queued. After the second start one is waiting,
  // and this check could no longer tell the two maps apart.
  MapPanel::forceStartLevel(8, "", "springfair");
  EXPECT_FALSE(director->interludes().hasQueuedCallout());
  MapPanel::forceStartLevel(8, "", "");
  // The introduction is queued during the start itself, so no frame is stepped before this check.
  EXPECT_TRUE(director->interludes().hasQueuedCallout());
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("ClaimPowerupPanel"); }, 10));
  claimIntroducedPowerup();
  EXPECT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  // The count is read once play has begun, when the claim has handed over its two bombs.
  EXPECT_EQ(PowerupController::instance()->getPowerup("bomb")->currentCount, 2);
}

// After the claim the player's first drag throws, through the same pointer path as a finger.
TEST_F(MapScreenPlayTest, TheFirstDragAfterAnIntroductionsClaimThrows) {
  ASSERT_TRUE(bootToTheMapScreen());
  MapPanel::forceStartLevel(8, "", "");
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("ClaimPowerupPanel"); }, 10));
  claimIntroducedPowerup();
  // The drag must wait for the aim input, which is offered only after the claim has been dealt
  // with.
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  BallLauncher* launcher = PlaytimeOverseer::instance()->characterBallLauncher();
  aimAlong(0.3f, 1.0f);
  // The launcher waiting for its balls shows that the drag became a throw and was not used up by
  // the closed panel.
  EXPECT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2));
}

}  // namespace
}  // namespace carom
