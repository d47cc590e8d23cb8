#pragma once

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LifeDisplayBar;
class ObjectiveDisplay;
class ScoreCountDisplay;
class SimpleAnimator;

// The strip along the top: in a level the score panel (score, level number, objective) and the
// pause button, outside one the hearts, the coins and the options. The panel framework switches it
// panel by panel; the statics act on the single instance and do nothing without one.
class TopBar : public SingletonComponent<TopBar> {
 public:
  Ref<GameObject> barBackdropMenu;
  Ref<GameObject> barBackdropGame;
  Ref<GameObject> scorePanel;
  Ref<LifeDisplayBar> lifeBar;
  Ref<SimpleAnimator> topNavAnimator;
  Ref<ScoreCountDisplay> scoreCounter;
  Ref<GameObject> editToolButton;
  Ref<ObjectiveDisplay> objectiveDisplay;
  bool navIsShowing = false;

  static void showPause(bool isVisible);
  static void setPauseInteractiveState(bool interactable);
  static void showBarBackdropMenu(bool isVisible);
  static void showNavButtons(bool isVisible);
  static void showScore(bool isVisible);
  static void show(bool isVisible);
  // The single instance, without the singleton's complaint when there is none.
  static TopBar* bar();

  void optionsButtonWasPressed();
  void loadEditorToolWasPressed();
  void coinCounterCoinWasPressed();

 protected:
  void awake() override;
};

}  // namespace carom
