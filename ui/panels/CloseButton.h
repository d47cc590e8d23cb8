#pragma once

#include <functional>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// The one shared close button (and the shared pause button) that every panel reuses. A panel may
// install a one-shot handler that the next press runs; otherwise a press pops the top panel.
// Presses closer together than the wait time, on the scaled game clock, are dropped. Main thread.
class CloseButton : public SingletonComponent<CloseButton> {
 public:
  Ref<GameObject> closeButton;
  Ref<GameObject> pauseButton;
  Ref<GameObject> backButton;
  std::function<void()> closeButtonHandler;
  float timeToWaitBeforeAllowingCloseButton = 0.5f;
  // Game time of the last accepted press.
  double timeSinceCloseButtonLastPressed = 0.0;

  static void show(bool visible);
  static void shiftPositionInHierarchy();
  // True when the close button is showing and was pressed.
  static bool canHandleBackButton();
  static bool canHandlePauseButton();
  // The app went to the background during a level: the pause panel opens when the pause button
  // shows, as a press would open it. This desktop build stands in for the Android one.
  static void androidAppPause() { canHandlePauseButton(); }

  void closeButtonWasPressed();
  void pauseWasPressed();
  void goBackWasPressed();
  void goBackNoAd();
  // A copy of the close (or back-arrow) button under the parent; none when the close button is not set.
  GameObject* closeButtonCopy(Transform* parent) const;
  GameObject* backButtonCopy(Transform* parent) const;

 private:
  GameObject* copyOf(const GameObject* source, Transform* parent) const;
};

}  // namespace carom
