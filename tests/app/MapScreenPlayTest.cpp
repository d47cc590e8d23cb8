#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/LevelFlow.h"
#include "economy/hearts/LifeController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapBars.h"
#include "meta/map/MapController.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapPanelBuilder.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {
namespace {

// Stands in for the level detail screen: it reads the level from its context and its Play button
// passes it to the map screen's start check.
class DetailStandIn : public Component {
 public:
  int level = 0;
  std::string revision, map;

 protected:
  void awake() override {
    addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) {
      const auto* values = std::any_cast<std::map<std::string, std::any>>(&context);
      if (values == nullptr) return;
      level = std::any_cast<int>(values->at("levelNumber"));
      revision = std::any_cast<std::string>(values->at("levelRevision"));
      map = std::any_cast<std::string>(values->at("map"));
    });
  }
};

// The game as it stands once the map screen takes over from the level flow: the map screen, the
// game view and the bars that show and hide the map in the interface, and no level flow.
class MapScreenPlayTest : public PlayableGame {
 protected:
  MapScreenPlayTest() { PanelBars::install(std::make_shared<MapBars>()); }
  ~MapScreenPlayTest() override {
    PanelBars::install(nullptr);
    MapScreenServices::install(nullptr);
  }

  bool bootToTheMapScreen() {
    if (!test.boot()) return false;
    if (!test.stepUntil([] { return findObjectOfType<MenuController>() && findObjectOfType<LevelFlow>(); }, 20))
      return false;
    destroyImmediate(findObjectOfType<LevelFlow>()->gameObject());
    Transform* root = findObjectOfType<MenuController>()->transform();
    MapPanelBuilder::build(root);
    buildDetailStandIn(root);
    RectTransform* game = PanelStyle::fullScreen(MapPanel::kGameViewGroup, root);
    game->gameObject()->addComponent<PanelMover>();
    game->gameObject()->addComponent<PanelUIButtonTwiddler>()->showGameCamera = true;
    RectTransform* refill = PanelStyle::fullScreen("RefillPanel", root);
    refill->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
    // A returning player: the final boot step opens the map screen.
    NotificationServer::instance().addObserver(root->gameObject(), "BootstrapDidCompleteNotification",
                                               NotificationServer::SimpleAction([] {
                                                 GameStateController::unlockItem(
                                                     GameStateLocks::firstLevelTutorialComplete);
                                               }));
    return stepSeconds([] { return GameFlowController::BootstrapHasCompleted; }, 30) &&
           stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 2);
  }

  void buildDetailStandIn(Transform* root) {
    RectTransform* rect = PanelStyle::fullScreen("LevelDetailPanel", root);
    rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
    PanelStyle::backdrop(rect->transform());
    detail = rect->gameObject()->addComponent<DetailStandIn>();
    play = PanelStyle::button("PlayButton", rect->transform(), "Play", PanelStyle::kTeal, {0, 0});
    play->onClick().connect([this] { MapPanel::tryStartLevel(detail->level, detail->revision, detail->map); });
  }

  static bool click(const RectTransform& element) {
    const bool hit = InputSystem::current()->injectClickOn(element);
    return hit;
  }

  void saveScreenshot(const char* name) {
    RenderSystem* render = RenderSystem::current();
    ASSERT_NE(render, nullptr);
    test.step(40);
    render->requestFrame();
    test.step(2);
    EXPECT_TRUE(render->saveCapture(test.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
  }

  DetailStandIn* detail = nullptr;
  Button* play = nullptr;
};

TEST_F(MapScreenPlayTest, PressingLevelOneOnTheMapAndPlayOnItsDetailScreenLandsInLevelOne) {
  ASSERT_TRUE(bootToTheMapScreen());
  MapController* map = MapController::instance();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->isEnabled());
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kPanelName);
  const LevelButton* button = map->buttonForLevel(1);
  ASSERT_NE(button, nullptr);
  saveScreenshot("map_screen.png");

  ASSERT_TRUE(click(*button->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  EXPECT_EQ(detail->level, 1);
  EXPECT_EQ(detail->map, "");

  ASSERT_TRUE(click(*play->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director->currentLevel(), nullptr);
  EXPECT_EQ(director->currentLevel()->levelNumber, 1);
  EXPECT_EQ(LifeController::instance()->livesLeft(), 4);
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kGameViewGroup);
  EXPECT_FALSE(MenuController::panelIsShowing(MapPanel::kPanelName));
  EXPECT_FALSE(MenuController::panelIsShowing("LevelDetailPanel"));
  EXPECT_FALSE(map->isEnabled());
}

TEST_F(MapScreenPlayTest, WithNoHeartsPlayOpensTheRefillPanelOverTheDetailScreenAndStartsNothing) {
  ASSERT_TRUE(bootToTheMapScreen());
  while (LifeController::hasLivesLeft()) LifeController::removeLife();
  ASSERT_TRUE(click(*MapController::instance()->buttonForLevel(1)->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  ASSERT_TRUE(click(*play->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("RefillPanel"); }, 2));
  test.step(20);
  EXPECT_TRUE(MenuController::panelIsShowing("LevelDetailPanel"));
  EXPECT_EQ(MenuController::mainGroup(), MapPanel::kPanelName);
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel(), nullptr);
}

// Records the last-life advert offer the map screen opens.
class AdvertOffer : public MapScreenServices {
 public:
  void showLastLifeAdPanel(int levelNumber, const std::string& revision, const std::string& map) override {
    offered = levelNumber;
    offeredRevision = revision;
    offeredMap = map;
  }
  int offered = 0;
  std::string offeredRevision = "-", offeredMap = "-";
};

TEST_F(MapScreenPlayTest, WhenTheLastHeartNeedsAnAdvertPlayClosesTheDetailScreenAndTheAdvertStartsTheLevel) {
  AdvertOffer advert;
  MapScreenServices::install(&advert);
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("true"), "last life requires ad");
  ASSERT_TRUE(bootToTheMapScreen());
  while (LifeController::instance()->livesLeft() > 1) LifeController::removeLife();
  ASSERT_TRUE(click(*MapController::instance()->buttonForLevel(1)->theButton->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  ASSERT_TRUE(click(*play->gameObject()->getComponent<RectTransform>()));
  ASSERT_TRUE(stepSeconds([] { return !MenuController::panelIsShowing("LevelDetailPanel"); }, 2));
  EXPECT_EQ(advert.offered, 1);
  EXPECT_EQ(advert.offeredMap, "");
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel(), nullptr);

  // The watched advert starts the level past the hearts check.
  MapPanel::forceStartLevel(advert.offered, advert.offeredRevision, advert.offeredMap);
  EXPECT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  EXPECT_EQ(PlaytimeOverseer::instance()->currentLevel()->levelNumber, 1);
}

// The bomb comes in at level 8 of the main map: starting that level queues its introduction, which
// opens the free claim before the first throw; event maps introduce nothing.
TEST_F(MapScreenPlayTest, StartingTheLevelThatIntroducesAPowerupOpensItsFreeClaim) {
  ASSERT_TRUE(bootToTheMapScreen());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  MapPanel::forceStartLevel(8, "", "springfair");
  EXPECT_FALSE(director->interludes().hasQueuedCallout());
  MapPanel::forceStartLevel(8, "", "");
  EXPECT_TRUE(director->interludes().hasQueuedCallout());
  EXPECT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("ClaimPowerupPanel"); }, 10));
}

}  // namespace
}  // namespace carom
