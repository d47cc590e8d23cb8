#pragma once

#include <functional>
#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class OnboardingAimDemo;
class OnboardingFade;
class PooledBlock;
class Transform;

// A new player's first level as a scripted lesson: meet the character and a block, aim and take a
// first shot, a second shot, the ball counter, free play with the catch, rows advancing and the
// objective, each through the highlight overlay and reported as a numbered step. The chain runs on
// the game's notifications; aiming is locked between lessons. The later lessons (star chest,
// crafting, events, fast forward) are started by the screens that meet their moment.
class OnboardingV3Panel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "OnboardingV3Panel";
  static constexpr const char* kWumbleCountPreference = "tutorialWumbleCount";
  static constexpr float kTryItPressGap = 0.5f;
  static constexpr float kAfterCleanShotSeconds = 0.95f;
  static constexpr float kAfterTurnSeconds = 0.05f;

  Ref<OnboardingAimDemo> aimAnimator;
  Ref<OnboardingFade> aimFadeAnimator;
  bool aimAnimHasBeenSetUp = false;
  double lastPressTime = 0.0;

  static void startOnboarding();
  static bool canShowOpeningAnimatic();
  static void startLevelAsTutorial(int levelNumber, const std::string& revision, const std::string& map);
  static void teachStarChest();
  static void teachCrafting();
  static void teachEvents();
  static void teachFastForward();

  void tryItButtonWasPressed();
  static void turnDragInputOn();
  static void turnDragInputOff();

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;

 private:
  // True when play is paused: the lesson runs again once it resumes.
  bool waitForPlay(void (OnboardingV3Panel::*lesson)());
  void later(float seconds, void (OnboardingV3Panel::*step)());
  void nextFrame(void (OnboardingV3Panel::*step)());
  void listenForTurns(void (OnboardingV3Panel::*onTurn)());
  void stopListeningForTurns();

  void prepareAimDemonstration();
  void introduceWumble();
  void introduceBlock();
  void teachAim();
  void showFingerDragAnim();
  void firstShotTurnDidComplete();
  void teachWumbleball();
  void wumbleballTurnDidComplete();
  void teachAmmoCounter();
  void freePlay();
  void characterDidMoveToFirstDown();
  void teachCatch();
  void freePlayTurnDidComplete();
  void teachAdvance();
  void advanceTurnDidComplete();
  void teachObjective();
  void allDone();
  void greatShot(const char* messageKey);

  NotificationSubscription turnObserver_;
  NotificationSubscription dragObserver_;
  NotificationSubscription firstDownObserver_;
  // The fast-forward lesson's wait for the magnet press; its owner is the frame scheduler's object.
  NotificationSubscription fastForwardPress_;
};

}  // namespace carom
