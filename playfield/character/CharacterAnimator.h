#pragma once

#include <string_view>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "playfield/balls/LauncherCharacter.h"
#include "playfield/relays/CharacterOutfit.h"
#include "playfield/character/FollowBallLine.h"

namespace carom {

class AnimationWumbleActivateObjects;
class Animator;
class BallLauncher;
class CharacterBlink;
class CharacterFakeInertia;
class SimpleAnimator;
class Transform;

// The player character at the foot of the playfield: it carries the line of waiting balls, walks
// and leans, and shows through its state machine what the director, the launcher and the
// powerups tell it (aiming, throws, fear of low blocks, joy, death, victory, outfits). It decides
// nothing about the game. Main thread only.
class CharacterAnimator : public Component, public LauncherCharacter {
 public:
  Ref<SimpleAnimator> resetToCenter;
  Ref<Animator> animatorController;
  // Shows and hides the outfit props; the list of what is worn lives there.
  Ref<AnimationWumbleActivateObjects> wumbleAnimationObjectActivator;
  Ref<Transform> characterGeo;
  Ref<CharacterBlink> characterBlinker;
  Ref<CharacterFakeInertia> fakeInertia;
  Ref<SimpleAnimator> cutOutOverlay;
  float startingXOffset = 14.0f;
  float enterAnimSpeed = 1.0f;
  float cutoutOverlayDelay = 0.6f;
  float saveCenterAnimSpeed = 1.0f;
  float maxRightSideExtent = 8.0f;
  // The graphic's x shift near the right edge, by the character's x.
  AnimationCurve characterXOffset;
  bool crossfadeAnim = true;
  // The waiting balls.
  FollowBallLine line;

  // The director's calls.
  void reset(bool resetStartingX, bool clearWaitingBalls);
  void resetAnimations();
  void idleAnimation(bool lowBlocks);
  void aimAnimation(bool aiming);
  void animateFollowBalls(bool prepare) { line.animateFollowBalls(prepare); }
  void throwAnimation();
  void lowBricks(bool low);
  void newBallAnimation();
  void showHappy(float delay);
  void showScared();
  void restoreBallsOnContinue() { line.restoreBallsOnContinue(characterX()); }
  void layoutBallsForVictoryLaunch(float x);
  // The won level: back to the centre at twice the entrance speed, then the line goes off as
  // fireworks from where the character stood and the character cheers.
  void celebrateVictory();
  void playDeath();
  void setVisibleState(bool visible);

  // Outfits for the powerups and treasures.
  void equipHammerAnimation();
  void unequipMallet();
  void equipSunglassesAnimation();
  void equipTrafficOutfitAnimation(bool equip);
  void affectTrafficStop();
  bool isWearing(CharacterOutfit outfit) const;
  // A new level: every outfit comes off and its props hide at once.
  void removeAllOutfits();

  // The launcher's calls.
  void addFollowBall(Physics2DBall& ballToMimic, bool layout, bool wandering) override;
  void removeFollowBall() override;
  void lineUpBalls(float xOffset) override { line.lineUpBalls(xOffset); }
  void prepareFollowsForMove() override { line.prepareFollowsForMove(); }
  void restoreFollowsAfterMove() override { line.restoreFollowsAfterMove(); }
  void checkCharacterScreenEdge() override;
  float adjustedXPositionForScreenEdge(float sourceX) override;
  void cleanUpVictory() override { line.cleanUpVictory(); }
  void goRight(float timeA, float timeB) override;
  void goLeft(float timeA, float timeB) override;

  // The launcher this character stands in for; told when the character goes.
  void attachTo(BallLauncher* launcher);

 protected:
  void onDestroy() override;

 private:
  bool isAnimatorReady() const;
  void crossFade(std::string_view state, float seconds);
  void wear(CharacterOutfit outfit, const char* layer, bool on);
  float characterX() const;

  Ref<BallLauncher> launcher_;
};

}  // namespace carom
