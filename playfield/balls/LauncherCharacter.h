#pragma once

namespace carom {

class Physics2DBall;

// What the launcher asks of the player character: its line of waiting balls, its walk to the
// screen edge and its lean. The character implements it; the defaults are a character without a
// line that never leans.
class LauncherCharacter {
 public:
  virtual ~LauncherCharacter() = default;
  // A waiting ball that looks like ballToMimic; laid out at once or wandering off on its own.
  virtual void addFollowBall(Physics2DBall& ballToMimic, bool layout, bool wandering) {
    (void)ballToMimic, (void)layout, (void)wandering;
  }
  virtual void removeFollowBall() {}
  virtual void lineUpBalls(float xOffset) { (void)xOffset; }
  virtual void prepareFollowsForMove() {}
  virtual void restoreFollowsAfterMove() {}
  virtual void checkCharacterScreenEdge() {}
  virtual float adjustedXPositionForScreenEdge(float sourceX) { return sourceX; }
  virtual void cleanUpVictory() {}
  virtual void goRight(float timeA, float timeB) { (void)timeA, (void)timeB; }
  virtual void goLeft(float timeA, float timeB) { (void)timeA, (void)timeB; }
};

}  // namespace carom
