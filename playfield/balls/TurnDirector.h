#pragma once

namespace carom {

class BallBoard;
class BallLauncher;
class Physics2DBall;

// The launcher's view of the in-level director: a turn begins and ends, it may veto the end,
// takes misbehaving balls and adds to the bonus multiplier. The base answers as a director with
// nothing to wait for: the turn may always complete, a rogue ball goes straight back to its
// launcher, aim input is off during the throw, and the end of a turn is posted as
// "turnDidComplete" with aim input back on.
class TurnDirector {
 public:
  virtual ~TurnDirector() = default;
  virtual void turnDidBegin(int ballLaunchCount);
  virtual bool turnCanComplete() { return true; }
  virtual void turnDidComplete(int lastBounceCount, bool wasBombThrown);
  virtual void returnRogueBall(Physics2DBall* ball);
  virtual void addBonusMultiplier(int amount) { (void)amount; }
  virtual bool isTutorialLevel() const { return false; }
  virtual BallBoard* board() { return nullptr; }
  // The character's throw and aim animations, its waiting balls, the pause button and the HUD's
  // magnet and game buttons: the director forwards them to the parts it owns.
  virtual void throwAnimation() {}
  virtual void aimAnimation() {}
  virtual void cancelAimAnimation() {}
  virtual bool hasBounceVision() const { return false; }
  virtual void resetFollowBalls() {}
  virtual void checkToDisablePauseButton() {}
  virtual void moveMagnetIn(float delay) { (void)delay; }
  virtual void moveMagnetOut() {}
  virtual void moveGameButtonsIn(float delay) { (void)delay; }
  virtual void moveGameButtonsOut(float delay) { (void)delay; }

  int ballsLaunchedThisLevel = 0;
  int ballsCollectedThisLevel = 0;
};

}  // namespace carom
