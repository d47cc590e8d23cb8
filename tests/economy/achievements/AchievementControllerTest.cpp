/*
 * Follows achievements from their definitions to the collected reward. Each test boots a
 * controller from definition lines, moves handlers on by direct counts or posted notifications,
 * and then reads the handlers, the recorded posts, the reward reveals and the stored player
 * strings. Completing and collecting are separate steps: a handler completes on its own when its
 * goal is reached, but the reward and the next level of a chain wait for
 * processCompletedAchievement. Dropping the controller and booting again plays a restart, with the
 * stored state as the only link.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/state/GameStateController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "tests/economy/achievements/AchievementsFixture.h"

namespace carom::testing {
namespace {

using AchievementControllerTest = AchievementsTest;

TEST_F(AchievementControllerTest, CountingCompletesOnceAndCollectingGrantsTheRewardOnceThroughTheReveal) {
  boot({line("a1", "CountBlocks", 10, "coins:100 bomb:2")});
  AchievementHandler* a1 = handler("a1");
  ASSERT_NE(a1, nullptr);
  EXPECT_TRUE(a1->isActive());
  a1->incrementCounter(4);
  // 4 of 10 is 40 percent; the next 6 reach the goal and complete the achievement without
  // collecting it.
  EXPECT_FLOAT_EQ(a1->progress(), 40.0f);
  EXPECT_FALSE(a1->isComplete());
  a1->incrementCounter(6);
  EXPECT_FLOAT_EQ(a1->progress(), 100.0f);
  EXPECT_TRUE(a1->needsToBeCollected());
  EXPECT_TRUE(controller->hasUncollectedAchievements());
  EXPECT_EQ(posts, std::vector<std::string>{"AchievementDidComplete a1"});
  a1->incrementCounter(1);
  EXPECT_EQ(posts.size(), 1u) << "a completed achievement reports nothing more";

  AchievementController::processCompletedAchievement(a1);
  // The second call must change nothing: there is one reveal and one collected post, although the
  // completed post does appear again ahead of the collected one.
  AchievementController::processCompletedAchievement(a1);
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"earned: coins:100 bomb:2"});
  EXPECT_EQ(posts, (std::vector<std::string>{"AchievementDidComplete a1", "AchievementDidComplete a1",
                                             "AchievementWasCollected a1"}));
  EXPECT_TRUE(a1->isCompleteAndCollected());
  EXPECT_FALSE(controller->hasUncollectedAchievements());
}

// A chain resumes at its first uncollected level after a restart, and a later level never counts
// before the one ahead of it is collected.
TEST_F(AchievementControllerTest, AChainStartsEachLevelOnlyOnceTheOneBeforeIsCollectedAndResumesAfterARestart) {
  const std::vector<std::string> chain{line("c1", "CountBlocks", 2, "coins:1", "c2", 1),
                                       line("c2", "CountBlocks", 3, "coins:2", "c3", 2),
                                       line("c3", "CountBlocks", 4, "coins:3", "none", 3)};
  boot(chain);
  EXPECT_TRUE(handler("c1")->isStarted);
  EXPECT_FALSE(handler("c2")->isStarted);
  // Posting reaches whatever handler is observing, unlike incrementCounter on one handler, so it
  // can show that c2 is not yet listening.
  post("BlockWasDestroyed");
  post("BlockWasDestroyed");
  EXPECT_TRUE(handler("c1")->needsToBeCollected());
  EXPECT_EQ(handler("c2")->count(), 0) << "c2 does not count before c1 is collected";
  // Collecting c1 is what starts c2; its own count begins at 0, so it needs three further posts.
  AchievementController::processCompletedAchievement(handler("c1"));
  EXPECT_TRUE(handler("c2")->isActive());
  for (int i = 0; i < 3; ++i) post("BlockWasDestroyed");
  AchievementController::processCompletedAchievement(handler("c2"));
  post("BlockWasDestroyed");
  EXPECT_EQ(handler("c3")->count(), 1);
  EXPECT_FALSE(handler("c3")->isStarted && handler("c2")->isActive());

  // The same definitions are booted again, so the collected flags and the count of 1 on c3 can
  // only come from the stored player state.
  dropController();
  boot(chain);
  EXPECT_TRUE(handler("c1")->isCompleteAndCollected());
  EXPECT_TRUE(handler("c2")->isCompleteAndCollected());
  EXPECT_TRUE(handler("c3")->isActive());
  EXPECT_EQ(handler("c3")->count(), 1) << "the counter survives the restart";
  const std::vector<AchievementHandler*> ordered = controller->orderedAchievements();
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[2]->achievementID(), "c3");
}

// The saved list is "flags,progress,lastReported,counter"; the flag bits are completed, collected
// and started.
TEST_F(AchievementControllerTest, TheStateOfEachAchievementIsStoredUnderItsIdAndTheDailyQuestUnderAchCon) {
  boot({line("s1", "CountBlocks", 4)});
  handler("s1")->incrementCounter(1);
  // Flags 4 is the started bit alone, 25 is one of four in percent, 0 means nothing was reported
  // yet, and the last 1 is the counter. The increment stores this itself, with no pause needed.
  EXPECT_EQ(GameStateController::playerStringForKey("s1", ""), "4,25,0,1");
  controller->dailyQuestID = "quest";
  controller->prepareForPause();
  EXPECT_EQ(GameStateController::playerStringForKey("achCon", ""), "quest");
  controller->clearState();
  EXPECT_EQ(GameStateController::playerStringForKey("achCon", "missing"), "");
  EXPECT_EQ(handler("s1")->count(), 0);
  EXPECT_TRUE(handler("s1")->isActive()) << "the reset starts the chain again";
}

TEST_F(AchievementControllerTest, RewardPiecesAreCheckedOneByOne) {
  struct Case {
    const char* reward;
    const char* reveal;  // empty: no reveal
    bool logged;
  };
  // A reward is split at spaces. A piece without a colon is logged and skipped while its
  // neighbours are still granted, and an amount that is no number counts as 0. Crafted and sticker
  // pieces carry an id instead of an amount. An empty reward neither reveals nor logs.
  const Case cases[] = {
      {"coins:100 bomb:2", "earned: coins:100 bomb:2", false},           {"coins", "", true},
      {"coins:100 junk bomb:x", "earned: coins:100 bomb:0", true},       {"  coins:5  ", "earned: coins:5", false},
      {"crafted:p1 sticker:s1", "earned: crafted:p1 sticker:s1", false}, {"", "", false},
  };
  for (const Case& c : cases) {
    reveal.reveals.clear();
    // Both records are emptied for each case, or a message logged by an earlier reward would
    // satisfy a later check.
    test.log().clear();
    AchievementController::processReward(c.reward);
    EXPECT_EQ(reveal.reveals, c.reveal[0] ? std::vector<std::string>{c.reveal} : std::vector<std::string>{})
        << c.reward;
    EXPECT_EQ(test.log().contains("award string of an invalid format"), c.logged) << c.reward;
  }
}

TEST_F(AchievementControllerTest, ReportsGoOnlyToASignedInUserWhenProgressRoseAndUnderTheStoresId) {
  SignedInAchievementPlatform platform;
  platform.signedIn = false;
  boot({line("r1", "CountBlocks", 100)});
  AchievementHandler* r1 = handler("r1");
  ASSERT_NE(r1, nullptr);
  r1->incrementCounter(40);
  // While signed out, lastReportedProgress must stay at 0; if it moved to 40 here, the sign-in
  // below would find nothing new to report.
  EXPECT_TRUE(platform.reports.empty());
  EXPECT_FLOAT_EQ(r1->lastReportedProgress, 0.0f);

  platform.signedIn = true;
  r1->checkProgress();
  r1->checkProgress();
  EXPECT_EQ(platform.reports, std::vector<std::string>{"r1 40"}) << "40 is not above 40.01";
  r1->incrementCounter(1);
  EXPECT_EQ(platform.reports.back(), "r1 41");
  platform.answer = false;
  r1->incrementCounter(1);
  r1->checkProgress();
  // The four reports are 40, 41, 42 and 42 again: a refused report does not move
  // lastReportedProgress, so the next check sends the same value.
  EXPECT_EQ(platform.reports.size(), 4u) << "a failed report is tried again";

  const AchievementDefinition& info = r1->info;
  EXPECT_EQ(AchievementHandler::platformIDFor(EnvironmentMarketplace::GooglePlay, info), "Gpgs_r1");
  EXPECT_EQ(AchievementHandler::platformIDFor(EnvironmentMarketplace::Steam, info), "Steam_r1");
  // Google Play and Steam have ids of their own in the definition; Amazon and iOS are given the
  // achievement's own id.
  EXPECT_EQ(AchievementHandler::platformIDFor(EnvironmentMarketplace::Amazon, info), "r1");
  EXPECT_EQ(AchievementHandler::platformIDFor(EnvironmentMarketplace::iOS, info), "r1");
}

TEST_F(AchievementControllerTest, DefinitionsWithoutATemplateOrWithAnotherOwnersKeyGetNoHandler) {
  // "orphan" names a kind without a template, and "lfct" is a storage key that belongs to another
  // owner, so a handler stored under that id would clash with it. Only "known" and "next_missing"
  // remain, the two counted below.
  boot({line("known", "CountBlocks", 5), line("orphan", "NoSuchKind", 5), line("lfct", "CountBlocks", 5),
        line("next_missing", "CountBlocks", 0, "coins:1", "orphan")});
  EXPECT_NE(handler("known"), nullptr);
  EXPECT_EQ(handler("orphan"), nullptr);
  EXPECT_EQ(handler("lfct"), nullptr);
  EXPECT_TRUE(test.log().contains("CANNOT FIND HANDLER PREFAB: nosuchkind"));
  EXPECT_TRUE(test.log().contains("defineAchievement skipped"));
  EXPECT_EQ(controller->orderedAchievements().size(), 2u);
  AchievementHandler* zero = handler("next_missing");
  ASSERT_NE(zero, nullptr);
  EXPECT_TRUE(zero->needsToBeCollected()) << "a goal of 0 completes at its first load";
  // The next level named here is "orphan", which has no handler; collecting must still finish
  // instead of following the link.
  AchievementController::processCompletedAchievement(zero);
  EXPECT_TRUE(zero->isCompleteAndCollected()) << "a link to a level without a handler ends the chain";
}

TEST_F(AchievementControllerTest, AGoalOfOneReadsTheFlavoursSingularText) {
  // The fake source answers the singular only for the key ending in "_one", so the texts below
  // reveal which key was asked for. The goal then replaces <1>, with a thousands separator for
  // 1500.
  LocalizedTextLookup::setSource([](std::string_view key) {
    return std::string(key == "ach_flavor_blocks_one" ? "Break <1> block" : "Break <1> blocks");
  });
  boot({line("one", "CountBlocks", 1), line("two", "CountBlocks", 2), line("many", "CountBlocks", 1500)});
  EXPECT_EQ(handler("one")->localizedFlavor(false), "Break 1 block");
  EXPECT_EQ(handler("two")->localizedFlavor(false), "Break 2 blocks");
  EXPECT_EQ(handler("many")->localizedFlavor(false), "Break 1,500 blocks");
  // The source is global, so it is reset before other tests look up texts.
  LocalizedTextLookup::setSource({});
}

}  // namespace
}  // namespace carom::testing
