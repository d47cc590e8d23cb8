/*
 * Opens the progress screen in the booted game and checks its tabs, captions, stickers and
 * achievement list. The fixture's open and close wait for the panel to come and go, and shownUnder
 * reads back the tiles or rows in the order they stand on screen. The game has to be booted before
 * a panel is opened or the sticker source is replaced. State that the panel shows, such as a
 * finished achievement, is mostly set up before opening, so the tests see what the panel builds
 * from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/screencap/LayoutReport.h"
#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementHandler.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "screens/progress/ProgressPanel.h"
#include "screens/progress/ProgressPanelNeighbours.h"
#include "screens/progress/ProgressPanelSelfie.h"
#include "screens/progress/ProgressPanelSticker.h"
#include "tests/app/PlayableGame.h"
#include "ui/animation/SimpleAnimationScrollToCenter.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Three unlocked and five locked stickers, listed locked and unlocked in turn.
class EightStickers : public ProgressPanelNeighbours {
 public:
  // Installing happens in a member initializer, so declaring an EightStickers is enough to put it
  // in place.
  SlotHandle slot{install(*this)};
  std::vector<ProgressSticker> allStickers() override {
    std::vector<ProgressSticker> stickers;
    // The ids run from sticker0 to sticker7, so the unlocked 1, 3 and 5 each have a locked one on
    // either side. A panel that merely kept this order could not show the unlocked ones first.
    for (int i = 0; i < 8; ++i) stickers.push_back({.stickerID = "sticker" + std::to_string(i), .art = {}});
    return stickers;
  }
  bool isStickerUnlocked(const std::string& id) override {
    return id == "sticker1" || id == "sticker3" || id == "sticker5";
  }
};

class ProgressPanelTest : public PlayableGame {
 protected:
  // Returns null when the panel has not shown within three seconds, so callers assert on the
  // result before using it. The context string is what picks the starting tab.
  ProgressPanel* open(const std::string& context) {
    MenuController::showUI(ProgressPanel::kPanelName, context);
    const bool shown = stepSeconds([] { return MenuController::panelIsShowing(ProgressPanel::kPanelName); }, 3);
    // Twenty more frames let the opening settle before a test looks at pages or positions.
    test.step(20);
    return shown ? findObjectOfType<ProgressPanel>() : nullptr;
  }
  // Closing waits for the panel to be gone, so the next open starts from its own context and not
  // from a panel still on its way out.
  void close() {
    MenuController::popUI();
    stepSeconds([] { return !MenuController::panelIsShowing(ProgressPanel::kPanelName); }, 3);
    test.step(5);
  }
  // The tiles or rows handed out under the template's parent.
  template <class T>
  static std::vector<T*> shownUnder(const Transform* parent) {
    std::vector<T*> shown;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      GameObject* child = parent->child(i)->gameObject();
      // Children of another type, such as a title among the rows, are passed over, and so are
      // inactive ones. What is left keeps sibling order, which the tests rely on when they take
      // the first, third or last entry.
      if (T* item = child->getComponent<T>(); item != nullptr && child->activeSelf()) shown.push_back(item);
    }
    return shown;
  }
};

TEST_F(ProgressPanelTest, TheContextNamesTheStartingTabAndLeaderboardsNeedTheBackend) {
  ASSERT_TRUE(bootToTheEnd());
  // A precondition for the cases below: with the leaderboards unavailable, asking for them has to
  // land on the achievements, just as an unknown context does.
  ASSERT_FALSE(ProgressPanel::leaderboardsCanShow());
  struct Case {
    const char* context;
    bool collectables;
  };
  for (const Case c : {Case{"collectables", true}, Case{"leaderboards", false}, Case{"achievements", false},
                       Case{"somewhere", false}}) {
    ProgressPanel* panel = open(c.context);
    ASSERT_NE(panel, nullptr) << c.context;
    // Only "collectables" leads to the collectables page; the other three contexts expect the
    // achievements page.
    SimpleAnimator* expected =
        c.collectables ? panel->collectablesPanelMover.get() : panel->achievementPanelMover.get();
    EXPECT_EQ(panel->currentShowingPanel(), expected) << c.context;
    EXPECT_TRUE(expected->gameObject()->activeSelf()) << c.context;
    EXPECT_FALSE(panel->leaderboardsPanelMover->gameObject()->activeSelf()) << c.context;
    close();
  }
}

// The three tab captions stay inside their tabs in every shipped language.
TEST_F(ProgressPanelTest, EveryTabCaptionFitsItsTabInEveryShippedLanguage) {
  // A fixed portrait size, so that the captions of every language are measured against the same
  // tabs.
  RenderSystem::current()->resize(1080, 1920);
  ASSERT_TRUE(bootToTheEnd());
  for (const Language language :
       {Language::English, Language::ChineseSimplified, Language::Japanese, Language::Korean, Language::German,
        Language::French, Language::Spanish, Language::Portuguese, Language::Russian, Language::Arabic}) {
    // The language is set before the panel opens, so the captions are measured as a fresh opening
    // shows them.
    LocalizationController::instance()->setLanguage(language, true);
    ASSERT_NE(open("achievements"), nullptr);
    int captions = 0;
    for (const ShownText& label : LayoutReport::ofScreen()) {
      // The report covers the whole screen; the object path picks out the labels that sit under
      // the tabs.
      if (label.object.find("/Tabs/") == std::string::npos) continue;
      ++captions;
      EXPECT_FALSE(label.cutOff()) << static_cast<int>(language) << " " << label.object << ": " << label.text;
    }
    // Without this count the loop would pass when no label matched the path at all.
    EXPECT_GE(captions, 2) << static_cast<int>(language);
    close();
  }
  // The language belongs to the shared controller, so it is put back after the last one.
  LocalizationController::instance()->setLanguage(Language::English, true);
}

TEST_F(ProgressPanelTest, SwitchingWaitsHalfTheOldTabsWayOutAndTheCurrentTabsButtonDoesNothing) {
  ASSERT_TRUE(bootToTheEnd());
  ProgressPanel* panel = open("achievements");
  ASSERT_NE(panel, nullptr);
  SimpleAnimator* achievements = panel->achievementPanelMover.get();
  SimpleAnimator* collectables = panel->collectablesPanelMover.get();
  // The panel was opened on this tab, so the press asks for the page already showing.
  panel->showAchievementsWasPressed();
  test.step(10);
  EXPECT_TRUE(achievements->gameObject()->activeSelf());
  EXPECT_FALSE(achievements->animationIsPlaying()) << "pressing the current tab replays nothing";

  // The achievements page takes 0.3 s to leave; the collectables come in after half of it.
  const int halfWayFrames = static_cast<int>(achievements->duration / achievements->reverseSpeed * 0.5 / kFrameStep);
  panel->showCollectablesWasPressed();
  test.step(halfWayFrames - 1);
  EXPECT_FALSE(collectables->gameObject()->activeSelf());
  test.step(2);
  EXPECT_TRUE(collectables->gameObject()->activeSelf());
  // The old page is still leaving when the new one appears, so it needs the other half of its time
  // before it can be hidden.
  test.step(10);
  EXPECT_FALSE(achievements->gameObject()->activeSelf()) << "the old page hides once it has left";
}

TEST_F(ProgressPanelTest, CollectablesShowTheFirstWorldLockedAndTheUnlockedStickersWithOneLockedTile) {
  ASSERT_TRUE(bootToTheEnd());
  // Over the game's own neighbours, which the boot installs.
  EightStickers stickers;
  ProgressPanel* panel = open("collectables");
  ASSERT_NE(panel, nullptr);
  const std::vector<ProgressPanelSelfie*> worlds =
      shownUnder<ProgressPanelSelfie>(panel->firstSelfie->transform()->parent());
  ASSERT_EQ(worlds.size(), 1u) << "no world is completed: the first one, locked";
  EXPECT_FALSE(worlds[0]->isShowingSelfie());
  const std::vector<ProgressPanelSticker*> tiles =
      shownUnder<ProgressPanelSticker>(panel->firstSticker->transform()->parent());
  // Three unlocked stickers plus a single locked tile that stands for all five locked ones: 3 + 1
  // = 4, not 8.
  ASSERT_EQ(tiles.size(), 4u);
  // The unlocked tiles come first and the locked one last, although the source lists a locked
  // sticker first.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(tiles[i]->stickerImage->gameObject()->activeSelf()) << i;
  EXPECT_TRUE(tiles[3]->lockedImage->activeSelf());
  EXPECT_FALSE(panel->noStickersLabel->activeSelf());
}

TEST_F(ProgressPanelTest, ACollectedAchievementRedoesTheRowsAndTheBadge) {
  ASSERT_TRUE(bootToTheEnd());
  AchievementController* achievements = AchievementController::instance();
  AchievementHandler* bombs = achievements->handlerWithID("ach_bombs_1");
  ASSERT_NE(bombs, nullptr);
  // Adding the whole goal in one call completes the achievement. It is done before the panel
  // opens, so the rows are built with a reward waiting.
  bombs->incrementCounter(bombs->goalCount());
  ProgressPanel* panel = open("achievements");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->achievementBadge->activeSelf());
  std::vector<AchievementFrame*> rows = shownUnder<AchievementFrame>(panel->achievementTitle->parent());
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.front()->isAchievement("ach_bombs_1")) << "the collectable row comes first";
  // The row stands directly under the title, with no sibling between them.
  EXPECT_EQ(rows.front()->transform()->siblingIndex(), panel->achievementTitle->siblingIndex() + 1);

  // The test tools centre the list on a row by its id, in any letter case.
  auto* centre = panel->achievementScrollToCenter->gameObject()->getComponent<SimpleAnimationScrollToCenter>();
  ASSERT_NE(centre, nullptr);
  // The unknown id is tried first, while the animation is still idle; after a real scroll a
  // playing animation would prove nothing.
  panel->scrollAchievementToCenter("no_such_achievement");
  EXPECT_FALSE(panel->achievementScrollToCenter->animationIsPlaying());
  panel->scrollAchievementToCenter("ACH_BOMBS_1");
  EXPECT_EQ(centre->objectToPutInCenter.get(), rows.front()->transform());
  EXPECT_TRUE(panel->achievementScrollToCenter->animationIsPlaying());

  // Collected while the panel is open, so both the rows and the badge have to follow without a
  // reopening.
  AchievementController::processCompletedAchievement(bombs);
  // The rows are gathered again because the earlier list describes the panel before the
  // collection.
  rows = shownUnder<AchievementFrame>(panel->achievementTitle->parent());
  for (AchievementFrame* row : rows) EXPECT_FALSE(row->isAchievement("ach_bombs_1"));
  EXPECT_FALSE(panel->achievementBadge->activeSelf());
}

// The progress screen is made once: the list it shows again starts at its top, and a row centred
// on a later visit ends at the centre whatever row was centred before.
TEST_F(ProgressPanelTest, ARowCentredOnAnotherVisitEndsAtTheCentreAndTheListShowsAgainFromItsTop) {
  ASSERT_TRUE(bootToTheEnd());
  ProgressPanel* panel = open("achievements");
  ASSERT_NE(panel, nullptr);
  const std::vector<AchievementFrame*> rows = shownUnder<AchievementFrame>(panel->achievementTitle->parent());
  // More than three rows means that the third one, used on the second visit, is not the last one,
  // used on the first.
  ASSERT_GT(rows.size(), 3u);
  auto* centre = panel->achievementScrollToCenter->gameObject()->getComponent<SimpleAnimationScrollToCenter>();
  ASSERT_NE(centre, nullptr);
  const Transform* content = panel->achievementTitle->parent();
  // The vertical distance between a row and the centre point, both as world positions; zero means
  // centred. It is worked out at each call, so it follows the list as it moves.
  const auto centred = [&](const AchievementFrame* row) {
    return row->transform()->position().y - centre->centerPoint->position().y;
  };

  // The last row is the farthest from the top, so the list really has to move and the later check
  // for the top has something to show.
  panel->scrollAchievementToCenter(rows.back()->myAchievement->achievementID());
  test.step(20);
  EXPECT_NEAR(centred(rows.back()), 0.0f, 0.01f);
  close();

  panel = open("achievements");
  ASSERT_NE(panel, nullptr);
  // The content found on the first visit can still be read here, as closing the screen does not
  // destroy it.
  EXPECT_FLOAT_EQ(content->localPosition().y, 0.0f) << "the page's showing left the list where it was";
  // Taken from the rows as they stand on this visit, not from the list gathered before the close.
  AchievementFrame* third = shownUnder<AchievementFrame>(panel->achievementTitle->parent())[2];
  panel->scrollAchievementToCenter(third->myAchievement->achievementID());
  test.step(20);
  EXPECT_NEAR(centred(third), 0.0f, 0.01f);
}

// The options' achievements panel leads on to the progress panel's achievements.
TEST_F(ProgressPanelTest, TheAchievementPanelLeadsToTheAchievementsTab) {
  ASSERT_TRUE(bootToTheEnd());
  MenuController::showUI("AchievementPanel");
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing("AchievementPanel"); }, 3));
  test.step(10);
  Button* all = nullptr;
  for (Button* button : findObjectsOfType<Button>()) {
    // Buttons are told apart by object name alone; if several shared it, the last one found would
    // be used.
    if (button->gameObject()->name() == "ShowAllButton") all = button;
  }
  ASSERT_NE(all, nullptr);
  // The click signal is raised directly, so this covers where the button leads and not whether a
  // tap would reach it.
  all->onClick().emit();
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(ProgressPanel::kPanelName); }, 3));
  test.step(20);
  ProgressPanel* panel = findObjectOfType<ProgressPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentShowingPanel(), panel->achievementPanelMover.get());
  EXPECT_FALSE(MenuController::panelIsShowing("AchievementPanel"));
}

}  // namespace
}  // namespace carom
