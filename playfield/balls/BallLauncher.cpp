/*
 * Takes a throw from release to the end of the turn through coroutines and callbacks.
 * startBallLaunch merges new balls into the inventory and starts launchMachine, which sends them
 * out; landings come in through returnBallToPool and captures through ballWasCaptured. Both
 * compare launchCount_, the balls still owed, with capturedBalls_; on a match ballsDidComplete
 * frees the held balls or starts waitForEndOfTurn, which walks the character and closes the turn
 * through the director. A bomb throw skips this counting and completes shortly after its
 * explosion. Balls move from poolQueue_ to launchedBalls_ to ballsWaitingToReturn_ and rejoin the
 * queue as the turn ends.
 */
#include "playfield/balls/BallLauncher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/buildflags/DebugButtons.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/NumberText.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "playfield/balls/BallPatternLooks.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/BallTemplate.h"
#include "playfield/balls/Physics2DBall.h"
#include "ui/panels/MenuController.h"

namespace carom {

namespace {
constexpr float kEndOfTurnPoll = 0.1f;
constexpr float kStuckCheckInterval = 0.5f;
constexpr std::size_t kListCapacity = 128;
// Tolerance in seconds, so a frame that lands a rounding error before its due time still launches
// its ball instead of waiting one more frame.
constexpr double kScheduleSlack = 1e-4;

NotificationServer& notifications() { return NotificationServer::instance(); }

// A ball kind without a landing sound of its own lands with the fallback.
std::string landingSoundFor(const std::string& kind) {
  const std::string byKind = "EVENT_Ball_Land_" + kind;
  return BallSounds::exists(byKind) ? byKind : "EVENT_Ball_Land_fallback";
}

std::string logCounts(int launchCount, int returnCount, std::size_t launched, std::size_t waiting,
                      std::size_t captured) {
  return "[BallLauncher] Launch count: [" + std::to_string(launchCount) + "] Return count: [" +
         std::to_string(returnCount) + "] launchBalls count: [" + std::to_string(launched) +
         "] ballsWaitingToReturn count: [" + std::to_string(waiting) + "] capturedBalls list count: [" +
         std::to_string(captured) + "]";
}

bool contains(const std::vector<Physics2DBall*>& list, const Physics2DBall* ball) {
  return std::find(list.begin(), list.end(), ball) != list.end();
}
}  // namespace

// Fills the pool and starts listening for block hits. The subscription is made only if none is
// active, so a second call does not subscribe twice, though it does add another preloadPoolCount
// balls.
void BallLauncher::bootstrap() {
  ballInventory_.reserve(kListCapacity);
  newBalls_.reserve(kListCapacity);
  launchedBalls_.reserve(kListCapacity);
  for (int i = 0; i < preloadPoolCount; ++i) addBallToPool();
  clearArrow();
  if (!blockHit_.active()) {
    blockHit_ =
        notifications().subscribe(gameObject(), "BlockWasHit",
                                  NotificationServer::SimpleAction([this] { timeLastDamageHappened_ = Time::time(); }));
  }
  booted_ = true;
}

// Turns the launcher to the aimed angle before the preview is recalculated, so an arrow that reads
// the launcher's rotation sees this frame's angle.
void BallLauncher::update() {
  if (!booted_) return;
  transform()->setRotation(destinationLaunchAngle_);
  if (arrowPointer) arrowPointer->calculateArrow();
}

Physics2DBall* BallLauncher::makeStandardBall() { return BallTemplate::build(transform()->position()); }

// Takes the ball that has been in the queue longest. An empty queue makes a new ball, so a launch
// is never short of one.
Physics2DBall* BallLauncher::nextBall() {
  if (poolQueue_.empty()) return ballFactory ? ballFactory() : makeStandardBall();
  Physics2DBall* ball = poolQueue_.front();
  poolQueue_.pop_front();
  return ball;
}

void BallLauncher::addBallToPool() {
  Physics2DBall* ball = ballFactory ? ballFactory() : makeStandardBall();
  ball->gameObject()->setActive(false);
  poolQueue_.push_back(ball);
}

// Puts a ball away and makes it available again. A ball already queued is not added twice, since
// two entries would let one object be launched as two balls.
void BallLauncher::queueIntoPool(Physics2DBall* ball) {
  // The bomb is kept for good: queued, it could fly as a standard ball and as the bomb at once.
  if (ball != theBomb_ && std::find(poolQueue_.begin(), poolQueue_.end(), ball) == poolQueue_.end())
    poolQueue_.push_back(ball);
  ball->goToThePool();
}

void BallLauncher::resetLevel(int startCount) {
  // A throw cut short by the reset must not go on launching from the emptied inventory.
  stopAllRoutines();
  // The stopped launchMachine can no longer clear its launching flag, and a leftover true would
  // keep waitForAllBallsToLaunch waiting.
  ballsAreLaunching_ = false;
  bombThrowUnderWay_ = false;
  wumbleIsMovingToFirstDown_ = false;
  auto poolAll = [this](std::vector<Physics2DBall*>& list) {
    for (Physics2DBall* ball : list) queueIntoPool(ball);
    list.clear();
  };
  poolAll(launchedBalls_);
  poolAll(capturedBalls_);
  character().cleanUpVictory();
  // Collects active balls that neither list held, such as a flying bomb, which queueIntoPool then
  // puts away without queueing. The template is left out because it must stay the model and never
  // be thrown.
  for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>()) {
    if (ball->gameObject()->activeInHierarchy() && ball != templateBall_.get()) launchedBalls_.push_back(ball);
  }
  poolAll(launchedBalls_);
  ballsWaitingToReturn_.clear();
  newBalls_.clear();
  ballInventory_.clear();
  waitingForBalls_ = false;
  bombMode_ = false;
  showLauncherGraphics(true, false);
  showXSpotAt(false);
  // A level starts with at least one ball: a startCount of 0 or less still gives 1.
  for (int i = 0; i < std::max(1, startCount); ++i) addBall(BallType::standard, 0.0f);
  character().lineUpBalls(transform()->position().x);
  prepareThrowSounds();
}

void BallLauncher::prepareThrowSounds() {
  // A standard ball sounds like the pattern it wears (Physics2DBall::setBallType).
  const std::string kind = BallPatternLooks::current().soundType();
  const std::string keys[] = {"EVENT_Ball_Launch_" + kind,
                              landingSoundFor(kind),
                              "EVENT_Ball_Hit_Wall_All",
                              "EVENT_Ball_Hit_Wall_" + kind,
                              "EVENT_Ball_Hit_Wall_Accelerated",
                              "EVENT_Ball_Accelerate"};
  for (const std::string& key : keys) BallSounds::prepare(key);
}

// Hides the arrow and reloads the aiming limits. If both values come back as 0,
// setArrowLaunchAngle accepts only an angle of 0.
void BallLauncher::reset() {
  clearArrow();
  if (arrowPointer) arrowPointer->initializeLaunchAngle();
  auto& environment = EnvironmentController::instance();
  maxAngle = environment.floatForKey("max aiming arrow angle", 0.0f);
  bufferAngle = environment.floatForKey("max aiming buffer angle", 0.0f);
}

// Books a ball for the next throw. It waits in newBalls_ until startBallLaunch, so a ball gained
// during a throw does not shift the inventory that launchMachine is indexing.
void BallLauncher::addBall(BallType theBall, float xPosition) {
  newBalls_.push_back(theBall);
  notifications().postNotification("BallWasAddedToLauncher");
  ++director().ballsCollectedThisLevel;
  if (ballInventory_.size() >= poolQueue_.size()) addBallToPool();
  // The template is taken out of the pool once and kept. Each added ball restyles and moves this
  // same object before the character receives it as the model.
  if (!templateBall_) templateBall_ = nextBall();
  Physics2DBall& model = *templateBall_;
  model.gameObject()->setActive(false);
  model.setBallType(theBall);
  const Vector3 at = transform()->position();
  model.transform()->setPosition({xPosition, at.y, at.z});
  model.applyBallType();
  // True only for a super ball added before any ball of the level has been launched.
  const bool layout = theBall == BallType::super && director().ballsLaunchedThisLevel == 0;
  character().addFollowBall(model, layout, false);
}

// Accepts angles a little past the limit but stores them clamped. With a maximum of 79 and a
// buffer of 5, 82 is stored as 79, while 85 returns false and leaves the previous angle in place.
bool BallLauncher::setArrowLaunchAngle(float angle) {
  const float limit = maxAngle + bufferAngle;
  if (angle > limit || angle < -limit) return false;
  destinationLaunchAngle_ = std::clamp(angle, -maxAngle, maxAngle);
  return true;
}

// Only selects the bomb and swaps the launcher graphics; the bomb flies when startBallLaunch runs.
// The mode lasts until cancelBombMode, the end of the turn or a level reset.
void BallLauncher::setBombMode() {
  bombMode_ = true;
  showLauncherGraphics(false, true);
}

void BallLauncher::cancelBombMode() {
  bombMode_ = false;
  showLauncherGraphics(true, false);
}

void BallLauncher::showLauncherGraphics(bool ball, bool bomb) {
  if (ballGeo) ballGeo->setActive(ball);
  if (bombGeo) bombGeo->setActive(bomb);
}

void BallLauncher::showXSpotAt(bool shown) {
  if (xSpot) xSpot->gameObject()->setActive(shown);
}

void BallLauncher::showXSpot() {
  showXSpotAt(true);
  // Keeps the marker through one end of turn: moveToFirstBackPosition skips hiding it once and
  // then clears this flag.
  dontHideXSpot_ = true;
}

void BallLauncher::showArrow() {
  if (arrowPointer) arrowPointer->showArrow();
}

void BallLauncher::clearArrow() {
  if (arrowPointer) arrowPointer->hideArrow();
}

float BallLauncher::launchInterval() const {
  const auto n = static_cast<float>(ballInventory_.size());
  return n <= 10.0f ? 1.0f / ballsPerSecond : 1.0f / (ballsPerSecond + (n - 10.0f) * 0.01f);
}

void BallLauncher::startBallLaunch() {
  if (!newBalls_.empty()) {
    ballInventory_.insert(ballInventory_.end(), newBalls_.begin(), newBalls_.end());
    // Higher BallType values come first, and launchIndex_ walks the list from the front, so they
    // also leave first.
    std::sort(ballInventory_.begin(), ballInventory_.end(), [](BallType a, BallType b) { return a > b; });
    newBalls_.clear();
  }
  // The counters start over before the routine runs: returnCount_ at 0 is what marks the next
  // landing as the first ball back.
  launchIndex_ = ballsLaunched_ = returnCount_ = 0;
  ballsWaitingToReturn_.clear();
  notifications().postNotification("IsHiding", false);
  waitingForBalls_ = true;
  startRoutine(launchMachine());
}

Routine BallLauncher::launchMachine() {
  showLauncherGraphics(false, false);
  launchIsPaused_ = false;
  ballsAreLaunching_ = true;
  magnetShownEarly_ = false;
  launchedBalls_.clear();
  const int n = static_cast<int>(ballInventory_.size());
  const float interval = launchInterval();
  // Counts every ball of the throw as owed from the start, including those not yet launched, so
  // early returns cannot complete the throw while others still wait to leave.
  launchCount_ = n;
  capturedBalls_.clear();
  director().turnDidBegin(n);

  if (bombMode_) {
    bombThrowUnderWay_ = true;
    launchBomb();
    // No inventory ball is out during a bomb throw, so none is owed. The throw completes through
    // bombBallDidExplode instead.
    launchCount_ = 0;
    co_await waitForSeconds(interval);
  } else {
    bombThrowUnderWay_ = false;
    notifications().postNotification("BallsLaunchStarted");
    // Balls leave on a fixed schedule from the release, so frame lengths do not slow the rate.
    double due = Time::time();
    while (launchIndex_ < n) {
      if (!launchIsPaused_) {
        launchBall(launchIndex_);
        ++launchIndex_;
        character().removeFollowBall();
      }
      // The due time also advances while the launch is paused, so resuming does not release a
      // burst of overdue balls. Adding to due rather than to the current time prevents drift: at
      // 12 balls per second and 30 frames per second, launches fall near 0.1, 0.167 and 0.267 s,
      // not 0.1, 0.2 and 0.3 s.
      due += interval;
      co_await waitUntil([&due] { return Time::time() + kScheduleSlack >= due; });
    }
    const float magnetDelay = EnvironmentController::instance().floatForKey("impatient button move in delay", 0.0f);
    director().moveMagnetIn(magnetDelay + (director().isTutorialLevel() ? 4.0f : 0.0f));
    notifications().postNotification("AllBallsDidLaunch");
  }
  // Lets a waiting pullBackAllBalls or screenClearReset go ahead.
  ballsAreLaunching_ = false;
  BallSounds::stopLooping("EVENT_Ball_Ground_PrepThrow");
  startRoutine(stuckWumbleChecker());
}

void BallLauncher::launchBall(int ballIndex) {
  Physics2DBall* ball = nextBall();
  ball->launchSequence = ballIndex;
  // The type is set on each launch because a pooled ball may still carry the one from an earlier
  // flight.
  ball->setBallType(ballInventory_[static_cast<std::size_t>(ballIndex)]);
  launchBall(ball);
}

void BallLauncher::launchBall(Physics2DBall* theBall) {
  const float radians = destinationLaunchAngle_ * std::numbers::pi_v<float> / 180.0f;
  // Angle 0 points straight up and positive angles lean left: 30 degrees gives about (-0.5, 0.87).
  const Vector2 direction{-std::sin(radians), std::cos(radians)};
  theBall->launchFrom(transform()->position(), direction, launchVelocity, this);
  notifications().postNotification("BallDidLaunch");
  // The bomb stays out of launchedBalls_ and the launch counters, so returnBallToPool ignores it
  // and currentBallCount does not change.
  if (theBall->ballType() == BallType::bomb) {
    director().addBonusMultiplier(EnvironmentController::instance().intForKey("bomb bonus multiplier increment", 0));
    notifications().postNotification("BombDidLaunch");
  } else {
    ++ballsLaunched_;
    ++director().ballsLaunchedThisLevel;
    launchedBalls_.push_back(theBall);
  }
  director().throwAnimation();
  BallSounds::play("EVENT_Ball_Launch_" + theBall->ballTypeString());
}

void BallLauncher::launchBomb() {
  director().throwAnimation();
  director().resetFollowBalls();
  // The first bomb throw takes a ball from the pool for good; later throws reuse that object.
  if (theBomb_ == nullptr) theBomb_ = nextBall();
  theBomb_->setBallType(BallType::bomb);
  launchBall(theBomb_);
}

void BallLauncher::returnToPool(const Collision2D& theCollision) {
  GameObject* object = theCollision.gameObject();
  if (object == nullptr) return;
  returnBallToPool(object->getComponent<Physics2DBall>());
}

// Books one landing. Null, a ball already back and a ball that is not in launchedBalls_ are turned
// away first, so repeated contacts cannot lower launchCount_ twice for one ball.
void BallLauncher::returnBallToPool(Physics2DBall* theBall) {
  if (theBall == nullptr) return;
  if (contains(ballsWaitingToReturn_, theBall)) {
    const std::string orange = "#FFA500";
    KDebug::LogColor(orange, "[BallLauncher] Balls returned already contains ball [" + theBall->gameObject()->name() +
                                 "], skipping over it.");
    KDebug::LogColor(orange, logCounts(launchCount_, returnCount_, launchedBalls_.size(), ballsWaitingToReturn_.size(),
                                       capturedBalls_.size()));
    KDebug::LogColor(orange, std::string("[BallLauncher] Balls was captured = [") +
                                 (theBall->ballWasCaptured() ? "True" : "False") + "]");
    return;
  }
  if (!contains(launchedBalls_, theBall)) return;
  // Must run before returnCount_ goes up, or no ball would count as the first.
  if (returnCount_ == 0) firstBallBack(theBall);
  // The ball waits here rather than in poolQueue_, so the same throw cannot launch it again.
  ballsWaitingToReturn_.push_back(theBall);
  ++returnCount_;
  std::erase(launchedBalls_, theBall);
  std::erase(capturedBalls_, theBall);
  // The captured list and this count must both be up to date before the check below. With 3 owed
  // and 1 captured, one landing leaves 2 against 1 and play goes on; the next leaves 1 against 1,
  // and the held ball is released.
  --launchCount_;
  playLandingSound(*theBall);
  checkForAllBallsReturned(theBall->bounceCount());
  character().addFollowBall(*theBall, false, true);
  // Put away last, because the steps above still read its type, bounce count and looks.
  theBall->goToThePool();
}

void BallLauncher::playLandingSound(const Physics2DBall& theBall) {
  if (theBall.ballType() == BallType::super) {
    BallSounds::play("EVENT_Ball_Land_super");
    return;
  }
  BallSounds::play(landingSoundFor(theBall.ballTypeString()));
}

// Remembers where the first ball landed, which decides where the character goes. The marker takes
// only the x of that spot, keeping its own height. Depending on the environment setting, the
// character walks there at once or only at the end of the turn.
void BallLauncher::firstBallBack(Physics2DBall* theBall) {
  firstBallBackPosition_ = theBall->transform()->position();
  if (xSpot) {
    Vector3 marker = xSpot->position();
    marker.x = firstBallBackPosition_.x;
    xSpot->setPosition(marker);
    showXSpotAt(true);
  }
  if (!EnvironmentController::instance().boolForKey("character moves at first down", false) || !characterTransform)
    return;
  wumbleIsMovingToFirstDown_ = true;
  const float fromX = characterTransform->position().x;
  const float toX = character().adjustedXPositionForScreenEdge(
      std::clamp(firstBallBackPosition_.x, -maxCharacterExtent, maxCharacterExtent));
  AnimationHelper::lerpMe(
      this, 0.4f,
      [this, fromX, toX](float t) {
        Vector3 at = characterTransform->position();
        at.x = AnimationHelper::lerpNoClamp(fromX, toX, t);
        characterTransform->setPosition(at);
      },
      [this] {
        wumbleIsMovingToFirstDown_ = false;
        notifications().postNotification("CharacterDidMoveToFirstDown");
      });
}

// A captured ball stays in launchedBalls_ as well, because it is still owed. The check is needed
// here since this capture may leave no ball in flight.
void BallLauncher::ballWasCaptured(Physics2DBall* theBall) {
  if (theBall == nullptr || contains(capturedBalls_, theBall)) return;
  capturedBalls_.push_back(theBall);
  checkForAllBallsReturned(theBall->bounceCount());
}

void BallLauncher::ballWasUncaptured(Physics2DBall* theBall) { std::erase(capturedBalls_, theBall); }

void BallLauncher::checkForAllBallsReturned(int bounceCount) {
  if (launchCount_ == static_cast<int>(capturedBalls_.size())) ballsDidComplete(bounceCount);
}

// Ends the throw or, while blocks still hold balls, asks for their release and keeps waiting;
// their landings lead back here. waitingForBalls_ lets only one call per throw start the end of
// the turn.
void BallLauncher::ballsDidComplete(int lastBounceCount) {
  if (!waitingForBalls_) return;
  if (!capturedBalls_.empty()) {
    notifications().postNotification("UncaptureAllBalls", false);
    return;
  }
  lastBallBounceCount_ = lastBounceCount;
  waitingForBalls_ = false;
  startRoutine(waitForEndOfTurn());
}

Routine BallLauncher::waitForEndOfTurn() {
  while (!director().turnCanComplete()) co_await waitForSeconds(kEndOfTurnPoll);
  // Gives the early walk roughly 0.4 s to finish. The limit keeps the turn from hanging if the
  // walk never reports its end.
  float walkAllowance = 0.4f;
  while (wumbleIsMovingToFirstDown_ && walkAllowance > 0.0f) {
    co_await waitForSeconds(kEndOfTurnPoll);
    walkAllowance -= 0.1f;
  }
  co_await waitForSeconds(kEndOfTurnPoll);
  moveToFirstBackPosition();
}

void BallLauncher::moveToFirstBackPosition() {
  // Copied now because finishTurn, which may run from a delayed callback, needs the value and
  // clears the member.
  const bool wasBombThrow = bombThrowUnderWay_;
  TimeController::setTimeToNormal();
  director().moveMagnetOut();
  director().checkToDisablePauseButton();
  // A bomb throw has no first landing of its own, so firstBallBackPosition_ may date from an
  // earlier throw and the waiting balls are not lined up on it.
  if (!wasBombThrow) character().lineUpBalls(firstBallBackPosition_.x);
  if (!dontHideXSpot_) showXSpotAt(false);
  dontHideXSpot_ = false;
  // The turn is over, so the returned balls lose their place in the throw and can be launched
  // again.
  for (Physics2DBall* ball : ballsWaitingToReturn_) {
    ball->launchSequence = -1;
    queueIntoPool(ball);
  }
  ballsWaitingToReturn_.clear();
  if (!wasBombThrow) character().lineUpBalls(firstBallBackPosition_.x);
  bombMode_ = false;
  BallSounds::play("EVENT_Character_Move");
  BallSounds::play("EVENT_Ball_Collect");

  if (characterTransform == nullptr) {
    finishTurn(wasBombThrow);
    return;
  }
  Vector3 target = characterTransform->position();
  target.x = std::clamp(firstBallBackPosition_.x, -maxCharacterExtent, maxCharacterExtent);
  // With this setting the walk began at the first landing, so the character is only set on its
  // final spot, and the turn finishes 0.1 s later instead of after a second walk.
  if (EnvironmentController::instance().boolForKey("character moves at first down", false)) {
    character().prepareFollowsForMove();
    characterTransform->setPosition(target);
    character().checkCharacterScreenEdge();
    character().restoreFollowsAfterMove();
    AnimationHelper::playAfterDelay(this, 0.1f, [this, wasBombThrow, x = target.x] { finishTurn(wasBombThrow, x); });
    return;
  }
  // A developer toggle in the player state; honoured only with the developer tools on.
  if (DebugButtons::areOn() && GameStateController::playerBoolForKey("lock_to_center", false) && centerPlayPosition)
    target.x = centerPlayPosition->position().x;
  const Vector3 from = characterTransform->position();
  if (target.x > from.x)
    character().goRight(0.4f, 0.1f);
  else
    character().goLeft(0.4f, 0.1f);
  AnimationHelper::lerpMe(
      this, 0.5f,
      [this, from, target](float t) {
        characterTransform->setPosition(AnimationHelper::lerpNoClamp(from, target, t));
        character().checkCharacterScreenEdge();
      },
      [this, target, wasBombThrow] {
        // Sets the exact end point, so the result does not depend on the last interpolated step.
        characterTransform->setPosition(target);
        // The first-play lesson on catching waits for the character to reach the first ball down,
        // whichever way it walks there.
        notifications().postNotification("CharacterDidMoveToFirstDown");
        finishTurn(wasBombThrow, target.x);
      });
}

// Hands the turn to the director with the last ball's bounce count. The waiting balls line up
// again only if an x was passed and the throw was not a bomb.
void BallLauncher::finishTurn(bool wasBombThrow, std::optional<float> lineUpX) {
  bombThrowUnderWay_ = false;
  showLauncherGraphics(true, false);
  director().turnDidComplete(lastBallBounceCount_, wasBombThrow);
  if (lineUpX && !wasBombThrow) character().lineUpBalls(*lineUpX);
}

// Brings the balls back when no block has been hit for too long. Each BlockWasHit restarts the
// quiet time; with a limit of 60 s and a look every 0.5 s, the return comes about half a second
// late at most.
Routine BallLauncher::stuckWumbleChecker() {
  timeLastDamageHappened_ = Time::time();
  while (waitingForBalls_) {
    co_await waitForSeconds(kStuckCheckInterval);
    // The throw may have ended during the wait, in which case there is nothing left to bring back.
    if (!waitingForBalls_) co_return;
    const float quiet = Time::time() - timeLastDamageHappened_;
    if (quiet > waitTimeWithNoBlockDamageBeforeWeEndTurn) {
      KDebug::LogWarning("[BallLauncher] It's been " + numberText(quiet) +
                         "secs since damage happened. Bringing back the balls!");
      ballsAreLaunching_ = false;
      returnAllLaunchedBalls();
      co_return;
    }
  }
}

void BallLauncher::returnAllLaunchedBalls() {
  // Works on a copy because returnBallToPool erases from launchedBalls_ and would invalidate the
  // iterators.
  const std::vector<Physics2DBall*> balls = launchedBalls_;
  for (auto it = balls.rbegin(); it != balls.rend(); ++it) returnBallToPool(*it);
}

Routine BallLauncher::waitForAllBallsToLaunch(std::function<void()> completion) {
  while (ballsAreLaunching_) co_await nextFrame();
  completion();
}

// Does not return the balls itself: it speeds up the clock and shows their trails. During a launch
// it waits and calls itself again once the last ball has left. It does nothing if time is already
// fast or no throw is running. moveToFirstBackPosition restores normal speed.
void BallLauncher::pullBackAllBalls() {
  if (ballsAreLaunching_) {
    startRoutine(waitForAllBallsToLaunch([this] { pullBackAllBalls(); }));
    return;
  }
  if (TimeController::isFastForwardActive() || !waitingForBalls_) return;
  TimeController::fastForwardTime();
  for (Physics2DBall* ball : launchedBalls_) ball->showMagnetTrail();
  BallSounds::play("UI_Button_Press_Magnet");
}

void BallLauncher::pullBackAllBallsImmediately() {
  stopAllRoutines();
  ballsAreLaunching_ = false;
  // Cleared before the balls are returned, so the completion check they trigger stops in
  // ballsDidComplete and no end of turn starts.
  waitingForBalls_ = false;
  const std::vector<Physics2DBall*> balls = launchedBalls_;
  for (auto it = balls.rbegin(); it != balls.rend(); ++it) returnBallToPool(*it);
  // A bomb left flying would go off after the level has ended.
  if (theBomb_ && theBomb_->gameObject()->activeSelf()) theBomb_->goToThePool();
  // The magnet's fast clock belongs to the throw that ends here, not to the next level.
  TimeController::setTimeToNormal();
}

// Raises the gravity on the balls still out, waiting for a running launch to finish first in the
// same way as pullBackAllBalls.
void BallLauncher::screenClearReset() {
  if (ballsAreLaunching_) {
    startRoutine(waitForAllBallsToLaunch([this] { screenClearReset(); }));
    return;
  }
  if (!waitingForBalls_) return;
  for (Physics2DBall* ball : launchedBalls_) ball->setHighGravityIncreaseAmount();
}

// Offers the magnet early once no ball can soon reach a block. One ball above lowestBlockPosY or
// still rising is enough to prevent it; a ball exactly at that height with zero vertical speed
// counts as moving away.
void BallLauncher::checkBallsAllMovingAway(float lowestBlockPosY) {
  if (launchedBalls_.empty()) return;
  for (Physics2DBall* ball : launchedBalls_) {
    if (ball->transform()->position().y > lowestBlockPosY || ball->lastYVelo > 0.0f) return;
  }
  showMagnetEarly();
}

void BallLauncher::showMagnetEarly() {
  if (director().isTutorialLevel()) return;
  // Stays set until the next launchMachine clears it.
  magnetShownEarly_ = true;
  director().moveMagnetIn(0.0f);
}

// Reacts only to the launcher's own bomb. An open menu is closed, the bomb is put away without
// entering the queue, and the throw completes one second later.
void BallLauncher::bombBallDidExplode(Physics2DBall* bombBall) {
  if (bombBall == nullptr || bombBall != theBomb_) return;
  if (findObjectOfType<MenuController>()) MenuController::clearToMain();
  KDebug::LogColor("#FFA500", "[BallLauncher] returnBombToPool() - launchedBalls.Count: [" +
                                  std::to_string(launchedBalls_.size()) + "] launchCount: [" +
                                  std::to_string(launchCount_) + "]");
  theBomb_->goToThePool();
  startRoutine(completeBombThrowAfter(1.0f));
}

Routine BallLauncher::completeBombThrowAfter(float delay) {
  co_await waitForSeconds(delay);
  // The bomb reports a bounce count of 0. If a reset has ended the throw in the meantime,
  // ballsDidComplete ignores the call.
  ballsDidComplete(0);
}

// Balls owned, less those in flight during a throw. With 10 in the inventory, 2 newly added, 4
// launched and 1 back, the result is 12 - 3 = 9.
int BallLauncher::currentBallCount() const {
  int count = static_cast<int>(ballInventory_.size() + newBalls_.size());
  if (waitingForBalls_) count -= ballsLaunched_ - returnCount_;
  return count;
}

}  // namespace carom
