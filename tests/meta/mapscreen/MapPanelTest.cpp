/*
 * Drives the map screen through repeated arrivals against a double of its neighbours and checks
 * which calls it makes, and in what order. The fixture installs the double, builds the panel under
 * a bare UI root with a menu controller, and boots a test map. A test then sets pending flags or
 * preference keys, calls arrive(), and reads the record with takeCalls(), which also empties it
 * for the next step. Free storage space comes from a fixture field, so the warning does not depend
 * on the real disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/map/LevelButton.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapPanelBuilder.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/device/Preferences.h"
#include "tests/meta/map/MapTestScene.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Records what the map screen asks of its neighbours; the pending flags say which popups wait.
class RecordingServices : public MapScreenServices {
 public:
  // This flag and patternDrops each stand for one waiting popup. The method that serves the popup
  // clears its flag, so the next arrival moves on to whatever waits behind it.
  bool eventModeNowActive = false;
  bool patternDrops = false;
  bool starsAwarded = false;
  std::vector<std::string> calls;

  bool canShowEventModeUnlockingSoonCallout() override { return false; }
  bool canShowEventModeNowActiveCallout() override { return eventModeNowActive; }
  void showIntroNowUnlocked() override {
    calls.push_back("introNowUnlocked");
    eventModeNowActive = false;
  }
  void teachEvents() override { calls.push_back("teachEvents"); }
  bool tryLevelPatternDrop(int level) override {
    // With no drop waiting nothing is recorded, so a patternDrop entry means that a drop was
    // really handed out.
    if (!patternDrops) return false;
    calls.push_back("patternDrop " + std::to_string(level));
    patternDrops = false;
    return true;
  }
  void showPatternUnlockPanel() override { calls.push_back("patternUnlockPanel"); }
  void teachCrafting() override { calls.push_back("teachCrafting"); }
  bool canSpecialEventCalloutBeShown() override { return false; }
  bool hasPatternToUnlock() override { return false; }
  bool shouldShowOfferPanel() override { return false; }
  bool freeGiftDue = false;
  bool placementAvailable = false;
  bool canShowFreeGiftInUI() override { return freeGiftDue; }
  bool isFreeGiftFeatureEnabled() override { return true; }
  bool adPlacementIsAvailable(const std::string& placement) override {
    return placementAvailable && placement == "adPlacement_rewardedVideo_firstDaily";
  }
  bool isShowingSpecialWumbleBallOffer() override { return false; }
  bool isTodaysCalendarEventItemActive() override { return false; }
  bool shouldShowOfferCallout() override { return false; }
  bool isVideoAdAvailable() override { return false; }
  // The level is recorded and done runs inside the same call, so the star step ends without
  // waiting for a frame.
  void awardStarsIfAppropriate(int level, std::function<void(bool)> done) override {
    calls.push_back("awardStars " + std::to_string(level));
    done(starsAwarded);
  }
  void updateStarChestToCurrent() override {}
  void moveAvatarToLevel(int level) override { calls.push_back("avatarAt " + std::to_string(level)); }
  void moveAvatarToHighestLevel() override { calls.push_back("avatarWalks"); }
  GameObject* avatarHighLevelButton() override { return nullptr; }
  void highlightNavigationButton(bool) override {}
  bool currentEventIsMapEvent() override { return false; }
  bool lastInputIsTouchOrMouse() override { return true; }
};

class MapPanelTest : public MapTestScene {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    servicesSlot = MapScreenServices::install(services);
    GameObject* root = GameObject::create("UI Root");
    root->addComponent<RectTransform>();
    auto* helper = root->addComponent<PanelHelper>();
    auto* menu = root->addComponent<MenuController>();
    menu->panelHelper = Ref<PanelHelper>(helper);
    panel = MapPanelBuilder::build(root->transform());
    // The lambda reads the field at the moment of the check, so a test can change the amount after
    // SetUp has run.
    panel->freeStorageSpace = [this] { return freeMegabytes; };
    RectTransform* warning = PanelStyle::fullScreen("FreeStorageSpaceWarningPanel", root->transform());
    warning->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
    menu->bootstrap();
    bootMap();
  }
  void TearDown() override {
    servicesSlot.reset();
    // A test that fails midway can leave a lesson key set. Deleting both keys here keeps that
    // lesson from staying pending after the test.
    for (const char* key : {MapPanel::kEventButtonTutorialKey, MapPanel::kCraftingButtonTutorialKey})
      Preferences::device().deleteKey(key);
    MapTestScene::TearDown();
  }

  // The map screen arrives (again) and its next frame runs.
  void arrive() {
    // A panel that is already open is shown again in place, and a hidden one goes through
    // showUI(). Tests can therefore call arrive() repeatedly without tracking the panel's state.
    if (MenuController::panelIsShowing(MapPanel::kPanelName)) {
      MenuController::instance()->panelWithName(MapPanel::kPanelName)->reShow();
    } else {
      MenuController::showUI(MapPanel::kPanelName);
    }
    game.step(2);
  }
  // The exchange leaves an empty list behind, so each assertion sees only the calls made since the
  // previous take.
  std::vector<std::string> takeCalls() { return std::exchange(services.calls, {}); }

  RecordingServices services;
  SlotHandle servicesSlot;
  MapPanel* panel = nullptr;
  // A negative amount raises no warning, which keeps the storage panel out of tests that set no
  // amount.
  long long freeMegabytes = -1;
};

TEST_F(MapPanelTest, EachArrivalShowsOnePendingPopupInOrderAndOnlyAPopupFreeArrivalAwardsStars) {
  watch(MapPanel::kDidShowNotification);
  services.eventModeNowActive = true;
  // The crafting lesson is pending together with the event intro. The first arrival serves only
  // the intro and leaves this key for the second, which teaches the lesson and deletes the key.
  Preferences::device().setInt(MapPanel::kCraftingButtonTutorialKey, 1);
  arrive();
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"introNowUnlocked"});
  // An arrival that ends in a popup does not use up firstTime, so placing the avatar without a
  // walk is still to come.
  EXPECT_TRUE(panel->firstTime);
  arrive();
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"teachCrafting"});
  EXPECT_FALSE(Preferences::device().hasKey(MapPanel::kCraftingButtonTutorialKey));
  // The first arrival past the popups puts the avatar at the last level without a walk, then lets
  // the star chest run; the walk follows half a second later.
  arrive();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"avatarAt 1", "awardStars 1"}));
  EXPECT_FALSE(panel->firstTime);
  game.step(40);
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"avatarWalks"});
  // Three arrivals give three posts, whether or not a popup was shown, and the 40 frames of
  // waiting add none.
  EXPECT_EQ(posts[MapPanel::kDidShowNotification], 3);
}

TEST_F(MapPanelTest, APatternDropIsRecordedWhenItsRowRunsAndMovingOutCancelsItsPanel) {
  arrive();
  // The first arrival's avatar and star calls are dropped here, so the lists below hold popup
  // calls only.
  takeCalls();
  services.patternDrops = true;
  Preferences::device().setInt(MapPanel::kEventButtonTutorialKey, 1);
  arrive();
  // The events lesson comes first; the drop waits for the next arrival.
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"teachEvents"});
  EXPECT_FALSE(Preferences::device().hasKey(MapPanel::kEventButtonTutorialKey));
  // Unlike arrive(), this shows and hides the panel with no frame in between. The drop for level 1
  // is still recorded, but patternUnlockPanel is missing from the list, so hiding the screen stops
  // the panel that would have followed.
  MenuController::instance()->panelWithName(MapPanel::kPanelName)->reShow();
  MenuController::hideUI(MapPanel::kPanelName);
  game.step(3);
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"patternDrop 1"});
}

TEST_F(MapPanelTest, TheStorageWarningComesOnceAtOrBelowTheThreshold) {
  struct Case {
    long long free;
    bool warns;
  };
  // The limit is inclusive: 100 warns and 101 does not. Zero counts as a real reading and warns,
  // while -1 does not.
  for (const Case c : {Case{100, true}, Case{101, false}, Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.free);
    freeMegabytes = c.free;
    // The check runs once per panel until this flag is cleared, so each case resets it. Without
    // the reset the cases after the first would get false whatever their amount.
    panel->hasCheckedFreeStorageSpace = false;
    EXPECT_EQ(panel->needsToShowFreeStorageSpaceWarning(), c.warns);
    EXPECT_TRUE(game.log().contains("[MapPanel] Free space: " + std::to_string(c.free)));
    // The second call returns false even for 100 and 0, because the first call has already used up
    // the check.
    EXPECT_FALSE(panel->needsToShowFreeStorageSpaceWarning());
  }
  freeMegabytes = 50;
  panel->hasCheckedFreeStorageSpace = false;
  arrive();
  EXPECT_TRUE(MenuController::panelIsShowing("FreeStorageSpaceWarningPanel"));
}

TEST_F(MapPanelTest, ALaterArrivalWhileTheMapCentresAwardsNoStars) {
  arrive();
  takeCalls();
  // The scroll is started just before the arrival, so the two frames inside arrive() fall while
  // the map is still moving.
  map->scrollToLevelIndex(3, false, true);
  arrive();
  EXPECT_TRUE(takeCalls().empty());
  game.step(70);
  // Calls recorded during the 70 frames of waiting are discarded. The arrival after them records
  // awardStars 1 without avatarAt, since this is no longer the first arrival.
  takeCalls();
  arrive();
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"awardStars 1"});
}

TEST_F(MapPanelTest, AGiftThatRequiresAVideoHidesWithoutItsPlacementAndShowsTheAdvertGiftWithIt) {
  GameStateController::unlockItem(GameStateLocks::freeGifts);
  services.freeGiftDue = true;
  // With this key set, a due gift is not enough: canShowDailyGift() also needs the advert
  // placement, which the double reports for one placement name only.
  setKey("free gift requires video", "true");
  EXPECT_FALSE(panel->canShowDailyGift());
  services.placementAvailable = true;
  EXPECT_TRUE(panel->canShowDailyGift());
  panel->updateDailyItem();
  EXPECT_TRUE(panel->freeGiftWithAd->activeSelf());
  EXPECT_FALSE(panel->freeGiftNoAd->activeSelf());
  // Without a video ready the slot slides in after two seconds.
  EXPECT_FALSE(panel->freeThingSlot->activeSelf());
  arrive();
  game.step(60);
  EXPECT_FALSE(panel->freeThingSlot->activeSelf());
  // The slot is still hidden 62 frames after the arrival began and shows by frame 132, so the
  // delay ends between those two points.
  game.step(70);
  EXPECT_TRUE(panel->freeThingSlot->activeSelf());
}

TEST_F(MapPanelTest, ALevelButtonOpensTheDetailScreenOnlyForAnUnlockedLevel) {
  arrive();
  MapPanel::levelButtonWasPressed(2);
  // No detail panel is built in this scene, so an attempt to open it shows up as a log line.
  // Locked level 2 leaves no such line, while level 1 does.
  EXPECT_FALSE(game.log().contains("LevelDetailPanel"));
  MapPanel::levelButtonWasPressed(1);
  EXPECT_TRUE(game.log().contains("Cannot find UI with name: LevelDetailPanel"));
}

}  // namespace
}  // namespace carom
