/*
 * Plays a three-stage run through its screens by pressing buttons and stepping frames, and checks
 * the event's state behind them. An unpaid fee leads to the buy-in; once paid, the number of
 * stages won picks the start, progress or success screen. Play marks the run dirty and a won stage
 * clears the mark, so a restart with the mark still set empties the run but keeps the fee. The
 * tests step frames after opening a screen, because screens, payment retries and bar animations
 * need time to settle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "economy/rewards/AwardPanelController.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/ThreeStageEventBuyInPanel.h"
#include "meta/events/ThreeStageProgressBar.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Text.h"
#include "platform/render/Rgba.h"
#include "tests/meta/events/ThreeStageTestScene.h"

namespace carom {
namespace {

using ThreeStageEventTest = ThreeStageTestScene;

constexpr const char* kBuyIn = EventsController::kBuyInPanel;
constexpr const char* kStart = EventsController::kStartPanel;
constexpr const char* kProgress = EventsController::kProgressPanel;
constexpr const char* kSuccess = EventsController::kSuccessPanel;
constexpr const char* kLost = EventsController::kLostProgressPanel;

// Each screen with a way back shows the shared close button above itself, where a tap reaches it.
TEST_F(ThreeStageEventTest, ShowingTheEventOpensTheScreenOfItsFeeAndItsStages) {
  struct Case {
    bool paid;
    int stagesWon;
    const char* panel;
    bool closes;
  };
  // The fee is decided before the stages: unpaid with three stages won still opens the buy-in. The
  // success screen is the one case without a close button.
  for (const Case& c : {Case{false, 0, kBuyIn, true}, Case{false, 3, kBuyIn, true}, Case{true, 0, kStart, true},
                        Case{true, 1, kProgress, true}, Case{true, 2, kProgress, true}, Case{true, 3, kSuccess, false}}) {
    // Empties the menu left by the previous case, so that top() answers for this one.
    menu->clearToMain();
    game.step(30);
    const auto event = disco();
    event->entryFeePaid = c.paid;
    // setThreeStageProgress names no event, so the event must be made active before its progress
    // is set.
    events->setActiveEvent(event);
    events->setThreeStageProgress(c.stagesWon);
    ASSERT_EQ(event->threeStageProgress(), c.stagesWon);
    events->showThreeStageEvent(std::string_view(kEventId));
    game.step(30);
    EXPECT_EQ(top(), c.panel) << "paid " << c.paid << ", stages won " << c.stagesWon;
    const GameObject* closeFace = close->closeButton.get();
    EXPECT_EQ(closeFace->activeInHierarchy(), c.closes) << c.panel;
    if (c.closes) {
      EXPECT_GT(closeFace->transform()->siblingIndex(), root->transform()->find(c.panel)->siblingIndex()) << c.panel;
    }
  }
}

TEST_F(ThreeStageEventTest, TheEventsListRowOfARunOpensItsBuyIn) {
  MenuController::showUI(EventsListPanel::kPanelName);
  game.step(30);
  press(EventsListPanel::kPanelName, std::string(EventsListItem::kButtonPrefix) + kEventId);
  EXPECT_EQ(top(), kBuyIn);
  EXPECT_TRUE(events->isCurrentEvent(kEventId));
}

TEST_F(ThreeStageEventTest, WithTheModeOffTheEventsOwnMapIsNoThreeStageLevelAndNothingOpens) {
  events->setActiveEvent(disco());
  EXPECT_TRUE(EventsController::isThreeStageLevel(std::string_view("DiscoMeadow")));
  // Switched off with the event still active and no new boot, so the key has to be read at each
  // call.
  setKey("show three stage event in release", "false");
  EXPECT_FALSE(EventsController::isThreeStageLevel(std::string_view(kMap)));
  events->showThreeStageEvent(std::string_view(kEventId));
  game.step(30);
  EXPECT_EQ(top(), "");
}

TEST_F(ThreeStageEventTest, ABadIdOrNoCurrentEventIsLoggedAndOpensNothing) {
  game.log().clear();
  // No event has been made active here: an unknown id, no id at all and a loss must each end
  // without a screen.
  events->showThreeStageEvent(std::string_view("nosuchevent"));
  events->showThreeStageEvent();
  events->showFailThreeStageEvent();
  game.step(30);
  EXPECT_EQ(top(), "");
  EXPECT_TRUE(game.log().contains("Tried to showThreeStageEvent with bad Id: nosuchevent"));
  EXPECT_TRUE(game.log().contains("Tried to fail a null event"));
}

TEST_F(ThreeStageEventTest, ShortCoinsOpenTheMiniShopOnceAndItsClosingRetriesThePaymentOnce) {
  // 50 coins short of the fee of 200, which is what sends the buy button to the shop.
  setCoins(150);
  events->showThreeStageEvent(std::string_view(kEventId));
  game.step(30);
  ASSERT_EQ(top(), kBuyIn);
  EXPECT_EQ(element(kBuyIn, "CoinCost")->getComponent<Text>()->text, "200");
  press(kBuyIn, "BuyButton");
  ASSERT_EQ(top(), "MiniShopPanel");
  // Still short when the shop closes: no second shop, the fee unpaid.
  menu->popUI();
  game.step(30);
  EXPECT_EQ(top(), kBuyIn);
  EXPECT_FALSE(disco()->entryFeePaid);
  EXPECT_EQ(overseer->coinCount(), 150);

  // The limit of one shop holds for each press, so a new press may open it again after the failed
  // retry.
  press(kBuyIn, "BuyButton");
  ASSERT_EQ(top(), "MiniShopPanel");
  // The coins arrive while the shop is still open. Closing it retries the payment with no second
  // press: 150 + 100 - 200 leaves 50.
  overseer->wallet().awardCoins(100, true, "shop");
  menu->popUI();
  game.step(60);
  EXPECT_TRUE(disco()->entryFeePaid);
  EXPECT_EQ(overseer->coinCount(), 50);
  EXPECT_EQ(top(), kStart);
}

TEST_F(ThreeStageEventTest, QuittingInsideAStageLevelLosesTheRunOnTheNextStartButKeepsTheFee) {
  setCoins(500);
  events->showThreeStageEvent(std::string_view(kEventId));
  game.step(30);
  press(kBuyIn, "BuyButton");
  winStage(1);
  // Put in directly instead of through the chest, so the run has both a stage and a reward to
  // lose.
  EventsController::addThreeStageReward("coins:40");
  events->showThreeStageEvent();
  game.step(30);
  menu->clearToMain();
  events->showThreeStageEvent();
  // The bar fills the won stage before the screen lets the player go on.
  game.step(60);
  press(kProgress, "ContinueButton");
  ASSERT_EQ(top(), kStart);
  press(kStart, "PlayButton");
  EXPECT_TRUE(disco()->isThreeStageEventDirty);

  // Stands for quitting inside the level: Play has set the mark and no win has cleared it.
  restartGame();
  const auto event = disco();
  EXPECT_TRUE(event->entryFeePaid);
  EXPECT_EQ(event->threeStageProgress(), 0);
  EXPECT_TRUE(event->stageRewards.empty());
  EXPECT_FALSE(event->isThreeStageEventDirty);
  // 500 - 200: the lost run neither refunds the fee nor charges it again.
  EXPECT_EQ(overseer->coinCount(), 300);
}

TEST_F(ThreeStageEventTest, LosingTheFirstStageShowsItsStartAgainAndALaterLossEmptiesTheRunAfterItsDrain) {
  disco()->entryFeePaid = true;
  events->setActiveEvent(disco());
  // With no stage won there is nothing to drain, so the lost-progress screen is passed over.
  events->showFailThreeStageEvent();
  game.step(30);
  EXPECT_EQ(top(), kStart);

  menu->clearToMain();
  events->setActiveEvent(disco());
  winStage(1);
  EventsController::addThreeStageReward("coins:40");
  events->showFailThreeStageEvent();
  game.step(6);
  ASSERT_EQ(top(), kLost);
  // What was lost stays in view until the pause and the drain are over.
  EXPECT_EQ(disco()->threeStageProgress(), 0);
  // The data is emptied as the screen opens and only the picture lags behind, so the drain must
  // draw from what it showed before, not from the event.
  EXPECT_TRUE(disco()->stageRewards.empty());
  EXPECT_TRUE(shows(kLost, "Stage1ChestOpen"));
  game.step(90);
  EXPECT_FALSE(shows(kLost, "Stage1ChestOpen"));
  EXPECT_FLOAT_EQ(element(kLost, "StageBar")->getComponent<ThreeStageProgressBar>()->fill(), 0.0f);
  press(kLost, "ContinueButton");
  EXPECT_EQ(top(), kStart);
  EXPECT_TRUE(disco()->entryFeePaid);
}

TEST_F(ThreeStageEventTest, AStageChestIsClaimedOnceHoweverOftenItsProgressScreenOpens) {
  disco()->entryFeePaid = true;
  events->setActiveEvent(disco());
  winStage(1);
  events->showThreeStageEvent();
  game.step(60);
  ASSERT_TRUE(shows(kProgress, "Stage1Claim"));
  // Opening and collecting are separate presses; after both, the run holds exactly one reward for
  // the stage.
  press(kProgress, "Stage1ClaimOpen");
  press(kProgress, "Stage1ClaimCollect");
  ASSERT_EQ(disco()->stageRewards.size(), 1u);
  menu->clearToMain();
  game.step(30);
  events->showThreeStageEvent();
  game.step(60);
  EXPECT_FALSE(shows(kProgress, "Stage1Claim"));
  EXPECT_EQ(disco()->stageRewards.size(), 1u);
}

TEST_F(ThreeStageEventTest, ThreeStagesWonAndAQuitBeforeThePrizeClosesGrantThePrizeExactlyOnce) {
  // Has to be in place before the run completes, since the posts are counted as they happen.
  watch(TimedEventMeta::kThreeStageComplete);
  setCoins(500);
  events->showThreeStageEvent(std::string_view(kEventId));
  game.step(30);
  press(kBuyIn, "BuyButton");
  for (int stage = 1; stage <= 3; ++stage) {
    ASSERT_EQ(top(), kStart) << "stage " << stage;
    press(kStart, "PlayButton");
    ASSERT_TRUE(disco()->isThreeStageEventDirty);
    winStage(stage);
    EXPECT_FALSE(disco()->isThreeStageEventDirty);
    menu->clearToMain();
    events->showThreeStageEvent();
    game.step(30);
    // The third stage has no chest of its own: its reward is the final prize on the success
    // screen, which is why two stage rewards are expected below.
    if (stage == 3) break;
    ASSERT_EQ(top(), kProgress);
    const std::string claim = "Stage" + std::to_string(stage) + "Claim";
    press(kProgress, claim + "Open");
    press(kProgress, claim + "Collect");
    // Leads to the start screen of the next stage, which the top of the loop checks.
    press(kProgress, "ContinueButton");
  }
  ASSERT_EQ(top(), kSuccess);
  const std::vector<std::string> stageRewards = disco()->stageRewards;
  ASSERT_EQ(stageRewards.size(), 2u);
  press(kSuccess, "ClaimButton");
  ASSERT_EQ(reveal.reveals.size(), 1u);
  // The prize gathers the chest rewards in stage order, with the event's own prize last.
  EXPECT_EQ(reveal.reveals[0], (std::vector<std::string>{stageRewards[0], stageRewards[1], "coins:150"}));
  EXPECT_EQ(reveal.boxes[0], BoxType::eventChest);
  EXPECT_EQ(reveal.sources[0], kEventId);
  EXPECT_EQ(posts[TimedEventMeta::kThreeStageComplete], 1);

  // The app closes while the reveal is open.
  restartGame();
  const auto event = disco();
  // Completion is already stored when the claim opens the reveal, so closing the app at that point
  // neither loses the prize nor offers it again.
  EXPECT_TRUE(event->playerCompletedEvent);
  EXPECT_FALSE(event->isEventVisibleInList());
  events->showThreeStageEvent(std::string_view(kEventId));
  game.step(30);
  // Either outcome of showing a finished event is accepted; if the success screen does open,
  // claiming there must not start a second reveal or post.
  if (top() == kSuccess) press(kSuccess, "ClaimButton");
  EXPECT_EQ(reveal.reveals.size(), 1u);
  EXPECT_EQ(posts[TimedEventMeta::kThreeStageComplete], 1);
}

TEST_F(ThreeStageEventTest, StageLootComesFromItsTableTheFinalPrizeFromTheEventAndAnEmptyTableGivesTheLastResort) {
  events->setActiveEvent(disco());
  LootDropTableController& loot = LootDropTableController::instance();
  // Emptied first, so that the single entry added next is the only one that can be drawn.
  loot.clearLootTable("disco_loot_drop_stage_1");
  loot.addLootEntry(std::string_view("disco_loot_drop_stage_1"), std::string_view("coins:40"), 10);
  EXPECT_EQ(EventsController::dropThreeStageLootItem(1), "coins:40");
  // Two prizes are listed and the first is expected.
  disco()->otherRewards = "coins:150 coins:5";
  EXPECT_EQ(EventsController::dropThreeStageLootItem(3), "coins:150");
  setKey(AwardPanelController::kLastResortKey, "coins:7");
  LootDropTableController::instance().clearLootTable("disco_loot_drop_stage_2");
  EXPECT_EQ(EventsController::dropThreeStageLootItem(2), "coins:7");
}

TEST_F(ThreeStageEventTest, TheStageBarFillsANewStageAndBlinksTheNextOne) {
  disco()->entryFeePaid = true;
  events->showThreeStageEvent(std::string_view(kEventId));
  game.step(30);
  ASSERT_EQ(top(), kStart);
  ThreeStageProgressBar* bar = element(kStart, "StageBar")->getComponent<ThreeStageProgressBar>();
  // Read before any fill, because a new stage's fill changes the colour while it runs.
  const Rgba base = bar->fillColour();
  int completions = 0;
  bar->completion = [&completions] { ++completions; };
  // Drawn at its progress the bar holds its fill at the default stage ends and blinks nothing.
  struct Held {
    int index;
    float fill;
  };
  for (const Held& c : {Held{1, 0.19f}, Held{2, 0.5f}, Held{3, 1.0f}}) {
    // With false the bar jumps to its fill, so neither the animation nor the completion may run.
    bar->forceDisplayToIndex(c.index, false);
    game.step(60);
    EXPECT_FLOAT_EQ(bar->fill(), c.fill) << c.index;
    EXPECT_FLOAT_EQ(bar->blink(), 0.0f) << c.index;
  }
  EXPECT_EQ(completions, 0);

  // A new second stage fills from the first stage's end over half a second, from a pale colour back
  // to the bar's own, then runs the completion once and blinks the third segment.
  winStage(1);
  winStage(2);
  // At 60 frames a second the half-second fill takes 30 frames: after 15 it is between the two
  // stage ends, and after 33 it is done.
  bar->forceDisplayToIndex(2, true);
  game.step(15);
  EXPECT_GT(bar->fill(), 0.19f);
  EXPECT_LT(bar->fill(), 0.5f);
  EXPECT_GT(bar->fillColour().g, base.g);
  EXPECT_EQ(completions, 0);
  game.step(18);
  EXPECT_FLOAT_EQ(bar->fill(), 0.5f);
  EXPECT_EQ(bar->fillColour(), base.withAlpha(1.0f));
  EXPECT_EQ(completions, 1);
  // The blink grows over the third segment as it shows in for 0.65 s, fades for 0.25 s, and starts
  // again: three times in three seconds.
  int blinks = 0;
  // Two thresholds count each pulse once: it is taken above 0.7 and the latch opens again only
  // below 0.05. A cycle lasts 0.65 + 0.25 = 0.9 s, so 180 frames hold three cycles and 0.3 s of a
  // fourth.
  bool shown = false;
  for (int frame = 0; frame < 180; ++frame) {
    game.step(1);
    if (!shown && bar->blinkAlpha() > 0.7f) {
      ++blinks;
      shown = true;
      EXPECT_GT(bar->blink(), 0.9f);
    }
    if (shown && bar->blinkAlpha() < 0.05f) shown = false;
    EXPECT_GE(bar->blink(), 0.0f);
  }
  EXPECT_EQ(blinks, 3);
  // The blink repeats without running the completion again.
  EXPECT_EQ(completions, 1);

  // A drain stops the blink and empties the bar over its duration, with an ease out.
  bool drained = false;
  bar->removeCurrentProgressFill(1.0f, [&drained] { drained = true; });
  // Checked before any frame is stepped: the blink must be gone at once.
  EXPECT_FLOAT_EQ(bar->blink(), 0.0f);
  game.step(30);
  // Half of the one-second drain. An even drain from 0.5 would stand at 0.25 here; the ease out is
  // faster at first, so the fill is already below that.
  EXPECT_LT(bar->fill(), 0.25f);
  EXPECT_GT(bar->fill(), 0.0f);
  EXPECT_FALSE(drained);
  // 62 frames in all, just past the 60 that the drain takes, so its callback has run.
  game.step(32);
  EXPECT_TRUE(drained);
  EXPECT_FLOAT_EQ(bar->fill(), 0.0f);
  EXPECT_FLOAT_EQ(bar->blink(), 0.0f);
}

TEST_F(ThreeStageEventTest, TheScreensAreCapturedAtEveryStep) {
  setCoins(500);
  events->showThreeStageEvent(std::string_view(kEventId));
  capture("three_stage_buy_in.png");
  press(kBuyIn, "BuyButton");
  capture("three_stage_start.png");
  winStage(1);
  menu->clearToMain();
  events->showThreeStageEvent();
  game.step(60);
  // Opened but not yet collected, so the picture shows the chest between its two presses.
  press(kProgress, "Stage1ClaimOpen");
  capture("three_stage_progress_claim.png");
  press(kProgress, "Stage1ClaimCollect");
  capture("three_stage_progress.png");
  events->showFailThreeStageEvent();
  capture("three_stage_lost_progress.png");
  menu->clearToMain();
  // The loss has emptied the run but left the fee paid, so setting three stages directly is enough
  // to reach the success screen.
  events->setThreeStageProgress(3);
  events->showThreeStageEvent();
  capture("three_stage_success.png");
}

}  // namespace
}  // namespace carom
