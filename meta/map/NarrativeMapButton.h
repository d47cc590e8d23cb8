#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class GameObject;
class Vibrate;

// A narrative-chat or map-chest button placed after a level: greyed until the level before it is
// completed, then pressable, and shaking gently while its chat is unread. The chest button derives
// from it.
class NarrativeMapButton : public Component {
 public:
  static constexpr const char* kPromptAfterChatKey = "show notification prompt after narrative";

  // The active look; carries the button.
  Ref<GameObject> buttonIcon;
  // The greyed-out look.
  Ref<GameObject> buttonDisabledIcon;
  // The level the button follows (0: the opening chat of an event map).
  int unlockAfterLevel = 10;
  // Found on `buttonIcon` on first use.
  Ref<Button> theButton;
  // The shake while the chat is unread; none for a chest.
  Ref<Vibrate> highlightAnimator;
  bool hasBeenUpdated = false;

  // Called whenever the map's buttons are refreshed.
  virtual void updateDisplay();
  virtual void showLevel(bool isUnlocked);
  // Shows the chat; when it closes, the map returns and the buttons refresh.
  virtual void levelButtonWasPressed();

  // Shakes the shown button while its chat is unread, and stills it once read.
  void updateHighlightAnimator();

 protected:
  void onEnable() override;
  void chatDidClose();
  void backToTheMap();
  // The button on `buttonIcon`, named like this object, found once.
  Button* pressable();
};

}  // namespace carom
