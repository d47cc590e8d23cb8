/*
 * Tests the life of a throw, from the aim through launching, flight and return to the end of the
 * turn. Most tests reset the level to a number of balls, start the launch and then step the game
 * until the turn counter moves. Others hand balls back directly to skip the flight. The results
 * come from the launcher's counters, the recorded sounds and director calls, and the log. The
 * first ball leaves inside startBallLaunch, and later ones need steps, which run at 60 a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/boot/BootCompletion.h"
#include "engine/logging/KDebug.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/Objects.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/aim/DragInput.h"
#include "playfield/aim/ReverseDragControl.h"
#include "playfield/treasures/TreasureItem.h"
#include "tests/playfield/balls/BallField.h"
#include "tests/support/DeveloperBuildFlag.h"

namespace carom::test {
namespace {

// Adds a short cut for a throw without flight, used where only the launch and the landing matter.
class BallLauncherTest : public BallField {
 protected:
  // The key store outlives a test: every test starts with the character walking after the throw.
  BallLauncherTest() { setEnv("character moves at first down", "false"); }

  // One ball out and straight back through the launcher.
  void throwOneAndReturnIt() {
    launcher->resetLevel(1);
    launcher->startBallLaunch();
    // The ball is handed back in the same frame in which it left, so it touches neither wall nor
    // block.
    launcher->returnBallToPool(launcher->launchedBalls().front());
  }
};

// Counts what the launcher asks of the character's line of waiting balls.
class RecordingCharacter : public LauncherCharacter {
 public:
  void addFollowBall(Physics2DBall& ball, bool layout, bool wandering) override {
    // The kind is copied out of the ball, so the record stays valid when the ball changes or is
    // reused.
    added.push_back({ball.ballType(), layout, wandering});
  }
  void removeFollowBall() override { ++removed; }
  void lineUpBalls(float xOffset) override { lineUps.push_back(xOffset); }
  void goRight(float, float) override { ++leansRight; }
  struct Added {
    BallType kind;
    bool layout;
    bool wandering;
  };
  std::vector<Added> added;
  int removed = 0;
  std::vector<float> lineUps;
  int leansRight = 0;
};

// Counts the award and the note, in place of whatever a real treasure would give.
class TestTreasure : public TreasureItem {
 public:
  void awardTreasure() override { ++awarded; }
  void showNote() override { ++notes; }
  int awarded = 0;
  int notes = 0;
};

TEST_F(BallLauncherTest, AnInjectedPullLaunchesAVolleyThatHitsTheBlockAndComesHome) {
  setEnv("max aiming arrow angle", "79");
  setEnv("max aiming buffer angle", "5");
  setEnv("low frequency drag value", "1");
  InputSystem& input = test.game().addSystem<InputSystem>();
  // No object is ever reported under the pointer, so nothing in the world can claim the drag.
  input.worldRaycaster = [](Vector2) -> GameObject* { return nullptr; };
  // Screen and world share one scale here and the whole pull is only about 1.4 long, so the
  // threshold has to be small for it to count as a drag.
  input.dragThreshold = 0.05f;
  GameObject* aim = GameObject::create("aim");
  auto* drag = aim->addComponent<DragInput>();
  drag->reverseControl = aim->addComponent<ReverseDragControl>();
  // Both styles lead to the pull-back control, so a style left in the key store by another test
  // makes no difference.
  drag->forwardControl = drag->reverseControl;
  // The aim below rises two units for each unit to the right. From the launcher at (0, -10) it
  // reaches the block's lower side, at y = -1.225, near x = 4.39, inside the span from 3.275 to
  // 5.725.
  TestBlock* target = block({4.5f, 0.0f});
  launcher->resetLevel(10);
  DragInput::tryEnableDragInput(true);
  ASSERT_TRUE(DragInput::isActiveAndWaitingForDragInput());

  // No camera: screen and world coincide. A pull down and left aims up and right.
  input.injectDrag({0.0f, 0.0f}, {-1.0f, -1.0f}, 4);
  test.step();
  // A pull of (-1, -1) does not give 45 degrees. The angle formula, taken from (0, 1) to (-1, -1),
  // yields -116.565, and 90 more makes -26.565.
  EXPECT_NEAR(launcher->destinationLaunchAngle(), -26.565f, 0.01f);
  ASSERT_EQ(launcher->ballsLaunched(), 1) << "the first ball leaves in the release frame";
  const Vector2 v = launcher->launchedBalls().front()->body()->velocity();
  // With x as the first argument the angle is counted clockwise from straight up, so its sign is
  // the opposite of the launcher's.
  EXPECT_NEAR(std::atan2(v.x, v.y) * 180.0f / 3.14159265f, 26.565f, 0.01f);
  EXPECT_NEAR(v.magnitude(), 25.0f, 0.01f);
  EXPECT_FALSE(DragInput::isActiveAndWaitingForDragInput()) << "aim input is off during the throw";

  const double released = Time::time();
  ASSERT_TRUE(test.stepUntil([&] { return launcher->ballsLaunched() == 10; }, 120));
  // Ten balls have nine gaps between them, and at 12 balls a second those take 0.75 seconds. The
  // tolerance is one and a half steps.
  EXPECT_NEAR(Time::time() - released, 9.0 / 12.0, 1.5 / 60.0);

  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 60 * 30));
  EXPECT_LT(target->hitPoints, 1000);
  EXPECT_GT(soundCount("EVENT_Ball_Hit_Wall_All"), 0);
  EXPECT_EQ(launcher->returnCount(), 10);
  ASSERT_EQ(director.completed.size(), 1u);
  EXPECT_FALSE(director.completed[0].second);
  EXPECT_FALSE(launcher->waitingForBalls());
  EXPECT_TRUE(DragInput::isActiveAndWaitingForDragInput()) << "the next throw is offered";
  // The balls of the volley are back in the pool, ready for the next throw.
  EXPECT_GE(launcher->pooledBallCount(), 10u);
}

// A level's reset readies the one-shot sounds a throw makes, so its first plays in the volley cost
// no more than the next ones.
TEST_F(BallLauncherTest, TheSoundsAThrowMakesAreReadiedAsTheLevelResets) {
  std::vector<std::string> prepared;
  // The preparer has to be in place before the level resets, which happens inside the throw
  // helper.
  BallSounds::setPreparer([&prepared](const std::string& key) { prepared.push_back(key); });
  throwOneAndReturnIt();
  const auto readied = [&prepared](const std::string& key) {
    return std::find(prepared.begin(), prepared.end(), key) != prepared.end();
  };
  int checked = 0;
  for (const std::string& key : sounds) {
    // Only launch and landing sounds are compared; other sounds played on the way are passed over.
    if (!key.starts_with("EVENT_Ball_Launch_") && !key.starts_with("EVENT_Ball_Land_")) continue;
    EXPECT_TRUE(readied(key)) << key;
    ++checked;
  }
  // Without this count the loop would also pass if no such sound had been played.
  EXPECT_EQ(checked, 2) << "one launch and one landing";
  // The ball touched no wall, so this sound never played and is looked up by name.
  EXPECT_TRUE(readied("EVENT_Ball_Hit_Wall_All"));
}

TEST_F(BallLauncherTest, AimsBeyondTheLimitAreClampedWithinTheBufferAndRefusedPastIt) {
  struct Case {
    float angle;
    bool accepted;
    float expected;
  };
  launcher->setArrowLaunchAngle(10.0f);
  // With a limit of 79 and a buffer of 5, an aim of 84 is accepted and held at 79. An aim of 84.1
  // is refused and leaves the previous one, which is why the refused cases expect the result of
  // the case before.
  for (const Case& c : {Case{84.0f, true, 79.0f}, Case{84.1f, false, 79.0f}, Case{-84.0f, true, -79.0f},
                        Case{-84.1f, false, -79.0f}, Case{30.0f, true, 30.0f}}) {
    EXPECT_EQ(launcher->setArrowLaunchAngle(c.angle), c.accepted) << c.angle;
    EXPECT_FLOAT_EQ(launcher->destinationLaunchAngle(), c.expected) << c.angle;
  }
}

TEST_F(BallLauncherTest, TheLaunchRateRisesBeyondTenBalls) {
  // Up to ten balls leave at 12 a second, and each further ball adds 0.01: for 20 balls that is 12
  // + 10 * 0.01 = 12.1.
  for (const auto& [count, perSecond] : {std::pair{1, 12.0f}, {10, 12.0f}, {11, 12.01f}, {20, 12.1f}}) {
    launcher->resetLevel(count);
    launcher->startBallLaunch();
    EXPECT_FLOAT_EQ(launcher->launchInterval(), 1.0f / perSecond) << count;
    // The throw is ended at once, so the next count starts with an idle launcher.
    launcher->pullBackAllBallsImmediately();
  }
}

TEST_F(BallLauncherTest, ALevelStartsWithAtLeastOneBallAndSuperBallsFlyFirst) {
  // An inventory of zero balls is raised to one, since a throw needs something to launch.
  launcher->resetLevel(0);
  EXPECT_EQ(launcher->currentBallCount(), 1);
  launcher->resetLevel(1);
  launcher->addBall(BallType::super, 2.0f);
  launcher->addBall(BallType::standard, 1.0f);
  EXPECT_EQ(launcher->currentBallCount(), 3);
  launcher->startBallLaunch();
  // The balls were added as standard, super, standard. Starting the launch moves the super ball to
  // the front and keeps the others behind it.
  EXPECT_EQ(launcher->ballInventory(),
            (std::vector<BallType>{BallType::super, BallType::standard, BallType::standard}));
  // The 2 given when the super ball was added arrives as its damage in flight.
  EXPECT_EQ(launcher->launchedBalls().front()->damageAmount(), 2);
}

TEST_F(BallLauncherTest, PausingHoldsTheRemainingBalls) {
  launcher->resetLevel(5);
  launcher->startBallLaunch();
  launcher->pauseLaunch(true);
  test.step(60);
  // The first ball left before the pause, so the count stays at 1 for a full second.
  EXPECT_EQ(launcher->ballsLaunched(), 1);
  launcher->pauseLaunch(false);
  // One launch interval is 1 / 12 second, or five steps, so ten are enough for the next ball.
  ASSERT_TRUE(test.stepUntil([&] { return launcher->ballsLaunched() == 2; }, 10));
}

TEST_F(BallLauncherTest, AThrowWhoseLastFreeBallIsHeldReleasesItInsteadOfEnding) {
  int uncaptures = 0;
  NotificationServer::instance().addObserver(launcher->gameObject(), "UncaptureAllBalls",
                                             NotificationServer::SimpleAction([&] { ++uncaptures; }));
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  test.step(20);
  // This is the only ball of the throw, so capturing it leaves none free. The launcher then asks
  // for captured balls to be released and does not end the turn.
  ball->captured({0.0f, 3.0f, 0.0f}, BlockType::ooze);
  EXPECT_EQ(uncaptures, 1);
  EXPECT_TRUE(launcher->waitingForBalls());

  // There is no block here to answer that request, so the test releases the ball itself.
  ball->uncapture(0.3f, BlockType::ooze);
  // Half a second is longer than the 0.3 given to uncapture, so the ball is falling by now.
  test.step(30);
  EXPECT_FLOAT_EQ(ball->body()->gravityScale(), 6.0f);
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 600));
  EXPECT_EQ(launcher->returnCount(), 1);
}

TEST_F(BallLauncherTest, ABallReportedBackTwiceChangesNoCounter) {
  // The log is opened up fully because the test looks for the launcher's message in it.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Physics2DBall* ball = launchedBall({0.0f, 0.0f}, {0.0f, 1.0f});
  launcher->returnBallToPool(ball);
  // The counters are read after the first return, which is the valid one; the second must leave
  // them alone.
  const int returns = launcher->returnCount();
  const int out = launcher->launchCount();
  launcher->returnBallToPool(ball);
  EXPECT_EQ(launcher->returnCount(), returns);
  EXPECT_EQ(launcher->launchCount(), out);
  EXPECT_TRUE(test.log().contains("Balls returned already contains ball [Ball], skipping over it."));
}

TEST_F(BallLauncherTest, ThrowsWithoutAnyBlockHitAreCalledBackAfterTheQuietTime) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  // The quiet time is cut to half a second, and the field has no block that could be hit, so the
  // rule must act well within the 120 steps allowed.
  launcher->waitTimeWithNoBlockDamageBeforeWeEndTurn = 0.5f;
  launcher->resetLevel(3);
  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 120));
  EXPECT_TRUE(test.log().contains("since damage happened. Bringing back the balls!"));
}

TEST_F(BallLauncherTest, ABombThrowEndsOneSecondAfterTheExplosion) {
  launcher->resetLevel(3);
  launcher->setBombMode();
  launcher->startBallLaunch();
  // The bomb flies in place of the balls and is not counted as one of them.
  EXPECT_EQ(launcher->launchCount(), 0);
  EXPECT_EQ(launcher->ballsLaunched(), 0);
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 600));
  ASSERT_EQ(director.completed.size(), 1u);
  // The turn is reported with no bounces and with the bomb flag set.
  EXPECT_EQ(director.completed[0], std::make_pair(0, true));
  EXPECT_EQ(soundCount("EVENT_Bomb_Explode"), 1);
  // Bomb mode lasts for one throw and has to be set again for another.
  EXPECT_FALSE(launcher->bombMode());
}

TEST_F(BallLauncherTest, ALevelResetDuringAThrowLeavesTheLauncherIdle) {
  launcher->resetLevel(6);
  launcher->startBallLaunch();
  // Three steps are 0.05 seconds, less than one launch interval, so five of the six balls are
  // still waiting when the level resets.
  test.step(3);
  launcher->resetLevel(2);
  // Half a second covers six launch intervals, time enough for a leftover ball to show up.
  test.step(30);
  EXPECT_TRUE(launcher->launchedBalls().empty()) << "no ball of the old throw leaves after the reset";
  EXPECT_FALSE(launcher->ballsAreLaunching());
  EXPECT_FALSE(launcher->waitingForBalls());

  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return !launcher->ballsAreLaunching(); }, 60));
  // The new throw launches the two balls of the second reset and none of the six from the first.
  EXPECT_EQ(launcher->ballsLaunched(), 2);
}

TEST_F(BallLauncherTest, ABombStillFlyingAtALevelResetIsNeverHandedOutAsABall) {
  launcher->resetLevel(1);
  launcher->setBombMode();
  launcher->startBallLaunch();
  Physics2DBall* bomb = nullptr;
  // The bomb is found among the live balls by its kind, because the launcher's counters leave it
  // out.
  for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>())
    if (ball->ballType() == BallType::bomb) bomb = ball;
  ASSERT_NE(bomb, nullptr);
  // Asking for two balls more than the pool holds makes the launcher empty the pool and go beyond
  // it, so a bomb put there by mistake would be handed out.
  launcher->resetLevel(static_cast<int>(launcher->pooledBallCount()) + 2);
  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return !launcher->ballsAreLaunching(); }, 120));
  const auto& out = launcher->launchedBalls();
  EXPECT_EQ(std::find(out.begin(), out.end(), bomb), out.end());
  // The kind is checked as well, because reusing the bomb would have turned it into another ball.
  EXPECT_EQ(bomb->ballType(), BallType::bomb);
}

TEST_F(BallLauncherTest, ABombStillFlyingWhenTheLevelEndsNeverGoesOff) {
  launcher->resetLevel(1);
  launcher->setBombMode();
  launcher->startBallLaunch();
  // This ends the level while the bomb is in the air. The three seconds that follow give a
  // forgotten explosion time to happen.
  launcher->pullBackAllBallsImmediately();
  test.step(180);
  EXPECT_EQ(soundCount("EVENT_Bomb_Explode"), 0);
  EXPECT_EQ(turnsCompleted, 0);
  // No bomb is left over either, whether in flight or waiting to be reused.
  for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>()) EXPECT_NE(ball->ballType(), BallType::bomb);
}

TEST_F(BallLauncherTest, TheMagnetPressedDuringLaunchingWaitsForTheLastBall) {
  launcher->resetLevel(5);
  launcher->startBallLaunch();
  // The press comes while four balls have yet to leave. It is remembered, and fast-forward starts
  // only once the last one is out.
  launcher->pullBackAllBalls();
  EXPECT_FALSE(TimeController::isFastForwardActive()) << "balls are still leaving";
  ASSERT_TRUE(test.stepUntil([&] { return TimeController::isFastForwardActive(); }, 60));
  EXPECT_EQ(launcher->ballsLaunched(), 5);
  EXPECT_FALSE(launcher->ballsAreLaunching());
  // The launched balls are sped up in the steps after fast-forward begins, not at the same moment.
  test.step(2);
  for (Physics2DBall* ball : launcher->launchedBalls()) EXPECT_TRUE(ball->hasAccelerated());
  launcher->pullBackAllBalls();
  EXPECT_EQ(soundCount("UI_Button_Press_Magnet"), 1) << "a second press under fast-forward does nothing";
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 60 * 10));
  EXPECT_FALSE(TimeController::isFastForwardActive()) << "the end of the throw slows the clock again";

  // The second throw covers the other way out, where the level ends before the balls are home.
  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return !launcher->ballsAreLaunching(); }, 60));
  launcher->pullBackAllBalls();
  ASSERT_TRUE(TimeController::isFastForwardActive());
  launcher->pullBackAllBallsImmediately();
  EXPECT_FALSE(TimeController::isFastForwardActive()) << "a level ending mid-throw slows the clock too";
}

TEST_F(BallLauncherTest, TheLandingSoundNamesTheBallKindWhenTheAudioKnowsIt) {
  // If the audio knows a landing sound for the ball's kind, that one plays; otherwise the fallback
  // does.
  const struct {
    bool known;
    const char* expected;
  } cases[] = {{true, "EVENT_Ball_Land_standard"}, {false, "EVENT_Ball_Land_fallback"}};
  for (const auto& c : cases) {
    // The flag is copied into the function, which stays installed after this round of the loop is
    // over.
    BallSounds::setCatalogue([known = c.known](const std::string& key) { return known && key == "EVENT_Ball_Land_standard"; });
    // Each round counts a single landing, so the sounds of the round before have to go.
    sounds.clear();
    throwOneAndReturnIt();
    EXPECT_EQ(soundCount(c.expected), 1) << c.expected;
    launcher->pullBackAllBallsImmediately();
  }
}

TEST_F(BallLauncherTest, TheMagnetSlidesInAfterTheLastBallAndOutWhenTheTurnEnds) {
  setEnv("impatient button move in delay", "2");
  // With the same setting of 2, an ordinary level brings the magnet in after 2 and a tutorial
  // after 6.
  for (const auto& [tutorial, delay] : {std::pair{false, 2.0f}, {true, 6.0f}}) {
    director.tutorial = tutorial;
    director.magnetIns.clear();
    director.magnetOuts = 0;
    // The counter runs on through both rounds, so the end of a turn is measured from its value
    // here.
    const int turns = turnsCompleted;
    launcher->resetLevel(2);
    launcher->startBallLaunch();
    ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == turns + 1; }, 60 * 10));
    EXPECT_EQ(director.magnetIns, std::vector<float>{delay}) << tutorial;
    EXPECT_EQ(director.magnetOuts, 1);
  }
}

TEST_F(BallLauncherTest, TheCentreLockIsADeveloperToggle) {
  GameObject* character = GameObject::create("character");
  GameObject* centre = GameObject::create("centre");
  centre->transform()->setPosition({1.5f, kLauncherY, 0.0f});
  launcher->characterTransform = character->transform();
  launcher->centerPlayPosition = centre->transform();
  bool loaded = false;
  // Player values need a loaded state controller, so the key is set only after the bootstrap has
  // reported completion.
  GameObject::create("GameStateController")
      ->addComponent<GameStateController>()
      ->bootstrap(BootCompletion("GameStateController", [&loaded] { loaded = true; }));
  ASSERT_TRUE(loaded);
  GameStateController::setPlayerBoolForKey("lock_to_center", true);
  // In a developer build; a release build ignores the key (DeveloperSwitchesTest).
  const DeveloperBuildFlag developerBuild;
  // The lock is on in both rounds and only the developer setting changes. Without it the character
  // walks to where the ball landed, at 4; with it, to the centre at 1.5.
  for (const auto& [developer, expectedX] : {std::pair{false, 4.0f}, {true, 1.5f}}) {
    setEnv(DebugButtons::kKey, developer ? "true" : "false");
    const int turns = turnsCompleted;
    launcher->resetLevel(1);
    // The reset comes first and the move second, so the launch and the landing both happen at 4,
    // away from the centre.
    launcher->transform()->setPosition({4.0f, kLauncherY, 0.0f});
    launcher->startBallLaunch();
    launcher->returnBallToPool(launcher->launchedBalls().front());
    ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == turns + 1; }, 120));
    EXPECT_FLOAT_EQ(character->transform()->position().x, expectedX) << developer;
  }
}

TEST_F(BallLauncherTest, WithTheFirstDownWalkTheCharacterWalksAsTheFirstBallLandsWithinItsExtent) {
  setEnv("character moves at first down", "true");
  GameObject* character = GameObject::create("character");
  launcher->characterTransform = character->transform();
  launcher->maxCharacterExtent = 2.0f;
  std::vector<int> order;
  float walkedTo = 0.0f;
  NotificationServer::instance().addObserver(character, "CharacterDidMoveToFirstDown",
                                             NotificationServer::SimpleAction([&] {
                                               // The walk writes 0 and the end of the turn writes
                                               // 1, so the list shows which came first.
                                               order.push_back(0);
                                               walkedTo = character->transform()->position().x;
                                             }));
  NotificationServer::instance().addObserver(character, "turnDidComplete",
                                             NotificationServer::SimpleAction([&] { order.push_back(1); }));
  launcher->resetLevel(1);
  // The ball leaves and lands at 3, one unit past the extent of 2, so the walk has to be cut
  // short.
  launcher->transform()->setPosition({3.0f, kLauncherY, 0.0f});
  launcher->startBallLaunch();
  launcher->returnBallToPool(launcher->launchedBalls().front());
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 120));
  EXPECT_EQ(order, (std::vector<int>{0, 1})) << "the walk ends before the turn";
  EXPECT_FLOAT_EQ(walkedTo, 2.0f) << "the walk stops at the extent";
  EXPECT_FLOAT_EQ(character->transform()->position().x, 2.0f);
}

TEST_F(BallLauncherTest, TheLowerEdgeAwardsATreasureAndLeavesTheThrowAlone) {
  GameObject* object = GameObject::create("treasure");
  object->setLayer(PlayfieldPhysics::kTreasureLayer);
  // The treasure starts two units above the lower edge and falls onto it under its own gravity.
  object->transform()->setPosition({2.0f, kBottom + 2.0f, 0.0f});
  object->addComponent<Rigidbody2D>()->setGravityScale(3.0f);
  object->addComponent<CircleCollider2D>(0.4f);
  auto* treasure = object->addComponent<TestTreasure>();
  launcher->resetLevel(1);
  // A ball is out at the same time, so the treasure lands while a throw is under way.
  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return treasure->awarded > 0; }, 120));
  EXPECT_EQ(treasure->notes, 1);
  EXPECT_EQ(launcher->returnCount(), 0) << "a treasure is no ball coming home";
}

TEST_F(BallLauncherTest, TheWaitingBallsFollowTheInventoryThroughAThrow) {
  RecordingCharacter character;
  launcher->setCharacter(&character);
  GameObject* walker = GameObject::create("character");
  launcher->characterTransform = walker->transform();
  launcher->resetLevel(2);
  launcher->addBall(BallType::super, 1.0f);
  // Two waiting balls come from the reset and the third from the added super ball.
  ASSERT_EQ(character.added.size(), 3u);
  EXPECT_FALSE(character.added[0].layout);
  EXPECT_TRUE(character.added[2].layout) << "a super ball before the first throw is laid out at once";
  EXPECT_EQ(character.added[2].kind, BallType::super);
  EXPECT_EQ(character.lineUps, std::vector<float>{0.0f});

  // The records are cleared so that what follows describes the throw alone.
  character.added.clear();
  character.lineUps.clear();
  launcher->transform()->setPosition({3.0f, kLauncherY, 0.0f});
  launcher->startBallLaunch();
  // Each ball comes straight home as it leaves.
  ASSERT_TRUE(test.stepUntil(
      [&] {
        // The loop runs over a copy, because handing a ball back can change the launcher's own
        // list.
        for (Physics2DBall* ball : std::vector<Physics2DBall*>(launcher->launchedBalls())) launcher->returnBallToPool(ball);
        return turnsCompleted == 1;
      },
      120));
  EXPECT_EQ(character.removed, 3) << "one waiting ball leaves with each ball launched";
  ASSERT_FALSE(character.added.empty());
  // The returned ball joins the character as a wanderer, unlike the balls that wait in line.
  EXPECT_TRUE(character.added[0].wandering) << "a ball back home wanders beside the character";
  EXPECT_EQ(character.leansRight, 1);
  ASSERT_FALSE(character.lineUps.empty());
  // The launcher was moved to 3 before the throw and the balls come back there, so the line forms
  // at 3 and no longer at 0.
  EXPECT_FLOAT_EQ(character.lineUps.back(), 3.0f) << "the line forms where the first ball landed";
}

}  // namespace
}  // namespace carom::test
