#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "playfield/balls/BallType.h"
#include "playfield/balls/LauncherCharacter.h"
#include "playfield/balls/TurnDirector.h"

namespace carom {

class Collision2D;
class GameObject;
class Physics2DBall;
class Transform;

// What the launcher tells the aim preview.
class AimPreview {
 public:
  virtual ~AimPreview() = default;
  virtual void showArrow() = 0;
  virtual void hideArrow() = 0;
  virtual void calculateArrow() = 0;
  virtual void initializeLaunchAngle() = 0;
};

// Owns the player's balls for a level and runs each throw: the balls leave one after another at a
// fixed rate in the aimed direction, come back through the lower edge or are held by blocks; when
// all are back the director decides when the turn ends.
class BallLauncher : public Component {
 public:
  using BallFactory = std::function<Physics2DBall*()>;

  float ballsPerSecond = 12.0f;
  float launchVelocity = 25.0f;
  int preloadPoolCount = 10;
  float maxAngle = 79.0f;
  float bufferAngle = 5.0f;
  float maxCharacterExtent = 9.0f;
  float waitTimeWithNoBlockDamageBeforeWeEndTurn = 60.0f;
  Transform* characterTransform = nullptr;
  Transform* centerPlayPosition = nullptr;
  AimPreview* arrowPointer = nullptr;
  // The ball and the bomb shown in the launcher, and the X marker where the next throw starts.
  Ref<GameObject> ballGeo;
  Ref<GameObject> bombGeo;
  Ref<Transform> xSpot;
  // Makes a fresh pooled ball; by default a standard ball object on the ball layers.
  BallFactory ballFactory;

  // The character and its waiting balls; a launcher without one walks only the character's root.
  void setCharacter(LauncherCharacter* character) { characterAnim_ = character; }
  LauncherCharacter& character() { return characterAnim_ ? *characterAnim_ : noCharacter_; }

  // The director; a launcher without one uses a director that never holds the turn.
  void setDirector(TurnDirector* director) { director_ = director; }
  TurnDirector& director() { return director_ ? *director_ : fallbackDirector_; }

  void bootstrap();
  void resetLevel(int startCount);
  void reset();
  void cleanUpVictory() { character().cleanUpVictory(); }
  void addBall(BallType theBall, float xPosition);

  bool setArrowLaunchAngle(float angle);
  float destinationLaunchAngle() const { return destinationLaunchAngle_; }
  void showArrow();
  void clearArrow();

  void startBallLaunch();
  void pauseLaunch(bool isPaused) { launchIsPaused_ = isPaused; }
  void setBombMode();
  void cancelBombMode();
  void pullBackAllBalls();
  void pullBackAllBallsImmediately();
  void screenClearReset();
  void checkBallsAllMovingAway(float lowestBlockPosY);
  void showMagnetEarly();
  void showXSpot();

  void returnToPool(const Collision2D& theCollision);
  void returnBallToPool(Physics2DBall* theBall);
  void ballWasCaptured(Physics2DBall* theBall);
  void ballWasUncaptured(Physics2DBall* theBall);
  void bombBallDidExplode(Physics2DBall* bombBall);

  int currentBallCount() const;
  bool IsLastBall() const { return waitingForBalls_ && launchCount_ == 1; }
  bool waitingForBalls() const { return waitingForBalls_; }
  bool ballsAreLaunching() const { return ballsAreLaunching_; }
  bool bombMode() const { return bombMode_; }
  bool magnetShownEarly() const { return magnetShownEarly_; }
  int launchCount() const { return launchCount_; }
  int ballsLaunched() const { return ballsLaunched_; }
  int returnCount() const { return returnCount_; }
  int lastBallBounceCount() const { return lastBallBounceCount_; }
  Vector3 firstBallBackPosition() const { return firstBallBackPosition_; }
  float launchInterval() const;
  const std::vector<BallType>& ballInventory() const { return ballInventory_; }
  const std::vector<Physics2DBall*>& launchedBalls() const { return launchedBalls_; }
  const std::vector<Physics2DBall*>& capturedBalls() const { return capturedBalls_; }
  std::size_t pooledBallCount() const { return poolQueue_.size(); }

 protected:
  void update() override;

 private:
  Physics2DBall* nextBall();
  void addBallToPool();
  Physics2DBall* makeStandardBall();
  void queueIntoPool(Physics2DBall* ball);
  void launchBall(int ballIndex);
  void launchBall(Physics2DBall* theBall);
  void launchBomb();
  void firstBallBack(Physics2DBall* theBall);
  void checkForAllBallsReturned(int bounceCount);
  void ballsDidComplete(int lastBounceCount);
  void returnAllLaunchedBalls();
  void moveToFirstBackPosition();
  // Ends the turn; the waiting balls line up at lineUpX when the character walked there.
  void finishTurn(bool wasBombThrow, std::optional<float> lineUpX = std::nullopt);
  void showLauncherGraphics(bool ball, bool bomb);
  // Readies the sounds every throw of the level's balls makes, so the first volley resamples none.
  void prepareThrowSounds();
  void showXSpotAt(bool shown);
  void playLandingSound(const Physics2DBall& theBall);
  Routine launchMachine();
  Routine waitForEndOfTurn();
  Routine stuckWumbleChecker();
  Routine waitForAllBallsToLaunch(std::function<void()> completion);
  Routine completeBombThrowAfter(float delay);

  TurnDirector* director_ = nullptr;
  LauncherCharacter* characterAnim_ = nullptr;
  LauncherCharacter noCharacter_;
  // The pooled ball kept inactive as the model the waiting balls copy.
  Ref<Physics2DBall> templateBall_;
  TurnDirector fallbackDirector_;
  bool booted_ = false;
  NotificationSubscription blockHit_;
  Physics2DBall* theBomb_ = nullptr;
  Vector3 firstBallBackPosition_;
  int ballsLaunched_ = 0;
  int returnCount_ = 0;
  int launchCount_ = 0;
  int launchIndex_ = 0;
  int lastBallBounceCount_ = 0;
  float destinationLaunchAngle_ = 0.0f;
  bool bombMode_ = false;
  bool bombThrowUnderWay_ = false;
  bool launchIsPaused_ = false;
  bool ballsAreLaunching_ = false;
  bool waitingForBalls_ = false;
  bool wumbleIsMovingToFirstDown_ = false;
  bool magnetShownEarly_ = false;
  bool dontHideXSpot_ = false;
  std::vector<BallType> ballInventory_;
  std::vector<BallType> newBalls_;
  std::vector<Physics2DBall*> capturedBalls_;
  std::vector<Physics2DBall*> launchedBalls_;
  std::vector<Physics2DBall*> ballsWaitingToReturn_;
  std::deque<Physics2DBall*> poolQueue_;
  float timeLastDamageHappened_ = 0.0f;
};

}  // namespace carom
