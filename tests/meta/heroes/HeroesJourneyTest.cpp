/*
 * Plays the journey mode from its switches to its screens: when it opens, what each world's row
 * shows, how a prize is claimed, and which panel the map's tab leads to. The controller boots
 * after the settings are in place, and the screens are built under a menu whose panels the tests
 * open and step into view. Progress is made through the catalogue, so the tests change wins and
 * settings and then look at what the controller and the panels make of them. Chest reveals are
 * caught as short texts instead of being shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "economy/rewards/ChestReveal.h"
#include "foundation/state/GameStateController.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyInfoPanel.h"
#include "meta/heroes/HeroesJourneyLevelButton.h"
#include "meta/heroes/HeroesJourneyMapSection.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "meta/heroes/HeroesJourneyScreensBuilder.h"
#include "meta/heroes/HeroesJourneyWorldFrame.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/map/MapTestScene.h"
#include "tests/support/ShippedTexts.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

// Keeps each reveal and its completion instead of showing it.
class KeptReveal : public ChestReveal {
 public:
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                     std::function<void()> completion) override {
    // One text per reveal: source, number of rewards, and " journey" when the box is the journey's
    // own. "heroes_journey 2 journey" thus checks all three at once. The completions are stored,
    // and the tests here do not run them.
    shown.push_back(std::string(source) + " " + std::to_string(rewards.size()) +
                    (box == BoxType::heroesJourney ? " journey" : ""));
    completions.push_back(std::move(completion));
  }
  std::vector<std::string> shown;
  std::vector<std::function<void()>> completions;
};

// The shipped map's sixty released levels with the journey switched on after level 60, its screens
// under a 1080x1920 canvas.
class HeroesJourneyTest : public MapTestScene {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    setKey("enable heroes journey in release", "true");
    setKey("show heroes journey button after level", "60");
    journey = GameObject::create("HeroesJourneyController")->addComponent<HeroesJourneyController>();
    journey->boostrap();
    render =
        &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    useShippedTexts();
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    HeroesJourneyScreensBuilder::build(root->transform());
    menu->bootstrap();
  }

  void TearDown() override {
    LocalizedTextLookup::setSource({});
    Templates::clear();
    MapTestScene::TearDown();
  }

  // Three stars on each level from `first` to `last`.
  void winWithEveryStar(int first, int last) {
    // The score is set far above what three stars should need, so a level's own thresholds do not
    // matter. Both ends of the range are included.
    for (int number = first; number <= last; ++number)
      catalogue->levelWasCompleted(catalogue->levelWithName(std::to_string(number)), 100000000);
  }

  void capture(const char* name) {
    game.step(30);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS"))
      render->saveCapture(std::filesystem::path(keep) / name);
  }

  HeroesJourneyPanel* openJourney() {
    // The steps let the panel finish moving in before it is looked up. The result can be null, so
    // callers assert on it first.
    HeroesJourneyPanel::ShowPanel();
    game.step(40);
    return findObjectOfType<HeroesJourneyPanel>();
  }

  HeroesJourneyController* journey = nullptr;
  RenderSystem* render = nullptr;
  MenuController* menu = nullptr;
  KeptReveal reveal;
  // Installed while the fixture is constructed, before SetUp runs. It stands after `reveal`
  // because members are built in this order and destroyed in reverse.
  SlotHandle revealSlot = ChestReveal::install(reveal);
};

TEST_F(HeroesJourneyTest, TheModeOpensOnlyOnceEveryReleasedLevelIsDoneAndTheIntroductionIsDueAgainWhenItCloses) {
  completeLevelsUpTo(59);
  EXPECT_FALSE(HeroesJourneyController::isFeatureEnabled()) << "the button waits for level 60";
  // Viewed while the mode is still closed, and it must still count once level 60 is done.
  HeroesJourneyController::modeCalloutHasBeenViewed();
  completeLevelsUpTo(60);
  EXPECT_TRUE(HeroesJourneyController::isHeroesJourneyOpen());
  EXPECT_TRUE(HeroesJourneyController::hasCalledOutHeroesJourney());

  // Releasing level 61, which has not been won, means that not every released level is done any
  // more. The mode closes and the introduction counts as unseen, so players get it again at the
  // next opening. The catalogue has to complete its boot again to take in the new limit.
  setKey("max level number in release", "61");
  catalogue->bootstrapDidComplete();
  EXPECT_FALSE(HeroesJourneyController::isHeroesJourneyOpen()) << "a new level is released";
  EXPECT_FALSE(HeroesJourneyController::hasCalledOutHeroesJourney());

  setKey("enable heroes journey in release", "false");
  EXPECT_FALSE(HeroesJourneyController::isFeatureEnabled());
}

TEST_F(HeroesJourneyTest, TheScreenListsEachReleasedWorldAndAWorldOfEveryStarPaysItsPrizeOnce) {
  completeLevelsUpTo(60);
  // Completing a level gives one star here, and this lifts levels 1 to 20 to three. The first
  // world is then full, while the second holds 20 of its 20 x 3 = 60 stars.
  winWithEveryStar(1, 20);
  HeroesJourneyPanel* panel = openJourney();
  ASSERT_NE(panel, nullptr);
  const std::vector<HeroesJourneyWorldFrame*> rows = panel->shownRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0]->isWorldCompleted());
  EXPECT_TRUE(rows[0]->claimButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(rows[0]->currentButtons.empty()) << "a world of every star shows its prize, not its levels";
  EXPECT_EQ(rows[1]->currentButtons.size(), 20u);
  EXPECT_EQ(rows[1]->starProgressLabel->text, "20/60");
  capture("heroes_journey.png");

  rows[0]->claimButtonWasPressed();
  // The second press stands for a double tap: the prize must be paid once, so one reveal is
  // expected.
  rows[0]->claimButtonWasPressed();
  EXPECT_EQ(reveal.shown, std::vector<std::string>{"heroes_journey 2 journey"});
  restart();
  // Boots the same controller again after the restart, so the claim has to come from the saved
  // state and not from memory.
  journey->boostrap();
  EXPECT_TRUE(journey->hasClaimedPrize(*rows[0]->theWorld)) << "the claim is saved";
}

TEST_F(HeroesJourneyTest, ALevelStartedFromTheJourneyBringsItBackAndShowingItAgainEndsTheReplay) {
  completeLevelsUpTo(60);
  HeroesJourneyPanel* panel = openJourney();
  ASSERT_NE(panel, nullptr);
  // No world has every star in this test, so the first row still shows its level buttons. A full
  // world would have none, and front() would have nothing to return.
  HeroesJourneyLevelButton* first = panel->shownRows().front()->currentButtons.front();
  EXPECT_EQ(first->levelNumber, 1);
  first->levelButtonWasPressed();
  EXPECT_TRUE(journey->isPlayingFromHeroesJourney);
  MenuController::clearToMain();
  game.step(20);
  // Showing the panel is what ends the replay; going back to the main screen does not clear the
  // flag here.
  openJourney();
  EXPECT_FALSE(journey->isPlayingFromHeroesJourney);
}

TEST_F(HeroesJourneyTest, TheIntroductionTellsWhatOpensTheModeAndItsPlayButtonLeadsIn) {
  completeLevelsUpTo(30);
  // Lowering the limit to 10 makes the feature available with 30 of 60 levels done, while the mode
  // itself is still closed. That is the state in which the panel explains how to open it.
  setKey("show heroes journey button after level", "10");
  MenuController::showUI(HeroesJourneyInfoPanel::kPanelName);
  game.step(40);
  auto* info = findObjectOfType<HeroesJourneyInfoPanel>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->notOpenInfoPanel->activeSelf());
  EXPECT_FALSE(info->calloutInfoPanel->activeSelf());
  capture("heroes_journey_info.png");

  completeLevelsUpTo(60);
  // The panel is already on screen, so its move-in step is called by hand to make it choose
  // between its two faces again.
  info->panelWillMoveIn();
  EXPECT_TRUE(info->calloutInfoPanel->activeSelf());
  // Playing from the introduction does two things: it marks the introduction as seen and opens the
  // journey panel.
  info->playModeButtonWasPressed();
  game.step(40);
  EXPECT_TRUE(HeroesJourneyController::hasCalledOutHeroesJourney());
  EXPECT_TRUE(MenuController::panelIsShowing(HeroesJourneyPanel::kPanelName));
}

TEST_F(HeroesJourneyTest, TheMapsTabAsksWhileTheJourneyIsClosedAndLeadsStraightInOnceItsIntroductionWasSeen) {
  GameObject* section = GameObject::create("Map_ComingSoon");
  section->addComponent<RectTransform>();
  HeroesJourneyScreensBuilder::addMapTab(*section);
  // Adding the tab twice on purpose: the second call must find the first tab and leave it, or the
  // section would show two.
  HeroesJourneyScreensBuilder::addMapTab(*section);
  auto* tab = section->getComponent<HeroesJourneyMapSection>();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(section->getComponents<HeroesJourneyMapSection>().size(), 1u) << "one tab per section";
  EXPECT_FALSE(tab->heroesJourneyTabParent->activeSelf()) << "hidden before level 60";

  completeLevelsUpTo(60);
  // The tab was set up while the journey was hidden, so it has to be told to look at the progress
  // again.
  tab->refresh();
  EXPECT_TRUE(tab->heroesJourneyTabParent->activeSelf());
  EXPECT_TRUE(tab->buttonPlayIcon->activeSelf());
  EXPECT_FALSE(tab->comingSoonTabParent->activeSelf());
  tab->heroesJourneyMapButtonWasPressed();
  game.step(40);
  EXPECT_TRUE(MenuController::panelIsShowing(HeroesJourneyInfoPanel::kPanelName)) << "the introduction first";
  MenuController::clearToMain();
  game.step(40);
  // This mark is the one difference between the two presses: without it the tab opens the
  // introduction, with it the journey itself.
  HeroesJourneyController::modeCalloutHasBeenViewed();
  tab->heroesJourneyMapButtonWasPressed();
  game.step(40);
  EXPECT_TRUE(MenuController::panelIsShowing(HeroesJourneyPanel::kPanelName));
}

}  // namespace
}  // namespace carom
