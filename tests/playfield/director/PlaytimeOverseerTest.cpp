/*
 * Plays levels through the director and checks how throws, rows, treasures, continues, wins and
 * quits follow one another. A test defines and starts a level, begins and completes throws, and
 * lets simulated time pass so that waits and row moves can run. Results are read from the
 * overseer, the board's factory, notification counters and recorders installed in place of
 * services. The numbers given to defineLevel are the level, its total rows, its starting rows and
 * its rows per turn, and a row brings two squares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/treasures/TreasureDropper.h"
#include "playfield/treasures/TreasureItem.h"
#include "playfield/treasures/TreasureTemplates.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "tests/playfield/director/DirectorFixture.h"
#include "ui/panels/CloseButton.h"
#include "tests/playfield/director/ServiceRecorders.h"

namespace carom::testing {
namespace {

TEST_F(DirectorTest, UnknownLevelIsRefusedAndTheRunningLevelStays) {
  EXPECT_FALSE(overseer->gameShouldClear(99, "", "main"));
  EXPECT_TRUE(game.log().contains("[PlaytimeOverseer] No level 99"));
  // With no level loaded the director counts as complete, and the refusal must leave that state as
  // it was.
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_EQ(overseer->currentLevel(), nullptr);

  defineLevel(1, 10, 2, 1);
  startLevel(1);
  const int presented = factory->rowsPresented;
  EXPECT_FALSE(overseer->gameShouldClear(98, "", "main"));
  // Gives rows that were wrongly set in motion time to appear before the count is compared.
  settle();
  ASSERT_NE(overseer->currentLevel(), nullptr);
  EXPECT_EQ(overseer->currentLevel()->levelNumber, 1);
  EXPECT_FALSE(overseer->levelIsComplete);
  EXPECT_EQ(factory->rowsPresented, presented);
}

TEST_F(DirectorTest, LevelStartDeploysTheStartingRowsAndCountsTheObjective) {
  defineLevel(1, 10, 3, 1);
  startLevel(1);
  EXPECT_EQ(factory->rowsPresented, 3);
  // The objective covers the whole level, 10 rows of two squares, and not just the three rows on
  // screen.
  EXPECT_EQ(overseer->objectiveTotalCount(), 20);
  EXPECT_FALSE(overseer->levelIsComplete);
  for (const PooledBlock* block : factory->allActiveBlocks()) EXPECT_GE(block->rowInPlayfield, 1);
}

// The treasures a block drops fall first: they hold the turn while they fall and count once the
// lower edge collects them.
class TreasureTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    dropper = GameObject::create("TreasureDropper")->addComponent<TreasureDropper>();
    TreasureTemplates::addTo(*dropper);
    source = GameObject::create("source")->transform();
  }

  // Drops the treasure and lets the dropped object start.
  TreasureItem* drop(BlockTreasureType type) {
    dropper->dropTreasure(type, source, 0.0f, false);
    game.step(1);
    std::vector<TreasureItem*> items = findObjectsOfType<TreasureItem>();
    std::erase_if(items, [type](const TreasureItem* item) { return item->treasureType != type; });
    return items.empty() ? nullptr : items.back();
  }

  TreasureDropper* dropper = nullptr;
  Transform* source = nullptr;
};

TEST_F(TreasureTest, BallTreasuresReachTheLauncherOnlyWhenCollected) {
  auto* launcher = GameObject::create("characterHolder")->addComponent<BallLauncher>();
  // Boots after the launcher has been created, so that the new director starts with it already in
  // the scene.
  bootDirector();
  defineLevel(1, 10, 3, 1);
  startLevel(1);
  const int before = launcher->currentBallCount();
  TreasureItem* ball = drop(BlockTreasureType::ball_standard);
  TreasureItem* gold = drop(BlockTreasureType::ball_gold);
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(launcher->currentBallCount(), before) << "nothing while they fall";
  EXPECT_FALSE(overseer->turnCanComplete()) << "falling treasure holds the turn";
  ball->awardTreasure();
  gold->awardTreasure();
  EXPECT_EQ(launcher->currentBallCount(), before + 2);
  // The collected objects are gone and the turn is released only after a frame has passed.
  game.step(1);
  EXPECT_TRUE(overseer->turnCanComplete());
  EXPECT_TRUE(findObjectsOfType<TreasureItem>().empty()) << "collected treasure is gone";
}

TEST_F(TreasureTest, CollectedGemsCountTowardsAGemsLevelUntilItIsWon) {
  // Written out by hand because this level needs gems as its objective, where defineLevel makes
  // levels that count squares. Two gems win it.
  run("_dlv3\t1\tmain\tgems\t10\t20\t10\t30\t0\t0\t0\t0\t3\t3\t1\t0\t2\tdefault"
      "\tsquares\tsquares\tsquares\tsquares\tsquares\tsquares\tsquares\tsquares\tsquares\tsquares\n");
  startLevel(1);
  ASSERT_EQ(overseer->objectiveTotalCount(), 2);
  drop(BlockTreasureType::pineapple)->awardTreasure();
  EXPECT_EQ(overseer->objectiveCurrentCount(), 0) << "only gems count";
  TreasureItem* first = drop(BlockTreasureType::gem);
  TreasureItem* second = drop(BlockTreasureType::gem);
  EXPECT_EQ(overseer->objectiveCurrentCount(), 0) << "a falling gem counts nothing yet";
  // Collecting is what counts: the total moves from 0 to 1 here although both gems were already
  // falling.
  first->awardTreasure();
  EXPECT_EQ(overseer->objectiveCurrentCount(), 1);
  EXPECT_FALSE(overseer->levelIsComplete);
  second->awardTreasure();
  EXPECT_EQ(overseer->objectiveCurrentCount(), 2);
  EXPECT_TRUE(overseer->levelIsComplete) << "the last gem collected outside a throw wins at once";
  EXPECT_FALSE(game.log().contains("not matching the objectiveTotalCount"));
}

TEST_F(TreasureTest, TreasureStillFallingWhenTheLevelClosesNeverPaysIntoTheNext) {
  defineLevel(1, 10, 3, 1);
  startLevel(1);
  ASSERT_NE(drop(BlockTreasureType::gem), nullptr);
  // The gem is never collected. Closing the level has to remove it and also release its hold on
  // the turn, or the next level would start with a turn that cannot complete.
  overseer->cleanUpAfterLevelClose();
  game.step(1);
  EXPECT_TRUE(findObjectsOfType<TreasureItem>(true).empty());
  EXPECT_TRUE(overseer->turnCanComplete());
}

TEST_F(TreasureTest, PausedPlayHoldsFallingTreasureInPlaceAndResumesItsVelocity) {
  TreasureItem* gem = drop(BlockTreasureType::gem);
  ASSERT_NE(gem, nullptr);
  auto* body = gem->gameObject()->getComponent<Rigidbody2D>();
  // A known speed is set so that the end of the test can tell a restored velocity from one that
  // starts again at zero.
  body->setVelocity({0.0f, -3.0f});
  overseer->pauseGamePlay(true);
  EXPECT_FALSE(body->simulated());
  EXPECT_EQ(body->velocity().y, 0.0f);
  overseer->pauseGamePlay(false);
  EXPECT_TRUE(body->simulated());
  EXPECT_FLOAT_EQ(body->velocity().y, -3.0f);
}

TEST_F(TreasureTest, BonusTreasuresApplyAtOnceWithoutAFallingObject) {
  defineLevel(1, 10, 3, 1);
  startLevel(1);
  const int before = overseer->scoring().scoreBonusMultiplierThisTurn();
  dropper->dropTreasure(BlockTreasureType::score_x2, source, 0.0f, false);
  game.step(1);
  // The treasure adds 2 to the bonus multiplier; it does not double it.
  EXPECT_EQ(overseer->scoring().scoreBonusMultiplierThisTurn(), before + 2);
  EXPECT_TRUE(findObjectsOfType<TreasureItem>().empty());
  EXPECT_TRUE(overseer->turnCanComplete());
}

TEST_F(DirectorTest, EachNormalThrowDeploysTheLevelsRowsPerTurn) {
  // The value is used as level number and as rows per turn, so each pass has a level of its own.
  // From 2 starting rows, two throws lead to 3 and 4, or to 4 and 6.
  for (const int rowAdvance : {1, 2}) {
    SCOPED_TRACE(rowAdvance);
    defineLevel(rowAdvance, 12, 2, rowAdvance);
    startLevel(rowAdvance);
    throwAndReturn();
    EXPECT_EQ(factory->rowsPresented, 2 + rowAdvance);
    throwAndReturn();
    EXPECT_EQ(factory->rowsPresented, 2 + 2 * rowAdvance);
  }
}

TEST_F(DirectorTest, BombThrowBringsRowsOnlyWhenItClearedTheScreen) {
  defineLevel(1, 12, 5, 1);
  startLevel(1);
  throwAndReturn(true);
  EXPECT_EQ(factory->rowsPresented, 5) << "blocks remain: no rows after a bomb throw";

  // Played by hand so that the board empties while the throw is running. The second argument of
  // turnDidComplete marks it as a bomb throw, and 5 + 3 rows make 8.
  overseer->turnDidBegin(1);
  destroyAllActiveBlocks();
  overseer->turnDidComplete(0, true);
  settle();
  EXPECT_EQ(factory->rowsPresented, 8) << "a cleared screen brings three rows, not the five of the start";
}

TEST_F(DirectorTest, ScreenClearDeploysAtMostThreeRowsAndPostsItOnce) {
  NotificationCounter counter;
  counter.watch("ScreenCleared");
  defineLevel(1, 12, 5, 1);
  startLevel(1);
  // The level starts with five rows and still has seven to come, so it is the limit of three, and
  // not a lack of rows, that gives 8.
  throwClearingTheBoard();
  settle();
  EXPECT_EQ(counter.count("ScreenCleared"), 1);
  EXPECT_EQ(factory->rowsPresented, 8);
  throwAndReturn();
  EXPECT_EQ(factory->rowsPresented, 9) << "the next turn is back to the level's rows per turn";
}

TEST_F(DirectorTest, ActiveProjectileHoldsTheTurnUntilItIsBackInItsPool) {
  defineLevel(1, 12, 2, 1);
  startLevel(1);
  GameObject* bullet = GameObject::create("PolymorphBlockBullet");
  // The registered component belongs to an active object, and that alone keeps the turn open;
  // nothing else in this test delays it.
  overseer->turns().registerEffectBullet(*bullet->addComponent<Component>());
  overseer->turnDidBegin(3);
  overseer->turnDidComplete(0, false);
  settle(2.0);
  EXPECT_EQ(factory->rowsPresented, 2);
  EXPECT_FALSE(game.log().contains("End of turn loop count"));
  // Eight seconds in all: the wait goes on without giving up, but by now it has written its
  // message to the log.
  settle(6.0);
  EXPECT_EQ(factory->rowsPresented, 2);
  EXPECT_TRUE(game.log().contains("[PlaytimeOverseer] We are waiting on the polymorph bullets or missiles to clean up "
                                  "and changeover or destruction events to finish. End of turn loop count 15"));
  // An inactive projectile counts as returned to its pool, so the waiting turn completes and
  // brings its one row.
  bullet->setActive(false);
  settle();
  EXPECT_EQ(factory->rowsPresented, 3);
}

TEST_F(DirectorTest, PausedGameplayHoldsTheFallingTreasuresCountdown) {
  NotificationCounter counter;
  counter.watch("GameplayShouldPause");
  GameObject* treasure = GameObject::create("Treasure");
  overseer->registerFallingTreasure(*treasure->addComponent<Component>());
  overseer->pauseGamePlay(true);
  // Four seconds exceed the whole countdown, so a treasure that went on counting during the pause
  // would release the turn here.
  settle(4.0);
  EXPECT_FALSE(overseer->turnCanComplete());
  overseer->pauseGamePlay(false);
  // Three seconds of play are just under the limit of 3.1; the 0.2 s below go past it.
  settle(3.0);
  EXPECT_FALSE(overseer->turnCanComplete());
  settle(0.2);
  EXPECT_TRUE(overseer->turnCanComplete()) << "after 3.1 s of play a falling treasure no longer holds the turn";
  // Both pausing and resuming post the notification.
  EXPECT_EQ(counter.count("GameplayShouldPause"), 2);
}

TEST_F(DirectorTest, TheAppPausingMidLevelPressesThePauseButtonOutsideTutorials) {
  auto* close = GameObject::create("CloseButton")->addComponent<CloseButton>();
  close->pauseButton = Ref<GameObject>(GameObject::create("Pause"));
  // The press puts a fast-forwarded throw back to normal speed on its way to the pause panel.
  const auto pressedOnPause = [this](bool tutorial) {
    // The press is recognised by its side effect: the speed starts at 4, and only a press brings
    // it back to 1. The scale is set to 1 again before returning, so the next call and later tests
    // start from normal speed.
    Time::setTimeScale(4.0f);
    overseer->setTutorialLevel(tutorial);
    overseer->prepareForPause();
    const bool pressed = Time::timeScale() == 1.0f;
    Time::setTimeScale(1.0f);
    return pressed;
  };
  EXPECT_FALSE(pressedOnPause(false)) << "no level loaded yet";
  defineLevel(1, 4, 2, 1);
  startLevel(1);
  EXPECT_TRUE(pressedOnPause(false));
  EXPECT_FALSE(pressedOnPause(true));
}

TEST_F(DirectorTest, StoppedLoiteringCheckEndsAtItsNextTick) {
  NotificationCounter counter;
  counter.watch("BallsShouldIncreaseGravity");
  overseer->turns().startCheckingForLoiteringBalls();
  // A quarter of a second in, the first check is stopped and a second one started at once, before
  // the first has reached the tick at which it would end.
  game.step(15);
  overseer->turns().endCheckForLoiteringBalls();
  overseer->turns().startCheckingForLoiteringBalls();
  settle(7.4);
  EXPECT_EQ(counter.count("BallsShouldIncreaseGravity"), 0) << "one check counts down, not two";
  // Takes the second check from 7.4 s to 7.6 s, past its limit of 7.5 s. A first check still alive
  // would have posted earlier.
  settle(0.2);
  EXPECT_EQ(counter.count("BallsShouldIncreaseGravity"), 1);
}

TEST_F(DirectorTest, AHitDuringTheThrowPutsOffTheGravityNudge) {
  NotificationCounter counter;
  counter.watch("BallsShouldIncreaseGravity");
  overseer->turns().startCheckingForLoiteringBalls();
  settle(6.75);  // between two ticks of the check
  overseer->blockWasHit(1, nullptr);
  // The tick that notices the hit comes after 6.75 s, so the nudge is due later than 14.25 s. The
  // half second below reaches 14.75 s.
  settle(7.5);
  EXPECT_EQ(counter.count("BallsShouldIncreaseGravity"), 0) << "without the hit it would have come at 7.5 s";
  settle(0.5);
  EXPECT_EQ(counter.count("BallsShouldIncreaseGravity"), 1) << "7.5 s after the tick that saw the hit";
}

// Rows of two squares reach the last row after seven turns' worth of rows; the next advance
// carries them onto the player.
// Rows move for 0.35 s; the move that takes a solid block onto the player takes 0.65 s.
TEST_F(DirectorTest, ARowMoveTakesItsTimeAndLongerOntoThePlayer) {
  struct Case {
    int startRows;
    double seconds;
  };
  // Two starting rows leave room for a normal move. Seven starting rows already touch the last
  // row, so the next move is the one that ends on the player.
  for (const Case& c : {Case{2, 0.35}, Case{7, 0.65}}) {
    SCOPED_TRACE(c.startRows);
    defineLevel(1, 20, c.startRows, 1);
    startLevel(1);
    overseer->turnDidBegin(3);
    overseer->turnDidComplete(0, false);
    // The move starts some frames after the throw ends, so the count begins only once the flag is
    // up.
    ASSERT_TRUE(game.stepUntil([&] { return overseer->isRowAdvanceAnimating; }, 60));
    int frames = 0;
    // The limit of 120 frames turns a flag that stays up into a failed comparison instead of an
    // endless loop.
    while (overseer->isRowAdvanceAnimating && frames < 120) {
      game.step();
      ++frames;
    }
    // Allows two and a half frames either way, since a move can only be seen to start and end on
    // whole frames.
    EXPECT_NEAR(frames / 60.0, c.seconds, 2.5 / 60.0);
  }
}

TEST_F(DirectorTest, BlockReachingThePlayerEndsTheLevelOrOffersAContinue) {
  struct Case {
    const char* costs;
    int continueOffers;
  };
  for (const Case& c : {Case{"", 0}, Case{"10", 1}}) {
    SCOPED_TRACE(c.costs);
    // The settings are made before the boot so that the new director starts with them. Without any
    // price there is no offer, even though continues are unlimited.
    setKey("continue costs", c.costs);
    setKey("unlimited continues allowed", "true");
    bootDirector();
    NotificationCounter counter;
    for (const char* name : {"CharacterDidDie", "ContinueWillShow", "LevelDidEnd"}) counter.watch(name);

    defineLevel(1, 12, 7, 1);
    startLevel(1);
    // Seven starting rows fill the board down to the last row. The one row of the next throw, the
    // eighth presented, pushes the lowest blocks onto the player.
    EXPECT_TRUE(overseer->lowBlocks());
    throwAndReturn();
    EXPECT_EQ(counter.count("CharacterDidDie"), 1);
    EXPECT_EQ(counter.count("ContinueWillShow"), c.continueOffers);
    EXPECT_EQ(counter.count("LevelDidEnd"), 1) << "with no continue screen registered the level still ends";
    EXPECT_TRUE(overseer->levelIsComplete);
    EXPECT_FALSE(overseer->endings().lastLevelWon());
    EXPECT_EQ(overseer->loseStreak(), 1);
    EXPECT_EQ(factory->rowsPresented, 8);
  }
}

TEST_F(DirectorTest, ClearingTheLastRowsWinsOnceAndRecordsTheLevel) {
  NotificationCounter counter;
  for (const char* name : {"ProceduralLevelCompleted", "LevelDidEnd"}) counter.watch(name);
  defineLevel(1, 2, 2, 1);
  startLevel(1);
  throwClearingTheBoard();
  settle(8.0);
  // Reports the win a second time, by hand, after it has run its course. Every count below must
  // still show one win.
  overseer->endings().levelSuccess();

  EXPECT_EQ(counter.count("ProceduralLevelCompleted"), 1);
  EXPECT_EQ(counter.count("LevelDidEnd"), 1);
  EXPECT_TRUE(overseer->endings().lastLevelWon());
  EXPECT_EQ(overseer->winStreak(), 1);
  EXPECT_EQ(catalogue->highestLevelCompleted(), 1);
  // For a first win on a fresh level the wallet holds exactly the stars this level earned.
  EXPECT_EQ(overseer->starsEarnedThisLevel(), overseer->starCount());
  EXPECT_GE(overseer->starCount(), 1);
}

TEST_F(DirectorTest, ASkipTapDuringTheVictoryWaitEndsItAtOnceAndOnlyOnce) {
  RecordingScreens screens;
  // Declared after the recorder, so the installation ends before the recorder is destroyed.
  Installed<GameScreens> screensInstalled(screens);
  NotificationCounter counter;
  counter.watch("ProceduralLevelCompleted");
  defineLevel(1, 2, 2, 1);
  startLevel(1);
  throwClearingTheBoard();
  settle(4.0);  // the victory wait began about 3.2 s after the turn ended and lasts 3 s
  // The director hands the screen a callback for the tap. Without one there is nothing to call, so
  // the test stops here.
  ASSERT_TRUE(screens.skip);
  EXPECT_EQ(screens.successScreens, 0);
  screens.skip();
  EXPECT_EQ(screens.successScreens, 1);
  settle(4.0);
  // The level has ended by now, so a late tap must not open a second success screen.
  screens.skip();
  EXPECT_EQ(screens.successScreens, 1);
  EXPECT_EQ(counter.count("ProceduralLevelCompleted"), 1);
}

TEST_F(DirectorTest, AQuitDuringTheVictoryEndsTheLevelOnceAsAQuit) {
  RecordingOnline online;
  Installed<OnlineServices> onlineInstalled(online);
  NotificationCounter counter;
  for (const char* name : {"LevelDidEnd", "ProceduralLevelCompleted"}) counter.watch(name);
  defineLevel(1, 2, 2, 1);
  startLevel(1);
  throwClearingTheBoard();
  // After one second the victory is under way but not yet recorded, which is when the quit
  // arrives.
  settle(1.0);
  overseer->forceLevelEnd();
  // Long enough for the whole victory sequence, so a win that was not called off would show up in
  // the counts.
  settle(8.0);
  EXPECT_EQ(counter.count("LevelDidEnd"), 1);
  EXPECT_EQ(counter.count("ProceduralLevelCompleted"), 0);
  EXPECT_EQ(online.concluded, std::vector<std::string>{"X 0"});
}

TEST_F(DirectorTest, QuitCountsAsALossAndEndsTheLevel) {
  RecordingOnline online;
  Installed<OnlineServices> onlineInstalled(online);
  NotificationCounter counter;
  counter.watch("LevelDidEnd");
  defineLevel(1, 10, 2, 1);
  startLevel(1);
  overseer->forceLevelEnd();
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_EQ(overseer->loseStreak(), 1);
  EXPECT_EQ(counter.count("LevelDidEnd"), 1);
  EXPECT_EQ(online.concluded, std::vector<std::string>{"X 0"});
  EXPECT_EQ(factory->activeBlockCount(), 0u);
  // The throw may still be running when the player quits. Its end arrives late and must find no
  // level to move.
  overseer->turnDidComplete(0, false);
  settle();
  EXPECT_EQ(factory->rowsPresented, 0) << "a throw ending after the quit moves no rows";
}

TEST_F(DirectorTest, TurnEndingSoonAfterABlockBrokeWaitsOutTheSettleTime) {
  defineLevel(1, 12, 2, 1);
  startLevel(1);
  overseer->turnDidBegin(3);
  overseer->blockWasDestroyed(*factory->allActiveBlocks().front());
  // The block breaks 0.2 s before the turn ends. This time does not shorten the wait, which runs
  // from the end of the turn: 18 frames are 0.30 s and 20 are 0.33 s.
  game.step(12);  // 0.2 s
  overseer->turnDidComplete(0, false);
  game.step(18);  // 0.3 s
  EXPECT_EQ(factory->rowsPresented, 2);
  game.step(2);
  EXPECT_EQ(factory->rowsPresented, 3) << "the turn completes 0.31 s after it ended";

  // A level started while a settle wait runs does not get the old level's turn ending.
  overseer->turnDidBegin(3);
  overseer->blockWasDestroyed(*factory->allActiveBlocks().front());
  overseer->turnDidComplete(0, false);
  // Starts the level again with the wait still running; a third row would mean that the old ending
  // had carried over.
  startLevel(1);
  EXPECT_EQ(factory->rowsPresented, 2) << "only the new level's starting rows";
}

// Two continues are on offer: the first costs 10, the second 20; a third death ends the level.
TEST_F(DirectorTest, ContinuesTakeThreeRowsBackOneAtATimeUntilTheyRunOut) {
  setKey("continue costs", "10|20");
  bootDirector();
  RecordingScreens screens;
  Installed<GameScreens> screensInstalled(screens);
  RecordingOnline online;
  Installed<OnlineServices> onlineInstalled(online);
  GameObject* numbers = GameObject::create("numbers");
  numbers->addComponent<BlockNumberParent>();
  NotificationCounter counter;
  for (const char* name : {"LevelDidContinue", "rowsRetreatingComplete", "LevelDidEnd"}) counter.watch(name);
  // Row numbers grow towards the player, so the largest number is the lowest row on screen. An
  // empty board gives 0.
  const auto lowestRow = [this] {
    int lowest = 0;
    for (const PooledBlock* block : factory->allActiveBlocks()) lowest = std::max(lowest, block->rowInPlayfield);
    return lowest;
  };

  defineLevel(1, 20, 7, 1);
  startLevel(1);
  EXPECT_TRUE(numbers->activeSelf());
  throwAndReturn();
  EXPECT_EQ(screens.offers, std::vector<std::string>{"10"});
  EXPECT_FALSE(numbers->activeSelf()) << "numbers hide once a block has reached the player";
  EXPECT_EQ(lowestRow(), 8);

  overseer->continueGame();
  // Enough for the first of the three single-row moves but not for the second, so the lowest block
  // goes from 8 to 7.
  settle(0.4);
  EXPECT_EQ(lowestRow(), 7) << "one row back at a time";
  EXPECT_EQ(counter.count("rowsRetreatingComplete"), 0);
  settle();
  // Three rows back from row 8 leave 5. The rows presented drop by the same three, so the rows
  // taken back can be dealt again.
  EXPECT_EQ(lowestRow(), 5);
  EXPECT_EQ(factory->rowsPresented, 5);
  EXPECT_EQ(counter.count("rowsRetreatingComplete"), 1);
  EXPECT_EQ(counter.count("LevelDidContinue"), 1);
  EXPECT_EQ(overseer->continuesUsedThisLevel(), 1);
  EXPECT_EQ(factory->continuesUsedThisLevel, 1) << "the board's shuffle knows of the continue";
  EXPECT_FALSE(overseer->levelIsComplete);
  EXPECT_TRUE(numbers->activeSelf());

  // Three throws of one row each lead from row 5 to row 8 again, which is the second death and the
  // offer at 20.
  for (int turn = 0; turn < 3; ++turn) throwAndReturn();
  EXPECT_EQ(screens.offers, (std::vector<std::string>{"10", "20"}));
  overseer->continueGame();
  settle();
  for (int turn = 0; turn < 3; ++turn) throwAndReturn();
  EXPECT_EQ(screens.offers.size(), 2u) << "no third continue";
  EXPECT_TRUE(overseer->levelIsComplete);
  EXPECT_EQ(counter.count("LevelDidEnd"), 1);
  // The loss is reported once, at the final end, and not for the deaths that were continued.
  EXPECT_EQ(online.concluded, std::vector<std::string>{"L 0"});
  startLevel(1);
  EXPECT_EQ(factory->continuesUsedThisLevel, 0);
}

// A continue takes back the newest rows; when they held every block on screen (a death forced by the
// test tools early in a level), play goes on with the rows to come.
TEST_F(DirectorTest, AContinueThatEmptiesTheScreenBringsTheNextRows) {
  setKey("continue costs", "10");
  bootDirector();
  RecordingScreens screens;
  Installed<GameScreens> screensInstalled(screens);
  defineLevel(1, 12, 2, 1);
  startLevel(1);
  // Only two rows are on screen and a continue takes back three, so no block is left when play
  // goes on.
  overseer->endings().characterDiedEndLevel();
  ASSERT_EQ(screens.offers, std::vector<std::string>{"10"});

  overseer->continueGame();
  settle();
  EXPECT_FALSE(overseer->levelIsComplete);
  EXPECT_GT(overseer->activeSolidBlockCount(), 0) << "the next rows come in instead of the level stalling";
}

// With unlimited continues the last cost repeats and no offer is ever marked as the last one.
TEST_F(DirectorTest, UnlimitedContinuesRepeatTheLastCostAndAreNeverTheLast) {
  setKey("continue costs", "10");
  setKey("unlimited continues allowed", "true");
  bootDirector();
  RecordingScreens screens;
  Installed<GameScreens> screensInstalled(screens);

  defineLevel(1, 20, 7, 1);
  startLevel(1);
  // Each pass dies on its first throw, from row 7 to row 8. The continue takes the board back to
  // row 5, and two more throws bring it to row 7 for the next pass.
  for (int death = 0; death < 3; ++death) {
    throwAndReturn();
    overseer->continueGame();
    settle();
    for (int turn = 0; turn < 2; ++turn) throwAndReturn();
  }
  // Checked first, since the loop below would pass without comparing anything if no offer had been
  // made.
  ASSERT_GE(screens.offers.size(), 3u);
  for (const std::string& offer : screens.offers) EXPECT_EQ(offer, "10");
  EXPECT_FALSE(overseer->levelIsComplete);
}

// The level's star thresholds are 10, 20 and 30; four blocks make a multiplier of 4.
TEST_F(DirectorTest, AWinGivesTheWalletOnlyTheNewStars) {
  RecordingOnline online;
  Installed<OnlineServices> onlineInstalled(online);
  RecordingScreens screens;
  Installed<GameScreens> screensInstalled(screens);
  RecordingSound sound;
  Installed<PlayfieldSound> soundInstalled(sound);
  ScriptedEvents events;
  Installed<MapAndEvents> eventsInstalled(events);
  // Plays one throw that deals the damage and clears the board. The score is damage times 4: 8
  // gives 32 and three stars, 5 gives 20 and two, and 0 still leaves the one star of a win.
  const auto win = [this](int number, int damage) {
    startLevel(number);
    overseer->turnDidBegin(3);
    overseer->blockWasHit(damage, nullptr);
    destroyAllActiveBlocks();
    overseer->turnDidComplete(0, false);
    settle(8.0);
  };

  struct Case {
    const char* name;
    int level, earlierDamage, damage;
    bool dailyChallenge;
    int earned, walletGain, recordedStars;
  };
  // Earned is the difference from the best result so far: 2 - 3 = -1 and 2 - 1 = 1. The wallet
  // never pays for a negative one, and the record keeps the higher count. The daily challenge
  // records its two stars but pays none.
  const Case cases[] = {{"two stars after three", 1, 8, 5, false, -1, 0, 3},
                        {"two stars after one", 2, 0, 5, false, 1, 1, 2},
                        {"daily challenge", 3, -1, 5, true, 0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    defineLevel(c.level, 2, 2, 1);
    // A negative value means no earlier win. The daily flag is set only afterwards, so an earlier
    // win is always a normal one.
    if (c.earlierDamage >= 0) win(c.level, c.earlierDamage);
    events.dailyChallenge = c.dailyChallenge;
    online.concluded.clear();
    // Read after the earlier win, so its stars do not count as gain.
    const int walletBefore = overseer->starCount();
    win(c.level, c.damage);
    events.dailyChallenge = false;
    EXPECT_EQ(online.concluded, std::vector<std::string>{"W 2"});
    EXPECT_EQ(overseer->starsEarnedThisLevel(), c.earned);
    EXPECT_EQ(overseer->starCount() - walletBefore, c.walletGain);
    EXPECT_EQ(catalogue->totalStarsEarnedOnLevel(c.level, "main"), c.recordedStars);
  }
  EXPECT_EQ(screens.colors.back(), "screen_clear_great_shot_bonus");
  // The message of the win has an empty score, although the throw did score.
  EXPECT_EQ(screens.messages.back(), "screen_clear_level_complete|");
  EXPECT_NE(std::find(sound.sounds.begin(), sound.sounds.end(), "EVENT_Bonus_Great_Shot"), sound.sounds.end());
}

TEST_F(DirectorTest, ALevelPlayedDuringAnEventTakesTheEventsWorld) {
  setKey("play world music in level", "true");
  setKey("play world ambient in level", "true");
  RecordingSound sound;
  Installed<PlayfieldSound> soundInstalled(sound);
  ScriptedEvents events;
  Installed<MapAndEvents> eventsInstalled(events);
  events.eventWorld = std::make_shared<WorldMeta>("halloween", 1, 10, "", "", "", "MUSIC_Halloween", "AMB_Halloween");
  defineLevel(1, 10, 2, 1);
  startLevel(1);
  // Compares pointers: the level must hold the event's own world object and not one that merely
  // looks the same.
  EXPECT_EQ(overseer->currentLevel()->world, events.eventWorld);
  EXPECT_EQ(sound.music.back(), "MUSIC_Halloween");
  EXPECT_EQ(sound.ambience.back(), "AMB_Halloween");

  // Moving the pointer out ends the event and also keeps the old world alive, so that a new world
  // cannot turn up at the same address and pass for it.
  const std::shared_ptr<WorldMeta> halloween = std::move(events.eventWorld);
  startLevel(1);
  EXPECT_NE(overseer->currentLevel()->world, halloween) << "the event is over";
}

TEST_F(DirectorTest, BlockSymbolsAreHandedOutInTurn) {
  // With no symbols set the call still answers, with a sprite that has no bitmap.
  EXPECT_TRUE(overseer->getBlockSymbol().bitmapPath.empty());
  overseer->blockSymbols = {Sprite::fromBitmap("a"), Sprite::fromBitmap("b"), Sprite::fromBitmap("c")};
  std::string handedOut;
  // Four requests for three symbols show the wrap: the fourth gets the first symbol again.
  for (int i = 0; i < 4; ++i) handedOut += overseer->getBlockSymbol().bitmapPath;
  EXPECT_EQ(handedOut, "abca");
}

}  // namespace
}  // namespace carom::testing
